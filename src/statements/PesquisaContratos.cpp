/*
 * Builds the contract search queries. preparaPesquisa turns the search window's criteria into one
 * SELECT over CONTRATOS left-joined to the supplier, and preparaObjeto prepares the query for one
 * contract's full object text. Montagem collects WHERE conditions and their named values, then in
 * aplica joins the conditions with AND, adds the fixed ordering, sets the SQL on the data set and
 * binds every value. Every date and number is parsed before any condition is added, so bad input
 * throws before the data set is changed; the data set is left closed for the caller to open.
 */
#include "statements/PesquisaContratos.h"

#include "app/Funcoes.h"
#include "app/PesquisaLicitacao.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/BrFormat.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace statements::contratos {

namespace {

// Fixed columns and join: DTADITAMENTO is the latest closing date among the contract's amendments
// and OBJETO its first 60 characters. The trailing space lets WHERE or ORDER BY follow directly.
const char* const kBase =
    "SELECT ADITADO, EMPENHADOANT, EMPENHADO, LIQUIDADOANT, LIQUIDADO, SALDOEMPENHAR, SALDOLIQUIDAR, "
    "TIPO_CONTRATO, SALDOARRECADADO, SALDOARRECADADOANT, SALDOARRECADAR, "
    "CONTRATOS.CODIGO, CONTRATOS.CODIF, CONTRATOS.CONTRATONUM, DESFOR.NOME, DTASSI, VIGENF, "
    "(SELECT MAX(Z.DATAENCERRAMENTO) FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = CONTRATOS.CODIGO) "
    "AS DTADITAMENTO, "
    "CAST(SUBSTRING(CONTRATOS.OBJETO FROM 1 FOR 60) AS VARCHAR(60)) AS OBJETO, VALCON, DTPUBL, "
    "CONTRATOS.MODALI, CONTRATOS.NUMLIC, CONTRATOS.PROCLIC, CONTRATOS.NUMLICMOD, CONTRATOS.ANO, "
    "CONTRATOS.TIPOCO "
    "FROM CONTRATOS LEFT JOIN DESFOR ON DESFOR.CODIF = CONTRATOS.CODIF ";

// A blank field or a lone "/" counts as no criterion.
bool vazioOuBarra(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == u"/";
}

platform::ConversionError naoNumero(const QString& texto)
{
    return platform::ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
}

// A date edit's text: none when it holds no digit, else the date (an
// impossible one throws the invalid-date error).
std::optional<QDate> data(const QString& texto)
{
    if (app::Peganumero(texto).isEmpty())
        return std::nullopt;
    const QDate d = platform::br::strToDate(texto.trimmed());
    if (!d.isValid())
        throw platform::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}

// Keeps conditions and named values in separate lists. aplica binds the values by name in order,
// so a repeated name ends up with its last value; a condition may use one name twice, as :ATIVO
// does.
class Montagem
{
public:
    void condicao(const QString& sql) { m_condicoes << sql; }
    void condicao(const QString& sql, const QString& nome, const QVariant& valor)
    {
        m_condicoes << sql;
        m_valores.append({nome, valor});
    }
    void valor(const QString& nome, const QVariant& valor) { m_valores.append({nome, valor}); }
    // The word search: the first word begins the column, every further one
    // occurs in it, in any letter case.
    void palavras(const QString& coluna, const QString& texto, const QString& prefixo)
    {
        // PESQUISA returns SQL with "?" placeholders and values in the same order; each "?" in
        // turn becomes a named parameter. Example: prefix "OBJETO" with two values gives :OBJETO1
        // and :OBJETO2.
        const app::CondicaoPesquisa p = app::PESQUISA(coluna, texto.trimmed());
        QString sql = p.sql;
        for (qsizetype i = 0; i < p.values.size(); ++i) {
            const QString nome = prefixo + QString::number(i + 1);
            sql.replace(sql.indexOf(u'?'), 1, u':' + nome);
            m_valores.append({nome, p.values[i]});
        }
        // Wrapped in parentheses so any OR inside stays grouped once the conditions are joined
        // with AND.
        m_condicoes << u'(' + sql + u')';
    }

    void aplica(platform::ClientDataSet& ds) const
    {
        QString sql = QString::fromLatin1(kBase);
        // With no criteria there is no WHERE, and every contract is listed.
        if (!m_condicoes.isEmpty())
            sql += QStringLiteral("WHERE ") + m_condicoes.join(QStringLiteral(" AND "));
        // Newest year first, then by the code's first four characters, descending.
        sql += QStringLiteral(" ORDER BY CONTRATOS.ANO DESC, SUBSTRING(CONTRATOS.CODIGO FROM 1 FOR 4) DESC");
        ds.close();
        ds.setCommandText(sql);
        // Values are bound after setCommandText, on the closed data set.
        for (const auto& [nome, v] : m_valores)
            ds.paramByName(nome).setValue(v);
    }

private:
    QStringList m_condicoes;
    QList<QPair<QString, QVariant>> m_valores;
};

} // namespace

QString normalizaCodigo(const QString& texto)
{
    return app::licitacao::normalizaNumeroAno(texto, 4, QString());
}

QString normalizaTermo(const QString& texto)
{
    return app::licitacao::normalizaNumeroAno(texto, 5, QString());
}

void preparaPesquisa(platform::ClientDataSet& cdsContratos, const CriteriosContrato& c)
{
    // Every value is read (and refused) before the query changes.
    const std::optional<QDate> assinatura = data(c.dtAssinatura);
    const std::optional<QDate> publicacao = data(c.dtPublicacao);
    std::optional<int> fornecedor;
    if (!c.fornecedor.trimmed().isEmpty()) {
        bool ok = false;
        // The supplier must be a whole number; "12a" throws the not-a-number error with the
        // trimmed text.
        fornecedor = c.fornecedor.trimmed().toInt(&ok);
        if (!ok)
            throw naoNumero(c.fornecedor.trimmed());
    }
    std::optional<QDate> ativo, fimDe, fimAte;
    if (!c.todos) {
        ativo = data(c.ativo);
        fimDe = data(c.fimDe);
        fimAte = data(c.fimAte);
    }

    Montagem m;
    if (!vazioOuBarra(c.codigo))
        m.condicao(QStringLiteral("CONTRATOS.CODIGO LIKE :CODIGO"), QStringLiteral("CODIGO"),
                   QString(u'%' + c.codigo.trimmed() + u'%'));
    if (assinatura)
        m.condicao(QStringLiteral("DTASSI = :DTASSI"), QStringLiteral("DTASSI"), *assinatura);
    if (publicacao)
        m.condicao(QStringLiteral("DTPUBL = :DTPUBL"), QStringLiteral("DTPUBL"), *publicacao);
    if (!c.objeto.trimmed().isEmpty())
        m.palavras(QStringLiteral("CONTRATOS.OBJETO"), c.objeto, QStringLiteral("OBJETO"));
    if (!vazioOuBarra(c.procAdm))
        m.condicao(QStringLiteral("CONTRATOS.NPROLI = :NPROLI"), QStringLiteral("NPROLI"), c.procAdm);
    if (fornecedor)
        m.condicao(QStringLiteral("CONTRATOS.CODIF = :CODIF"), QStringLiteral("CODIF"), *fornecedor);
    // contratoNum and modalidade are tested for emptiness without trimming, so text of only spaces
    // still becomes an exact-match criterion.
    if (!c.contratoNum.isEmpty())
        m.condicao(QStringLiteral("CONTRATOS.CONTRATONUM = :CONTRATONUM"), QStringLiteral("CONTRATONUM"),
                   c.contratoNum);
    if (!c.nome.trimmed().isEmpty())
        m.palavras(QStringLiteral("DESFOR.NOME"), c.nome, QStringLiteral("NOME"));
    if (!c.modalidade.isEmpty())
        m.condicao(QStringLiteral("CONTRATOS.MODALI = :MODALI"), QStringLiteral("MODALI"), c.modalidade);
    if (!vazioOuBarra(c.licitacao))
        m.condicao(QStringLiteral("CONTRATOS.PROCLIC = :PROCLIC"), QStringLiteral("PROCLIC"), c.licitacao.trimmed());
    if (!vazioOuBarra(c.numModalidade))
        m.condicao(QStringLiteral("CONTRATOS.NUMLICMOD LIKE :NUMLICMOD"), QStringLiteral("NUMLICMOD"),
                   QString(u'%' + c.numModalidade.trimmed() + u'%'));
    if (!vazioOuBarra(c.termo))
        m.condicao(QStringLiteral("CONTRATOS.CODIGO IN (SELECT T.CONTRATO FROM CONTRATOSADITAMENTO T "
                                  "WHERE T.TERMO = :TERMO)"),
                   QStringLiteral("TERMO"), c.termo.trimmed());
    // An active date takes precedence; the end-date range applies only when no active date is
    // given.
    if (ativo) {
        // Active on the date: the term, or an amendment's, ends on it or later.
        m.condicao(QStringLiteral("(VIGENF >= :ATIVO OR CONTRATOS.CODIGO IN (SELECT Y.CONTRATO FROM "
                                  "CONTRATOSADITAMENTO Y WHERE Y.DATAENCERRAMENTO >= :ATIVO))"),
                   QStringLiteral("ATIVO"), *ativo);
    } else if (fimDe || fimAte) {
        // The contract matches when its own term end lies within the given bounds, or when any of
        // its amendments closes within them. With only fimDe this gives ((CONTRATOS.VIGENF >=
        // :FIMDE) OR EXISTS (... AND Z.DATAENCERRAMENTO >= :FIMDE)).
        QStringList faixa;
        QString aditamento;
        if (fimDe) {
            faixa << QStringLiteral("CONTRATOS.VIGENF >= :FIMDE");
            aditamento += QStringLiteral(" AND Z.DATAENCERRAMENTO >= :FIMDE");
            m.valor(QStringLiteral("FIMDE"), *fimDe);
        }
        if (fimAte) {
            faixa << QStringLiteral("CONTRATOS.VIGENF <= :FIMATE");
            aditamento += QStringLiteral(" AND Z.DATAENCERRAMENTO <= :FIMATE");
            m.valor(QStringLiteral("FIMATE"), *fimAte);
        }
        // This condition is assembled from pieces, so its values were added beforehand with valor.
        m.condicao(QStringLiteral("((") + faixa.join(QStringLiteral(" AND ")) +
                   QStringLiteral(") OR EXISTS (SELECT 'X' FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = "
                                  "CONTRATOS.CODIGO") +
                   aditamento + QStringLiteral("))"));
    }
    m.aplica(cdsContratos);
}

void preparaObjeto(platform::ClientDataSet& cdsPesqBlob, const QString& codigo)
{
    // Sets the SQL and binds the code, but leaves the data set closed for the caller to open.
    cdsPesqBlob.close();
    cdsPesqBlob.setCommandText(
        QStringLiteral("SELECT C.CODIGO, C.OBJETO_COMPLETO FROM CONTRATOS C WHERE C.CODIGO = :CODIGO"));
    cdsPesqBlob.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
}

} // namespace statements::contratos
