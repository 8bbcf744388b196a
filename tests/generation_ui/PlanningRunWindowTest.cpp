#include "files/FileBytes.h"
#include "WindowFixture.h"
#include "app/TrataErros.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "platform/ui/DataSetTableModel.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <zip.h>

using namespace genui;

namespace {

using gentest::fileBytes;
using gentest::zipEntries;

const QString kInterrompida = QStringLiteral(
    "Geração interrompida pelo usuário!\r\rNenhum arquivo foi compactado e o arquivo compactado anterior foi mantido.");
const QString kAdvertencias =
    QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");

struct PlanningFile
{
    const char* name;
    int width;
};
// The planning return in the order the run writes it, with each file's line
// width from its layout.
const PlanningFile kFiles[] = {
    {"IDE.TXT", 32},      {"ORGAO.TXT", 23},    {"ISI2016.TXT", 534}, {"UOC2016.TXT", 64},
    {"LPP2016.TXT", 318}, {"PRO2016.TXT", 423}, {"AMP2016.TXT", 608}, {"LDO2016.TXT", 318},
    {"LOC2016.TXT", 318}, {"REC2016.TXT", 136}, {"DSP2016.TXT", 49},
};



// Every line has the file's width and ends in its sequence; but for IDE, the
// last line is the trailer: "99", blanks, and the sequence.
::testing::AssertionResult wellFormed(const QString& name, const QByteArray& bytes, int width)
{
    if (!bytes.endsWith("\r\n"))
        return ::testing::AssertionFailure() << name.toStdString() << " does not end in CR LF";
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray sequence = QByteArray::number(i + 1).rightJustified(6, '0');
        if (lines[i].size() != width + 1 || !lines[i].endsWith(sequence + '\r'))
            return ::testing::AssertionFailure() << name.toStdString() << " line " << i + 1 << " is not " << width
                                                 << " characters ending in " << sequence.constData();
    }
    const QByteArray trailer = "99" + QByteArray(width - 8, ' ');
    if (name != QStringLiteral("IDE.TXT") && (lines.size() < 2 || !lines.last().startsWith(trailer)))
        return ::testing::AssertionFailure() << name.toStdString() << " does not end in its trailer after records";
    return ::testing::AssertionSuccess();
}

// A planning run of the demo municipality, set up on the window as the user
// does it, with the court's reference tables of the repository installed as
// the demo installs them.
class PlanningRunWindow : public GenerationWindowTest
{
protected:
    void SetUp() override
    {
        GenerationWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString reference = app::CaminhoDB(QStringLiteral("TD"));
        ASSERT_TRUE(QDir().mkpath(reference));
        const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
        const QStringList tables = data.entryList({QStringLiteral("*.xml")}, QDir::Files);
        ASSERT_FALSE(tables.isEmpty()) << "no reference tables in " << data.path().toStdString();
        // The repository's tables in place of any the installation holds.
        for (const QString& table : tables) {
            QFile::remove(reference + table);
            ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
        }
    }

    TFrmGeraDudod2016* prepare()
    {
        TFrmGeraDudod2016* w = openWindow();
        const int planning = w->ComboTipo()->findText(QStringLiteral("SUBANEXO I - PPA - LDO - LOA"));
        w->ComboTipo()->setCurrentIndex(planning);
        Q_EMIT w->ComboTipo()->activated(planning);
        m_chosenFolder = m_output;
        w->Sb()->click();
        return w;
    }

    QString folder() const { return m_output + QStringLiteral("PPA_LDO_LOA/"); }

    static QStringList fileNames()
    {
        QStringList names;
        for (const PlanningFile& f : kFiles)
            names.append(QString::fromLatin1(f.name));
        names.sort();
        return names;
    }

    QStringList runLogRows()
    {
        auto q = m_db->query(QStringLiteral(
            "SELECT MODULO, EMPRESA, EXERCICIO, MES_REF, ESTADO, OBS FROM LOG_PRESTACAO_CONTAS ORDER BY ID"));
        q.execute();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 6; ++i)
                cells.append(q.value(i).toString());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // The rows of the log page by status and file, with how often each shows.
    static std::map<std::string, int> logPage(TFrmGeraDudod2016* w)
    {
        app::TKLAVDBGridConsulta* grid = w->DBGrid1();
        const int status = grid->dataModel()->columnOfField(QStringLiteral("STATUS"));
        const int file = grid->dataModel()->columnOfField(QStringLiteral("TIPOARQUIVO"));
        std::map<std::string, int> out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            ++out[(grid->model()->index(row, status).data().toString().trimmed() + u'|' +
                   grid->model()->index(row, file).data().toString().trimmed())
                      .toStdString()];
        return out;
    }
};

} // namespace

// The demo's revenue codes have ten digits ending in 0, which the court's
// nine digits say whole; the law documents are not in the folder: three
// warnings on LDO. The run ends in the warnings message and the log page.
TEST_F(PlanningRunWindow, TheWindowRunsThePlanningReturnOfTheDemoAndZipsIt)
{
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    ASSERT_EQ(w->CheckTXT()->count(), 11);
    EXPECT_FALSE(w->ComboTipoENT()->isEnabled());

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kAdvertencias});
    EXPECT_EQ(m_prompter->last().caption, QStringLiteral("Advertências"));
    EXPECT_EQ(m_prompter->last().type, platform::MessageType::Warning);

    const QString archive = folder() + QStringLiteral("PPA_LDO_LOA.ZIP");
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files).isEmpty());
    const auto entries = zipEntries(archive);
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    EXPECT_EQ(names, fileNames());
    for (const PlanningFile& f : kFiles) {
        const QString name = QString::fromLatin1(f.name);
        if (entries.count(name)) {
            EXPECT_TRUE(wellFormed(name, entries.at(name), f.width));
        }
    }

    EXPECT_EQ(runLogRows(), QStringList{QStringLiteral(
                                "DUDOD|1|2016||QV|TIPOBAL: ; Arquivos Gerados: SUBANEXO I - PPA - LDO - LOA;")});

    QTreeWidget* list = w->LstArqs();
    ASSERT_EQ(list->topLevelItemCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0), QString::fromLatin1(kFiles[i].name)) << i;
        EXPECT_EQ(list->topLevelItem(i)->text(1), QStringLiteral("PPA_LDO_LOA")) << i;
    }

    EXPECT_TRUE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabErros);
    const std::map<std::string, int> expected = {{"ADVERTENCIA|LDO2016.TXT", 3}};
    EXPECT_EQ(logPage(w), expected);
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
}

TEST_F(PlanningRunWindow, WithoutTheZipOptionTheElevenFilesStayInTheFolder)
{
    setOption("TCEQV_ZIPAR", "0");
    TFrmGeraDudod2016* w = prepare();

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kAdvertencias});
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("PPA_LDO_LOA.ZIP")));
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name), fileNames());
    for (const PlanningFile& f : kFiles) {
        const QString name = QString::fromLatin1(f.name);
        EXPECT_TRUE(wellFormed(name, fileBytes(folder() + name), f.width));
    }
    EXPECT_EQ(runLogRows().size(), 1);
}

// The user stops the run with "Fechar" once the first file is written: the
// archive sent last time and the error log of the last run stay as they were,
// no run is recorded, and the message says the run was stopped.
TEST_F(PlanningRunWindow, FecharAfterTheFirstFileKeepsThePreviousArchiveAndLog)
{
    setOption("TCEQV_ZIPAR", "1");
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QByteArray archive = "PK o arquivo enviado ao tribunal";
    const QByteArray log = "<log da geração anterior/>";
    for (const auto& [path, bytes] : {std::pair{folder() + QStringLiteral("PPA_LDO_LOA.ZIP"), archive},
                                      std::pair{m_program + QStringLiteral("LOG_ERROS.XML"), log}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QPointer<TFrmGeraDudod2016> w = prepare();
    QObject::connect(w->LstArqs()->model(), &QAbstractItemModel::rowsInserted, w, [&w] {
        if (w->LstArqs()->topLevelItemCount() == 2)
            w->BtnFechar()->click();
    });

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kInterrompida});
    EXPECT_EQ(fileBytes(folder() + QStringLiteral("PPA_LDO_LOA.ZIP")), archive);
    EXPECT_EQ(fileBytes(m_program + QStringLiteral("LOG_ERROS.XML")), log);
    EXPECT_TRUE(runLogRows().isEmpty());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("PPA_LDO_LOA.ZIP")});
    runDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}
