#include "generation/framework/FileFramework.h"

#include "generation/RunContext.h"
#include "generation/RunHost.h"
#include "generation/RunState.h"
#include "generation/framework/HostChannel.h"
#include "generation/framework/Ret.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/DiskWrite.h"
#include "platform/files/FileLookup.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Currency.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace generation {

namespace {

[[noreturn]] void fileError(const QFile& file, const QString& what)
{
    const int error = errno;
    throw platform::FileError(platform::writeFailure(what, file.fileName(), file.errorString(), error));
}

// The line feeds in [from, end): memchr, not a count byte by byte, since
// every line of a run (hundreds of bytes, one line feed) passes here.
qint64 countNewlines(const char* from, const char* const end)
{
    qint64 n = 0;
    for (; (from = static_cast<const char*>(std::memchr(from, '\n', end - from))); ++from)
        ++n;
    return n;
}

// The file takes its final name whole, trailer included, in one step.
void renameToFinal(const QString& temporaryPath, const QString& finalPath)
{
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporaryPath);
        throw platform::FileError(QStringLiteral("Não foi possível renomear o arquivo %1 para %2: %3")
                                      .arg(temporaryPath, finalPath, reason));
    }
}

} // namespace

QString sqlEchoValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    const auto quoted = [](QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; };
    if (value.userType() == qMetaTypeId<platform::Currency>())
        return value.value<platform::Currency>().toString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return quoted(value.toDate().toString(QStringLiteral("dd.MM.yyyy")));
    case QMetaType::QTime:
        return quoted(value.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QDateTime:
        return quoted(value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return value.toString();
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return quoted(value.toString());
    }
}

FileFramework::FileFramework(const RunContext& context, RunState& state, HostChannel& channel,
                             platform::ClientDataSet& cdsNomesArquivos)
    : m_context(context), m_state(state), m_channel(channel), m_cdsNomesArquivos(cdsNomesArquivos)
{
}

FileFramework::~FileFramework() = default;

bool FileFramework::Criar_Arquivo()
{
    RunState& s = m_state;
    if (s.Fechar)
        return false;

    s.QtdLinha = 0;
    s.Advertencia = false;
    s.TipoERRO.clear();
    s.QtdErros = 0;
    s.Seq = 1;
    s.Arq = s.NomeARQ + QStringLiteral(".TXT");

    RunHost& host = m_channel.host();
    host.stepProgress(ProgressBar::ProgTotal);
    host.addFileRow(s.Arq, FileStatusImage::EmAndamento, m_context.ArqZIP);
    host.setLabel(RunLabel::LabArqATU, QStringLiteral("Gerando o Arquivo \"") + s.Arq + QStringLiteral("\" "));
    host.setLabel(RunLabel::LabRegAtu, QStringLiteral("Iniciando Registro... "));
    m_channel.processEvents();

    abandon();
    // An older file of the same name, whatever the case of its letters, gives
    // way: a run that fails in this file must not leave the older one to be
    // taken for this run's.
    const QString existing = platform::lookupFile(m_context.PathTXT, s.Arq);
    if (QFileInfo::exists(existing) && !QFile::remove(existing))
        throw platform::FileError(QStringLiteral("Não foi possível apagar o arquivo ") + existing);
    m_finalPath = m_context.PathTXT + s.Arq;
    m_fileBytes = 0;
    m_fileNewlines = 0;
    m_file.setFileName(temporaryPathOf(m_finalPath));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fileError(m_file, QStringLiteral("Não foi possível criar o arquivo"));
    return true;
}

void FileFramework::GravaLinha(const QString& Linha)
{
    if (!m_file.isOpen())
        throw platform::FileError(QStringLiteral("Nenhum arquivo aberto para gravar a linha: ") + Linha.left(40));
    // One buffer for every line of the run: no allocation per line.
    QByteArray& bytes = m_lineBytes;
    bytes.resize(0);
    platform::appendWin1252(bytes, Linha);
    bytes.append("\r\n", 2);
    // Buffered: the file is flushed once, as it is closed.
    if (m_file.write(bytes) != bytes.size())
        fileError(m_file, QStringLiteral("Não foi possível gravar no arquivo"));
    // What the file list shows of the file, counted as it is written rather
    // than read back from the disk.
    m_fileBytes += bytes.size();
    m_fileNewlines += countNewlines(bytes.cbegin(), bytes.cend());
    m_state.VsLinha = Linha;
    ++m_state.Seq;
    ++m_state.QtdLinha;
}

void FileFramework::Fechar_Arquivo(int Tambranco99)
{
    RunState& s = m_state;
    if (!m_file.isOpen())
        throw platform::FileError(QStringLiteral("Nenhum arquivo aberto para fechar: ") + s.Arq);
    if (Tambranco99 != 0)
        GravaLinha(QStringLiteral("99") + Ret(QStringLiteral("S"), QString(), Tambranco99) +
                   Ret(QStringLiteral("N"), QString::number(s.Seq), 6));

    // The file list shows the finished file at the run's pace, not with a
    // repaint of its own per file.
    m_channel.processEvents();
    const QString path = m_finalPath;
    if (!m_file.flush())
        fileError(m_file, QStringLiteral("Não foi possível gravar no arquivo"));
    if (m_context.options.zipar) {
        // Only ever packed (sourceOf): it keeps its temporary name, unsynced.
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fileError(m_file, QStringLiteral("Não foi possível fechar o arquivo"));
        m_unpublished.append(path);
    } else {
        // On the disk before it takes its final name: a crash never leaves the
        // court's name on a file whose bytes were still in memory.
        platform::syncDescriptor(m_file.handle(), m_file.fileName());
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fileError(m_file, QStringLiteral("Não foi possível fechar o arquivo"));
        renameToFinal(m_file.fileName(), path);
    }
    m_completed.append(path);

    if (m_context.options.zipar) {
        m_cdsNomesArquivos.append();
        m_cdsNomesArquivos.fieldByName(QStringLiteral("Endereco")).setAsString(m_context.PathTXT + s.Arq);
        m_cdsNomesArquivos.post();
    }

    FileRowCompletion row;
    // QuantasLin's count (the lines less one, 0 for an empty file) plus one.
    row.lines = QString::number(std::max<qint64>(m_fileNewlines - 1, 0) + 1);
    row.date = platform::br::dateToStr(QDate::currentDate());
    row.size = platform::br::formatNumber(static_cast<double>(m_fileBytes) / 1024.0, 3, false) +
               QStringLiteral(" Kb");
    if (s.QtdErros != 0) {
        row.status = QString::number(s.QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
        row.image = FileStatusImage::ComErros;
    } else if (s.TipoERRO == QStringLiteral("ADVERTENCIA")) {
        row.status = QStringLiteral("COM ADVERTÊNCIA!");
        row.image = FileStatusImage::ComAdvertencia;
    } else {
        row.image = FileStatusImage::Sucesso;
    }
    if (Tambranco99 != 0 && s.QtdLinha == 1)
        row.image = FileStatusImage::Vazio;
    m_channel.host().completeFileRow(row);
}

void FileFramework::ExecutaSQL(const QString& VarSQL, platform::ClientDataSet& CdsData, const SqlParams& params)
{
    RunState& s = m_state;
    RunHost& host = m_channel.host();
    host.setLabel(RunLabel::LabRegAtu, QStringLiteral("Gerando Registro ") + s.DescrREG);
    // The heading names the record type the statement serves, or the file
    // alone before the file's first record type began.
    const QString registro = s.DescrREG.isEmpty() ? QString() : QStringLiteral(" - (") + s.DescrREG + u')';
    QStringList echo{QStringLiteral(" "),
                     QStringLiteral("-- ############ ") + s.NomeARQ.toUpper() + registro + QStringLiteral(" ############"),
                     QStringLiteral(" "), VarSQL};
    for (const auto& [name, value] : params)
        echo.append(QStringLiteral("-- :") + name + QStringLiteral(" = ") + sqlEchoValue(value));
    host.appendSqlPage(echo);

    CdsData.close();
    CdsData.setFiltered(false);
    CdsData.setIndexFieldNames(QString());
    CdsData.setFilter(QString());
    CdsData.setCommandText(VarSQL);
    for (const auto& [name, value] : params)
        CdsData.paramByName(name).setValue(value);
    CdsData.open();
    CdsData.first();
    m_channel.processEvents();
}

int FileFramework::QuantasLin(const QString& NomeDoArquivo)
{
    QFile file(platform::lookupFile(NomeDoArquivo));
    if (!file.open(QIODevice::ReadOnly))
        fileError(file, QStringLiteral("Não foi possível ler o arquivo"));
    // Lines end in LF (the files are CR LF); a last line without one counts too.
    qint64 lines = 0;
    char last = '\n';
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            fileError(file, QStringLiteral("Não foi possível ler o arquivo"));
        if (got == 0)
            break;
        lines += countNewlines(buffer, buffer + got);
        last = buffer[got - 1];
    }
    if (last != '\n')
        ++lines;
    return static_cast<int>(lines > 0 ? lines - 1 : 0);
}

void FileFramework::abandon()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
}

void FileFramework::startRun()
{
    abandon();
    discardUnpublished();
    m_completed.clear();
    m_attached.clear();
}

QString FileFramework::sourceOf(const QString& completedPath) const
{
    return m_unpublished.contains(completedPath) ? temporaryPathOf(completedPath) : completedPath;
}

void FileFramework::publishCompleted()
{
    while (!m_unpublished.isEmpty()) {
        const QString path = m_unpublished.takeFirst();
        const QString temporary = temporaryPathOf(path);
        try {
            platform::syncFile(temporary);
        } catch (const platform::FileError&) {
            QFile::remove(temporary);
            throw;
        }
        renameToFinal(temporary, path);
    }
}

void FileFramework::discardUnpublished()
{
    for (const QString& path : std::as_const(m_unpublished))
        QFile::remove(temporaryPathOf(path));
    m_unpublished.clear();
}

void FileFramework::attach(const QString& path)
{
    if (!m_attached.contains(path))
        m_attached.append(path);
}

QString temporaryPathOf(const QString& finalPath)
{
    return finalPath + QStringLiteral(".tmp");
}

} // namespace generation
