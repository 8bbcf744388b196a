/*
 * Tests the lookup dialogs against a database prepared by the ShellInstallation fixture. Each test
 * inserts rows with execute and then shows the dialog, which loads its data set. User actions are
 * imitated by sending key and mouse events or by emitting the grid's doubleClicked signal.
 * Outcomes are read from the dialog's result and from the fields at the current row of its data
 * set. FiltroPesquisa, which builds the search dialog's filter text, is first tested on its own.
 */
#include "ShellInstallation.h"
#include "app/ui/LocalizaEmpGrupo.h"
#include "app/ui/LocalizaVinculo.h"
#include "app/ui/ULocEmpresa.h"
#include "app/ui/UPesquisar.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using app::TFrmPesquisar;

namespace {

using Lookups = shelltest::ShellInstallation;

// Types the text into the widget key by key, as the user does.
void type(QWidget* widget, const QString& text)
{
    // Each character goes as a press and a release with no key code, only its text, so the edit
    // treats it as typed input.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A left-button press and release at a point in viewport coordinates, with the global position
// mapped from it.
void clickAt(QWidget* viewport, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// Collects the field over every row the data set currently shows, then returns to the bookmarked
// row so the caller's current row is unchanged.
QStringList column(platform::ClientDataSet& ds, const QString& field)
{
    QStringList values;
    const platform::Bookmark here = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next())
        values.append(ds.fieldByName(field).asString());
    ds.gotoBookmark(here);
    return values;
}

} // namespace

TEST(SearchFilter, TheTypedTextIsAQuotedLiteralWhateverItHolds)
{
    // Type "I" gives an equality and type "S" a LIKE with the text between percent signs. Both
    // quote the value and double an apostrophe: D'OESTE becomes 'D''OESTE'. Text made only of
    // blanks gives no filter at all.
    EXPECT_EQ(app::FiltroPesquisa(QStringLiteral("EMPRESA"), QStringLiteral("I"), QStringLiteral("12")),
              QStringLiteral("[EMPRESA] = '12'"));
    EXPECT_EQ(app::FiltroPesquisa(QStringLiteral("NOME"), QStringLiteral("S"), QStringLiteral("D'OESTE")),
              QStringLiteral("[NOME] LIKE '%D''OESTE%'"));
    EXPECT_EQ(app::FiltroPesquisa(QStringLiteral("NOME"), QStringLiteral("S"), QStringLiteral("   ")), QString());
}

TEST_F(Lookups, TheSearchFiltersTheChosenColumnAsTheUserTypes)
{
    // Five entities whose names hold "12", mixed case and an apostrophe, to exercise both number
    // and text matching.
    for (const auto& [empresa, nome] :
         {std::pair{12, "Prefeitura Municipal"}, std::pair{112, "Fundo 12 de Abril"}, std::pair{5, "Câmara"},
          std::pair{120, "Posto d'Oeste"}, std::pair{7, "fundo municipal 12"}})
        execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)"),
                {empresa, QString::fromUtf8(nome)});
    TFrmPesquisar dialog;
    dialog.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    dialog.show();
    platform::ClientDataSet& rows = dialog.CdsPesquisa();
    ASSERT_EQ(rows.recordCount(), 5);
    // At start, the first column is the one searched.
    EXPECT_EQ(dialog.LabCampo()->text(), QStringLiteral("Pesquisando por EMPRESA"));
    EXPECT_EQ(dialog.VarTipoCampo(), QStringLiteral("I"));

    // On a column of integers: only the rows equal to the number.
    type(dialog.EdtFiltro(), QStringLiteral("12"));
    EXPECT_EQ(column(rows, QStringLiteral("EMPRESA")), QStringList{QStringLiteral("12")});
    // Letters on a column of numbers are no filter.
    type(dialog.EdtFiltro(), QStringLiteral("a"));
    EXPECT_EQ(dialog.EdtFiltro()->text(), QStringLiteral("12A"));
    EXPECT_EQ(rows.recordCount(), 5);
    dialog.EdtFiltro()->clear();
    EXPECT_EQ(rows.recordCount(), 5);

    // On a text column: the rows holding the text, in any case.
    dialog.DBGrid1()->setCurrentIndex(dialog.DBGrid1()->model()->index(0, 1));
    EXPECT_EQ(dialog.LabCampo()->text(), QStringLiteral("Pesquisando por NOME"));
    EXPECT_EQ(dialog.VarTipoCampo(), QStringLiteral("S"));
    type(dialog.EdtFiltro(), QStringLiteral("12"));
    // "12" matches anywhere in a name: entity 7 ("fundo municipal 12") and 112 ("Fundo 12 de
    // Abril"), but not 12 or 120, whose names lack it.
    EXPECT_EQ(column(rows, QStringLiteral("EMPRESA")), (QStringList{QStringLiteral("7"), QStringLiteral("112")}));
    dialog.EdtFiltro()->clear();
    type(dialog.EdtFiltro(), QStringLiteral("municipal"));
    EXPECT_EQ(dialog.EdtFiltro()->text(), QStringLiteral("MUNICIPAL"));
    // "MUNICIPAL" matches "fundo municipal 12" and "Prefeitura Municipal" regardless of case.
    EXPECT_EQ(column(rows, QStringLiteral("EMPRESA")), (QStringList{QStringLiteral("7"), QStringLiteral("12")}));

    // An apostrophe is a letter like any other.
    dialog.EdtFiltro()->clear();
    type(dialog.EdtFiltro(), QStringLiteral("d'oeste"));
    EXPECT_EQ(column(rows, QStringLiteral("EMPRESA")), QStringList{QStringLiteral("120")});
    // The filter becomes D'OESTE', which no name holds, so the result is zero rows rather than an
    // error.
    type(dialog.EdtFiltro(), QStringLiteral("'"));
    EXPECT_EQ(rows.recordCount(), 0);

    // Clearing shows every row again.
    dialog.EdtFiltro()->clear();
    EXPECT_EQ(rows.recordCount(), 5);
}

TEST_F(Lookups, TheSearchReturnsTheRowDoubleClicked)
{
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'B')"));
    TFrmPesquisar dialog;
    dialog.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    dialog.show();
    // Row 1 is the second entity by EMPRESA: 2, 'B'.
    const QModelIndex second = dialog.DBGrid1()->model()->index(1, 1);
    dialog.DBGrid1()->setCurrentIndex(second);
    // A double-click accepts the dialog and leaves the data set on the clicked row.
    Q_EMIT dialog.DBGrid1()->doubleClicked(second);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.CdsPesquisa().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("B"));
}

TEST_F(Lookups, TheEntityLookupReadsTheEntitiesAtEveryShowing)
{
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    app::TFrmLocEmpresa dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TCE - ZN"));
    EXPECT_EQ(dialog.LabTitulo()->text(), QStringLiteral("Pesquisa Entidades"));
    dialog.show();
    EXPECT_EQ(dialog.CdsLocEmpresa().recordCount(), 1);
    const QAbstractItemModel* model = dialog.DBGrid1()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entidade"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // The grid's active highlight colour, converted to BGR, is the platform's selected-row value.
    EXPECT_EQ(platform::toBgr(dialog.DBGrid1()->palette().color(QPalette::Active, QPalette::Highlight)),
              platform::bgr::SelectedRow);

    // Hiding and showing again reloads the data, so the row inserted in between is counted.
    dialog.hide();
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    dialog.show();
    EXPECT_EQ(dialog.CdsLocEmpresa().recordCount(), 2);
    dialog.BtnCancelar()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(Lookups, TheGroupLookupListsTheGroupsInOrderShaded)
{
    execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'LEGISLATIVO')"));
    execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'EXECUTIVO')"));
    app::TFLocalizaEmpGrupo dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
    dialog.show();
    // The groups were inserted in reverse order but are listed by GRUPO.
    EXPECT_EQ(column(dialog.CdsLocGrupo(), QStringLiteral("GRUPO")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const QAbstractItemModel* model = dialog.DBGrid1()->model();
    // Row backgrounds alternate: the first row takes the odd shade and the second the even one.
    EXPECT_EQ(platform::toBgr(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color()),
              platform::bgr::OddRow);
    EXPECT_EQ(platform::toBgr(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color()),
              platform::bgr::EvenRow);
    EXPECT_TRUE(dialog.BtnOk()->isDefault());
    dialog.DBGrid1()->setCurrentIndex(model->index(1, 0));
    Q_EMIT dialog.DBGrid1()->doubleClicked(model->index(1, 0));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.CdsLocGrupo().fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("LEGISLATIVO"));
}

TEST_F(Lookups, ChoosingAGroupInTheLinkTreeChoosesItsFirstLink)
{
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS PRÓPRIOS')"));
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('2', 'FUNDOS')"));
    execute(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'SAÚDE')"));
    execute(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'LIVRE')"));
    // Codes shorter than their columns: the keys are the item's, not cut from its text.
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('2', '7', 'FUNDEB')"));
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('2', '8', 'FMS')"));
    app::TFrmPesquisaVinculo dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pesquisa de Vínculos"));
    dialog.show();
    QTreeWidget* tree = dialog.TreeView1();
    // Group codes "001" and "2" become two top-level items, with "001" first.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* proprios = tree->topLevelItem(0);
    // A group item reads as its code, three spaces, then its name. A child reads as group code,
    // space, link code, three spaces, then name. Children are ordered by link code even though 002
    // was inserted first.
    EXPECT_EQ(proprios->text(0), QStringLiteral("001   RECURSOS PRÓPRIOS"));
    ASSERT_EQ(proprios->childCount(), 2);
    EXPECT_EQ(proprios->child(0)->text(0), QStringLiteral("001 001   LIVRE"));
    EXPECT_EQ(proprios->child(1)->text(0), QStringLiteral("001 002   SAÚDE"));
    EXPECT_EQ(platform::toBgr(proprios->background(0).color()), platform::bgr::GroupNode);
    EXPECT_TRUE(proprios->isExpanded());
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());

    platform::ClientDataSet& vinculo = app::DM->CdsLocVinculo;
    QTreeWidgetItem* fundos = tree->topLevelItem(1);
    // Clicking a group item makes its first child current and moves the link data set to that
    // link. Codes are compared trimmed.
    clickAt(tree->viewport(), tree->visualItemRect(fundos).center());
    EXPECT_EQ(tree->currentItem(), fundos->child(0));
    EXPECT_EQ(vinculo.fieldByName(QStringLiteral("VINGRUPO")).asString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(vinculo.fieldByName(QStringLiteral("VINCODIGO")).asString().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(vinculo.fieldByName(QStringLiteral("VINCODIGONOME")).asString(), QStringLiteral("FUNDEB"));

    // Making a child current moves the data set to it without any click.
    tree->setCurrentItem(proprios->child(1));
    EXPECT_EQ(vinculo.fieldByName(QStringLiteral("VINCODIGONOME")).asString(), QStringLiteral("SAÚDE"));
    EXPECT_EQ(m_boxes->count(), 0u);

    // Return on the tree accepts the dialog.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
