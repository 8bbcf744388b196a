/*
 * Provides the existence checks and the seeding for resource-source detail groups (VINGRUPO) and
 * their links (VINCODIGO). The three checks share one helper, which runs a parameterised query on
 * a throwaway dataset and reports whether any row came back. The seed writes the base group and
 * link only into a database that has no group at all.
 */
#include "configuration/Vinculos.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace configuration {

namespace {

// The SQL must name its parameters V0, V1 and so on; the i-th entry of `valores` binds to :Vi. For
// example, {grupo, codigo} fills :V0 and :V1.
bool existe(platform::DataProvider& provider, const QString& sql, const QVariantList& valores)
{
    platform::ClientDataSet ds(QStringLiteral("CdsAux"));
    ds.setProvider(&provider);
    ds.setCommandText(sql);
    for (int i = 0; i < valores.size(); ++i)
        ds.paramByName(QStringLiteral("V%1").arg(i)).setValue(valores.at(i));
    ds.open();
    return !ds.isEmpty();
}

} // namespace

QString codigoTresDigitos(const QString& codigo)
{
    const QString t = codigo.trimmed();
    // For example, " 7 " becomes "7" and then "007". "1234" stays "1234", because rightJustified
    // does not truncate without its truncate flag. Blank input gives "".
    return t.isEmpty() ? t : t.rightJustified(3, u'0');
}

bool grupoTemVinculos(platform::DataProvider& provider, const QString& vingrupo)
{
    return existe(provider, QStringLiteral("SELECT FIRST 1 VINGRUPO FROM VINCODIGO WHERE VINGRUPO = :V0"), {vingrupo});
}

bool grupoExiste(platform::DataProvider& provider, const QString& vingrupo)
{
    return existe(provider, QStringLiteral("SELECT VINGRUPO FROM VINGRUPO WHERE VINGRUPO = :V0"), {vingrupo});
}

bool vinculoTemEmpenhos(platform::DataProvider& provider, const QString& vingrupo, const QString& vincodigo)
{
    return existe(provider, QStringLiteral("SELECT FIRST 1 PKEMP FROM DESPES WHERE VINGRUPO = :V0 AND VINCODIGO = :V1"),
                  {vingrupo, vincodigo});
}

// The existence check and the two inserts run in one transaction. If any group exists, the
// function returns false without writing, even when that group lacks link 001/001.
bool semearVinculoBase(platform::db::Connection& conexao)
{
    platform::db::Transaction transacao(conexao);
    platform::db::Query q = conexao.query(QStringLiteral("SELECT FIRST 1 VINGRUPO FROM VINGRUPO"));
    q.execute();
    const bool temGrupo = q.next();
    q.close();
    if (temGrupo)
        return false;
    conexao.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)"),
                    {QStringLiteral("001"), QString::fromUtf8("ORDINÁRIO")});
    conexao.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, CLASSE, TIPO) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {QStringLiteral("001"), QStringLiteral("001"), QString::fromUtf8("Recurso Próprio Município"),
                     QStringLiteral("E"), QStringLiteral("R")});
    transacao.commit();
    return true;
}

bool vinculoDoSistema(const QString& vingrupo, const QString& vincodigo)
{
    // The values are trimmed, so " 001" matches, but "1" does not: a code needs codigoTresDigitos
    // first.
    return vingrupo.trimmed() == u"001" && vincodigo.trimmed() == u"001";
}

} // namespace configuration
