#include "app/GatilhosProtecao.h"

#include "platform/Errors.h"
#include "platform/db/Connection.h"

namespace app {

namespace {

// The trigger's name as the statements may hold it: only the protection
// triggers' own names reach the data definition, never a text read back.
const char* gatilhoConhecido(const QString& nome)
{
    for (const char* g : kGatilhosProtecao) {
        if (nome == QLatin1String(g))
            return g;
    }
    return nullptr;
}

// Switches `gatilho` on and removes its mark in one commit; the failure's
// text, empty when it went.
QString ligar(platform::db::Connection& c, const char* gatilho)
{
    try {
        c.startTransaction();
        c.executeImmediate(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(QLatin1String(gatilho)));
        c.execute(QStringLiteral("DELETE FROM QV_GATILHO_DESLIGADO WHERE GATILHO = ?"),
                  {QString::fromLatin1(gatilho)});
        c.commit();
        return QString();
    } catch (const platform::Error& e) {
        if (c.inTransaction())
            c.rollback();
        return QLatin1String(gatilho) + QStringLiteral(": ") + e.message();
    }
}

// The marks' table is this program's own: an accounting database that never
// had a devolution saved by it lacks the table, and is given it before the
// first trigger goes off, so that no trigger is ever off without its mark.
void garantirTabelaMarcas(platform::db::Connection& c)
{
    {
        auto q = c.query(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'QV_GATILHO_DESLIGADO'"));
        q.execute();
        if (q.next())
            return;
    }
    try {
        c.startTransaction();
        c.executeImmediate(QStringLiteral("CREATE TABLE QV_GATILHO_DESLIGADO ("
                                          "GATILHO VARCHAR(31) NOT NULL, "
                                          "DESLIGADO_EM TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
                                          "CONSTRAINT PK_QV_GATILHO_DESLIGADO PRIMARY KEY (GATILHO))"));
        c.commit();
        c.clearStatementCache();
    } catch (const platform::Error&) {
        // Without the table no trigger is switched off: the mark and the
        // switch go in one commit.
        if (c.inTransaction())
            c.rollback();
    }
}

} // namespace

GatilhosDesligados::GatilhosDesligados(platform::db::Connection& c) : m_c(c)
{
    QStringList ativos;
    {
        auto q = c.query(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                                        "WHERE RDB$TRIGGER_NAME IN (?, ?) AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
        q.execute({QString::fromLatin1(kGatilhosProtecao[0]), QString::fromLatin1(kGatilhosProtecao[1])});
        while (q.next())
            ativos.append(q.value(0).toString());
        q.close();
    }
    if (!ativos.isEmpty())
        garantirTabelaMarcas(c);
    for (const QString& nome : ativos) {
        const char* g = gatilhoConhecido(nome);
        if (g == nullptr)
            continue;
        // The mark and the switch go in one commit: the trigger is never off
        // without its mark. One that cannot be switched off is left on and
        // the save goes on.
        try {
            c.startTransaction();
            c.execute(QStringLiteral("UPDATE OR INSERT INTO QV_GATILHO_DESLIGADO (GATILHO, DESLIGADO_EM) "
                                     "VALUES (?, CURRENT_TIMESTAMP) MATCHING (GATILHO)"),
                      {nome});
            c.executeImmediate(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(QLatin1String(g)));
            c.commit();
            m_desligados.append(nome);
        } catch (const platform::Error&) {
            if (c.inTransaction())
                c.rollback();
        }
    }
}

GatilhosDesligados::~GatilhosDesligados()
{
    if (!m_desligados.isEmpty())
        religar();
}

QString GatilhosDesligados::religar()
{
    QStringList falhas;
    for (const QString& nome : m_desligados) {
        const QString falha = ligar(m_c, gatilhoConhecido(nome));
        if (!falha.isEmpty())
            falhas.append(falha);
    }
    m_desligados.clear();
    return falhas.join(u'\r');
}

QString religarGatilhosMarcados(platform::db::Connection& c)
{
    QStringList marcados;
    try {
        auto q = c.query(QStringLiteral("SELECT TRIM(GATILHO) FROM QV_GATILHO_DESLIGADO"));
        q.execute();
        while (q.next())
            marcados.append(q.value(0).toString());
        q.close();
    } catch (const platform::Error&) {
        // Without the table no save could switch a trigger off (the mark
        // comes first): nothing is marked.
        return QString();
    }
    QStringList falhas;
    for (const QString& nome : marcados) {
        if (const char* g = gatilhoConhecido(nome)) {
            const QString falha = ligar(c, g);
            if (!falha.isEmpty())
                falhas.append(falha);
        } else {
            try {
                c.execute(QStringLiteral("DELETE FROM QV_GATILHO_DESLIGADO WHERE GATILHO = ?"), {nome});
            } catch (const platform::Error& e) {
                falhas.append(nome + QStringLiteral(": ") + e.message());
            }
        }
    }
    if (!marcados.isEmpty())
        c.clearStatementCache();
    return falhas.join(u'\r');
}

} // namespace app
