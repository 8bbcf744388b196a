/*
 * Tests the "Configurar Fonte de Recurso" window and its two lookups. The window analyses the
 * revenue sheets in RECDIS and lists those whose resource source parts (group, especificação,
 * detail) are not valid. It marks the wrong cells in red and writes an error file. The user
 * replaces parts through F2, F3 and F4 lookups, and Confirma writes them to RECDIS and RECORC. The
 * fixture fills the source tables and three sheets, one valid and two with a wrong part each.
 */
#include "RegistryFixture.h"
#include "configuration/UClasseFonteRecPadrao.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UConfigFonteRecurso.h"
#include "configuration/ui/UPesqFonteRecurso.h"
#include "configuration/ui/UPesqVinculo.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using configuration::ui::TFrmConfigFonteRecurso;
using configuration::ui::TFrmPesqFonteRecurso;
using configuration::ui::TFrmPesqVinculo;

namespace {

class ConfigFonteRecurso : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // FontePadraoQV runs for 2016 on the test database before the source tables are filled.
        configuration::TClasseFonteRecPadrao::FontePadraoQV(*m_db, QStringLiteral("2016"));
        for (const char* g : {"('1', 'Recursos do Tesouro - Exercício Corrente')",
                              "('2', 'Recursos do Tesouro - Exercícios Anteriores')"})
            execute(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ") + QString::fromUtf8(g));
        for (const char* e : {"('00', 'Recursos Ordinários')", "('01', 'Educação')", "('14', 'SUS')", "('94', 'X')"})
            execute(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ") + QString::fromUtf8(e));
        for (const char* v : {"('008', 'PAB FIXO')", "('009', 'PAB VARIÁVEL')", "('501', 'RODEVASTI')",
                              "('502', 'RODEVASTI II')", "('000', 'OUTROS')"})
            execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ") + QString::fromUtf8(v));
        // The doubled quote stores "D'ÁGUA", which the word search further down looks for.
        for (const char* v :
             {"('008', '001', 'PAB FIXO MUNICIPAL')", "('009', '001', 'PAB VARIÁVEL')",
              "('501', '001', 'D''ÁGUA LIMPA')", "('502', '001', 'ESTRADAS')", "('000', '000', 'OUTROS')"})
            execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ") +
                    QString::fromUtf8(v));
        // Every sheet gets VINCODIGO '000' and is not extra-budget, so only the bound values
        // differ between sheets.
        const QString sheet = QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, COD_QV, FONGRUPO, FONCODIGO, "
                                             "VINGRUPO, VINCODIGO, EXTRA) VALUES (?, ?, ?, ?, ?, ?, '000', 'N')");
        // Sheet 101 (group 1, especificação 00, detail 000) never appears in the analysis list.
        execute(sheet, {101, 1, QStringLiteral("1112020000"), QStringLiteral("1"), QStringLiteral("00"),
                        QStringLiteral("000")});
        // Sheet 102 has detail group 010, which is absent from VINGRUPO, and is shown as
        // "1.14.XXX".
        execute(sheet, {102, 3, QStringLiteral("1721330100"), QStringLiteral("1"), QStringLiteral("14"),
                        QStringLiteral("010")});
        // Sheet 103 has group 2 and is shown as "X.00.000".
        execute(sheet, {103, 1, QStringLiteral("1112020000"), QStringLiteral("2"), QStringLiteral("00"),
                        QStringLiteral("000")});
        // Only sheets 102 and 103 have RECORC rows, and the save writes just the replaced parts
        // there.
        for (int ficha : {102, 103})
            execute(QStringLiteral("INSERT INTO RECORC (FICHA) VALUES (?)"), {ficha});
    }

    TFrmConfigFonteRecurso* janela() { return openItem<TFrmConfigFonteRecurso>(QStringLiteral("Fonte de Recurso")); }

    // Builds "Ficha|group.especificação.detail" for every row and rewinds to the first row so
    // callers start at the top.
    static QStringList sheets(platform::ClientDataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("Ficha")).asString() + u'|' +
                       ds.fieldByName(QStringLiteral("FonteGrupo")).asString() + u'.' +
                       ds.fieldByName(QStringLiteral("FonteEspecificacao")).asString() + u'.' +
                       ds.fieldByName(QStringLiteral("FonteDetalhamento")).asString();
        ds.first();
        return out;
    }

    // sendEvent delivers the key synchronously, so any lookup it opens has finished when press
    // returns.
    static void press(QWidget* w, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }

    static QStringList codes(TFrmPesqFonteRecurso& p)
    {
        QStringList out;
        platform::ClientDataSet& ds = p.CdsLocaliza();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        return out;
    }

    // Reads only the second level of the tree: each child is one detail, given as "group/code"
    // from the item's two data roles.
    static QStringList links(TFrmPesqVinculo& p)
    {
        QStringList out;
        for (int i = 0; i < p.TreeView1()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = p.TreeView1()->topLevelItem(i);
            for (int j = 0; j < g->childCount(); ++j)
                out << g->child(j)->data(0, TFrmPesqVinculo::GrupoRole).toString() + u'/' +
                           g->child(j)->data(0, TFrmPesqVinculo::VinculoRole).toString();
        }
        return out;
    }
};

} // namespace

TEST_F(ConfigFonteRecurso, AnalysisListsTheRejectedSheetsAndTheFilterNarrowsAndClears)
{
    TFrmConfigFonteRecurso* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configurar Fonte de Recurso"));
    EXPECT_FALSE(w->CdsFonteRecurso().isActive());
    w->BtnAnalisarClick();
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8("Análise efetuada!")});
    // Sheet 103 is listed before 102, and an "X" stands for each rejected part.
    EXPECT_EQ(sheets(w->CdsFonteRecurso()),
              (QStringList{QStringLiteral("103|X.00.000"), QStringLiteral("102|1.14.XXX")}));
    // The analysis also writes ERROS_FONTERECURSO.XML into the installation's data folder.
    EXPECT_TRUE(QFile::exists(m_installation->data() + QStringLiteral("ERROS_FONTERECURSO.XML")));

    // The marked cells are red, the others keep their column's colour.
    const auto& paint = w->DbgFichas()->corCelula();
    // Row 0 is sheet 103, whose group is marked, while its especificação has no colour of its own.
    EXPECT_EQ(paint(0, QStringLiteral("FonteGrupo")), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_EQ(paint(0, QStringLiteral("FonteEspecificacao")), std::nullopt);

    // The filter matches "1721" in sheet 102's code, and text of only spaces restores both rows.
    w->CampoPesq()->setText(QStringLiteral("1721"));
    EXPECT_EQ(sheets(w->CdsFonteRecurso()), QStringList{QStringLiteral("102|1.14.XXX")});
    w->CampoPesq()->setText(QStringLiteral("  "));
    EXPECT_EQ(w->CdsFonteRecurso().recordCount(), 2);
}

TEST_F(ConfigFonteRecurso, ReplacedPartsAreWrittenAndTheRowsDropOut)
{
    TFrmConfigFonteRecurso* w = janela();
    ASSERT_NE(w, nullptr);
    w->BtnAnalisarClick();
    QStringList offered;
    // One runner answers both lookups. The group lookup picks code "1", and the link lookup picks
    // the first detail of the first group.
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        dialog.show();
        if (auto* p = qobject_cast<TFrmPesqFonteRecurso*>(&dialog)) {
            offered = codes(*p);
            p->CdsLocaliza().locate(QStringLiteral("CODIGO"), {QStringLiteral("1")});
            return int(QDialog::Accepted);
        }
        if (auto* v = qobject_cast<TFrmPesqVinculo*>(&dialog)) {
            offered = links(*v);
            v->TreeView1()->setCurrentItem(v->TreeView1()->topLevelItem(0)->child(0));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    platform::ClientDataSet& ds = w->CdsFonteRecurso();
    ASSERT_TRUE(ds.locate(QStringLiteral("Ficha"), {QStringLiteral("103")}));
    press(w->DbgFichas(), Qt::Key_F3); // the especificação is not wrong: nothing opens
    EXPECT_TRUE(offered.isEmpty());
    // F2 offers both groups, and choosing "1" recolours the cell to show it was replaced.
    press(w->DbgFichas(), Qt::Key_F2);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("FonteGrupo")).asString(), QStringLiteral("1"));
    // recNo is 1-based and the colour callback takes a 0-based row, hence the minus one.
    EXPECT_EQ(w->DbgFichas()->corCelula()(ds.recNo() - 1, QStringLiteral("FonteGrupo")),
              std::optional<QColor>(QColor(192, 220, 192)));

    ASSERT_TRUE(ds.locate(QStringLiteral("Ficha"), {QStringLiteral("102")}));
    press(w->DbgFichas(), Qt::Key_F4);
    // Only the details the rubric admits with 1.14.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("008/001"), QStringLiteral("009/001")}));

    // The boxes are cleared so only the save's message is checked.
    m_boxes->clear();
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), (QStringList{QString::fromUtf8("Atualização Efetuada!")}));
    // Sheet 102 gets detail 008/001 and sheet 103 gets group 1, while sheet 101 stays as it was.
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO FROM RECDIS ORDER BY FICHA")),
              (QStringList{QStringLiteral("101|1|00|000|000"), QStringLiteral("102|1|14|008|001"),
                           QStringLiteral("103|1|00|000|000")}));
    // In RECORC only the replaced columns are written; the others stay null.
    EXPECT_EQ(rows(QStringLiteral("SELECT FICHA, FONGRUPO, VINGRUPO, VINCODIGO FROM RECORC ORDER BY FICHA")),
              (QStringList{QStringLiteral("102|null|008|001"), QStringLiteral("103|1|null|null")}));
    // Sheets that were fixed leave the list, so it is empty after the save.
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST_F(ConfigFonteRecurso, LookupsBindTheirCriteria)
{
    struct Case
    {
        const char* criterion;
        QStringList expected;
    };
    // An empty criterion lists every especificação, while a quoted list keeps only the codes it
    // names.
    const Case especificacoes[] = {
        {"", {"00", "01", "14", "94"}},
        {"'00','14'", {"00", "14"}},
    };
    for (const Case& k : especificacoes) {
        SCOPED_TRACE(k.criterion);
        TFrmPesqFonteRecurso p;
        p.vsTipoPesquisa = QStringLiteral("FONCODIGO");
        p.vsCriterio = QString::fromLatin1(k.criterion);
        p.show();
        EXPECT_EQ(p.lbTipo()->text(), QString::fromUtf8("Pesquisa Fonte de Recurso - Especificação"));
        EXPECT_EQ(codes(p), k.expected);
    }
    // An "X" in a criterion matches any digit, so '5XX' takes both 5xx groups and 'XXX' takes
    // every group.
    const Case details[] = {
        {"'5XX'", {"501/001", "502/001"}},
        {"'XXX'", {"000/000", "008/001", "009/001", "501/001", "502/001"}},
        {"'008','501'", {"008/001", "501/001"}},
    };
    for (const Case& k : details) {
        SCOPED_TRACE(k.criterion);
        TFrmPesqVinculo p;
        p.vsCriterio = QString::fromLatin1(k.criterion);
        p.show();
        EXPECT_EQ(links(p), k.expected);
    }
    // No lookup here showed a message box.
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(ConfigFonteRecurso, TheLinkLookupSearchesWordsAndShowsALinkAddedThroughIncluir)
{
    TFrmPesqVinculo p;
    p.vsCriterio = QStringLiteral("'777'");
    // The hook stands in for the registration window that Incluir opens, and simply adds link
    // 777/001.
    configuration::ui::TFrmPesqVinculo::setAbrirCadastro([this](QWidget*) {
        execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('777', '001', "
                               "'NOVO')"));
    });
    p.show();
    EXPECT_TRUE(links(p).isEmpty());
    // The empty result shows exactly one box, and the reload after Incluir adds no other.
    EXPECT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->last().text.startsWith(QString::fromUtf8("Nenhum Vínculo Compatível com o Critério")));
    p.BtnIncluirClick();
    EXPECT_EQ(links(p), QStringList{QStringLiteral("777/001")});
    EXPECT_EQ(m_boxes->count(), 1u);
    // The hook is reset so later code does not run this test's lambda.
    configuration::ui::TFrmPesqVinculo::setAbrirCadastro({});

    p.vsCriterio.clear();
    // The word search copes with the apostrophe in "D'ÁGUA" and finds only 501/001.
    p.Edit1()->setText(QString::fromUtf8("D'ÁGUA"));
    p.BTNPROCURA()->click();
    EXPECT_EQ(links(p), QStringList{QStringLiteral("501/001")});
    p.Edit1()->clear();
    p.CHECK()->setChecked(true);
    // Only the links some sheet or account carries.
    EXPECT_EQ(links(p), QStringList{QStringLiteral("000/000")});
}
