#include "demo/TipoOrgao.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"

#include <QMap>

namespace demo {

namespace {

// The organ types as the municipality window writes them when it seeds the file.
QString tipoOrgaoDescricao(int codigo)
{
    static const QMap<int, QString> descricoes = {
        {1, QStringLiteral("PODER EXECUTIVO")},
        {2, QStringLiteral("PODER LEGISLATIVO")},
        {3, QStringLiteral("FUNDEF / FUNDEB")},
        {4, QStringLiteral("ADM.DIRETA - FUNDO ESPECIAL")},
        {5, QStringLiteral("ADM.INDIRETA - AUTARQUIA")},
        {6, QStringLiteral("ADM.INDIRETA - FUNDAÇÃO")},
        {7, QStringLiteral("EMPRESA PÚBLICA")},
        {8, QStringLiteral("SOCIEDADE DE ECONOMIA MISTA")},
        {9, QStringLiteral("RPPS(REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)")},
        {10, QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE")},
        {11, QStringLiteral("FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL")},
        {12, QStringLiteral("FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE")},
        {13, QStringLiteral("FMH - FUNDO MUNICIPAL DE HABITAÇÃO")},
        {14, QStringLiteral("FME - FUNDO MUNICIPAL DE EDUCAÇÃO")},
        {99, QStringLiteral("SECRETARIA MUNICIPAL")},
    };
    return descricoes.value(codigo);
}

} // namespace

void writeTipoOrgao(platform::db::Connection& connection, const QString& dataFolder)
{
    platform::ClientDataSet orgaos(QStringLiteral("CdsEnt"));
    platform::FieldDefs& defs = orgaos.fieldDefs();
    defs.add(QStringLiteral("CodMunicipio"), platform::FieldType::Integer);
    defs.add(QStringLiteral("Municipio"), platform::FieldType::String, 100);
    defs.add(QStringLiteral("CodOrgao"), platform::FieldType::Integer);
    defs.add(QStringLiteral("Orgao"), platform::FieldType::String, 250);
    defs.add(QStringLiteral("CodTipoOrgao"), platform::FieldType::Integer);
    defs.add(QStringLiteral("TipoOrgao"), platform::FieldType::String, 250);
    orgaos.createDataSet();

    auto cliente = connection.query(QStringLiteral("SELECT COD_MUNIC, CLNT1 FROM CADCLI"));
    cliente.execute();
    QVariant codMunic;
    QString municipio;
    if (cliente.next()) {
        codMunic = cliente.value(0);
        municipio = cliente.value(1).toString();
    }
    cliente.close();

    auto entidades = connection.query(QStringLiteral(
        "SELECT CODAUDESP, NOME, TIPO_TCE FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL ORDER BY EMPRESA"));
    entidades.execute();
    while (entidades.next()) {
        const int tipo = entidades.value(2).toInt();
        orgaos.appendRecord({codMunic, municipio, entidades.value(0).toInt(), entidades.value(1),
                             entidades.isNull(2) ? QVariant() : QVariant(tipo), tipoOrgaoDescricao(tipo)});
    }
    orgaos.saveToFile(platform::lookupFile(dataFolder, QStringLiteral("TIPO_ORGAO.xml")));
}

} // namespace demo
