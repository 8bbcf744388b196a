// The court's standard resource-source table as the program reads its data
// file: the groups, especificações, details and revenue natures, and the
// natures of categories 7 and 8 derived from them.
#include "FuzzSupport.h"
#include "configuration/UClasseFonteRecPadrao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString texto = QString::fromUtf8(fuzz::bytesOf(data, size));
    fuzz::expectingOnlyOwnErrors([&] {
        using configuration::TClasseFonteRecPadrao;
        const configuration::ListasFontePadrao listas = TClasseFonteRecPadrao::lerListas(texto);
        (void)TClasseFonteRecPadrao::vNaturezaRec(listas);
    });
    return 0;
}
