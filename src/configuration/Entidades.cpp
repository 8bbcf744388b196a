/*
 * Lists the entities and turns an entity into combo text and back. It also gives the saved combo
 * positions and the two month lists. itemEntidade and entidadeDoItem work as a pair: the item text
 * begins with the entity number in four digits, which entidadeDoItem reads back.
 */
#include "configuration/Entidades.h"

#include "app/ValorPorCodigo.h"
#include "generation/TceqvParam.h"
#include "platform/data/ClientDataSet.h"

namespace configuration {

std::vector<Entidade> entidades(platform::DataProvider& provider)
{
    platform::ClientDataSet ds(QStringLiteral("CdsEntidades"));
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    ds.open();
    std::vector<Entidade> lista;
    // Space for every row is reserved before the loop.
    lista.reserve(static_cast<std::size_t>(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next())
        lista.push_back({ds.fieldByName(QStringLiteral("EMPRESA")).asInteger(),
                         ds.fieldByName(QStringLiteral("NOME")).asString()});
    return lista;
}

QString itemEntidade(const Entidade& entidade)
{
    // The number is zero-padded to width 4: entity 7 named "Prefeitura" gives "0007 - Prefeitura".
    return QStringLiteral("%1 - %2").arg(entidade.empresa, 4, 10, QChar(u'0')).arg(entidade.nome);
}

std::optional<int> entidadeDoItem(const QString& item)
{
    bool ok = false;
    // Only the first four characters are read, so "0007 - Prefeitura" gives 7, and text with no
    // number there gives nullopt.
    const int numero = item.left(4).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return numero;
}

std::optional<QString> nomeEntidade(platform::DataProvider& provider, int empresa)
{
    return app::valorPorCodigo(provider, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :CODIGO"), empresa);
}

int posicaoEntidadeSalva()
{
    // The saved index is read from the parameters file on each call.
    return generation::TceqvParam::read().COMBOTIPOENT;
}

int posicaoMesSalva()
{
    return generation::TceqvParam::read().COMBOMES;
}

const QStringList& mesesHifen()
{
    // Built once, on the first call, and shared by every caller.
    static const QStringList meses = {
        QStringLiteral("01-Janeiro"),  QStringLiteral("02-Fevereiro"), QStringLiteral("03-Março"),
        QStringLiteral("04-Abril"),    QStringLiteral("05-Maio"),      QStringLiteral("06-Junho"),
        QStringLiteral("07-Julho"),    QStringLiteral("08-Agosto"),    QStringLiteral("09-Setembro"),
        QStringLiteral("10-Outubro"),  QStringLiteral("11-Novembro"),  QStringLiteral("12-Dezembro"),
    };
    return meses;
}

const QStringList& mesesMaiusculos()
{
    static const QStringList meses = {
        QStringLiteral("01 - JANEIRO"),  QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),    QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),    QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"),  QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO"),
    };
    return meses;
}

std::optional<int> mesDoItem(const QString& item)
{
    bool ok = false;
    // Works for items of either month list, since both start with a two-digit month: "03-Março"
    // and "03 - MARÇO" both give 3. Any value outside 1 to 12 gives nullopt.
    const int mes = item.left(2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return std::nullopt;
    return mes;
}

} // namespace configuration
