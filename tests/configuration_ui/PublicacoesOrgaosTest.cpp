/*
 * Tests two registry windows opened by caption: the licitation publications window and the
 * organ/unit change window. Each runs against rows seeded in CADLIC, DESFOR, PUBLICLIC and the
 * fixture's TABEMPRESA. Helpers type into editors by field name and call sair to run a field's
 * exit handling. The results are then compared as pipe-joined rows of PUBLICLIC or
 * TCEQV_ALT_ORGAO. Because the fixture records every box, a count of zero means a silent save. A
 * single box, with its text and its "Atenção" caption, names the check that refused.
 */
#include "RegistryFixture.h"
#include "configuration/ui/UAltOrgUnid.h"
#include "configuration/ui/UCadPublicLic.h"
#include "configuration/ui/ULocCadLic.h"
#include "configuration/ui/ULocCodif.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using app::RegistryWindow;
using configuration::ui::TFrmAltOrgUnid;
using configuration::ui::TFrmCadPublicLic;
using platform::ModalResult;

namespace {

class Publicacoes : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Process 101 belongs to entity 1 and has publication and closing dates. Process 102
        // belongs to entity 3 and has only its entry date.
        execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE, DTPUB, DTENC) VALUES "
                               "(101, 1, '2016-02-01', '2016-02-05', '2016-03-01')"));
        execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (102, 3, '2016-04-01')"));
        // Supplier 50 is the only DESFOR row, so the supplier lookup lists one row and code 51
        // matches nothing.
        execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (50, 'GAZETA DO VALE LTDA', "
                               "'11.222.333/0001-81')"));
        // Another process already has publications of its own.
        execute(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, TIPOPUBL, DTPUB, EDITAL) VALUES "
                               "(102, 1, '77', '2', '2016-04-02', '1')"));
        // Process 102 already holds publications 1 and 2, so a new publication of 102 is numbered
        // 3, while one of 101 starts at 1.
        execute(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, TIPOPUBL, DTPUB, EDITAL) VALUES "
                               "(102, 2, '78', '2', '2016-04-03', '2')"));
    }

    TFrmCadPublicLic* publicacoes() { return openItem<TFrmCadPublicLic>(QStringLiteral("Publicações Lic.")); }

    // sair on NUMLIC runs before the other fields are typed, and the publication number is already
    // set at that point. Combo editors are set through the fixture's setText, which selects the
    // matching item.
    void typePublication(app::RegistryWindow& w, const QString& process, const QString& number, const QString& vehicle)
    {
        setText(w.editor(QStringLiteral("NUMLIC")), process);
        w.sair(QStringLiteral("NUMLIC"));
        setText(w.editor(QStringLiteral("NROPUBL")), number);
        setText(w.editor(QStringLiteral("TIPOPUBL")), vehicle);
    }

    QStringList publications()
    {
        // Ordering by process and then number makes the per-process numbering readable in the
        // expected lists.
        return rows(QStringLiteral("SELECT NUMLIC, CODPUBL, NROPUBL, TIPOPUBL, EDITAL FROM PUBLICLIC "
                                   "ORDER BY NUMLIC, CODPUBL"));
    }
};

} // namespace

TEST_F(Publicacoes, AnEmptyHourAndAnEmptyDateShowNothing)
{
    TFrmCadPublicLic* w = publicacoes();
    ASSERT_NE(w, nullptr);
    // The record shown first is publication 102/1, dated 2016-04-02, whose hour is null.
    ASSERT_TRUE(w->dataSet().fieldByName(QStringLiteral("HORPUB")).isNull());
    auto* hora = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("HORPUB")));
    ASSERT_NE(hora, nullptr);
    // A null hour must display as empty text, not as a mask or a zero time.
    EXPECT_EQ(hora->displayText(), QString());
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("DTPUB")))->displayText(),
              QStringLiteral("02/04/2016"));
    // Altered and confirmed with the hour left empty, it stays empty.
    w->BtnAlterarClick();
    EXPECT_EQ(hora->displayText(), QString());
    // Confirming with the hour still empty raises no box and keeps the field null.
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(w->dataSet().fieldByName(QStringLiteral("HORPUB")).isNull());
    EXPECT_EQ(hora->displayText(), QString());
}

TEST_F(Publicacoes, ANewPublicationStartsAsNotTheEdictOfTodayAndIsNumberedWithinItsProcess)
{
    TFrmCadPublicLic* w = publicacoes();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PnTitulo()->text(), QStringLiteral("Publicações da Licitação"));
    w->BtnIncluirClick();
    // A new row stores EDITAL as "2", which the combo shows as "N". The date defaults to today in
    // dd/MM/yyyy, and the hour is filled in.
    EXPECT_EQ(w->texto(QStringLiteral("EDITAL")), QStringLiteral("2"));
    EXPECT_EQ(qobject_cast<QComboBox*>(w->editor(QStringLiteral("EDITAL")))->currentText(), QStringLiteral("N"));
    EXPECT_EQ(w->texto(QStringLiteral("DTPUB")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(w->texto(QStringLiteral("HORPUB")).trimmed().isEmpty());

    typePublication(*w, QStringLiteral("101"), QStringLiteral("12"), QStringLiteral("Jornal Regional"));
    // Process 101 has no publications, so leaving NUMLIC numbers this row 1 before it is saved.
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("CODPUBL")).asInteger(), 1);
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();

    w->BtnIncluirClick();
    typePublication(*w, QStringLiteral("101"), QStringLiteral("13"), QStringLiteral("Diário Oficial da União"));
    // Choosing "S" is stored as EDITAL 1, as the second expected row shows.
    setText(w->editor(QStringLiteral("EDITAL")), QStringLiteral("S"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();

    // 101's second publication gets number 2, and the seeded rows of 102 are untouched. The second
    // vehicle is stored as 1.
    EXPECT_EQ(publications(), (QStringList{QStringLiteral("101|1|12|Jornal Regional|2"),
                                           QStringLiteral("101|2|13|1|1"), QStringLiteral("102|1|77|2|1"),
                                           QStringLiteral("102|2|78|2|2")}));
}

TEST_F(Publicacoes, ChangingTheProcessOfASavedRowKeepsItsNumber)
{
    TFrmCadPublicLic* w = publicacoes();
    ASSERT_NE(w, nullptr);
    // Selects the saved publication 102/2 before altering it.
    ASSERT_TRUE(w->dataSet().locate(QStringLiteral("NUMLIC;CODPUBL"), {102, 2}));
    w->BtnAlterarClick();
    setText(w->editor(QStringLiteral("NUMLIC")), QStringLiteral("101"));
    w->sair(QStringLiteral("NUMLIC"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    // Moving the row to process 101 keeps its number 2 instead of renumbering it, and 102/1 stays
    // where it was.
    EXPECT_EQ(publications(), (QStringList{QStringLiteral("101|2|78|2|2"), QStringLiteral("102|1|77|2|1")}));
}

TEST_F(Publicacoes, TheRequiredFieldsAreCheckedInOrder)
{
    const struct
    {
        const char* field;
        const char* message;
    } cases[] = {
        {"NUMLIC", "Número da Licitação Obrigatório!"},
        {"NROPUBL", "Número da Publicação Obrigatório!"},
        {"TIPOPUBL", "Tipo Obrigatório!"},
        {"DTPUB", "Data de Publicação Obrigatório!"},
    };
    TFrmCadPublicLic* w = publicacoes();
    ASSERT_NE(w, nullptr);
    // Each round blanks one field while the others are valid, so the single box names that field's
    // check. The array order is the order the checks run in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        m_boxes->clear();
        w->BtnIncluirClick();
        typePublication(*w, QStringLiteral("101"), QStringLiteral("5"), QStringLiteral("Outros"));
        const QString field = QString::fromLatin1(c.field);
        setText(w->editor(field), QString());
        // A combo editor is also set to no selection, so it holds no value.
        if (auto* combo = qobject_cast<QComboBox*>(w->editor(field)))
            combo->setCurrentIndex(-1);
        w->BtnConfirmaClick();
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Atenção"));
        // The refused save leaves focus on the offending editor.
        EXPECT_EQ(w->focusWidget(), w->editor(field));
        // Cancels the refused insert so the next round starts from a fresh BtnIncluirClick.
        w->BtnFecharClick();
    }
    // No round saved anything: only the two seeded rows of 102 remain.
    EXPECT_EQ(publications().size(), 2);
}

TEST_F(Publicacoes, TheLookupsListEveryProcessAndSupplierAndFillTheFields)
{
    QStringList seen;
    // Every modal dialog is shown and accepted. The process lookup first moves to 102. The
    // supplier lookup only records how many rows it lists.
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        dialog.show();
        if (auto* processes = qobject_cast<configuration::ui::TFrmLocCadLic*>(&dialog)) {
            seen << QStringLiteral("processos %1").arg(processes->CdsLocCadLic().recordCount());
            processes->CdsLocCadLic().locate(QStringLiteral("NUMLIC"), {102});
        } else if (auto* suppliers = qobject_cast<configuration::ui::TFrmLocCodif*>(&dialog)) {
            seen << QStringLiteral("fornecedores %1").arg(suppliers->CdsLocCodif().recordCount());
        }
        return int(QDialog::Accepted);
    });
    TFrmCadPublicLic* w = publicacoes();
    ASSERT_NE(w, nullptr);
    w->BtnIncluirClick();
    // The accepted lookup puts 102 into NUMLIC, numbers the row 3 after 102's two publications,
    // and moves focus to CODIF.
    EXPECT_TRUE(w->campoPesquisa(QStringLiteral("NUMLIC"))->pesquisar());
    EXPECT_EQ(w->texto(QStringLiteral("NUMLIC")), QStringLiteral("102"));
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("CODPUBL")).asInteger(), 3);
    EXPECT_EQ(w->focusWidget(), w->editor(QStringLiteral("CODIF")));

    setText(w->editor(QStringLiteral("CODIF")), QStringLiteral("50"));
    // A known code fills the label with the supplier's name without opening a dialog.
    w->sair(QStringLiteral("CODIF"));
    EXPECT_EQ(w->campoPesquisa(QStringLiteral("CODIF"))->rotulo()->text(), QStringLiteral("GAZETA DO VALE LTDA"));
    setText(w->editor(QStringLiteral("CODIF")), QStringLiteral("51"));
    // The unknown code 51 opens the supplier lookup, which is accepted on its only row. That puts
    // 50 back.
    w->sair(QStringLiteral("CODIF"));
    // Two processes are listed and one supplier, which means the supplier lookup opened only once,
    // for code 51.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("processos 2"), QStringLiteral("fornecedores 1")}));
    EXPECT_EQ(w->texto(QStringLiteral("CODIF")), QStringLiteral("50"));
}

namespace {

class AlteracoesOrgao : public configtest::RegistryFixture
{
protected:
    TFrmAltOrgUnid* alteracoes() { return openItem<TFrmAltOrgUnid>(QStringLiteral("Alterar Órgão/Unidade")); }

    // Dates come back as yyyy-MM-dd text, and an empty justification comes back as "null".
    QStringList changes()
    {
        return rows(QStringLiteral("SELECT ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, DATA_INICIO, "
                                   "DATA_FIM, JUSTIFICATIVA FROM TCEQV_ALT_ORGAO ORDER BY ID"));
    }

    // Dates are typed as dd/MM/yyyy and stored as ISO dates.
    void typeChange(app::RegistryWindow& w)
    {
        setText(w.editor(QStringLiteral("ORGAO_DEST")), QStringLiteral("5"));
        setText(w.editor(QStringLiteral("UNID_DEST")), QStringLiteral("3"));
        setText(w.editor(QStringLiteral("DATA_INICIO")), QStringLiteral("01/01/2016"));
        setText(w.editor(QStringLiteral("DATA_FIM")), QStringLiteral("30/06/2016"));
    }
};

} // namespace

TEST_F(AlteracoesOrgao, ANewChangeStartsFromTheEntitysOrganAndUnit)
{
    TFrmAltOrgUnid* w = alteracoes();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PnTitulo()->text(), QStringLiteral("Alteração de Orgão / Unidade Orçamentária"));
    w->BtnIncluirClick();
    // A new row holds ID 0 in the grid, yet the saved row has ID 1.
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("ID")).asInteger(), 0);
    setText(w->editor(QStringLiteral("EMPRESA")), QStringLiteral("1"));
    // Leaving EMPRESA copies the entity's CODAUDESP and COD_UNID from TABEMPRESA into the origin
    // fields. Entity 1 was seeded with CODAUDESP 1+1=2 and COD_UNID 1, hence origin 2 and unit 1.
    w->sair(QStringLiteral("EMPRESA"));
    EXPECT_EQ(w->texto(QStringLiteral("ORGAO_ORI")), QStringLiteral("2"));
    EXPECT_EQ(w->texto(QStringLiteral("UNID_ORI")), QStringLiteral("1"));
    typeChange(*w);
    // An empty justification is saved as NULL.
    setText(w->editor(QStringLiteral("JUSTIFICATIVA")), QString());
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(changes(), QStringList{QStringLiteral("1|1|2|1|5|3|2016-01-01|2016-06-30|null")});
    EXPECT_FALSE(w->editando());

    // Editing a saved row's entity leaves its origin as it was.
    w->BtnAlterarClick();
    setText(w->editor(QStringLiteral("EMPRESA")), QStringLiteral("3"));
    // Entity 3 would give origin 4/2, but on an altered row the origin fields stay 2/1.
    w->sair(QStringLiteral("EMPRESA"));
    EXPECT_EQ(w->texto(QStringLiteral("ORGAO_ORI")), QStringLiteral("2"));
    EXPECT_EQ(w->texto(QStringLiteral("UNID_ORI")), QStringLiteral("1"));
    w->BtnConfirmaClick();
    EXPECT_EQ(changes(), QStringList{QStringLiteral("1|3|2|1|5|3|2016-01-01|2016-06-30|null")});
}

TEST_F(AlteracoesOrgao, TheSevenChecksComeInTheirOrderAndAnEndDateIsRequired)
{
    const struct
    {
        const char* field;
        const char* message;
    } cases[] = {
        {"ORGAO_ORI", "Campo Orgão Origem Obrigatório!"}, {"UNID_ORI", "Campo Unidade Origem Obrigatório!"},
        {"ORGAO_DEST", "Campo Orgão Destino Obrigatório!"}, {"UNID_DEST", "Campo Unidade Destino Obrigatório!"},
        {"DATA_INICIO", "Data Inicio Obrigatório!"},       {"DATA_FIM", "Data Fim Obrigatório!"},
        {"EMPRESA", "Campo Entidade Obrigatório!"},
    };
    TFrmAltOrgUnid* w = alteracoes();
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        m_boxes->clear();
        w->BtnIncluirClick();
        // Entity 2 fills the origin with 3/2 before one field is blanked. This includes EMPRESA
        // itself, whose check comes last.
        setText(w->editor(QStringLiteral("EMPRESA")), QStringLiteral("2"));
        w->sair(QStringLiteral("EMPRESA"));
        typeChange(*w);
        const QString field = QString::fromLatin1(c.field);
        setText(w->editor(field), QString());
        w->BtnConfirmaClick();
        ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
        EXPECT_EQ(m_boxes->last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(w->focusWidget(), w->editor(field));
        // A refused save leaves the window editing, so the round must close it.
        EXPECT_TRUE(w->editando());
        w->BtnFecharClick();
    }
    EXPECT_TRUE(changes().isEmpty());
}

TEST_F(AlteracoesOrgao, ADeletedRowLeavesTheGridWithoutAMessage)
{
    // Inserted directly with ID 0, so the window finds one row on opening.
    execute(QStringLiteral("INSERT INTO TCEQV_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, UNID_DEST, "
                           "DATA_INICIO, DATA_FIM) VALUES (0, 2, 3, 2, 4, 1, '2016-01-01', '2016-03-31')"));
    TFrmAltOrgUnid* w = alteracoes();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dataSet().recordCount(), 1);
    // Yes answers the delete confirmation. That question must be the only box, with no message
    // afterwards.
    m_boxes->queue(ModalResult::Yes);
    w->BtnExcluirClick();
    EXPECT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(w->dataSet().recordCount(), 0);
    EXPECT_TRUE(changes().isEmpty());
}
