// XML data packets (the datasets' files: reference tables, LOG_ERROS.XML,
// CHAVE_LNC.XML, the signatures): read, walked field by field, written back
// and read again.
#include "FuzzSupport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet ds(QStringLiteral("Fuzz"));
        ds.loadFromByteArray(bytes, QStringLiteral("fuzz.xml"));
        for (ds.first(); !ds.eof(); ds.next())
            for (int i = 0; i < ds.fieldCount(); ++i)
                (void)ds.field(i).asString();
        // What was read is written and read back to the same rows.
        const QByteArray again = ds.saveToByteArray();
        platform::ClientDataSet copy(QStringLiteral("Copia"));
        copy.loadFromByteArray(again, QStringLiteral("copia.xml"));
        if (copy.recordCount() != ds.recordCount())
            std::abort();
    });
    return 0;
}
