/*
 * Holds the fixed rules of the extra-budget classification and the queries that propose and check
 * TIPO_EXTRA rows. The rule functions work on numbers alone. `numeraDesdobramento` and
 * `recusaDesdobramento` cover the same pairs: type 1 with subtypes 1 to 4, and type 4 with
 * subtypes 1 and 3. A pair that numbers its breakdowns is refused a zero, and every other pair is
 * refused a nonzero. The query functions share `maximo`, which reads the first column of a one-row
 * result, and the link to a sheet is written in a transaction of its own.
 */
#include "configuration/TiposExtra.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace configuration {

using platform::ClientDataSet;

namespace {

// Binds `valores` in order to :P1, :P2 and :P3. It gives std::nullopt when the query returns no
// row or a null first column, as MAX does over no rows.
std::optional<int> maximo(platform::DataProvider& provider, const QString& sql, const QVariantList& valores)
{
    ClientDataSet ds(QStringLiteral("CdsAux"));
    ds.setProvider(&provider);
    ds.setCommandText(sql);
    const QStringList nomes = {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    for (int i = 0; i < valores.size(); ++i)
        ds.paramByName(nomes.at(i)).setValue(valores.at(i));
    ds.open();
    if (ds.isEmpty() || ds.field(0).isNull())
        return std::nullopt;
    return ds.field(0).asInteger();
}

} // namespace

const QStringList& tiposLancamentoExtra()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program's life.
    static const QStringList tipos = {
        QString::fromUtf8("01 - Depósitos e Consignações"), QString::fromUtf8("02 - Débitos de Tesouraria"),
        QString::fromUtf8("03 - Ativo Realizável"), QString::fromUtf8("04 - Transferências Financeiras"),
        QString::fromUtf8("05 - Diversos")};
    return tipos;
}

QString descricaoPadraoSubtipo(int tipo, int subtipo)
{
    if (tipo == 1) {
        switch (subtipo) {
        case 1:
            return QStringLiteral("INSS");
        case 2:
            return QStringLiteral("RPPS");
        case 3:
            return QStringLiteral("IRRF");
        case 4:
            return QStringLiteral("ISSQN");
        default:
            return QString();
        }
    }
    if (tipo == 4) {
        switch (subtipo) {
        case 1:
            return QString::fromUtf8("Câmara Municipal");
        case 2:
            return QStringLiteral("FUNDEB");
        case 3:
            return QStringLiteral("FMS");
        default:
            return QString();
        }
    }
    return QString();
}

bool numeraDesdobramento(int tipo, int subtipo)
{
    return (tipo == 1 && subtipo >= 1 && subtipo <= 4) || (tipo == 4 && (subtipo == 1 || subtipo == 3));
}

// The checks run pair by pair: (1,2,0) and (4,1,0) are refused for being zero, (4,3,5) for not
// being 1 or 2, and (2,1,3) for not being zero, while (4,3,2) and (2,1,0) are accepted.
std::optional<QString> recusaDesdobramento(int tipo, int subtipo, int desdobramento)
{
    if (tipo == 1 && subtipo >= 1 && subtipo <= 4) {
        if (desdobramento == 0)
            return QString::fromUtf8("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 "
                                     "e o SubTipo for 001,002,003 ou 004");
        return std::nullopt;
    }
    if (tipo == 4 && subtipo == 1) {
        if (desdobramento == 0)
            return QString::fromUtf8("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 "
                                     "e o SubTipo for 001");
        return std::nullopt;
    }
    if (tipo == 4 && subtipo == 3) {
        if (desdobramento == 0)
            return QString::fromUtf8("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 "
                                     "e o SubTipo for 003");
        if (desdobramento != 1 && desdobramento != 2)
            return QString::fromUtf8("O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 "
                                     "quando o Tipo for 4 e o SubTipo for 003");
        return std::nullopt;
    }
    if (desdobramento != 0)
        return QString::fromUtf8("O Desdobramento de Subtipo do Lançamento precisa ser Zero.");
    return std::nullopt;
}

int proximoCodigoTipoExtra(platform::DataProvider& provider)
{
    // An empty table gives a null MAX, so -1 + 1 makes the first code 0; when the largest code is
    // 41, the next is 42.
    return maximo(provider, QStringLiteral("SELECT MAX(CODIGO) FROM TIPO_EXTRA"), {}).value_or(-1) + 1;
}

std::optional<int> proximoSubtipo(platform::DataProvider& provider, int tipo)
{
    const std::optional<int> m =
        maximo(provider, QStringLiteral("SELECT MAX(CODSUBTIPO) FROM TIPO_EXTRA WHERE CODTIPO = :P1"), {tipo});
    // A type whose largest subtype is 3 gets 4; a type with no rows gets std::nullopt, which
    // leaves the first number to the caller.
    return m ? std::optional<int>(*m + 1) : std::nullopt;
}

std::optional<int> proximoDesdobramento(platform::DataProvider& provider, int tipo, int subtipo)
{
    const std::optional<int> m = maximo(
        provider,
        QStringLiteral("SELECT MAX(CODDESDSUBTIPO) FROM TIPO_EXTRA WHERE CODTIPO = :P1 AND CODSUBTIPO = :P2"),
        {tipo, subtipo});
    // Works like `proximoSubtipo`, but within one type and subtype pair; a pair with no rows, or
    // only null breakdowns, gives std::nullopt.
    return m ? std::optional<int>(*m + 1) : std::nullopt;
}

bool tipoExtraExiste(platform::DataProvider& provider, int tipo, int subtipo, int desdobramento)
{
    // Through COALESCE, a row with a null breakdown matches breakdown 0. The row's CODIGO is read
    // only to learn whether a row came back, so a row with a null CODIGO would count as absent.
    return maximo(provider,
                  QStringLiteral("SELECT FIRST 1 CODIGO FROM TIPO_EXTRA WHERE CODTIPO = :P1 AND CODSUBTIPO = :P2 AND "
                                 "COALESCE(CODDESDSUBTIPO, 0) = :P3"),
                  {tipo, subtipo, desdobramento})
        .has_value();
}

void vincularTipoExtra(platform::db::Connection& conexao, int empresa, int ficha, int codigo)
{
    // The commit is reached only if the update returns. The update sets COD_TIPOEXTRA on every
    // EXTRA row of that sheet and entity.
    platform::db::Transaction t(conexao);
    conexao.execute(QStringLiteral("UPDATE EXTRA SET COD_TIPOEXTRA = ? WHERE EXTRA = ? AND EMPRESA = ?"),
                    {codigo, ficha, empresa});
    t.commit();
}

} // namespace configuration
