/*
 * Fills annex XXXII's rows for one month. escopoPreenchimento runs first on a scratch data set and
 * supplies the year, the month's first and last day and the entity list, which both the query's
 * parameters and the rows' keys use. One grouped query sums each entity's settlements into the
 * four columns of Somas, and the sums are kept in a hash by entity. Each entity in scope then has
 * its row edited or appended in the annex data set, and gravaPreenchimento applies every pending
 * row.
 */
#include "statements/MontaDadosAnexoXXXII.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Currency.h"
#include "statements/MontaDadosAnexos.h"

#include <QHash>
#include <array>

namespace statements {

using platform::ClientDataSet;
using platform::Currency;

namespace {

// The annex's four columns and the commitments' categories each sums.
struct Soma
{
    // The annex field that receives the sum, and also the query's alias for it, so one name both
    // reads the result and writes the row.
    const char* coluna;
    // An SQL boolean on DP.CATEC, pasted as it stands into a CASE WHEN.
    const char* condicao;
};

constexpr std::array<Soma, 4> Somas{{
    {"VL_PROV", "(DP.CATEC LIKE '%3.1.90.01%' OR DP.CATEC LIKE '%3.1.90.03%')"},
    {"VL_OUTR", "(DP.CATEC LIKE '%3.1.90.05%')"},
    {"VL_DADM",
     "((DP.CATEC LIKE '3%' OR DP.CATEC LIKE '4%') AND (NOT (DP.CATEC LIKE '%3.1.90.01%' OR "
     "DP.CATEC LIKE '%3.1.90.03%' OR DP.CATEC LIKE '%3.1.90.05%')))"},
    {"VL_DAPL", "(DP.CATEC LIKE '%9.9.99.99%')"},
}};

// Per entity the four sums of the month, from one pass over its settlements.
QString consultaSomas()
{
    // Grouped by entity, so each result row holds one entity's four sums; an entity with no
    // settlement in the month has no result row.
    QStringList colunas{QStringLiteral("DD.EMPRESA AS EMPRESA")};
    for (const Soma& s : Somas)
        colunas << QStringLiteral("SUM(CASE WHEN %1 THEN V.VADEM ELSE 0 END) AS %2")
                       .arg(QString::fromLatin1(s.condicao), QString::fromLatin1(s.coluna));
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM VIEWLIQ V "
                          "INNER JOIN DESPES DP ON DP.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                          "WHERE V.DATAE BETWEEN :DATAINI AND :DATAFIM "
                          "AND (:TODAS = 1 OR DD.EMPRESA = :EMPRESA) "
                          "GROUP BY DD.EMPRESA");
}

} // namespace

bool MontaDadosAnexoXXXII(const QString& entidade, const QString& mes, platform::Prompter& prompter)
{
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    return preencheAnexoXXXII(entidade, mes, dm.Conexao.connection(), dm.provider(), dm.CdsXXXII, prompter);
}

bool preencheAnexoXXXII(const QString& entidade, const QString& mes, platform::db::Connection& conexao,
                        platform::DataProvider& provider, ClientDataSet& annex, platform::Prompter& prompter)
{
    ClientDataSet consulta(QStringLiteral("CdsAux"));
    consulta.setProvider(&provider);
    const EscopoPreenchimento e = escopoPreenchimento(consulta, entidade, mes);
    consulta.setCommandText(consultaSomas());
    consulta.paramByName(QStringLiteral("TODAS")).setValue(e.todas ? 1 : 0);
    consulta.paramByName(QStringLiteral("EMPRESA")).setValue(e.empresa);
    consulta.paramByName(QStringLiteral("DATAINI")).setValue(e.inicio);
    consulta.paramByName(QStringLiteral("DATAFIM")).setValue(e.fim);
    consulta.open();
    // Keyed by entity code; each array holds the sums in the order of Somas, so index i matches
    // Somas[i].coluna.
    QHash<int, std::array<Currency, Somas.size()>> somas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        auto& linha = somas[consulta.fieldByName(QStringLiteral("EMPRESA")).asInteger()];
        for (std::size_t i = 0; i < Somas.size(); ++i) {
            const platform::Field& f = consulta.fieldByName(QString::fromLatin1(Somas[i].coluna));
            // A null sum is stored as a default Currency, the same zero amount used for entities
            // with no result row.
            linha[i] = f.isNull() ? Currency() : f.asCurrency();
        }
    }
    consulta.close();

    // Closed and reopened before locate searches it, so the edits start on a freshly opened set.
    annex.close();
    annex.open();
    for (int empresa : e.entidades) {
        if (annex.locate(QStringLiteral("ENTIDADE;MES;ANO"), {empresa, e.mes2, e.ano}))
            annex.edit();
        else
            annex.append();
        annex.fieldByName(QStringLiteral("ENTIDADE")).setAsInteger(empresa);
        annex.fieldByName(QStringLiteral("MES")).setAsString(e.mes2);
        annex.fieldByName(QStringLiteral("ANO")).setAsString(e.ano);
        // value() on an entity with no result row gives a default array, so that entity's four
        // columns are written as zeros.
        const auto linha = somas.value(empresa);
        for (std::size_t i = 0; i < Somas.size(); ++i)
            annex.fieldByName(QString::fromLatin1(Somas[i].coluna)).setAsCurrency(linha[i]);
        annex.post();
    }
    return gravaPreenchimento(annex, conexao, entidade, mes, prompter);
}

} // namespace statements
