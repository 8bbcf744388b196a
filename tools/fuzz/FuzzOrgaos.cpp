// The court's organ list and the municipality's organ table "TIPO_ORGAO.XML"
// as the organ window reads them: the list's municipalities, then the table
// prepared for the first of them from the same damaged bytes.
#include "FuzzSupport.h"
#include "configuration/OrgaosMunicipio.h"
#include "platform/data/ClientDataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet lista(QStringLiteral("CdsLista"));
        lista.loadFromByteArray(bytes, QStringLiteral("QV_municipio_orgaos.xml"));
        const std::vector<configuration::Municipio> municipios = configuration::municipiosDaLista(lista);
        for (const configuration::Municipio& m : municipios)
            (void)configuration::itemMunicipio(m);
        const int codigo = municipios.empty() ? 1 : municipios.front().codigo;
        platform::ClientDataSet tabela(QStringLiteral("CdsOrgaos"));
        configuration::prepararTabelaOrgaos(tabela, fuzz::fileWith(bytes, QStringLiteral("TIPO_ORGAO.XML")), codigo,
                                            lista);
        (void)configuration::orgaoExiste(tabela, 1);
    });
    return 0;
}
