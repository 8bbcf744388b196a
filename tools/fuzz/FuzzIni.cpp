// INI files (KLAV.INI, TCEQVPARAM.INI): every section and key read, one key
// written, and the file read again with the key in it.
#include "FuzzSupport.h"
#include "platform/ini/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::fileWith(fuzz::bytesOf(data, size), QStringLiteral("KLAV.INI"));
    fuzz::expectingOnlyOwnErrors([&] {
        platform::IniFile ini(path);
        for (const char* section : {"KLAV", "TCEQV", ""})
            for (const QString& key : ini.readSection(QString::fromLatin1(section)))
                (void)ini.readString(QString::fromLatin1(section), key, QString());
        (void)ini.readSectionValues(QStringLiteral("KLAV"));
        ini.writeString(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("2016"));
        if (ini.readString(QStringLiteral("KLAV"), QStringLiteral("Ano"), QString()) != QStringLiteral("2016"))
            std::abort();
    });
    return 0;
}
