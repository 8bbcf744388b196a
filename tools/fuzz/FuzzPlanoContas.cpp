// The chart-of-accounts standard file as the correlation window reads it:
// read ordered by BalCo, every row's columns walked.
#include "FuzzSupport.h"
#include "configuration/PlanoContasPadrao.h"
#include "platform/data/ClientDataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::fileWith(fuzz::bytesOf(data, size), configuration::kArquivoPlanoPadrao);
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet padrao(QStringLiteral("CdsPadrao"));
        configuration::lerPlanoPadrao(padrao, path);
        for (padrao.first(); !padrao.eof(); padrao.next())
            for (int i = 0; i < padrao.fieldCount(); ++i)
                (void)padrao.field(i).asString();
    });
    return 0;
}
