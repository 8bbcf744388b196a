/*
 * Looks up names for the hub's edit boxes. Each look-up runs one parameterised query on DM.CdsAux
 * through primeiro and returns the first row's column, or nothing when there are no rows. The
 * entity and group look-ups parse the typed text to an integer first; the link look-ups turn it
 * into an escaped LIKE prefix. CdsAux is shared, so primeiro closes it both before and after use.
 */
#include "statements/HubConsultas.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

namespace statements {

namespace {

app::TDM& dm()
{
    // Throws platform::Error instead of dereferencing a null DM.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *app::DM;
}

// The first row's column of the query on DM.CdsAux, bound with the values.
std::optional<QString> primeiro(const QString& sql, const QList<QPair<QString, QVariant>>& valores,
                                const QString& coluna)
{
    platform::ClientDataSet& aux = dm().CdsAux;
    aux.close();
    // Clearing the filter keeps a filter left by another user of CdsAux from hiding rows.
    aux.setFiltered(false);
    aux.setCommandText(sql);
    for (const auto& [nome, valor] : valores)
        aux.paramByName(nome).setValue(valor);
    aux.open();
    std::optional<QString> out;
    // Read before close; an empty result gives std::nullopt.
    if (!aux.isEmpty())
        out = aux.fieldByName(coluna).asString();
    aux.close();
    return out;
}

QString prefixo(const QString& texto)
{
    // LIKE's own wildcards typed by the user are taken literally.
    QString t = texto.trimmed();
    // The backslash goes first, so the escapes added for % and _ are not doubled: "10_A%" gives
    // "10\_A\%" and then "10\_A\%%", read with ESCAPE '\'. Empty text gives "%", which matches
    // every row.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return t + u'%';
}

} // namespace

std::optional<QString> nomeEntidade(const QString& empresa)
{
    bool ok = false;
    const int codigo = empresa.trimmed().toInt(&ok);
    // A non-number returns nothing without a query, whereas nomeGrupoEntidade throws.
    if (!ok)
        return std::nullopt;
    return primeiro(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
                    {{QStringLiteral("EMPRESA"), codigo}}, QStringLiteral("NOME"));
}

std::optional<QString> nomeGrupoEntidade(const QString& grupo)
{
    bool ok = false;
    const int codigo = grupo.trimmed().toInt(&ok);
    if (!ok)
        throw platform::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(grupo));
    return primeiro(QStringLiteral("SELECT GRUPO,DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :GRUPO"),
                    {{QStringLiteral("GRUPO"), codigo}}, QStringLiteral("DESCRICAO"));
}

std::optional<QString> nomeVinGrupo(const QString& grupo)
{
    // ORDER BY makes the first row the lowest matching group.
    return primeiro(
        QStringLiteral("select VINGRUPO, VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO LIKE CAST(:GRUPO AS VARCHAR(20)) "
                       "ESCAPE '\\' ORDER BY VINGRUPO"),
        {{QStringLiteral("GRUPO"), prefixo(grupo)}}, QStringLiteral("VINGRUPONOME"));
}

std::optional<QString> nomeVinCodigo(const QString& grupo, const QString& codigo)
{
    // Both texts become prefixes; the first row is ordered by group, then by code.
    return primeiro(QStringLiteral("select VINGRUPO, VINCODIGO, VINCODIGONOME FROM VINCODIGO "
                                   "WHERE VINGRUPO LIKE CAST(:GRUPO AS VARCHAR(20)) ESCAPE '\\' "
                                   "and VINCODIGO like CAST(:CODIGO AS VARCHAR(20)) ESCAPE '\\' "
                                   "ORDER BY VINGRUPO, VINCODIGO"),
                    {{QStringLiteral("GRUPO"), prefixo(grupo)}, {QStringLiteral("CODIGO"), prefixo(codigo)}},
                    QStringLiteral("VINCODIGONOME"));
}

} // namespace statements
