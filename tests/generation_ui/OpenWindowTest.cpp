/*
 * Tests for the DUDOD 2016 generation window, each opening it through the fixture's openWindow()
 * and checking what the user sees and what is stored in the engine's context and state. The checks
 * cover the type, entity and month combos and how picking one refills the others, the file list
 * with its check-all box and the BLC row that can never be ticked, the folder chooser, and the
 * pages hidden until Ctrl+F10 or a marker file shows them. Helpers inside the anonymous namespace
 * read combos and the list, and pick combo items the way a user would. kBuilt is computed once
 * from the writer registry and serves as the expected set of ticked files.
 */
#include "WindowFixture.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "generation/WriterRegistry.h"
#include "app/ui/NavigationItems.h"
#include "generation/ui/RegisterWindows.h"
#include "generation/ui/UGeraDudod2016Images.h"
#include "platform/files/FileLookup.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using namespace genui;
using generation::FileChoice;

namespace {

using OpenWindow = GenerationWindowTest;

const QString kMonthly = QStringLiteral("SUBANEXO II - BALANCETES");
const QString kPlanning = QStringLiteral("SUBANEXO I - PPA - LDO - LOA");
// The exact caption of row 9 of the monthly list, spacing included, since it is compared with
// itemText by equality.
const QString kBlc = QStringLiteral("BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)");
// The monthly files whose writers are built: the organ changes and the six
// files of the trailer alone.
// The codes of the monthly files whose writers are built, in the list's order.
QStringList builtMonthlyCodes()
{
    // Only the first three characters of each code are kept, to match ticked(). A longer code such
    // as "ORGAO" shrinks to "ORG".
    QStringList codes;
    for (const generation::WriterEntry& entry : generation::registry::writers(generation::GenerationType::Balancete))
        if (entry.built())
            codes.append(entry.codeText().left(3));
    // The sort makes the comparison with ticked(), which follows list order, hold only while the
    // monthly list runs in alphabetical code order, as its rows AAL, BLC and UOC show.
    codes.sort();
    return codes;
}
// Evaluated once at static initialisation, so every test compares against the same list.
const QStringList kBuilt = builtMonthlyCodes();

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// setCurrentIndex alone does not emit activated, which Qt reserves for user picks. Emitting it
// here runs the handlers a real choice would run.
void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Pads the stored number to at least two digits: " 7" gives "07" and 123 stays "123". Text that is
// not a number gives "00".
QString twoDigits(const QString& number)
{
    return QStringLiteral("%1").arg(number.trimmed().toInt(), 2, 10, QChar(u'0'));
}

QStringList ticked(const TFrmGeraDudod2016& window)
{
    QStringList codes;
    for (const FileChoice& c : window.fileChoices())
        if (c.checked)
            codes.append(c.text.left(3));
    return codes;
}

// Uses the first row whose text starts with the prefix. When no row matches it records a test
// failure and returns false, so a renamed row cannot pass silently.
bool enabled(const QListWidget* list, const QString& startOfItem)
{
    for (int i = 0; i < list->count(); ++i)
        if (TFrmGeraDudod2016::itemText(*list, i).startsWith(startOfItem))
            return list->item(i)->flags().testFlag(Qt::ItemIsEnabled);
    ADD_FAILURE() << "no item " << startOfItem.toStdString();
    return false;
}

} // namespace

TEST_F(OpenWindow, OpensOnTheMonthlyTypeWithTheEntitiesAndTheFirstEntitysMonths)
{
    TFrmGeraDudod2016* w = openWindow();

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The planning type comes first in the list, but the window opens on the monthly one at index
    // 1.
    EXPECT_EQ(itemsOf(w->ComboTipo()), (QStringList{kPlanning, kMonthly}));
    EXPECT_EQ(w->ComboTipo()->currentIndex(), 1);

    QStringList entities;
    // Builds "0001 - " plus the name read from the database. The pattern yields four digits only
    // for single-digit entities, which is enough for entities 1 to 3.
    for (int e = 1; e <= 3; ++e)
        entities.append(QStringLiteral("000%1 - ").arg(e) +
                        value(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = %1").arg(e)));
    EXPECT_EQ(itemsOf(w->ComboTipoENT()), entities);
    EXPECT_EQ(w->ComboTipoENT()->currentIndex(), 0);
    EXPECT_TRUE(w->ComboTipoENT()->isEnabled());
    // The database value goes through twoDigits because the edit shows it zero-padded.
    EXPECT_EQ(w->EdtOrgao()->text(),
              twoDigits(value(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"))));
    EXPECT_EQ(w->EdtUnidade()->text(),
              twoDigits(value(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA WHERE EMPRESA = 1"))));
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("1"));

    // The demo's diaries are closed up to June.
    EXPECT_EQ(itemsOf(w->ComboMes()), (QStringList{QStringLiteral("06 - JUNHO"), QStringLiteral("05 - MAIO"),
                                                   QStringLiteral("04 - ABRIL"), QStringLiteral("03 - MARÇO"),
                                                   QStringLiteral("02 - FEVEREIRO"), QStringLiteral("01 - JANEIRO")}));
    EXPECT_EQ(w->ComboMes()->currentIndex(), 0);
    EXPECT_TRUE(w->ComboMes()->isEnabled());
    EXPECT_EQ(w->LabDiario()->text(), QStringLiteral("Diario finalizado em \"30/06/2016\""));

    // Pages: the log, the balance errors and the SQL stay hidden.
    const QTabWidget* pages = w->PageGeral();
    ASSERT_EQ(pages->count(), 6);
    const QStringList captions = {QStringLiteral("Geração de Arquivos"), QStringLiteral("Escolha os Arquivos"),
                                  QStringLiteral("Log de Erros"),        QStringLiteral("Erros dos Saldos"),
                                  QStringLiteral("SQL do Arquivo"),      QStringLiteral("Soluções")};
    // Indexed like captions: the log, the balance errors and the SQL pages, at indexes 2 to 4,
    // start hidden.
    const bool visible[] = {true, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pages->tabText(i), captions[i]) << i;
        EXPECT_EQ(pages->isTabVisible(i), visible[i]) << i;
    }
    EXPECT_EQ(pages->currentIndex(), TFrmGeraDudod2016::TabPrincipal);
    EXPECT_FALSE(w->PanelOrgao()->isVisible());
    EXPECT_FALSE(w->EdDatIni()->isVisible());

    // Every built file ticked, the others shown but not to be chosen.
    ASSERT_EQ(w->CheckTXT()->count(), 41);
    EXPECT_TRUE(w->CheckBoxTXT()->isChecked());
    EXPECT_EQ(ticked(*w), kBuilt);
    EXPECT_FALSE(enabled(w->CheckTXT(), QStringLiteral("BLC")));
    EXPECT_TRUE(enabled(w->CheckTXT(), QStringLiteral("AAL")));
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
}

TEST_F(OpenWindow, WithoutTheOrganTypeTableItTellsTheUserAndCloses)
{
    // Deleting the organ type table before the window opens forces the path where it warns and
    // closes.
    ASSERT_TRUE(QFile::remove(platform::lookupFile(m_data, QStringLiteral("TIPO_ORGAO.XML"))));

    QPointer<TFrmGeraDudod2016> w = openWindow();

    // Exactly one message is expected, the warning, and nothing else.
    ASSERT_EQ(m_prompter->count(), 1u);
    const platform::MessageRequest& box = m_prompter->last();
    EXPECT_EQ(box.text, QStringLiteral("Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > "
                                       "\"Municipio/Tipo de Orgão\" para criar a nova tabela de inserção de Códigos e "
                                       "volte a abrir esta janela."));
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.type, platform::MessageType::Warning);
    // Fechar in the engine state records that the window asked to close.
    EXPECT_TRUE(m_engine->state().Fechar);
    // The QPointer clears itself once the window is destroyed. The null check follows this call
    // because the destruction is expected in the deferred-delete pass.
    runDeferredDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(OpenWindow, ChangingTheTypeRefillsTheFileListAndKeepsBlcOut)
{
    TFrmGeraDudod2016* w = openWindow();

    choose(w->ComboTipo(), 0);
    // The planning type has 11 files, and the entity, month and organ fields are cleared and
    // disabled for it.
    ASSERT_EQ(w->CheckTXT()->count(), 11);
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 0),
              QStringLiteral("AMP   - ARQUIVO DAS AÇÕES E METAS DO PPA"));
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 6),
              QStringLiteral("LPP   - ARQUIVO DAS LEIS DO PPA – PLANO PLURIANUAL"));
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 7), QStringLiteral("ORGAO - ARQUIVO DOS ÓRGÃOS"));
    EXPECT_FALSE(w->ComboTipoENT()->isEnabled());
    EXPECT_EQ(w->ComboTipoENT()->currentIndex(), -1);
    EXPECT_FALSE(w->ComboMes()->isEnabled());
    EXPECT_EQ(w->ComboMes()->currentIndex(), -1);
    EXPECT_FALSE(w->EdtOrgao()->isEnabled());
    EXPECT_TRUE(w->EdtOrgao()->text().isEmpty());
    EXPECT_TRUE(w->EdtUnidade()->text().isEmpty());
    EXPECT_TRUE(w->LabDiario()->text().isEmpty());

    // Back to the monthly list with the check-all box unticked: nothing ticked,
    // BLC disabled all the same.
    w->CheckBoxTXT()->click();
    EXPECT_TRUE(ticked(*w).isEmpty());
    choose(w->ComboTipo(), 1);
    ASSERT_EQ(w->CheckTXT()->count(), 41);
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 0),
              QStringLiteral("AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE"));
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 9), kBlc);
    EXPECT_EQ(TFrmGeraDudod2016::itemText(*w->CheckTXT(), 40),
              QStringLiteral("UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS"));
    EXPECT_TRUE(ticked(*w).isEmpty());
    EXPECT_FALSE(enabled(w->CheckTXT(), QStringLiteral("BLC")));

    // Ticking all again selects exactly the built files, yet row 9 (BLC) stays disabled and
    // unchecked.
    w->CheckBoxTXT()->click();
    EXPECT_EQ(ticked(*w), kBuilt);
    EXPECT_FALSE(enabled(w->CheckTXT(), QStringLiteral("BLC")));
    EXPECT_EQ(w->CheckTXT()->item(9)->checkState(), Qt::Unchecked);
    // Returning to the monthly type re-enables the entity combo on its first entity and the month
    // combo on its latest closed month.
    EXPECT_TRUE(w->ComboTipoENT()->isEnabled());
    EXPECT_EQ(w->ComboTipoENT()->currentIndex(), 0);
    EXPECT_EQ(w->ComboMes()->currentText(), QStringLiteral("06 - JUNHO"));
}

TEST_F(OpenWindow, ChoosingAnEntitySetsItsOrganUnitAndMonths)
{
    // The chamber's diary was never closed.
    m_db->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = 2"));
    TFrmGeraDudod2016* w = openWindow();

    choose(w->ComboTipoENT(), 1);
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("2"));
    EXPECT_EQ(w->EdtOrgao()->text(),
              twoDigits(value(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"))));
    EXPECT_EQ(itemsOf(w->ComboMes()), QStringList{QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >")});
    EXPECT_TRUE(w->LabDiario()->text().isEmpty());

    choose(w->ComboTipoENT(), 2);
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("3"));
    EXPECT_EQ(w->EdtOrgao()->text(),
              twoDigits(value(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3"))));
    EXPECT_EQ(w->EdtUnidade()->text(),
              twoDigits(value(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA WHERE EMPRESA = 3"))));
    // Entity 3 keeps its lock, so its six closed months come back, June first.
    EXPECT_EQ(w->ComboMes()->count(), 6);
    EXPECT_EQ(w->LabDiario()->text(), QStringLiteral("Diario finalizado em \"30/06/2016\""));
}

TEST_F(OpenWindow, PickingAMonthSetsThePeriodShownOnADoubleClickOfThePanel)
{
    TFrmGeraDudod2016* w = openWindow();
    EXPECT_FALSE(w->periodEditsShown());
    EXPECT_EQ(w->edDatIni(), QStringLiteral("01.01.2016"));
    EXPECT_EQ(w->edDatFim(), QStringLiteral("31.12.2016"));

    // A left double-click at (5, 5) on RzPanel5 is what reveals the period edits.
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w->RzPanel5(), &press);
    EXPECT_TRUE(w->periodEditsShown());
    EXPECT_TRUE(w->Label17()->isVisible());
    EXPECT_TRUE(w->EdDatIni()->isVisible());
    EXPECT_TRUE(w->EdDatFim()->isVisible());

    struct Case
    {
        const char* month;
        const char* start;
        const char* end;
    };
    // February ends on the 29th because 2016 is a leap year.
    const Case cases[] = {
        {"02 - FEVEREIRO", "01.02.2016", "29.02.2016"},
        {"04 - ABRIL", "01.04.2016", "30.04.2016"},
        {"01 - JANEIRO", "01.01.2016", "31.01.2016"},
    };
    for (const Case& c : cases) {
        const int index = w->ComboMes()->findText(QString::fromUtf8(c.month));
        ASSERT_GE(index, 0) << c.month;
        choose(w->ComboMes(), index);
        EXPECT_EQ(w->edDatIni(), QString::fromUtf8(c.start)) << c.month;
        EXPECT_EQ(w->edDatFim(), QString::fromUtf8(c.end)) << c.month;
    }
}

TEST_F(OpenWindow, TheFolderChosenIsStoredWithATrailingSlash)
{
    TFrmGeraDudod2016* w = openWindow();
    // The fixture's folder chooser returns m_chosenFolder. The edit is expected to show m_output,
    // which the test's name says is that folder with a trailing slash.
    m_chosenFolder = m_installation->root() + QStringLiteral("SAIDA");
    w->Sb()->click();
    EXPECT_EQ(w->EdtLocal()->text(), m_output);

    // A cancelled choice keeps the folder.
    m_chosenFolder.clear();
    w->Sb()->click();
    EXPECT_EQ(w->EdtLocal()->text(), m_output);
    EXPECT_EQ(m_folderChooserOpened, 2);
}

TEST_F(OpenWindow, CtrlF10ShowsTheBalanceErrorsAndTheSqlPageAndHidesThemAgain)
{
    TFrmGeraDudod2016* w = openWindow();
    w->activateWindow();
    w->EdtLocal()->setFocus();
    QCoreApplication::processEvents();
    // The keys go to the focused widget, as typed keys would, and to the window only when nothing
    // has focus.
    const auto ctrlF10 = [w] {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F10, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &release);
    };

    ctrlF10();
    EXPECT_TRUE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabSQL));
    EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabErroSaldo));
    // The first press shows the SQL page and moves the current index to the balance-errors page,
    // which itself stays hidden.
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabErroSaldo);

    // The second press hides the SQL page again and returns to the main page.
    ctrlF10();
    EXPECT_FALSE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabSQL));
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabPrincipal);
}

TEST_F(OpenWindow, TheDebugMarkerShowsTheSqlPage)
{
    // An empty file with this name in the program folder is enough. Its content is never written.
    QFile marker(m_program + QStringLiteral("jorvanedebug.crc"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    TFrmGeraDudod2016* w = openWindow();
    EXPECT_TRUE(w->PageGeral()->isTabVisible(TFrmGeraDudod2016::TabSQL));
    EXPECT_EQ(w->PageGeral()->currentIndex(), TFrmGeraDudod2016::TabPrincipal);
}

TEST_F(OpenWindow, TheSolutionsPageHoldsTheFixedHelpText)
{
    TFrmGeraDudod2016* w = openWindow();
    const QString text = w->Memo4()->toPlainText();
    EXPECT_TRUE(w->Memo4()->isReadOnly());
    EXPECT_TRUE(text.startsWith(QStringLiteral("SOLUÇÃO DE INCONSISTÊNCIAS DO DUDOD\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nÚltima atualização em: 03/04/2014")));
    // Five known rejections, each with its solution.
    EXPECT_EQ(text.count(QStringLiteral("Solução:")), 5);
}

// Dark pixels in the first `width` pixels of a row of the file list, where
// its box is drawn.
int darkPixelsOfTheBox(QListWidget* list, int row, int width)
{
    // The viewport is grabbed as drawn. Only pixels with lightness under 80 count, so a pale or
    // absent box border counts nothing.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect rect = list->visualItemRect(list->item(row));
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x < rect.left() + width; ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 80)
                ++dark;
    return dark;
}

TEST_F(OpenWindow, TheFileListAndTheGridTitlesAreReadWhole)
{
    TFrmGeraDudod2016* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    w->PageGeral()->setCurrentIndex(TFrmGeraDudod2016::TabEscolha);
    w->show();
    QApplication::processEvents();

    // Rows tall enough for "Ç", "Ã" and the cedilla.
    QListWidget* list = w->CheckTXT();
    // Each row must reach the larger of the window's row-height constant and the font height plus
    // 4, so accented capitals are not clipped.
    const int least = std::max(TFrmGeraDudod2016::kFileChoiceRowHeight, QFontMetrics(list->font()).height() + 4);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(list->visualItemRect(list->item(row)).height(), least) << row;

    // An unticked file that can be ticked shows a dark box; one that cannot
    // be ticked does not.
    int usable = -1;
    int unusable = -1;
    for (int row = 0; row < list->count(); ++row) {
        // Records the first enabled row and the first disabled row. Later matches leave them
        // unchanged.
        if (list->item(row)->flags() & Qt::ItemIsEnabled)
            usable = usable < 0 ? row : usable;
        else
            unusable = unusable < 0 ? row : unusable;
    }
    ASSERT_GE(usable, 0);
    ASSERT_GE(unusable, 0);
    // The row is unticked first so that only the empty box is drawn. At least 24 dark pixels in
    // its first 30 columns show an outline, while the disabled row must show none.
    list->item(usable)->setCheckState(Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_GE(darkPixelsOfTheBox(list, usable, 30), 24);
    EXPECT_EQ(darkPixelsOfTheBox(list, unusable, 30), 0);

    // No column title of the log grid is cut ("Data de Geração").
    QHeaderView* titles = w->DBGrid1()->horizontalHeader();
    const QFontMetrics metrics(titles->font());
    ASSERT_EQ(w->DBGrid1()->model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        const QString title = w->DBGrid1()->model()->headerData(c, Qt::Horizontal).toString();
        // The comparison is strict, so a title exactly as wide as its column counts as cut.
        EXPECT_GT(titles->sectionSize(c), metrics.horizontalAdvance(title)) << title.toStdString();
    }
}

TEST_F(OpenWindow, TheGenerationItemOfTheMainWindowOpensThisWindow)
{
    const QString item = QStringLiteral("Gerar TXT DUDOD 2016");
    // Removing the item first makes the check prove that registerWindows adds it. Removing it
    // again at the end leaves the registry as it was for other tests.
    app::unregisterItem(item);
    generation::registerWindows();
    EXPECT_TRUE(app::isItemRegistered(item));
    app::unregisterItem(item);
}
