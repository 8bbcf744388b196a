/*
 * Keeps the window's last settings as section TCEQV of the parameter file, whose path is looked up
 * again on every read and write. Reading takes the whole section at once and falls back to each
 * field's default; writing stores the six keys one at a time through the same IniFile.
 */
#include "generation/TceqvParam.h"

#include "app/TrataErros.h"
#include "platform/files/FileLookup.h"
#include "platform/ini/IniFile.h"

namespace generation {

namespace {

const QString kSection = QStringLiteral("TCEQV");

} // namespace

QString TceqvParam::path()
{
    return platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("TCEQVPARAM.INI"));
}

TceqvParam TceqvParam::read()
{
    const platform::IniFile::SectionValues v = platform::IniFile(path()).readSectionValues(kSection);
    // A key that is missing or not a number gives the default, e.g. COMBOTIPO "abc" gives 1 and
    // COMBOMES "" gives 0.
    const auto integer = [&v](const QString& key, int defaultValue) {
        bool ok = false;
        const int n = v.value(key, QString()).toInt(&ok);
        return ok ? n : defaultValue;
    };
    TceqvParam p;
    p.CAMINHO = v.value(QStringLiteral("CAMINHO"), QString());
    p.EDTORGAO = v.value(QStringLiteral("EDTORGAO"), QString());
    p.EDTUNIDADE = v.value(QStringLiteral("EDTUNIDADE"), QString());
    p.COMBOTIPO = integer(QStringLiteral("COMBOTIPO"), 1);
    p.COMBOMES = integer(QStringLiteral("COMBOMES"), 0);
    p.COMBOTIPOENT = integer(QStringLiteral("COMBOTIPOENT"), 0);
    return p;
}

void TceqvParam::write() const
{
    // Keys are written in order, so a failure throws before the keys after it are stored.
    platform::IniFile ini(path());
    ini.writeString(kSection, QStringLiteral("CAMINHO"), CAMINHO);
    ini.writeString(kSection, QStringLiteral("EDTORGAO"), EDTORGAO);
    ini.writeString(kSection, QStringLiteral("EDTUNIDADE"), EDTUNIDADE);
    ini.writeInteger(kSection, QStringLiteral("COMBOTIPO"), COMBOTIPO);
    ini.writeInteger(kSection, QStringLiteral("COMBOMES"), COMBOMES);
    ini.writeInteger(kSection, QStringLiteral("COMBOTIPOENT"), COMBOTIPOENT);
}

} // namespace generation
