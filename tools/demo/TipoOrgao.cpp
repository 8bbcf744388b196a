/*
 * Builds the municipality's organ table file. It first reads the client's municipality code. It
 * then loads the court's organ list from the reference folder, or builds an empty list with the
 * same columns when that file is absent. prepararTabelaOrgaos then prepares the table in the data
 * folder for that municipality. Finally, each TABEMPRESA entity whose organ code the table lacks
 * is appended, and the file is saved only if something was appended.
 */
#include "demo/TipoOrgao.h"

#include "app/TrataErros.h"
#include "configuration/OrgaosMunicipio.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QFileInfo>

namespace demo {

void writeTipoOrgao(platform::db::Connection& connection, const QString& dataFolder, const QString& referenceFolder)
{
    auto cliente = connection.query(QStringLiteral("SELECT COD_MUNIC FROM CADCLI"));
    cliente.execute();
    // With no CADCLI row, the municipality code is 0. With several rows, only the first is used.
    const int codMunic = cliente.next() ? cliente.value(0).toInt() : 0;
    cliente.close();

    // An empty referenceFolder falls back to CaminhoDB("TD").
    const QString reference = referenceFolder.isEmpty() ? app::CaminhoDB(QStringLiteral("TD")) : referenceFolder;
    platform::ClientDataSet lista(QStringLiteral("CdsMunicipio"));
    const QString arquivoLista = configuration::arquivoListaOrgaos(reference);
    if (QFileInfo::exists(arquivoLista)) {
        lista.loadFromFile(arquivoLista);
    } else {
        // An installation without the court's list gets an empty organ table.
        platform::FieldDefs& defs = lista.fieldDefs();
        defs.add(QStringLiteral("codMunicipio"), platform::FieldType::Integer);
        defs.add(QStringLiteral("Municipio"), platform::FieldType::String, 100);
        defs.add(QStringLiteral("CodOrgao"), platform::FieldType::Integer);
        defs.add(QStringLiteral("Tipo"), platform::FieldType::String, 250);
        defs.add(QStringLiteral("CodTipoOrgao"), platform::FieldType::Integer);
        lista.createDataSet();
    }
    platform::ClientDataSet orgaos(QStringLiteral("CdsEnt"));
    const QString arquivo = configuration::arquivoTipoOrgao(dataFolder);
    configuration::prepararTabelaOrgaos(orgaos, arquivo, codMunic, lista);

    // The court lists the small town's organs; a larger municipality's other
    // entities join the table as the municipality window adds an organ: the
    // entity's organ code, name and organ type.
    const QString municipio = orgaos.isEmpty() ? QString() : orgaos.fieldByName(QStringLiteral("Municipio")).asString();
    // The municipality name comes from the table's current row, is empty when the table has no
    // rows, and is repeated on every appended row.
    auto entidades =
        connection.query(QStringLiteral("SELECT CODAUDESP, NOME, TIPO_TCE FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL "
                                        "ORDER BY CODAUDESP"));
    entidades.execute();
    bool acrescentou = false;
    while (entidades.next()) {
        const int codigo = entidades.value(0).toInt();
        // An organ code already in the table keeps the row it has.
        if (configuration::orgaoExiste(orgaos, codigo))
            continue;
        // A null TIPO_TCE is stored as a null type with an empty description.
        const QVariant tipo = entidades.value(2);
        orgaos.appendRecord({codMunic, municipio, codigo, entidades.value(1).toString(), tipo,
                             tipo.isNull() ? QString() : configuration::descricaoTipoOrgao(tipo.toInt())});
        acrescentou = true;
    }
    entidades.close();
    // Nothing is written here when no entity was missing from the table.
    if (acrescentou)
        configuration::salvarTabelaOrgaos(orgaos, arquivo);
}

} // namespace demo
