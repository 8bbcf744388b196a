#include "files/FileBytes.h"
#include "WindowFixture.h"
#include "app/TrataErros.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "components/ui/ECkBox.h"
#include "generation/RunHooks.h"
#include "generation/TceqvParam.h"
#include "generation/ui/UGeraDudod2016Images.h"
#include "generation/ui/UOpcoes.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <zip.h>

using namespace genui;
using generation::FileStatusImage;

namespace {

using gentest::fileBytes;
using gentest::zipEntries;

const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kInterrompida = QStringLiteral(
    "Geração interrompida pelo usuário!\r\rNenhum arquivo foi compactado e o arquivo compactado anterior foi mantido.");

QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}

QByteArray trailerOnly(int blanksInTrailer)
{
    return "99" + blanks(blanksInTrailer) + "000001\r\n";
}



bool sameImage(const QIcon& icon, FileStatusImage image)
{
    return icon.pixmap(16, 16).toImage() == generation::ImgStatus(image).toImage();
}

// A monthly run of June for the health fund (entity 3) of the demo
// municipality, set up on the window as the user does it.
class MonthlyRun : public GenerationWindowTest
{
protected:
    TFrmGeraDudod2016* prepare()
    {
        TFrmGeraDudod2016* w = openWindow();
        choose(w->ComboTipoENT(), 2);
        choose(w->ComboMes(), w->ComboMes()->findText(QStringLiteral("06 - JUNHO")));
        m_chosenFolder = m_output;
        w->Sb()->click();
        tick(w, kCommitmentFiles, false);
        tick(w, kProcurementFiles, false);
        tick(w, kExtraBudgetFiles, false);
        tick(w, kRevenueFiles, false);
        tick(w, kJournalFiles, false);
        return w;
    }

    // The revenue and budget-alteration files, likewise tested on their own.
    inline static const QStringList kRevenueFiles = {QStringLiteral("REC"), QStringLiteral("ARE"),
                                                     QStringLiteral("AOC")};

    // The commitment and settlement files, which have a window test of their
    // own: the other tests of the run leave them unticked.
    inline static const QStringList kCommitmentFiles = {QStringLiteral("EMP"), QStringLiteral("ANL"),
                                                        QStringLiteral("EOC"), QStringLiteral("LQD"),
                                                        QStringLiteral("ALQ"), QStringLiteral("OPS"),
                                                        QStringLiteral("AOP")};
    // The procurement files, which have a window test of their own too.
    inline static const QStringList kProcurementFiles = {
        QStringLiteral("ABL"), QStringLiteral("ARP"), QStringLiteral("DMR"), QStringLiteral("DSI"), QStringLiteral("HBL"),
        QStringLiteral("HML"), QStringLiteral("JGL"), QStringLiteral("PRL"), QStringLiteral("RPL")};
    // The extra-budget and remainder files, likewise.
    inline static const QStringList kExtraBudgetFiles = {QStringLiteral("EXT"), QStringLiteral("AEX"),
                                                         QStringLiteral("RSP")};
    // The chart-of-accounts, journal and contracts files, tested on their own.
    inline static const QStringList kJournalFiles = {QStringLiteral("PCT"), QStringLiteral("LNC"),
                                                     QStringLiteral("CON")};
    // Ticks (or unticks) the files of `codes`; with `only`, unticks every other.
    static void tick(TFrmGeraDudod2016* w, const QStringList& codes, bool ticked, bool only = false)
    {
        QListWidget* list = w->CheckTXT();
        for (int i = 0; i < list->count(); ++i) {
            const bool listed = codes.contains(TFrmGeraDudod2016::itemText(*list, i).left(3));
            if (listed)
                list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            else if (only)
                list->item(i)->setCheckState(Qt::Unchecked);
        }
    }

    // Ticks back every file prepare() left unticked: the whole return, the
    // only run that keeps the bank-account cross-check.
    static void tickWholeReturn(TFrmGeraDudod2016* w)
    {
        tick(w, kCommitmentFiles + kProcurementFiles + kExtraBudgetFiles + kRevenueFiles + kJournalFiles, true);
    }

    static void choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    QString folder() const { return m_output + QStringLiteral("BALANCETE/"); }
    QStringList textFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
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
    QString fundItem()
    {
        return QStringLiteral("0003 - ") + value(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 3"));
    }
    // The fund's change of June as the AAL layout writes it: organ and unit
    // before (03, 01) and after (03, 02), start and end dates, justification.
    QByteArray aal()
    {
        const QByteArray justification =
            platform::toWin1252(value(QStringLiteral("SELECT JUSTIFICATIVA FROM TCEQV_ALT_ORGAO WHERE EMPRESA = 3")));
        return "10030103020106201631122016" + justification + blanks(255 - static_cast<int>(justification.size())) +
               "000001\r\n" + "99" + blanks(279) + "000002\r\n";
    }
    // The identification, organ, supplier, unit and works files of the
    // fund's June, the first five the run writes, and its treasury files
    // TRB, TFR and CTB: their names, the width of
    // their lines, whether they end in a trailer, and their lines (records
    // and trailer). The demo's registries are complete, so each has records.
    struct WithRecords
    {
        const char* name;
        int width;
        bool trailer;
        int lines;
    };
    static std::vector<WithRecords> filesWithRecords()
    {
        return {{"IDE.TXT", 28, false, 1},
                {"ORGAO.TXT", 413, true, 2},
                {"ISI0616.TXT", 638, true, 2},
                // the unit and its five responsible persons
                {"UOC0616.TXT", 390, true, 7},
                // the fund's two works
                {"COB0616.TXT", 324, true, 3},
                // the fund's transfers of June: to the investment account
                // and to the class 4 account (two records 10, a record 11
                // under each)
                {"TRB0616.TXT", 77, true, 5},
                // the changes of source: from the first source to two, from
                // the second to the first
                {"TFR0616.TXT", 59, true, 6},
                // the cash accounts as one with two sources, the investment
                // account and the current account with three sources each
                // (the payment orders' splits of the health source are in the
                // cash book), the class 4 account; record 90 and three
                // records 91
                {"CTB0616.TXT", 96, true, 18}};
    }
    // Every line has the file's width and ends in its sequence number; the
    // last is the trailer when the file has one.
    static ::testing::AssertionResult wellFormed(const QByteArray& bytes, const WithRecords& f)
    {
        QList<QByteArray> lines = bytes.split('\n');
        if (!bytes.endsWith("\r\n"))
            return ::testing::AssertionFailure() << f.name << " does not end in CR LF";
        lines.removeLast();
        if (lines.size() != f.lines)
            return ::testing::AssertionFailure() << f.name << " has " << lines.size() << " lines, not " << f.lines;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].size() != f.width + 1 || !lines[i].endsWith('\r'))
                return ::testing::AssertionFailure()
                       << f.name << " line " << i + 1 << " has " << lines[i].size() - 1 << " characters";
            if (!lines[i].endsWith(QByteArray::number(i + 1).rightJustified(6, '0') + '\r'))
                return ::testing::AssertionFailure() << f.name << " line " << i + 1 << " lacks its sequence";
            const bool isTrailer = lines[i].startsWith("99" + blanks(f.width - 8));
            if (isTrailer != (f.trailer && i + 1 == lines.size()))
                return ::testing::AssertionFailure() << f.name << " line " << i + 1 << (isTrailer ? " is" : " is not")
                                                     << " a trailer";
        }
        return ::testing::AssertionSuccess();
    }
    // Every file of June in the order the run writes them.
    QStringList orderWritten()
    {
        const QStringList treasury{QStringLiteral("TRB0616.TXT"), QStringLiteral("TFR0616.TXT")};
        QStringList names;
        for (const WithRecords& f : filesWithRecords()) {
            const QString name = QString::fromLatin1(f.name);
            if (!treasury.contains(name) && name != QStringLiteral("CTB0616.TXT"))
                names.append(name);
        }
        for (const auto& [name, bytes] : expectedFiles()) {
            // TRB and TFR come after PCT, CTB last of all.
            if (name == QStringLiteral("AAL0616.TXT"))
                names.append(treasury);
            names.append(name);
        }
        names.append(QStringLiteral("CTB0616.TXT"));
        return names;
    }

    // The files of June that the layouts give whole, in the order the run
    // writes them, with their bytes.
    std::vector<std::pair<QString, QByteArray>> expectedFiles()
    {
        return {{QStringLiteral("CVC0616.TXT"), trailerOnly(254)},
                {QStringLiteral("ECL0616.TXT"), trailerOnly(68)},
                {QStringLiteral("DFR0616.TXT"), trailerOnly(205)},
                {QStringLiteral("DIC0616.TXT"), trailerOnly(208)},
                {QStringLiteral("DCL0616.TXT"), trailerOnly(82)},
                {QStringLiteral("PAR0616.TXT"), trailerOnly(45)},
                {QStringLiteral("AAL0616.TXT"), aal()}};
    }
};

// The check of the resource sources, finding one description that differs
// from the court's: a warning.
class OneWarning : public generation::ConfigurationChecks
{
public:
    QString description;
    void sourceChecks(generation::GeraDudod2016& run) override
    {
        run.state().Advertencia = true;
        run.Log(QStringLiteral("FonteDeRecurso"), QStringLiteral("Descrição da Fonte de Recurso diferente que do TCE"),
                description, QStringLiteral("Acesse Contas > Cad.Auxiliares > Fonte de Recurso"), 0);
    }
};

} // namespace

TEST_F(MonthlyRun, TheWindowRunsTheMonthZipsTheFilesAndRecordsTheRun)
{
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    EXPECT_EQ(w->EdtOrgao()->text(), QStringLiteral("03"));

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kSucesso});
    EXPECT_EQ(m_prompter->last().caption, QStringLiteral("OK"));
    EXPECT_EQ(m_prompter->last().type, platform::MessageType::Information);

    // The archive holds every file written: the eight with the fund's records,
    // each line of its file's width, and the others byte for byte; the text
    // files are gone.
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    const auto expected = expectedFiles();
    const QStringList order = orderWritten();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(order.size()));
    for (const WithRecords& f : filesWithRecords()) {
        const QString name = QString::fromLatin1(f.name);
        ASSERT_EQ(entries.count(name), 1u) << f.name;
        EXPECT_TRUE(wellFormed(entries.at(name), f));
    }
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(entries.count(name), 1u) << name.toStdString();
        EXPECT_EQ(entries.at(name), bytes) << name.toStdString();
    }
    EXPECT_TRUE(textFiles().isEmpty());

    EXPECT_EQ(runLogRows(), QStringList{QStringLiteral("DUDOD|3|2016|6|QV|TIPOBAL: ") + fundItem() +
                                        QStringLiteral("; Arquivos Gerados: SUBANEXO II - BALANCETES;")});

    // The file list: one row per file in the order written, with its lines:
    // the files with records, the empty files and AAL, whose record gives it
    // a second line.
    QTreeWidget* list = w->LstArqs();
    ASSERT_EQ(list->topLevelItemCount(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        int lines = 1;
        for (const WithRecords& f : filesWithRecords())
            if (order[i] == QString::fromLatin1(f.name))
                lines = f.lines;
        if (order[i] == QStringLiteral("AAL0616.TXT"))
            lines = 2;
        // A file of its trailer alone shows as empty; IDE has no trailer.
        const bool empty = lines == 1 && order[i] != QStringLiteral("IDE.TXT");
        EXPECT_EQ(row->text(0), order[i]) << i;
        EXPECT_EQ(row->text(1), QStringLiteral("BALANCETE_06")) << i;
        EXPECT_EQ(row->text(2), QString::number(lines)) << i;
        EXPECT_EQ(row->text(3), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) << i;
        EXPECT_TRUE(row->text(4).endsWith(QStringLiteral(" Kb"))) << i;
        EXPECT_TRUE(row->text(5).isEmpty()) << i;
        EXPECT_TRUE(sameImage(row->icon(0), empty ? FileStatusImage::Vazio : FileStatusImage::Sucesso)) << i;
    }

    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
    EXPECT_TRUE(w->LabArqATU()->text().isEmpty());
    EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabPrincipal);
}

TEST_F(MonthlyRun, WithoutTheZipOptionTheTextFilesStay)
{
    setOption("TCEQV_ZIPAR", "0");
    TFrmGeraDudod2016* w = prepare();

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kSucesso});
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("BALANCETE_06.ZIP")));
    for (const auto& [name, bytes] : expectedFiles())
        EXPECT_EQ(fileBytes(folder() + name), bytes) << name.toStdString();
    for (const WithRecords& f : filesWithRecords())
        EXPECT_TRUE(wellFormed(fileBytes(folder() + QString::fromLatin1(f.name)), f));
    QStringList names = orderWritten();
    names.sort();
    EXPECT_EQ(textFiles(), names);
    EXPECT_EQ(runLogRows().size(), 1);
}

// The result of a run shows once the run's work is over: the status labels
// no longer name the file or the after-check that came last, and stay empty.
TEST_F(MonthlyRun, TheResultShowsWithTheStatusNamingNoFileAndNoCheck)
{
    setOption("TCEQV_ZIPAR", "0");
    TFrmGeraDudod2016* w = prepare();
    // Answers the boxes as the fixture's recorder does, noting what the
    // status labels say while each box is up.
    class StatusAtEachBox : public platform::Prompter
    {
    public:
        explicit StatusAtEachBox(TFrmGeraDudod2016* window) : m_window(window) {}
        platform::ModalResult ask(const platform::MessageRequest& request) override
        {
            seen.append(request.text + u'|' + m_window->LabArqATU()->text() + u'|' + m_window->LabRegAtu()->text());
            return m_recorder.ask(request);
        }
        QStringList seen;

    private:
        TFrmGeraDudod2016* m_window;
        platform::RecordingPrompter m_recorder;
    };
    auto boxes = std::make_unique<StatusAtEachBox>(w);
    StatusAtEachBox* status = boxes.get();
    const platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));

    w->BtnConfirma()->click();

    EXPECT_EQ(status->seen, QStringList{kSucesso + QStringLiteral("||")}) << status->seen.join(u'\n').toStdString();
    EXPECT_EQ(w->LabArqATU()->text(), QString());
    EXPECT_EQ(w->LabRegAtu()->text(), QString());
}

TEST_F(MonthlyRun, TheConfirmedScreenIsSavedAndReadBackWhenTheWindowOpensAgain)
{
    const QString settings = m_data + QStringLiteral("TCEQVPARAM.INI");
    TFrmGeraDudod2016* w = prepare();
    EXPECT_FALSE(QFile::exists(settings));

    w->BtnConfirma()->click();

    const QString text = QString::fromLatin1(fileBytes(settings));
    for (const QString& line :
         {QStringLiteral("[TCEQV]"), QStringLiteral("CAMINHO=") + m_output, QStringLiteral("EDTORGAO=03"),
          QStringLiteral("EDTUNIDADE=01"), QStringLiteral("COMBOTIPO=1"), QStringLiteral("COMBOMES=0"),
          QStringLiteral("COMBOTIPOENT=2")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " in " << text.toStdString();

    w->BtnFechar()->click();
    runDeferredDeletes();
    // The user's organ code of the last run is the one read, but the entity's
    // own codes replace it as the entity is chosen again.
    TFrmGeraDudod2016* again = openWindow();
    EXPECT_EQ(again->EdtLocal()->text(), m_output);
    EXPECT_EQ(again->ComboTipo()->currentIndex(), 1);
    EXPECT_EQ(again->ComboTipoENT()->currentIndex(), 2);
    EXPECT_EQ(again->ComboTipoENT()->currentText(), fundItem());
    EXPECT_EQ(again->EdtOrgao()->text(), QStringLiteral("03"));
    EXPECT_EQ(again->EdtUnidade()->text(), QStringLiteral("01"));
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("3"));
}

TEST_F(MonthlyRun, TheSettingsFileChoosesTheTypeAndTheEntity)
{
    struct Case
    {
        const char* name;
        const char* file;
        int type;
        int entity;
        int files;
    };
    const Case cases[] = {
        // The entity position is read in a planning run too (the list stays disabled).
        {"planning", "[TCEQV]\r\nCAMINHO=/tmp/x/\r\nCOMBOTIPO=0\r\nCOMBOTIPOENT=2\r\n", 0, 2, 11},
        {"no type: monthly", "[TCEQV]\r\nCOMBOTIPOENT=1\r\n", 1, 1, 41},
        {"no entity: the first", "[TCEQV]\r\nCOMBOTIPO=1\r\n", 1, 0, 41},
    };
    for (const Case& c : cases) {
        QFile ini(m_data + QStringLiteral("TCEQVPARAM.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.file);
        ini.close();
        TFrmGeraDudod2016* w = openWindow();
        EXPECT_EQ(w->ComboTipo()->currentIndex(), c.type) << c.name;
        EXPECT_EQ(w->ComboTipoENT()->currentIndex(), c.entity) << c.name;
        EXPECT_EQ(w->CheckTXT()->count(), c.files) << c.name;
        w->BtnFechar()->click();
        runDeferredDeletes();
    }
}

TEST_F(MonthlyRun, FecharDuringTheRunStopsTheLaterFilesAndFreesTheWindowAfterTheRun)
{
    setOption("TCEQV_ZIPAR", "0");
    QPointer<TFrmGeraDudod2016> w = prepare();
    // The user presses "Fechar" while the first file is being written.
    bool aliveWhenTheRunEnded = false;
    QObject::connect(w->LstArqs()->model(), &QAbstractItemModel::rowsInserted, w, [&w] {
        if (w->LstArqs()->topLevelItemCount() == 1)
            w->BtnFechar()->click();
    });
    QObject::connect(w, &TFrmGeraDudod2016::runFinished, [&] { aliveWhenTheRunEnded = !w.isNull(); });

    w->BtnConfirma()->click();

    EXPECT_TRUE(aliveWhenTheRunEnded);
    EXPECT_TRUE(m_engine->state().Fechar);
    // The file being written was abandoned; no later one was started, and the
    // run ended saying so, recording nothing.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(messages(), QStringList{kInterrompida});
    EXPECT_TRUE(runLogRows().isEmpty());

    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(MonthlyRun, AWorkWindowClosedDuringTheRunStaysAliveUntilTheRunReturns)
{
    setOption("TCEQV_ZIPAR", "0");
    for (const bool byMainWindow : {true, false}) {
        const char* name = byMainWindow ? "frame closed and freed by the main window" : "Fechar pressed";
        QDir(folder()).removeRecursively();
        m_prompter->clear();
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        QPointer<TFrmGeraDudod2016> w = prepare();
        QPointer<QMdiSubWindow> frame = area.addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        bool aliveWhenTheRunEnded = false;
        QObject::connect(w, &TFrmGeraDudod2016::runFinished, [&] { aliveWhenTheRunEnded = !w.isNull(); });
        // While the first file is written, the main window opens another
        // work window (it closes the active frame and frees it at once), or
        // the user presses "Fechar".
        QObject::connect(w->LstArqs()->model(), &QAbstractItemModel::rowsInserted, w, [&] {
            if (byMainWindow && frame) {
                frame->close();
                delete frame.data();
            } else if (!byMainWindow && w->isVisible()) {
                w->BtnFechar()->click();
            }
        });

        w->BtnConfirma()->click();

        EXPECT_TRUE(aliveWhenTheRunEnded) << name;
        EXPECT_TRUE(textFiles().isEmpty()) << name;
        EXPECT_EQ(messages(), QStringList{kInterrompida}) << name;
        ASSERT_FALSE(w.isNull()) << name;
        runDeferredDeletes();
        EXPECT_TRUE(w.isNull()) << name;
        EXPECT_TRUE(frame.isNull()) << name;
        EXPECT_TRUE(area.subWindowList().isEmpty()) << name;
    }
}

TEST_F(MonthlyRun, WarningsShowTheLogPageWithTheFullTextOfTheChosenCell)
{
    auto checks = std::make_unique<OneWarning>();
    checks->description =
        QStringLiteral("Atualize a Descrição do Grupo -  Fonte de Recurso: 1.00.100 ") + QString(300, u'x');
    const QString description = checks->description;
    m_engine->setConfigurationChecks(std::move(checks));
    TFrmGeraDudod2016* w = prepare();

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")});
    EXPECT_EQ(m_prompter->last().caption, QStringLiteral("Advertências"));
    EXPECT_EQ(m_prompter->last().type, platform::MessageType::Warning);
    EXPECT_TRUE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabErros);

    app::TKLAVDBGridConsulta* grid = w->DBGrid1();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->dataModel()->currentRow(), 0);
    const int column = grid->dataModel()->columnOfField(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Descrição do Erro"));
    const QModelIndex cell = grid->model()->index(0, column);
    grid->setCurrentIndex(cell);
    Q_EMIT grid->clicked(cell);
    EXPECT_EQ(w->Memo3()->toPlainText(), description);
    EXPECT_EQ(w->LabContaErros()->text(), QStringLiteral("..."));
}

TEST_F(MonthlyRun, TheFileListColoursARowByItsStatus)
{
    TFrmGeraDudod2016* w = openWindow();
    const QColor plain = QTreeWidgetItem().background(0).color();
    struct Case
    {
        const char* status;
        FileStatusImage image;
        QColor background;
        bool painted;
    };
    const Case cases[] = {
        {"3 REGISTROS COM ERROS!", FileStatusImage::ComErros, platform::bgrColor(15132415), true},
        {"COM ADVERTÊNCIA!", FileStatusImage::ComAdvertencia, w->palette().color(QPalette::Button), true},
        {"", FileStatusImage::Sucesso, plain, false},
    };
    for (const Case& c : cases) {
        w->addFileRow(QStringLiteral("REC0616.TXT"), FileStatusImage::EmAndamento, QStringLiteral("BALANCETE_06"));
        QTreeWidgetItem* row = w->LstArqs()->topLevelItem(w->LstArqs()->topLevelItemCount() - 1);
        EXPECT_TRUE(sameImage(row->icon(0), FileStatusImage::EmAndamento)) << c.status;
        w->completeFileRow({QStringLiteral("12"), QStringLiteral("30/06/2016"), QStringLiteral("2,000 Kb"),
                            QString::fromUtf8(c.status), c.image});
        EXPECT_EQ(row->text(5), QString::fromUtf8(c.status));
        EXPECT_TRUE(sameImage(row->icon(0), c.image)) << c.status;
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(row->background(column).style() != Qt::NoBrush, c.painted) << c.status;
            if (c.painted) {
                EXPECT_EQ(row->background(column).color(), c.background) << c.status << " " << column;
            }
        }
    }
}

TEST_F(MonthlyRun, APaymentWithoutSplitAsksThroughTheDiarioTceDialog)
{
    setOption("TCEQV_ZIPAR", "0");
    // The fund paid an order in June whose split over the commitments was
    // never made.
    m_db->execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (99001, 3, 'S', ?)"),
                  {QDate(2016, 6, 10)});
    const QString aviso = QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                         "ORDEM DE PAGAMENTO N.99001!");
    struct Case
    {
        const char* name;
        platform::ModalResult answer;
        QStringList afterTheDialog;
        int files;
    };
    const Case cases[] = {
        {"Vou efetuar!", platform::ModalResult::Yes, {}, 0},
        {"Já efetuei!", platform::ModalResult::No, {aviso}, 0},
        {"closed", platform::ModalResult::Cancel, {kSucesso}, static_cast<int>(orderWritten().size())},
    };
    for (const Case& c : cases) {
        QDir(folder()).removeRecursively();
        TFrmGeraDudod2016* w = prepare();
        m_prompter->clear();
        m_prompter->queue(c.answer);

        w->BtnConfirma()->click();

        ASSERT_GE(m_prompter->count(), 1u) << c.name;
        const platform::MessageRequest& dialog = m_prompter->requests().front();
        EXPECT_EQ(dialog.caption, QStringLiteral("DIARIO TCE")) << c.name;
        EXPECT_TRUE(dialog.text.startsWith(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do "
                                                          "empenho!\r")))
            << c.name;
        EXPECT_EQ(dialog.buttonCaptions, (QStringList{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}))
            << c.name;
        EXPECT_EQ(messages().mid(1), c.afterTheDialog) << c.name;
        EXPECT_EQ(textFiles().size(), c.files) << c.name;
        EXPECT_TRUE(w->BtnConfirma()->isEnabled()) << c.name;
        if (c.answer != platform::ModalResult::Cancel) {
            // Stopped: nothing says the run is still starting.
            EXPECT_EQ(w->LabArqATU()->text(), QString()) << c.name;
            EXPECT_EQ(w->LabRegAtu()->text(), QString()) << c.name;
        }
        w->BtnFechar()->click();
        runDeferredDeletes();
    }
}

TEST_F(MonthlyRun, AnEntityWithoutAClosedDiaryIsSentBackToTheMonthList)
{
    m_db->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = 3"));
    TFrmGeraDudod2016* w = openWindow();
    choose(w->ComboTipoENT(), 2);
    w->EdtLocal()->setText(m_output);
    ASSERT_EQ(w->ComboMes()->currentText(), QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >"));
    w->ComboMes()->setEnabled(false);

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{QStringLiteral("Necessário Executar a Rotina de Lançamento Mensal no Módulo "
                                                     "\"DIÁRIO\".\r\rProcesso Cancelado!")});
    EXPECT_TRUE(w->ComboMes()->isEnabled());
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(runLogRows().isEmpty());
}

TEST_F(MonthlyRun, TheOptionsChosenWithPlusOpcoesHoldForTheNextRun)
{
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    ASSERT_TRUE(w->Button1()->isEnabled());
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = generation::FrmOpcoes != nullptr && generation::FrmOpcoes->isVisible();
        if (generation::FrmOpcoes) {
            generation::FrmOpcoes->CkTCEQV_ZIPAR->Click();
            generation::FrmOpcoes->BtnOk->click();
        }
    });

    w->Button1()->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(generation::FrmOpcoes, nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT TCEQV_ZIPAR FROM CADCLI")), QStringLiteral("0"));

    w->BtnConfirma()->click();
    EXPECT_EQ(messages(), QStringList{kSucesso});
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("BALANCETE_06.ZIP")));
    EXPECT_EQ(textFiles().size(), orderWritten().size());
}

TEST_F(MonthlyRun, TheBarsShowThePartsComplete)
{
    TFrmGeraDudod2016* w = openWindow();
    w->setProgressPartsComplete(generation::ProgressBar::ProgTotal, 0);
    w->setProgressTotalParts(generation::ProgressBar::ProgTotal, 4);
    w->stepProgress(generation::ProgressBar::ProgTotal);
    w->stepProgress(generation::ProgressBar::ProgTotal);
    EXPECT_EQ(w->ProgTotal()->value(), 2);
    EXPECT_EQ(w->ProgTotal()->maximum(), 4);
    // A bar of no parts is empty, not busy.
    w->setProgressTotalParts(generation::ProgressBar::ProgParcial, 0);
    w->stepProgress(generation::ProgressBar::ProgParcial);
    EXPECT_EQ(w->ProgParcial()->value(), 0);
    EXPECT_EQ(w->ProgParcial()->maximum(), 1);
}

TEST_F(MonthlyRun, AMissingFolderOpensTheChooserAndSavesNothing)
{
    TFrmGeraDudod2016* w = prepare();
    w->EdtLocal()->setText(m_output + QStringLiteral("NADA/"));
    m_chosenFolder.clear();
    m_folderChooserOpened = 0;

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{QStringLiteral("Local onde o Arquivo será gerado Inexistente!")});
    EXPECT_EQ(m_folderChooserOpened, 1);
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
}

// The commitment and settlement files of the fund's June: records in EMP, ANL,
// LQD and ALQ, EOC its trailer alone, every line as wide as its file's
// layout, each file ending in its trailer, all in the archive, and a clean log.
TEST_F(MonthlyRun, TheCommitmentAndSettlementFilesOfTheFundsJune)
{
    const QString reference = app::CaminhoDB(QStringLiteral("TD"));
    ASSERT_TRUE(QDir().mkpath(reference));
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::remove(reference + table);
        ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
    }
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    tick(w, kCommitmentFiles, true, true);

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kSucesso});
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    const struct
    {
        const char* name;
        int width;
        bool records;
    } files[] = {
        {"EMP0616.TXT", 979, true}, {"ANL0616.TXT", 349, true}, {"EOC0616.TXT", 77, false},
        {"LQD0616.TXT", 357, true}, {"ALQ0616.TXT", 242, true}, {"OPS0616.TXT", 428, true},
        {"AOP0616.TXT", 391, true},
    };
    ASSERT_EQ(entries.size(), std::size(files));
    for (const auto& f : files) {
        ASSERT_EQ(entries.count(QString::fromLatin1(f.name)), 1u) << f.name;
        const QList<QByteArray> lines = entries.at(QString::fromLatin1(f.name)).split('\n');
        ASSERT_GE(lines.size(), 2) << f.name;
        EXPECT_TRUE(lines.last().isEmpty()) << f.name << ": the last line ends in CR LF";
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), f.width + 1) << f.name << " line " << i + 1;
            EXPECT_TRUE(lines[i].endsWith('\r')) << f.name << " line " << i + 1;
            EXPECT_EQ(lines[i].mid(f.width - 6, 6), QByteArray::number(i + 1).rightJustified(6, '0'))
                << f.name << " line " << i + 1;
        }
        const QByteArray trailer = lines[lines.size() - 2];
        EXPECT_EQ(trailer.left(f.width - 6), "99" + blanks(f.width - 8)) << f.name;
        EXPECT_EQ(lines.size() > 2, f.records) << f.name;
    }
    // Each kind of record of the files.
    EXPECT_TRUE(entries.at(QStringLiteral("EMP0616.TXT")).contains("\r\n12")) << "a works commitment";
    EXPECT_TRUE(entries.at(QStringLiteral("ANL0616.TXT")).contains("\r\n11")) << "annulment by source";
    EXPECT_TRUE(entries.at(QStringLiteral("LQD0616.TXT")).contains("\r\n12")) << "documents";
    EXPECT_TRUE(entries.at(QStringLiteral("ALQ0616.TXT")).contains("\r\n12")) << "documents";
    for (const char* record : {"\r\n11", "\r\n12", "\r\n13", "\r\n14"}) {
        EXPECT_TRUE(entries.at(QStringLiteral("OPS0616.TXT")).contains(record)) << "OPS" << record;
        EXPECT_TRUE(entries.at(QStringLiteral("AOP0616.TXT")).contains(record)) << "AOP" << record;
    }
    EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
}

// The procurement files of the fund's June: the nine files with records, every
// line as wide as its file's layout, each ending in its trailer, all in the
// archive; with the procurement option off each holds its trailer alone.
TEST_F(MonthlyRun, TheProcurementFilesOfTheFundsJune)
{
    const struct
    {
        const char* code;
        int width;
        const char* records; // the kinds of record the demo gives the file
    } files[] = {
        {"ABL", 1034, "10 11 12"}, {"ARP", 678, "10 11"}, {"DMR", 35, "10"},
        {"DSI", 1038, "10 11 12 13 14 15"}, {"HBL", 909, "10"}, {"HML", 329, "10 30"},
        {"JGL", 329, "10 30"},     {"PRL", 338, "10"},    {"RPL", 397, "20"},
    };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "option on" : "option off");
        QDir(folder()).removeRecursively();
        m_prompter->clear();
        setOption("TCEQV_ZIPAR", "1");
        setOption("TCEQV_LICITACAO", on ? "1" : "0");
        TFrmGeraDudod2016* w = prepare();
        tick(w, kProcurementFiles, true, true);

        w->BtnConfirma()->click();

        EXPECT_EQ(messages(), QStringList{kSucesso});
        const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
        ASSERT_EQ(entries.size(), std::size(files));
        for (const auto& f : files) {
            const QString name = QString::fromLatin1(f.code) + QStringLiteral("0616.TXT");
            ASSERT_EQ(entries.count(name), 1u) << f.code;
            const QList<QByteArray> lines = entries.at(name).split('\n');
            ASSERT_GE(lines.size(), 2) << f.code;
            EXPECT_TRUE(lines.last().isEmpty()) << f.code;
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                EXPECT_EQ(lines[i].size(), f.width + 1) << f.code << " line " << i + 1;
                EXPECT_EQ(lines[i].mid(f.width - 6, 6), QByteArray::number(i + 1).rightJustified(6, '0'))
                    << f.code << " line " << i + 1;
            }
            EXPECT_EQ(lines[lines.size() - 2].left(f.width - 6), "99" + blanks(f.width - 8)) << f.code;
            if (!on) {
                EXPECT_EQ(lines.size(), 2) << f.code;
                continue;
            }
            for (const QByteArray& kind : QByteArray(f.records).split(' ')) {
                bool found = false;
                for (qsizetype i = 0; i + 2 < lines.size(); ++i)
                    found = found || lines[i].startsWith(kind);
                EXPECT_TRUE(found) << f.code << " has a record " << kind.constData();
            }
        }
        w->BtnFechar()->click();
        runDeferredDeletes();
    }
}

// The extra-budget and remainder files of the fund's June: records in each,
// every line as wide as its file's layout, each file ending in its trailer,
// all in the archive, and a clean log.
TEST_F(MonthlyRun, TheExtraBudgetAndRemainderFilesOfTheFundsJune)
{
    const QString reference = app::CaminhoDB(QStringLiteral("TD"));
    ASSERT_TRUE(QDir().mkpath(reference));
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::remove(reference + table);
        ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
    }
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    tick(w, kExtraBudgetFiles, true, true);

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kSucesso});
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    const struct
    {
        const char* name;
        int width;
    } files[] = {{"EXT0616.TXT", 90}, {"AEX0616.TXT", 78}, {"RSP0616.TXT", 157}};
    ASSERT_EQ(entries.size(), std::size(files));
    for (const auto& f : files) {
        ASSERT_EQ(entries.count(QString::fromLatin1(f.name)), 1u) << f.name;
        const QList<QByteArray> lines = entries.at(QString::fromLatin1(f.name)).split('\n');
        ASSERT_GT(lines.size(), 2) << f.name << " has records";
        EXPECT_TRUE(lines.last().isEmpty()) << f.name << ": the last line ends in CR LF";
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), f.width + 1) << f.name << " line " << i + 1;
            EXPECT_EQ(lines[i].mid(f.width - 6, 6), QByteArray::number(i + 1).rightJustified(6, '0'))
                << f.name << " line " << i + 1;
        }
        EXPECT_EQ(lines[lines.size() - 2].left(f.width - 6), "99" + blanks(f.width - 8)) << f.name;
    }
    // Each kind of record: movements with their sources, and a cancelled remainder.
    EXPECT_TRUE(entries.at(QStringLiteral("EXT0616.TXT")).contains("\r\n12")) << "EXT sources";
    EXPECT_TRUE(entries.at(QStringLiteral("AEX0616.TXT")).contains("\r\n12")) << "AEX sources";
    EXPECT_TRUE(entries.at(QStringLiteral("RSP0616.TXT")).contains("\r\n11")) << "RSP cancellation";
    EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
}

// The whole return of June: the writers feed the bank-account cross-check,
// and the page "Erros dos Saldos" shows its rows marked ERRO. The demo's
// treasury book agrees with the other files, so a bank fee that no file
// states is added to the fund's current account: its row is the one marked.
TEST_F(MonthlyRun, TheWholeReturnFillsErrosDosSaldosFromTheCrossCheckFile)
{
    m_db->execute(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME) "
                                 "VALUES (990001, '3002', (SELECT MIN(CONTAD) FROM DESCON_DETALHE WHERE CONTA = '3002' "
                                 "AND FONGRUPO = '1' AND FONCODIGO = '00' AND VINGRUPO = '000'), ?, 12.34, 0, "
                                 "'TARIFA BANCÁRIA NÃO LANÇADA')"),
                  {QDate(2016, 6, 30)});
    const QString reference = app::CaminhoDB(QStringLiteral("TD"));
    ASSERT_TRUE(QDir().mkpath(reference));
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::remove(reference + table);
        ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
    }
    setOption("TCEQV_ZIPAR", "1");
    TFrmGeraDudod2016* w = prepare();
    tickWholeReturn(w);

    w->BtnConfirma()->click();

    // The file the writers fed, beside the output folder, reloaded with the
    // rows whose bank-account amount differs from the other files'.
    ASSERT_TRUE(QFile::exists(m_output + QStringLiteral("FONTES_RECURSOS.XML"))) << messages().join(u'|').toStdString();
    platform::ClientDataSet& saldos = m_engine->CdsFR();
    ASSERT_TRUE(saldos.isActive());
    EXPECT_EQ(saldos.recordCount(), 1);
    bool fromCtb = false;
    for (saldos.first(); !saldos.eof(); saldos.next()) {
        EXPECT_EQ(saldos.fieldByName(QStringLiteral("ERRO")).asString(), QStringLiteral("ERRO"));
        EXPECT_EQ(saldos.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("SAI"));
        EXPECT_EQ(saldos.fieldByName(QStringLiteral("FONTERECURSO")).asString(), QStringLiteral("100000"));
        fromCtb = fromCtb || !saldos.fieldByName(QStringLiteral("CTB")).isNull();
    }
    EXPECT_TRUE(fromCtb);
}

// The revenue and budget-alteration files of the fund's June in a run of the
// whole return: records in REC, ARE and AOC, every line as wide as its
// layout, each file ending in its trailer, in the archive, and the
// cross-check file holding the amounts REC and ARE sent it.
TEST_F(MonthlyRun, TheRevenueAndAlterationFilesOfTheFundsJune)
{
    const QString reference = app::CaminhoDB(QStringLiteral("TD"));
    ASSERT_TRUE(QDir().mkpath(reference));
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::remove(reference + table);
        ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
    }
    setOption("TCEQV_ZIPAR", "1");
    // The whole return, so that the run keeps the cross-check.
    TFrmGeraDudod2016* w = prepare();
    tickWholeReturn(w);

    w->BtnConfirma()->click();

    EXPECT_EQ(messages(), QStringList{kSucesso});
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    const struct
    {
        const char* name;
        int width;
    } files[] = {{"REC0616.TXT", 160}, {"ARE0616.TXT", 289}, {"AOC0616.TXT", 86}};
    for (const auto& f : files) {
        ASSERT_EQ(entries.count(QString::fromLatin1(f.name)), 1u) << f.name;
        const QList<QByteArray> lines = entries.at(QString::fromLatin1(f.name)).split('\n');
        ASSERT_GT(lines.size(), 2) << f.name << ": records before the trailer";
        EXPECT_TRUE(lines.last().isEmpty()) << f.name << ": the last line ends in CR LF";
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), f.width + 1) << f.name << " line " << i + 1;
            EXPECT_EQ(lines[i].mid(f.width - 6, 6), QByteArray::number(i + 1).rightJustified(6, '0'))
                << f.name << " line " << i + 1;
        }
        EXPECT_EQ(lines[lines.size() - 2].left(f.width - 6), "99" + blanks(f.width - 8)) << f.name;
    }
    // The fund's SUS rubric, collected into two sources of its bank account.
    const QByteArray rec = entries.at(QStringLiteral("REC0616.TXT"));
    EXPECT_EQ(rec.mid(6, 9), "172133010") << rec.left(40).toStdString();
    EXPECT_EQ(rec.count("\r\n11"), 1);
    EXPECT_EQ(rec.count("\r\n12"), 2);

    // The annulments from the bank account and the cash.
    const QByteArray are = entries.at(QStringLiteral("ARE0616.TXT"));
    EXPECT_EQ(are.mid(6, 9), "172133010");
    EXPECT_EQ(are.count("\r\n11"), 2);
    EXPECT_EQ(are.count("\r\n12"), 2);
    // The alterations of June under the budget law: no law records.
    const QByteArray aoc = entries.at(QStringLiteral("AOC0616.TXT"));
    EXPECT_TRUE(aoc.startsWith("10"));
    EXPECT_TRUE(aoc.contains("\r\n12"));
    EXPECT_FALSE(aoc.contains("\r\n90"));

    platform::ClientDataSet cds(QStringLiteral("CdsFR"));
    cds.loadFromFile(m_output + QStringLiteral("FONTES_RECURSOS.XML"));
    int receitas = 0;
    int anulacoes = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        receitas += cds.fieldByName(QStringLiteral("REC")).isNull() ? 0 : 1;
        anulacoes += cds.fieldByName(QStringLiteral("ARE")).isNull() ? 0 : 1;
    }
    EXPECT_EQ(receitas, 2);
    EXPECT_EQ(anulacoes, 2);
}

// The chart-of-accounts, journal and contracts files of the fund's January and
// June: records of each kind, every line as wide as its file's layout, each
// file ending in its trailer, all in the archive, and a clean log. The journal
// carries the keys the commitment file noted.
TEST_F(MonthlyRun, TheChartJournalAndContractsFilesOfTheFundsJanuaryAndJune)
{
    const QString reference = app::CaminhoDB(QStringLiteral("TD"));
    ASSERT_TRUE(QDir().mkpath(reference));
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::remove(reference + table);
        ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
    }
    setOption("TCEQV_ZIPAR", "1");
    const struct
    {
        const char* month;
        const char* suffix;
        std::vector<const char*> pctRecords;
        std::vector<const char*> lncRecords;
        std::vector<const char*> conRecords;
    } months[] = {
        {"01 - JANEIRO", "0116", {"10", "11", "12"}, {"10", "11"}, {"10"}},
        {"06 - JUNHO", "0616", {"10", "11", "12"}, {"10", "11"}, {"10", "11", "21", "22", "23"}},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.month);
        m_prompter->clear();
        TFrmGeraDudod2016* w = prepare();
        choose(w->ComboMes(), w->ComboMes()->findText(QString::fromLatin1(m.month)));
        tick(w, kJournalFiles + QStringList{QStringLiteral("EMP")}, true, true);

        w->BtnConfirma()->click();

        EXPECT_EQ(messages(), QStringList{kSucesso});
        const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_") + QString::fromLatin1(m.month).left(2) +
                                        QStringLiteral(".ZIP"));
        const struct
        {
            const char* code;
            int width;
            const std::vector<const char*>& records;
        } files[] = {{"PCT", 185, m.pctRecords}, {"LNC", 1042, m.lncRecords}, {"CON", 939, m.conRecords}};
        for (const auto& f : files) {
            const QString name = QString::fromLatin1(f.code) + QString::fromLatin1(m.suffix) + QStringLiteral(".TXT");
            ASSERT_EQ(entries.count(name), 1u) << f.code;
            const QByteArray bytes = entries.at(name);
            const QList<QByteArray> lines = bytes.split('\n');
            ASSERT_GE(lines.size(), 3) << f.code << " has records";
            EXPECT_TRUE(lines.last().isEmpty()) << f.code;
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                EXPECT_EQ(lines[i].size(), f.width + 1) << f.code << " line " << i + 1;
                EXPECT_EQ(lines[i].mid(f.width - 6, 6), QByteArray::number(i + 1).rightJustified(6, '0'))
                    << f.code << " line " << i + 1;
            }
            EXPECT_EQ(lines[lines.size() - 2].left(f.width - 6), "99" + blanks(f.width - 8)) << f.code;
            for (const char* record : f.records)
                EXPECT_TRUE(bytes.startsWith(record) || bytes.contains(QByteArray("\r\n") + record))
                    << f.code << " record " << record;
        }
        // A journal entry of a commitment carries the commitment file's number and key.
        bool keyed = false;
        for (const QByteArray& line : entries.at(QStringLiteral("LNC") + QString::fromLatin1(m.suffix) +
                                                 QStringLiteral(".TXT"))
                                          .split('\n'))
            keyed = keyed || (line.startsWith("11") && line.mid(62, 2) == "04");
        EXPECT_TRUE(keyed);
        EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErros));
    }
}
