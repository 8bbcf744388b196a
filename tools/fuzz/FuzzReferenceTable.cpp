// The court's reference tables: a code looked up in a damaged table file.
#include "FuzzSupport.h"
#include "generation/TabelaReferencia.h"
#include "platform/data/ClientDataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::fileWith(fuzz::bytesOf(data, size), QStringLiteral("TABELA.XML"));
    // Each input is a new file for the table's cache.
    generation::TabelaReferencia::esquecer();
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet dataset(QStringLiteral("CdsTabela"));
        (void)generation::TabelaReferencia::contemCodigo(dataset, path, QStringLiteral("01"));
    });
    return 0;
}
