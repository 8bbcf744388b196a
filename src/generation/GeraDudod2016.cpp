#include "generation/GeraDudod2016.h"

#include "app/BaseDados.h"
#include "generation/FazAjustes.h"
#include "generation/FonteRecursoComparativo.h"
#include "generation/RunHooks.h"
#include "generation/RunHost.h"
#include "generation/VerificaConfiguracao.h"
#include "platform/Errors.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/files/Zip.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace generation {

GeraDudod2016::GeraDudod2016(app::TDM& dm)
    : m_dm(dm), m_log(m_state, m_channel), m_keys(m_state, dm.CdsGerarLnc),
      m_files(m_context, m_state, m_channel, dm.CdsNomesArquivos), m_cdsFR(QStringLiteral("CdsFR")),
      m_checks(std::make_unique<VerificaConfiguracao>()), m_corrections(std::make_unique<AjustesBaseDados>()),
      m_crossCheck(std::make_unique<FonteRecursoComparativo>(*this))
{
}

GeraDudod2016::~GeraDudod2016() = default;

void GeraDudod2016::setConfigurationChecks(std::unique_ptr<ConfigurationChecks> checks)
{
    m_checks = std::move(checks);
}

void GeraDudod2016::setDatabaseCorrections(std::unique_ptr<DatabaseCorrections> corrections)
{
    m_corrections = std::move(corrections);
}

void GeraDudod2016::setCrossCheckSetup(std::unique_ptr<CrossCheckSetup> setup)
{
    m_crossCheck = std::move(setup);
}

const RunRequest& GeraDudod2016::request() const
{
    if (!m_inRun && m_channel.hasHost())
        m_request = m_channel.host().request();
    return m_request;
}

QString GeraDudod2016::programFile(const QString& name) const
{
    return platform::lookupFile(platform::programDir(), name);
}

void GeraDudod2016::saveLog()
{
    m_log.saveToFile(programFile(QStringLiteral("LOG_ERROS.XML")));
}

bool GeraDudod2016::Zipar(const QString& Nome)
{
    // An older archive of the same name, whatever the case of its letters, is the one replaced.
    const QString archive = platform::lookupFile(m_context.PathTXT, Nome + QStringLiteral(".ZIP"));
    QStringList files = m_files.completedFiles();
    // The completed files are read where they are, under their temporary
    // names (FileFramework::sourceOf); the laws' documents as they are.
    QStringList sources;
    for (const QString& file : files)
        sources.append(m_files.sourceOf(file));
    files.append(m_files.attachedFiles());
    try {
        platform::zipFiles(m_context.PathTXT, files, archive, sources);
    } catch (const platform::FileError&) {
        // The run tells the user to zip the files by hand: the text files
        // take their names, on the disk first.
        m_zipped = false;
        m_files.publishCompleted();
        return false;
    }
    m_zipped = true;
    // Packed: the text files go now, before the result shows.
    m_files.discardUnpublished();
    return true;
}

void GeraDudod2016::LOG_GERACAO_DUDOD(const QString& Exercicio, const QString& Mes, const QString& EMPRESA)
{
    platform::ClientDataSet& log = m_dm.CDSLOGSICOM;
    if (!log.isActive())
        log.open();
    const auto integerOrNull = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    };
    const QTime now = QTime::currentTime();
    log.append();
    log.fieldByName(QStringLiteral("MODULO")).setAsString(QStringLiteral("DUDOD"));
    log.fieldByName(QStringLiteral("EMPRESA")).setValue(integerOrNull(EMPRESA));
    log.fieldByName(QStringLiteral("LOGIN")).setAsString(QString());
    log.fieldByName(QStringLiteral("DATA")).setAsDate(QDate::currentDate());
    log.fieldByName(QStringLiteral("HORA")).setAsTime(QTime(now.hour(), now.minute(), now.second()));
    log.fieldByName(QStringLiteral("EXERCICIO")).setValue(integerOrNull(Exercicio));
    log.fieldByName(QStringLiteral("MES_REF")).setValue(integerOrNull(Mes));
    log.fieldByName(QStringLiteral("ESTADO")).setAsString(QStringLiteral("QV"));
    log.fieldByName(QStringLiteral("OBS"))
        .setAsString(QStringLiteral("TIPOBAL: ") + m_request.entidade.text + QStringLiteral("; Arquivos Gerados: ") +
                      m_request.tipo.text + QStringLiteral(";"));
    log.post();
    // A run log row the database refused would otherwise stay behind unseen.
    if (log.applyUpdates(0) > 0) {
        log.cancelUpdates();
        throw platform::Error(QStringLiteral("Não foi possível gravar o registro da geração em LOG_PRESTACAO_CONTAS."));
    }
}

} // namespace generation
