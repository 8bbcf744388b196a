// The error log "LOG_ERROS.XML" as the printed log reads it: every row's
// columns through the report's data source, by the names the report uses.
#include "FuzzSupport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet log(QStringLiteral("CdsLOG1"));
        log.loadFromByteArray(bytes, QStringLiteral("LOG_ERROS.XML"));
        platform::report::ClientDataSetSource source(log);
        static const char* const columns[] = {"STATUS",   "TIPOARQUIVO", "ARQUIVO", "REGISTRO",
                                              "DESCRICAO", "RESOLVER",    "DATA",    "HORA"};
        for (source.first(); !source.eof(); source.next())
            for (const char* column : columns)
                if (source.hasField(QString::fromLatin1(column)))
                    (void)source.value(QString::fromLatin1(column)).toString();
    });
    return 0;
}
