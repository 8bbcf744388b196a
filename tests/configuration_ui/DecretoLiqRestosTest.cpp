/*
 * Drives the decree and settlement registry windows through the registry fixture, which opens menu
 * items, types into editors, records message boxes and reads tables back as text rows. Each test
 * opens a window in browse state and moves it into editing with Incluir or Alterar. It then types
 * values and confirms or cancels, and checks the boxes raised, the window state and the stored
 * rows. A confirm with a required field missing stops at one warning and focuses that field.
 * Fechar cancels while editing and closes the window while browsing. The date test sends real key
 * events, so the window must be active before focus is set.
 */
#include "RegistryFixture.h"
#include "app/ui/ULocEmpresa.h"
#include "components/ui/EDBDate.h"
#include "configuration/ui/UCadDecretoPregao.h"
#include "configuration/ui/UCadLiqRestos.h"
#include "platform/data/ClientDataSet.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

using app::RegistryWindow;
using configuration::ui::TFrmCadDecretoPregao;
using configuration::ui::TFrmCadLiqRestos;
using platform::MessageButton;
using platform::MessageType;
using platform::ModalResult;

namespace {

class DecretoLiqRestos : public configtest::RegistryFixture
{
protected:
    // Both openers reach the window through its menu item caption, and every test checks for a
    // null result before using it.
    TFrmCadDecretoPregao* decretos() { return openItem<TFrmCadDecretoPregao>(QStringLiteral("Decreto Pregão")); }
    TFrmCadLiqRestos* liquidacoes() { return openItem<TFrmCadLiqRestos>(QStringLiteral("Liq.Restos")); }

    // A new decree typed in full: entity 2, number 15, auction, issued on
    // 10/03/2016 and published on 12/03/2016.
    void typeDecree(app::RegistryWindow& w)
    {
        setText(w.editor(QStringLiteral("EMPRESA")), QStringLiteral("2"));
        setText(w.editor(QStringLiteral("NUMERO")), QStringLiteral("15"));
        setText(w.editor(QStringLiteral("TIPO")), QStringLiteral("2 - Pregão"));
        setText(w.editor(QStringLiteral("DATAEMISSAO")), QStringLiteral("10/03/2016"));
        setText(w.editor(QStringLiteral("DATAPUBLICACAO")), QStringLiteral("12/03/2016"));
    }

    // A settlement typed in full: entity 1, NUMEMP 1520, NUMOP 310, NUMLIQ 2, dated 15/02/2016,
    // with the value in the comma-decimal form the editor takes.
    void typeSettlement(app::RegistryWindow& w)
    {
        setText(w.editor(QStringLiteral("EMPRESA")), QStringLiteral("1"));
        setText(w.editor(QStringLiteral("NUMEMP")), QStringLiteral("1520"));
        setText(w.editor(QStringLiteral("NUMOP")), QStringLiteral("310"));
        setText(w.editor(QStringLiteral("NUMLIQ")), QStringLiteral("2"));
        setText(w.editor(QStringLiteral("DATALIQ")), QStringLiteral("15/02/2016"));
        setText(w.editor(QStringLiteral("VALORLIQ")), QStringLiteral("1.234,56"));
    }

    // Orders by entity and number so list comparisons do not depend on insertion order; each row
    // comes back with its columns joined by '|'.
    QStringList decrees()
    {
        return rows(QStringLiteral("SELECT EMPRESA, NUMERO, TIPO, DATAEMISSAO, DATAPUBLICACAO FROM CADDECRETOPREGAO "
                                   "ORDER BY EMPRESA, NUMERO"));
    }
    QStringList settlements()
    {
        // The value is cast to text in the query so it compares as the database prints it: the
        // typed 1.234,56 reads as 1234.56, and an empty value reads as null.
        return rows(QStringLiteral("SELECT EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, CAST(VALORLIQ AS VARCHAR(20)) FROM TCEQV_LIQRESTOS "
                                   "ORDER BY EMPRESA, NUMEMP, NUMOP, NUMLIQ"));
    }
};

// A recorded box counts as a warning only if its text, the caption Atenção and the warning type
// all match.
void expectWarning(const platform::MessageRequest& box, const QString& text)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.type, MessageType::Warning);
}

// Same check for the error variant, with caption Erro.
void expectError(const platform::MessageRequest& box, const QString& text)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, QStringLiteral("Erro"));
    EXPECT_EQ(box.type, MessageType::Error);
}

} // namespace

TEST_F(DecretoLiqRestos, TheWindowsOpenInBrowseStateWithTheirTitles)
{
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("TCE - QV"));
    EXPECT_EQ(d->PnTitulo()->text(), QStringLiteral("Decreto Municipal Regulamentador do Pregão / Registro de Preços"));
    // Browse state: Incluir and Fechar are usable, Confirma is not, editors are disabled and the
    // grid takes input.
    EXPECT_FALSE(d->editando());
    EXPECT_TRUE(d->BtnIncluir()->isEnabled());
    EXPECT_FALSE(d->BtnConfirma()->isEnabled());
    EXPECT_TRUE(d->BtnFechar()->isEnabled());
    EXPECT_EQ(d->BtnFechar()->text(), QStringLiteral("Fechar"));
    EXPECT_FALSE(d->editor(QStringLiteral("NUMERO"))->isEnabled());
    EXPECT_TRUE(d->DBGrid1()->isEnabled());

    TFrmCadLiqRestos* l = liquidacoes();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->PnTitulo()->text(), QStringLiteral("Configuração de Liquidação de Restos a Pagar Processados"));
    EXPECT_EQ(l->dataSet().name(), QStringLiteral("CdsCadLiqRestos"));
}

TEST_F(DecretoLiqRestos, EachMissingFieldStopsTheSaveWithItsMessageAndFocus)
{
    const struct
    {
        const char* field;
        const char* message;
    } decreeCases[] = {
        {"EMPRESA", "Campo Empresa Obrigatório!"},
        {"NUMERO", "Campo Número Obrigatório!"},
        {"TIPO", "Campo Tipo Obrigatório!"},
        {"DATAEMISSAO", "Campo Data de Emissão Obrigatório!"},
        {"DATAPUBLICACAO", "Campo Data de Publicação Obrigatório!"},
    };
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    for (const auto& c : decreeCases) {
        SCOPED_TRACE(c.field);
        // Boxes are cleared for each case so the count below sees only this confirm.
        m_boxes->clear();
        d->BtnIncluirClick();
        typeDecree(*d);
        const QString field = QString::fromLatin1(c.field);
        // Only this one field is blanked after a full entry, so the warning raised must be this
        // field's own.
        setText(d->editor(field), QString());
        // A combo editor is also deselected, so no item stays chosen in a field meant to be empty.
        if (auto* combo = qobject_cast<QComboBox*>(d->editor(field)))
            combo->setCurrentIndex(-1);
        d->BtnConfirmaClick();
        // Exactly one box shows that validation stops at the first empty field rather than listing
        // them all; on failure the recorded texts are printed.
        ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
        expectWarning(m_boxes->last(), QString::fromUtf8(c.message));
        EXPECT_EQ(d->focusWidget(), d->editor(field));
        EXPECT_TRUE(d->editando());
        EXPECT_EQ(d->BtnFechar()->text(), QStringLiteral("Cancelar"));
        // Still editing, Fechar cancels the insert, so the next case starts again from browse.
        d->BtnFecharClick();
    }
    // No failed case wrote a row.
    EXPECT_TRUE(decrees().isEmpty());

    const struct
    {
        const char* field;
        const char* message;
    } settlementCases[] = {
        {"EMPRESA", "Campo Empresa Obrigatório!"},
        {"NUMEMP", "Campo Empenho Obrigatório!"},
        {"NUMOP", "Campo OP Obrigatório!"},
        {"NUMLIQ", "Campo Liquidação Obrigatório!"},
        {"DATALIQ", "Campo Data de Liquidação Obrigatório!"},
    };
    TFrmCadLiqRestos* l = liquidacoes();
    ASSERT_NE(l, nullptr);
    // VALORLIQ is not among the required fields; a later test saves without it.
    for (const auto& c : settlementCases) {
        SCOPED_TRACE(c.field);
        m_boxes->clear();
        l->BtnIncluirClick();
        typeSettlement(*l);
        const QString field = QString::fromLatin1(c.field);
        setText(l->editor(field), QString());
        l->BtnConfirmaClick();
        ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
        expectWarning(m_boxes->last(), QString::fromUtf8(c.message));
        EXPECT_EQ(l->focusWidget(), l->editor(field));
        EXPECT_TRUE(l->editando());
        l->BtnFecharClick();
    }
    EXPECT_TRUE(settlements().isEmpty());
}

TEST_F(DecretoLiqRestos, ADecreeIsSavedSilentlyAndTheWindowBrowsesAgain)
{
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    d->BtnIncluirClick();
    EXPECT_EQ(d->focusWidget(), d->editor(QStringLiteral("EMPRESA")));
    typeDecree(*d);
    // sair stands for leaving the entity editor, which looks up entity 2 and shows its name beside
    // the field.
    d->sair(QStringLiteral("EMPRESA"));
    EXPECT_EQ(d->campoPesquisa(QStringLiteral("EMPRESA"))->rotulo()->text(),
              QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
    d->BtnConfirmaClick();
    // A successful save raises no box at all.
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(decrees(), QStringList{QStringLiteral("2|15|2|2016-03-10|2016-03-12")});
    EXPECT_FALSE(d->editando());
    EXPECT_EQ(d->BtnFechar()->text(), QStringLiteral("Fechar"));
    // The save leaves no transaction open on the connection.
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    EXPECT_EQ(d->dataSet().recordCount(), 1);
    // The chosen '2 - Pregão' is stored and shown as its code 2, the third column of the row
    // above.
    EXPECT_EQ(d->texto(QStringLiteral("TIPO")), QStringLiteral("2"));
}

TEST_F(DecretoLiqRestos, ADuplicateKeyRollsBackWritesNothingAndKeepsTheEdits)
{
    // A row with the same entity and number but other dates is already stored, so the insert must
    // fail in the database.
    execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (2, 15, '2', '2016-01-05', '2016-01-06')"));
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    d->BtnIncluirClick();
    typeDecree(*d);
    d->BtnConfirmaClick();
    ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
    expectError(m_boxes->last(), QStringLiteral("Erro ao Gravar o Registro!"));
    // The stored row keeps its own dates, so nothing of the failed insert was written.
    EXPECT_EQ(decrees(), QStringList{QStringLiteral("2|15|2|2016-01-05|2016-01-06")});
    // The failed write leaves no transaction open.
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    EXPECT_TRUE(d->editando());
    // The typed values survive the failure so the user can correct them and confirm again.
    EXPECT_EQ(d->texto(QStringLiteral("DATAPUBLICACAO")), QStringLiteral("12/03/2016"));
    EXPECT_EQ(d->texto(QStringLiteral("NUMERO")), QStringLiteral("15"));

    // Corrected, the same row goes in.
    setText(d->editor(QStringLiteral("NUMERO")), QStringLiteral("16"));
    // The count stays at the single box from the failed save: the corrected save is silent.
    d->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 1u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(decrees(), (QStringList{QStringLiteral("2|15|2|2016-01-05|2016-01-06"),
                                      QStringLiteral("2|16|2|2016-03-10|2016-03-12")}));
    EXPECT_FALSE(d->editando());
}

TEST_F(DecretoLiqRestos, DeleteAsksWithNoAsDefaultAndYesRemovesTheRow)
{
    execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (1, 7, '1', '2016-02-01', '2016-02-03')"));
    execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (3, 9, '2', '2016-04-01', '2016-04-03')"));
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    // Positions on the (3, 9) row through the two-column key before deleting.
    ASSERT_TRUE(d->dataSet().locate(QStringLiteral("EMPRESA;NUMERO"), {3, 9}));

    // The queued answer is returned by the next box; answering No must leave both rows in place.
    m_boxes->queue(ModalResult::No);
    d->BtnExcluirClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Deseja realmente Excluir o Registro?"));
    // Yes and No are offered, with No as the default so a stray Enter does not delete.
    EXPECT_EQ(m_boxes->last().buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(m_boxes->last().defaultButton, MessageButton::No);
    EXPECT_EQ(decrees().size(), 2);

    m_boxes->queue(ModalResult::Yes);
    d->BtnExcluirClick();
    // Only the second confirmation is added; the deletion itself shows no message.
    EXPECT_EQ(m_boxes->count(), 2u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(decrees(), QStringList{QStringLiteral("1|7|1|2016-02-01|2016-02-03")});
    EXPECT_EQ(d->dataSet().recordCount(), 1);
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
}

TEST_F(DecretoLiqRestos, WithoutRowsAlterAndDeleteSaySo)
{
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    // With an empty table both actions only warn, in call order, and the window stays in browse
    // state.
    d->BtnAlterarClick();
    d->BtnExcluirClick();
    ASSERT_EQ(m_boxes->count(), 2u);
    expectWarning(m_boxes->requests()[0], QStringLiteral("Não há Registros para Alterar!"));
    expectWarning(m_boxes->requests()[1], QStringLiteral("Não há Registros para Excluir!"));
    EXPECT_FALSE(d->editando());
}

TEST_F(DecretoLiqRestos, CancelarDiscardsAnInsertAndAnEdit)
{
    execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO VALUES (1, 7, '1', '2016-02-01', '2016-02-03')"));
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    d->BtnIncluirClick();
    typeDecree(*d);
    // Fechar while inserting cancels: the new row is dropped, the window stays open and the one
    // stored row remains with no pending change.
    d->BtnFecharClick();
    EXPECT_FALSE(d->editando());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->BtnFechar()->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(d->dataSet().recordCount(), 1);
    EXPECT_EQ(d->dataSet().changeCount(), 0);

    d->BtnAlterarClick();
    setText(d->editor(QStringLiteral("DATAPUBLICACAO")), QStringLiteral("28/02/2016"));
    // Cancelling an edit puts back the stored 03/02/2016 on screen, and the table is unchanged.
    d->BtnFecharClick();
    EXPECT_EQ(d->texto(QStringLiteral("DATAPUBLICACAO")), QStringLiteral("03/02/2016"));
    EXPECT_EQ(decrees(), QStringList{QStringLiteral("1|7|1|2016-02-01|2016-02-03")});
    EXPECT_EQ(m_boxes->count(), 0u);

    // Back in browse state, the same button closes the window.
    d->BtnFecharClick();
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DecretoLiqRestos, ASettlementMayBeSavedWithoutAValue)
{
    TFrmCadLiqRestos* l = liquidacoes();
    ASSERT_NE(l, nullptr);
    l->BtnIncluirClick();
    typeSettlement(*l);
    // An empty value is allowed and is stored as null.
    setText(l->editor(QStringLiteral("VALORLIQ")), QString());
    l->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(settlements(), QStringList{QStringLiteral("1|1520|310|2|2016-02-15|null")});

    l->BtnIncluirClick();
    typeSettlement(*l);
    // NUMLIQ 3 makes the second entry differ from the first.
    setText(l->editor(QStringLiteral("NUMLIQ")), QStringLiteral("3"));
    l->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(settlements(), (QStringList{QStringLiteral("1|1520|310|2|2016-02-15|null"),
                                          QStringLiteral("1|1520|310|3|2016-02-15|1234.56")}));
    // The stored 1234.56 is shown again in the typed format 1.234,56.
    EXPECT_EQ(l->texto(QStringLiteral("VALORLIQ")), QStringLiteral("1.234,56"));
}

TEST_F(DecretoLiqRestos, AnUnknownEntityOpensTheEntityLookup)
{
    int opened = 0;
    // Each modal dialog opened while the runner lives goes to this callback instead of a user: it
    // counts openings, expects the entity lookup, positions it on entity 3 and accepts.
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        ++opened;
        auto* lookup = qobject_cast<app::TFrmLocEmpresa*>(&dialog);
        EXPECT_NE(lookup, nullptr);
        // Any other dialog is rejected so the test goes on, and the expectation above reports the
        // failure.
        if (lookup == nullptr)
            return int(QDialog::Rejected);
        lookup->show();
        EXPECT_TRUE(lookup->CdsLocEmpresa().locate(QStringLiteral("EMPRESA"), {3}));
        return int(QDialog::Accepted);
    });
    TFrmCadLiqRestos* l = liquidacoes();
    ASSERT_NE(l, nullptr);
    l->BtnIncluirClick();
    setText(l->editor(QStringLiteral("EMPRESA")), QStringLiteral("99"));
    // Leaving the editor with unknown entity 99 opens the lookup once; the accepted choice
    // replaces the code with 3 and shows that entity's name.
    l->sair(QStringLiteral("EMPRESA"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(l->texto(QStringLiteral("EMPRESA")), QStringLiteral("3"));
    EXPECT_EQ(l->campoPesquisa(QStringLiteral("EMPRESA"))->rotulo()->text(),
              QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE TESTE"));

    // A known entity only shows its name.
    setText(l->editor(QStringLiteral("EMPRESA")), QStringLiteral("1"));
    // A known code shows its name without the lookup, so the count stays at 1.
    l->sair(QStringLiteral("EMPRESA"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(l->campoPesquisa(QStringLiteral("EMPRESA"))->rotulo()->text(),
              QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(m_boxes->count(), 0u);
}

namespace {

// Sends a press and a release for each character, carrying the character as the event text. Digits
// map to their own key codes and every other character to the period key, so only digits and '.'
// are typed as written.
void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Period;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Polls the condition, running events in slices of up to 10 ms, until it holds or 5000 ms pass,
// then returns its final value. Activation and focus only change once the event loop runs.
template <typename Condition> bool waitUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

} // namespace

TEST_F(DecretoLiqRestos, TheDatesAreBoundDateEditsThatCompleteWhatIsTyped)
{
    TFrmCadDecretoPregao* d = decretos();
    ASSERT_NE(d, nullptr);
    auto* emissao = qobject_cast<components::TEvDBDateEdit*>(d->editor(QStringLiteral("DATAEMISSAO")));
    auto* publicacao = qobject_cast<components::TEvDBDateEdit*>(d->editor(QStringLiteral("DATAPUBLICACAO")));
    ASSERT_NE(emissao, nullptr);
    ASSERT_NE(publicacao, nullptr);
    EXPECT_EQ(emissao->objectName(), QStringLiteral("DbDataEmissao"));
    EXPECT_TRUE(emissao->ShowButton());
    EXPECT_EQ(emissao->DataField(), QStringLiteral("DATAEMISSAO"));
    // Browsing, the fields take nothing.
    EXPECT_FALSE(emissao->isEnabled());

    // The focus checks below need an active window, so the test waits for activation first.
    d->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return d->isActiveWindow(); }));
    d->BtnIncluirClick();
    setText(d->editor(QStringLiteral("EMPRESA")), QStringLiteral("2"));
    setText(d->editor(QStringLiteral("NUMERO")), QStringLiteral("15"));
    setText(d->editor(QStringLiteral("TIPO")), QStringLiteral("2 - Pregão"));
    // In insert state, once the key fields are typed, the date edit and its button are enabled.
    EXPECT_TRUE(emissao->isEnabled());
    EXPECT_TRUE(emissao->EnabledBtn());
    // "05.03" is 5 March of this year; 31/02/2016 is the last day of February.
    emissao->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return emissao->hasFocus(); }));
    // Moving focus to the next date afterwards is what completes the short entry.
    typeKeys(emissao, QStringLiteral("05.03"));
    publicacao->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return publicacao->hasFocus(); }));
    // The year is read at run time because a date typed without one completes with the current
    // year.
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(emissao->text(), QStringLiteral("05/03/%1").arg(ano));
    typeKeys(publicacao, QStringLiteral("31022016"));
    d->editor(QStringLiteral("NUMERO"))->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return !publicacao->hasFocus(); }));
    EXPECT_EQ(publicacao->text(), QStringLiteral("29/02/2016"));

    d->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    // The database returns the dates year first.
    EXPECT_EQ(decrees(), QStringList{QStringLiteral("2|15|2|%1-03-05|2016-02-29").arg(ano)});
    EXPECT_EQ(emissao->text(), QStringLiteral("05/03/%1").arg(ano));
}
