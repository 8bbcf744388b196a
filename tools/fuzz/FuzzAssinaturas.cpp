// "ASSINATURA_RELATORIO.XML" of the data folder as the signatures dialog
// reads it: opened into the data module's CdsAssinatura and the saved row of
// an entity read back, block by block.
#include "FuzzSupport.h"
#include "app/BaseDados.h"
#include "platform/Messages.h"
#include "platform/files/ProgramInfo.h"
#include "statements/DefineAssina.h"

#include <QDir>
#include <memory>

namespace {

// An installation of the fuzzing session's own: KLAV.INI names its folder as
// the data folder of 2016.
app::TDM& dataModule()
{
    static platform::RecordingPrompter prompter;
    static std::unique_ptr<app::TDM> dm = [] {
        const QString root = fuzz::folder().path() + QStringLiteral("/");
        QDir().mkpath(root + QStringLiteral("DUDOD"));
        QDir().mkpath(root + QStringLiteral("DADOS/ARQ2016"));
        QFile ini(root + QStringLiteral("DUDOD/KLAV.INI"));
        if (!ini.open(QIODevice::WriteOnly))
            std::abort();
        ini.write(QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n"
                                 "Diretorio_Servidor=%1\r\nTERMINAL_SERVICES=N\r\n")
                      .arg(root + QStringLiteral("DADOS/"))
                      .toLatin1());
        ini.close();
        platform::setProgramDir(root + QStringLiteral("DUDOD/"));
        qunsetenv("APPDATA");
        auto made = std::make_unique<app::TDM>(prompter, [] {});
        app::DM = made.get();
        return made;
    }();
    return *dm;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    app::TDM& dm = dataModule();
    // Closed first: a dataset with a file name saves itself on close, and
    // would write the previous input over this one.
    dm.CdsAssinatura.close();
    const QString path = fuzz::folder().path() + QStringLiteral("/DADOS/ARQ2016/ASSINATURA_RELATORIO.XML");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort();
    file.close();
    fuzz::expectingOnlyOwnErrors([&] {
        statements::abreAssinaturas();
        for (const char* codigo : {"0", "1", "7"})
            (void)statements::assinaturaSalva(QString::fromLatin1(codigo));
    });
    return 0;
}
