// Last December's CTB file as the bank-balance check reads it: its record 11
// rows, by position, with their balances.
#include "FuzzSupport.h"
#include "configuration/VerificacaoContas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::fileWith(fuzz::bytesOf(data, size), QStringLiteral("CTB1215.txt"));
    fuzz::expectingOnlyOwnErrors([&] {
        for (const configuration::ContaCtb& conta : configuration::lerContasCtb(path))
            (void)conta.saldoFinal.format(2);
    });
    return 0;
}
