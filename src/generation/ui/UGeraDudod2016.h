#pragma once

#include "components/ui/EDateEd.h"
#include "generation/RunHost.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {
class TKLAVDBGridConsulta;
}

namespace generation {

class GeraDudod2016;

// The parts of one of the window's progress bars: what the run set and
// stepped, shown on the bar at the run's pace.
struct BarParts
{
    int total = 0;
    int complete = 0;
};

// The generation window `TFrmGeraDudod2016`: the user chooses the type, the
// month, the entity and the folder, picks the files, and presses "Confirmar";
// the run itself is the engine's (GeraDudod2016::BtnConfirmaClick), which
// reads the screen and reports through this window as its RunHost.
//
// The engine and its run state belong to the process and outlive the window.
// "Fechar" during a run sets the stop flag and closes the window at once, but
// the window is freed only once the run has returned: its lists, labels and
// the log grid are still used by the run's remaining steps.
class TFrmGeraDudod2016 : public QWidget, public RunHost
{
    Q_OBJECT

public:
    // The positions of the pages of PageGeral.
    enum Page
    {
        TabPrincipal = 0, // "Geração de Arquivos"
        TabEscolha = 1,   // "Escolha os Arquivos"
        TabErros = 2,     // "Log de Erros"
        TabErroSaldo = 3, // "Erros dos Saldos"
        TabSQL = 4,       // "SQL do Arquivo"
        TabSolucoes = 5,  // "Soluções"
    };

    // The least height of a row of the file list "Escolha os Arquivos".
    static constexpr int kFileChoiceRowHeight = 18;

    // The folder chooser `Abri_Pasta`: the folder the user chose, or an empty
    // text when the choice was cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
    // The options dialog of "+ Opções", shown modally (TFrmOpcoes unless
    // replaced; an empty one puts TFrmOpcoes back).
    using OptionsDialog = std::function<void(QWidget* parent)>;

    // The window frees itself when it closes (Qt::WA_DeleteOnClose).
    explicit TFrmGeraDudod2016(GeraDudod2016& engine, QWidget* parent = nullptr);
    ~TFrmGeraDudod2016() override;

    // The process's engine: created on the data module at its first use, it
    // keeps the run state from one window to the next.
    static GeraDudod2016& processEngine();

    void setFolderChooser(FolderChooser chooser);
    void setOptionsDialog(OptionsDialog dialog);

    GeraDudod2016& engine() const { return m_engine; }
    // A run of "Confirmar" is in progress.
    bool running() const { return m_running; }

    // ---- the window's events, as the user sets them off
    void FormShow();
    void ComboTipoChange();
    void ComboTipoENTChange();
    void ComboMesChange();
    void CheckBoxTXTClick();
    void PreencheEscolheArq();
    void SbClick();
    void RzPanel5DblClick();
    void Button1Click();
    // Ctrl+F10: the hidden pages of the SQL and the balance errors.
    void FormKeyDown();
    void BtnFecharClick();
    void BtnConfirmaClick();

    // ---- controls
    QTabWidget* PageGeral() const { return m_pageGeral; }
    QComboBox* ComboTipo() const { return m_comboTipo; }
    QComboBox* ComboTipoENT() const { return m_comboTipoENT; }
    QComboBox* ComboMes() const { return m_comboMes; }
    QLabel* LabDiario() const { return m_labDiario; }
    QLineEdit* EdtLocal() const { return m_edtLocal; }
    QToolButton* Sb() const { return m_sb; }
    QFrame* RzPanel5() const { return m_rzPanel5; }
    QFrame* PanelOrgao() const { return m_panelOrgao; }
    QLineEdit* EdtOrgao() const { return m_edtOrgao; }
    QLineEdit* EdtUnidade() const { return m_edtUnidade; }
    QLabel* Label17() const { return m_label17; }
    components::TEvDateEdit* EdDatIni() const { return m_edDatIni; }
    components::TEvDateEdit* EdDatFim() const { return m_edDatFim; }
    QPushButton* Button1() const { return m_button1; }
    QTreeWidget* LstArqs() const { return m_lstArqs; }
    QLabel* LabArqATU() const { return m_labArqATU; }
    QLabel* LabRegAtu() const { return m_labRegAtu; }
    QProgressBar* ProgTotal() const { return m_progTotal; }
    QProgressBar* ProgParcial() const { return m_progParcial; }
    QLabel* LabContaErros() const { return m_labContaErros; }
    QLabel* LabErroIgnorado() const { return m_labErroIgnorado; }
    QListWidget* CheckTXT() const { return m_checkTXT; }
    QCheckBox* CheckBoxTXT() const { return m_checkBoxTXT; }
    app::TKLAVDBGridConsulta* DBGrid1() const { return m_dbGrid1; }
    QPlainTextEdit* Memo3() const { return m_memo3; }
    app::TKLAVDBGridConsulta* DBGrid2() const { return m_dbGrid2; }
    QPlainTextEdit* Memo1() const { return m_memo1; }
    QPlainTextEdit* Memo4() const { return m_memo4; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }

    // The exact text of a file-choice item (the list may show a note beside it).
    static QString itemText(const QListWidget& list, int row);

    // ---- the input a run reads (request() gathers them)
    std::vector<FileChoice> fileChoices() const;
    QString edDatIni() const;
    QString edDatFim() const;
    bool periodEditsShown() const { return m_periodShown; }

    // ---- RunHost
    void clearFileList() override;
    void addFileRow(const QString& caption, FileStatusImage image, const QString& firstSubItem) override;
    void completeFileRow(const FileRowCompletion& row) override;
    void setLabel(RunLabel label, const QString& text) override;
    void setProgressTotalParts(ProgressBar bar, int totalParts) override;
    void setProgressPartsComplete(ProgressBar bar, int partsComplete) override;
    void stepProgress(ProgressBar bar) override;
    void clearSqlPage() override;
    void appendSqlPage(const QStringList& lines) override;
    RunRequest request() const override;
    void setEdtOrgao(const QString& text) override;
    void setEdtUnidade(const QString& text) override;
    void setConfirmEnabled(bool enabled) override;
    void enableControl(RunControl control) override;
    void focusControl(RunControl control) override;
    void chooseFolder() override;
    void showMainPage() override;
    void showLogPage() override;
    void selectFirstLogRow() override;
    DiarioTceAnswer askDiarioTce(const QString& text) override;
    platform::Prompter& prompter() override;
    void processEvents() override;
    void processInputEvents() override;

Q_SIGNALS:
    // The run of "Confirmar" has returned (normally or by an exception).
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the pages (UGeraDudod2016Layout.cpp).
    void buildWindow();
    QWidget* buildTabPrincipal();
    QWidget* buildInputPanel();
    QWidget* buildProgressPanel();
    QWidget* buildLegend();
    QWidget* buildTabEscolha();
    QWidget* buildTabErros();
    QWidget* buildTabErroSaldo();
    QWidget* buildTabSQL();
    QWidget* buildTabSolucoes();
    void connectEvents();

    // The entity list and the month list.
    void fillEntityList();
    void rebuildMonthList();
    // The full text of the log grid's current cell into Memo3.
    void showLogCell();
    // Colours a completed row of the file list by its status.
    void paintFileRow(QTreeWidgetItem* item);
    QWidget* control(RunControl control) const;
    // The window was closed during a run: it goes once the run returns.
    void releaseAfterRun();
    // The SQL echoed since the page was last brought up to date, onto the page.
    void flushSqlPage();
    // The progress bars' steps since the window's messages last ran, onto the bars.
    void showPendingProgress();

    GeraDudod2016& m_engine;
    FolderChooser m_folderChooser;
    OptionsDialog m_optionsDialog;
    bool m_shown = false;
    bool m_running = false;
    bool m_closeRequested = false;
    bool m_periodShown = false;

    QTabWidget* m_pageGeral = nullptr;
    QComboBox* m_comboTipo = nullptr;
    QComboBox* m_comboTipoENT = nullptr;
    QComboBox* m_comboMes = nullptr;
    QLabel* m_labDiario = nullptr;
    QLineEdit* m_edtLocal = nullptr;
    QToolButton* m_sb = nullptr;
    QFrame* m_rzPanel5 = nullptr;
    QFrame* m_panelOrgao = nullptr;
    QLineEdit* m_edtOrgao = nullptr;
    QLineEdit* m_edtUnidade = nullptr;
    QLabel* m_label17 = nullptr;
    components::TEvDateEdit* m_edDatIni = nullptr;
    components::TEvDateEdit* m_edDatFim = nullptr;
    QPushButton* m_button1 = nullptr;
    QTreeWidget* m_lstArqs = nullptr;
    QTreeWidgetItem* m_ilst = nullptr;
    QLabel* m_labArqATU = nullptr;
    QLabel* m_labRegAtu = nullptr;
    QProgressBar* m_progTotal = nullptr;
    QProgressBar* m_progParcial = nullptr;
    BarParts m_totalParts;
    BarParts m_fileParts;
    BarParts& partsOf(ProgressBar bar) { return bar == ProgressBar::ProgTotal ? m_totalParts : m_fileParts; }
    QLabel* m_labContaErros = nullptr;
    QLabel* m_labErroIgnorado = nullptr;
    QListWidget* m_checkTXT = nullptr;
    QCheckBox* m_checkBoxTXT = nullptr;
    app::TKLAVDBGridConsulta* m_dbGrid1 = nullptr;
    QPlainTextEdit* m_memo3 = nullptr;
    app::TKLAVDBGridConsulta* m_dbGrid2 = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    // What the run echoed to Memo1 and the page does not show yet.
    QStringList m_pendingSql;
    QPlainTextEdit* m_memo4 = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace generation
