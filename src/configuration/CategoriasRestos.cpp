/*
 * Loads unpaid commitments of earlier years into a client dataset and applies two bulk corrections
 * to its rows. abrirRestos must run first: it sets the query, its parameters and the update table
 * keyed by PKEMP. zerarSubElementos and valoresOriginais then walk every row through
 * paraCadaLinha, editing and posting only rows whose value changes, and return how many changed.
 * valoresOriginais first reads last year's database into two hash maps, then matches each row in
 * memory.
 */
#include "configuration/CategoriasRestos.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataProvider.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QHash>

namespace configuration {

// A non-blank old category keeps its first six characters and forces "00" in positions 6 and 7. A
// 7-character "3390390" has "0" there and becomes "33903900". Otherwise the current dotted
// category gives characters 0, 2, 4 to 5 and 7 to 8, plus "00". CATEC_ANT is not trimmed, so its
// dots must sit at those positions.
QString categoriaSemSubElemento(const QString& CATEC_ANT2, const QString& CATEC_ANT)
{
    const QString antiga = CATEC_ANT2.trimmed();
    if (!antiga.isEmpty())
        return antiga.mid(6, 2) == QLatin1String("00") ? antiga : antiga.left(6) + QStringLiteral("00");
    const QString atual = CATEC_ANT;
    return atual.mid(0, 1) + atual.mid(2, 1) + atual.mid(4, 2) + atual.mid(7, 2) + QStringLiteral("00");
}

void abrirRestos(platform::ClientDataSet& ds, platform::DataProvider& provider, std::optional<int> empresa,
                 int exercicio)
{
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral(
        "SELECT A.NEMPG, A.DATAE, A.PKEMP, A.FICHA, A.CATEC_ANT, A.CATEC_ANT2, A.CODUNI_QV, A.FRG, A.FRC, A.FONRO, "
        "A.VAORIGINAL, A.TPEM_RESTO, A.ANO_RESTO, B.EMPRESA, SUBSTRING(E.NOME FROM 1 FOR 30) AS NOME_ENTIDADE "
        "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
        "WHERE EXTRACT(YEAR FROM A.DATAE) <= :ANO AND B.BALCO STARTING WITH '3211' "
        "AND CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) > 0 AND (:TODAS = 1 OR B.EMPRESA = :EMPRESA) "
        "ORDER BY A.NEMPG, A.PKEMP, A.FICHA"));
    // Only PKEMP identifies a row when the dataset writes its changes back to DESPES.
    ds.setUpdateTable(QStringLiteral("DESPES"), {QStringLiteral("PKEMP")});
    // Commitments dated in any year up to the previous exercise are included.
    ds.paramByName(QStringLiteral("ANO")).setAsInteger(exercicio - 1);
    // TODAS = 1 when no entity is given; the query then ignores EMPRESA, which is passed as 0.
    ds.paramByName(QStringLiteral("TODAS")).setAsInteger(empresa ? 0 : 1);
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa.value_or(0));
    ds.open();
}

namespace {

// Runs `alterar` on every row, the grid kept still, and comes back to the row
// it started on; `alterar` edits and posts a row it changes and says so.
template <typename Alterar> int paraCadaLinha(platform::ClientDataSet& ds, Alterar alterar)
{
    // Controls are disabled during the walk, and the cursor returns to the bookmarked row
    // afterwards.
    int alterados = 0;
    ds.disableControls();
    const auto marca = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next())
        if (alterar())
            ++alterados;
    ds.gotoBookmark(marca);
    ds.enableControls();
    return alterados;
}

} // namespace

int zerarSubElementos(platform::ClientDataSet& ds)
{
    return paraCadaLinha(ds, [&ds] {
        platform::Field& antiga = ds.fieldByName(QStringLiteral("CATEC_ANT2"));
        const QString nova =
            categoriaSemSubElemento(antiga.asString(), ds.fieldByName(QStringLiteral("CATEC_ANT")).asString());
        // Compares against the trimmed stored value, so a row that would not change is neither
        // edited nor counted.
        if (nova == antiga.asString().trimmed())
            return false;
        ds.edit();
        antiga.setAsString(nova);
        ds.post();
        return true;
    });
}

namespace {

// Joins entity, trimmed name, commitment number, trimmed type and trimmed year with '|'. Entity 1,
// "PREF", 12, type "2" and no year gives "1|PREF|12|2|".
QString chave(const QVariant& empresa, const QString& nome, const QVariant& nempg, const QString& tipo,
              const QString& ano = QString())
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(empresa.toString(), nome.trimmed(), nempg.toString(), tipo.trimmed(), ano.trimmed());
}

} // namespace

int valoresOriginais(platform::ClientDataSet& ds, platform::db::Connection& anterior, int exercicio)
{
    const QString anoAnterior = QString::number(exercicio - 1);
    // Last year's commitments: by their own type (the remainders of last
    // year) and as remainders by type and year (the older ones). The first
    // row of a key counts.
    QHash<QString, platform::Currency> empenhados;
    QHash<QString, platform::Currency> originais;
    // Ordered by PKEMP, so the first row of a key is the one with the lowest PKEMP.
    auto q = anterior.query(QStringLiteral(
        "SELECT B.EMPRESA, SUBSTRING(E.NOME FROM 1 FOR 30), A.NEMPG, A.TPEM, A.TPEM_RESTO, A.ANO_RESTO, "
        "A.VADEM, A.VAORIGINAL FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
        "JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA ORDER BY A.PKEMP"));
    q.execute();
    while (q.next()) {
        const QString nome = q.value(1).toString();
        // Keyed by the commitment's own type TPEM without a year.
        const QString k1 = chave(q.value(0), nome, q.value(2), q.value(3).toString());
        if (!empenhados.contains(k1))
            empenhados.insert(k1, q.value(6).value<platform::Currency>());
        // Keyed by the remainder's type and year, for older remainders.
        const QString k2 = chave(q.value(0), nome, q.value(2), q.value(4).toString(), q.value(5).toString());
        if (!originais.contains(k2))
            originais.insert(k2, q.isNull(7) ? platform::Currency() : q.value(7).value<platform::Currency>());
    }
    q.close();

    return paraCadaLinha(ds, [&] {
        const QVariant empresa = ds.fieldByName(QStringLiteral("EMPRESA")).value();
        const QString nome = ds.fieldByName(QStringLiteral("NOME_ENTIDADE")).asString();
        const QVariant nempg = ds.fieldByName(QStringLiteral("NEMPG")).value();
        const QString tipo = ds.fieldByName(QStringLiteral("TPEM_RESTO")).asString();
        const QString ano = ds.fieldByName(QStringLiteral("ANO_RESTO")).asString().trimmed();
        std::optional<platform::Currency> valor;
        // A remainder from last year looks up the commitment whose TPEM equals this row's
        // TPEM_RESTO. Any other year looks up last year's remainder with the same type and year.
        if (ano == anoAnterior) {
            const auto it = empenhados.constFind(chave(empresa, nome, nempg, tipo));
            if (it != empenhados.constEnd())
                valor = *it;
        } else {
            const auto it = originais.constFind(chave(empresa, nome, nempg, tipo, ano));
            if (it != originais.constEnd())
                valor = *it;
        }
        if (!valor)
            return false;
        platform::Field& original = ds.fieldByName(QStringLiteral("VAORIGINAL"));
        // A non-null value already equal to the found one is left unedited and uncounted.
        if (!original.isNull() && original.asCurrency() == *valor)
            return false;
        ds.edit();
        original.setAsCurrency(*valor);
        ds.post();
        return true;
    });
}

} // namespace configuration
