// The signatures file "ASSINATURA_RELATORIO.XML" as the signatures dialog and
// the statements read it: the entity's row found by its code, its three
// blocks read with the types the dialog gives them.
#include "FuzzSupport.h"
#include "platform/data/ClientDataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::expectingOnlyOwnErrors([&] {
        platform::ClientDataSet cds(QStringLiteral("CdsAssinatura"));
        cds.loadFromByteArray(bytes, QStringLiteral("ASSINATURA_RELATORIO.XML"));
        for (cds.first(); !cds.eof(); cds.next()) {
            if (cds.findField(QStringLiteral("COD_EMPRESA")) == nullptr)
                return;
            (void)cds.fieldByName(QStringLiteral("COD_EMPRESA")).asString();
            for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"}) {
                const QString lado = QString::fromLatin1(side);
                (void)cds.fieldByName(QStringLiteral("FAZ_") + lado).asBoolean();
                (void)cds.fieldByName(QStringLiteral("NOME_") + lado).asString();
                (void)cds.fieldByName(QStringLiteral("CARGO_") + lado).asString();
                (void)cds.fieldByName(QStringLiteral("CPF_") + lado).asString();
                (void)cds.fieldByName(QStringLiteral("TIPO_") + lado).asInteger();
            }
        }
    });
    return 0;
}
