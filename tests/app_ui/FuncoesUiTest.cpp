/*
 * Tests two groups of app UI helpers. For ShowMessageEspecial, a Recorder installs a recording
 * prompter for the length of each test. Every call is then captured as a MessageRequest holding
 * the caption, type, buttons, default button and button captions. The call is answered from a
 * queue or, when nothing is queued, with the default result passed in. For Desabilita and Abilita,
 * a table lists one control kind per row. Each row builds its control inside a group box on a
 * form, switches the form to browse and then to edit state, and after each switch checks the
 * control's enabled flag and an optional predicate on its base colour, text or index.
 */
#include "app/ui/FuncoesUi.h"
#include "components/ui/EDBDate.h"
#include "components/ui/EDateEd.h"

#include "platform/BgrColor.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/WidgetTag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using platform::MessageButton;
using platform::MessageType;
using platform::ModalResult;

namespace {

// Installs a RecordingPrompter as the message-dialog handler for as long as the Recorder lives,
// and keeps a raw pointer so tests can read what was shown and queue answers.
struct Recorder
{
    Recorder()
    {
        auto owned = std::make_unique<platform::RecordingPrompter>();
        // The raw pointer is taken before ownership moves into the guard, and it stays usable only
        // while guard still holds the prompter.
        prompter = owned.get();
        guard = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(owned));
    }
    platform::RecordingPrompter* prompter = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> guard;
};

// Base is the palette role for the background of text-entry widgets, which is what the browse and
// edit expectations compare against known colours.
QColor baseOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::Base);
}

} // namespace

TEST(ShowMessageEspecial, CaptionIsTheGivenOneOrFollowsTheType)
{
    // This title is the caption expected for the Custom type when no caption is given.
    platform::ui::setApplicationTitle(QStringLiteral("QV8 DUDOD"));
    // Each case gives the type, the caption passed in and the caption the prompter should record.
    // An empty caption falls back to one per type, while a non-empty one is shown as given, as the
    // last case shows for Confirmation.
    const struct
    {
        MessageType type;
        QString given;
        QString shown;
    } cases[] = {
        {MessageType::Warning, QString(), QStringLiteral("Atenção")},
        {MessageType::Error, QString(), QStringLiteral("Erro")},
        {MessageType::Information, QString(), QStringLiteral("Informação")},
        {MessageType::Confirmation, QString(), QStringLiteral("Confirmação")},
        {MessageType::Custom, QString(), QStringLiteral("QV8 DUDOD")},
        {MessageType::Confirmation, QStringLiteral("Escolha um Tipo"), QStringLiteral("Escolha um Tipo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // A fresh Recorder per case, so count() sees only this call.
        Recorder recorder;
        app::ShowMessageEspecial(QStringLiteral("m"), c.type, MessageButton::Ok, c.given, {}, 0, ModalResult::Ok);
        ASSERT_EQ(recorder.prompter->count(), 1u);
        EXPECT_EQ(recorder.prompter->last().caption, c.shown);
        EXPECT_EQ(recorder.prompter->last().type, c.type);
    }
}

TEST(ShowMessageEspecial, RelabelsTheFirstButtonsAndFocusesTheDefault)
{
    Recorder recorder;
    // A queued answer is returned instead of the default result.
    recorder.prompter->queue(ModalResult::Yes);
    const ModalResult answer = app::ShowMessageEspecial(
        QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo."), MessageType::Confirmation,
        MessageButton::Yes | MessageButton::No, QStringLiteral("Escolha um Tipo"),
        {QStringLiteral("&Analitica"), QStringLiteral("&Sintética")}, 0, ModalResult::No);

    EXPECT_EQ(answer, ModalResult::Yes);
    const platform::MessageRequest& shown = recorder.prompter->last();
    EXPECT_EQ(shown.text, QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo."));
    EXPECT_EQ(shown.buttons, MessageButton::Yes | MessageButton::No);
    // The default result ModalResult::No marks the No button as the default.
    EXPECT_EQ(shown.defaultButton, MessageButton::No);
    // shownCaptions gives the labels the buttons end up with: the two custom captions replace
    // those of Yes and No, in that order.
    EXPECT_EQ(platform::shownCaptions(shown),
              (QStringList{QStringLiteral("&Analitica"), QStringLiteral("&Sintética")}));
}

TEST(ShowMessageEspecial, UnansweredTheDefaultButtonAnswers)
{
    // Nothing is queued, so the call returns the default result it was given, here No.
    Recorder recorder;
    EXPECT_EQ(app::ShowMessageEspecial(QStringLiteral("Escolha que tipo de Ficha deseja Emitir Abaixo."),
                                       MessageType::Confirmation, MessageButton::Yes | MessageButton::No,
                                       QStringLiteral("Escolha um Tipo"),
                                       {QStringLiteral("&Despesa"), QStringLiteral("&Receita")}, 0, ModalResult::No),
              ModalResult::No);
}

TEST(ShowMessageEspecial, CaptionsAreCutToTwentyCharactersAndOnlyAsManyAsButtons)
{
    Recorder recorder;
    // Three buttons and two captions, the first of which is 26 characters long.
    app::ShowMessageEspecial(
        QStringLiteral("m"), MessageType::Warning, MessageButton::Ok | MessageButton::Cancel | MessageButton::Yes,
        QString(), {QStringLiteral("Confirmar a operação agora"), QStringLiteral("Outra")}, 0, ModalResult::Ok);
    const platform::MessageRequest& shown = recorder.prompter->last();
    // Only the first 20 characters are kept: "Confirmar" (9) + space + "a" + space + "operação"
    // (8) = 20.
    EXPECT_EQ(shown.buttonCaptions.at(0), QStringLiteral("Confirmar a operação"));
    // Captions are handed out in button creation order (Yes, OK, Cancel), so Yes and OK are
    // relabelled and Cancel keeps its own caption.
    EXPECT_EQ(platform::shownCaptions(shown), (QStringList{QStringLiteral("Confirmar a operação"),
                                                           QStringLiteral("Outra"), QStringLiteral("Cancelar")}))
        << "Yes, OK and Cancel are created in that order";
    EXPECT_EQ(shown.defaultButton, MessageButton::Ok);

    // There are more captions than buttons here, and the extra ones are dropped.
    app::ShowMessageEspecial(QStringLiteral("m"), MessageType::Warning, MessageButton::Ok, QString(),
                             {QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três")}, 0,
                             ModalResult::Ok);
    EXPECT_EQ(platform::shownCaptions(recorder.prompter->last()), QStringList{QStringLiteral("Um")});
}

TEST(ShowMessageEspecial, ADefaultThatNoButtonAnswersLeavesTheFirstButton)
{
    Recorder recorder;
    // Cancel is not among Yes|No, so no button is marked as the default.
    app::ShowMessageEspecial(QStringLiteral("m"), MessageType::Information, MessageButton::Yes | MessageButton::No,
                             QString(), {}, 0, ModalResult::Cancel);
    EXPECT_EQ(recorder.prompter->last().defaultButton, MessageButton::None);
}

// --- Browse and edit states -------------------------------------------------

namespace {

// What is expected of a control after one switch: its enabled flag and, when set, a further
// predicate the control must satisfy.
struct Expected
{
    bool enabled;
    std::function<bool(QWidget*)> more; // null: nothing more to check
};

// One table row: a name for SCOPED_TRACE, a factory that creates the control under the given
// parent, and the expectations after Desabilita (browse) and after Abilita (edit).
struct Row
{
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    Expected browse;
    Expected edit;
};

// dataAware binds the edit to a data field. The table expects a bound edit to keep "texto" across
// both switches and an unbound one to come out empty.
QWidget* lineEdit(QWidget* parent, bool dataAware)
{
    auto* edit = new QLineEdit(QStringLiteral("texto"), parent);
    if (dataAware) {
        platform::ui::setDataField(edit, QStringLiteral("NOME"));
    }
    return edit;
}

// Starts on index 1 ("Dois"), so a reset to -1 in browse state can be seen.
QWidget* combo(QWidget* parent, bool dataAware, bool editable = false)
{
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    box->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
    box->setCurrentIndex(1);
    if (dataAware) {
        platform::ui::setDataField(box, QStringLiteral("TIPO"));
    }
    return box;
}

// The tag is set on every memo. With tag 99, the table expects the memo to stay enabled and keep
// its text.
QWidget* memo(QWidget* parent, int tag, bool dataAware)
{
    auto* edit = new QPlainTextEdit(QStringLiteral("texto"), parent);
    platform::ui::setTag(edit, tag);
    if (dataAware) {
        platform::ui::setDataField(edit, QStringLiteral("OBS"));
    }
    return edit;
}

QWidget* grid(QWidget* parent, int tag)
{
    auto* view = new QTableView(parent);
    platform::ui::setTag(view, tag);
    return view;
}

// The object name equals the caption, because the expected button states differ with name and tag.
QWidget* pushButton(QWidget* parent, const QString& name, int tag)
{
    auto* button = new QPushButton(name, parent);
    button->setObjectName(name);
    platform::ui::setTag(button, tag);
    return button;
}

bool hasBase(QWidget* widget, const QColor& colour)
{
    return baseOf(widget) == colour;
}

// Reads the visible text of whichever supported kind the widget is. For any other kind it returns
// an empty string.
QString textOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        return edit->toPlainText();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        return edit->toPlainText();
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        return box->currentText();
    }
    // QAbstractSpinBox covers both QSpinBox and QDateEdit.
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
        return box->text();
    }
    return {};
}

} // namespace

TEST(BrowseAndEditStates, EachKindOfControlFollowsItsRule)
{
    // Colours given as integers are converted through platform::bgrColor. window is the
    // application palette's default base, which is expected in edit state.
    const QColor readOnly = platform::bgrColor(15263976);
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor gridRows = platform::bgrColor(15134703);
    // colour and colourAndText build predicates that capture the colour and text by value, so each
    // row's predicate holds its own copy.
    auto colour = [](QColor c) { return [c](QWidget* w) { return hasBase(w, c); }; };
    auto colourAndText = [](QColor c, QString t) {
        return [c, t](QWidget* w) { return hasBase(w, c) && textOf(w) == t; };
    };
    const QString kept = QStringLiteral("texto");

    // Unbound edits, memos and plain combos are emptied in browse state, while bound ones keep
    // their value. The component-set plain date edit, the spin box and the plain check box stay
    // enabled and unchanged in both states. For grids and for the other buttons, tag 2 swaps the
    // browse and edit enabled states of the untagged case. BTNCANCEL with tag 99 stays enabled in
    // both.
    const Row rows[] = {
        {"plain edit",
         [](QWidget* p) { return lineEdit(p, false); },
         {false, colourAndText(readOnly, QString())},
         {true, colourAndText(window, QString())}},
        {"data-aware edit",
         [](QWidget* p) { return lineEdit(p, true); },
         {false, colourAndText(readOnly, kept)},
         {true, colourAndText(window, kept)}},
        {"plain combo",
         [](QWidget* p) { return combo(p, false); },
         {false, [=](QWidget* w) { return hasBase(w, readOnly) && qobject_cast<QComboBox*>(w)->currentIndex() == -1; }},
         {true, [=](QWidget* w) { return hasBase(w, window) && qobject_cast<QComboBox*>(w)->currentIndex() == 1; }}},
        {"editable plain combo",
         [](QWidget* p) { return combo(p, false, true); },
         {false, nullptr},
         {true, [=](QWidget* w) { return textOf(w) == QStringLiteral("Dois"); }}},
        {"data-aware combo",
         [](QWidget* p) { return combo(p, true); },
         {false, [=](QWidget* w) { return hasBase(w, readOnly) && qobject_cast<QComboBox*>(w)->currentIndex() == 1; }},
         {true, colour(window)}},
        {"date edit",
         [](QWidget* p) { return new QDateEdit(QDate(2016, 1, 31), p); },
         {false,
          [=](QWidget* w) {
              return hasBase(w, readOnly) && qobject_cast<QDateEdit*>(w)->date() == QDate(2016, 1, 31);
          }},
         {true, colour(window)}},
        {"bound date edit of the component set",
         [](QWidget* p) {
             auto* edit = new components::TEvDBDateEdit(p);
             edit->setDataField(QStringLiteral("DATA"));
             return edit;
         },
         {false, colour(readOnly)},
         {true, colour(window)}},
        {"plain date edit of the component set, not one of the kinds",
         [](QWidget* p) {
             auto* edit = new components::TEvDateEdit(p);
             edit->setDateValue(QDate(2016, 1, 31));
             return edit;
         },
         {true, [](QWidget* w) { return textOf(w) == QStringLiteral("31/01/2016"); }},
         {true, [](QWidget* w) { return textOf(w) == QStringLiteral("31/01/2016"); }}},
        {"plain memo",
         [](QWidget* p) { return memo(p, 0, false); },
         {false, colourAndText(readOnly, QString())},
         {true, colourAndText(window, QString())}},
        {"plain memo with tag 99",
         [](QWidget* p) { return memo(p, 99, false); },
         {true, [=](QWidget* w) { return textOf(w) == QStringLiteral("texto"); }},
         {true, [=](QWidget* w) { return textOf(w) == QStringLiteral("texto"); }}},
        {"data-aware memo",
         [](QWidget* p) { return memo(p, 0, true); },
         {false, colourAndText(readOnly, kept)},
         {true, colourAndText(window, kept)}},
        {"data-aware rich memo",
         [](QWidget* p) {
             auto* edit = new QTextEdit(QStringLiteral("texto"), p);
             platform::ui::setDataField(edit, QStringLiteral("OBS"));
             return edit;
         },
         {false, colourAndText(readOnly, kept)},
         {true, colourAndText(window, kept)}},
        {"data-aware check box",
         [](QWidget* p) {
             auto* box = new QCheckBox(p);
             platform::ui::setDataField(box, QStringLiteral("ATIVO"));
             return box;
         },
         {false, nullptr},
         {true, nullptr}},
        {"plain check box", [](QWidget* p) { return new QCheckBox(p); }, {true, nullptr}, {true, nullptr}},
        {"spin box, not one of the kinds",
         [](QWidget* p) {
             auto* box = new QSpinBox(p);
             box->setValue(5);
             return box;
         },
         {true, [](QWidget* w) { return textOf(w) == QStringLiteral("5"); }},
         {true, [](QWidget* w) { return textOf(w) == QStringLiteral("5"); }}},
        {"speed button", [](QWidget* p) { return new QToolButton(p); }, {false, nullptr}, {true, nullptr}},
        {"grid", [](QWidget* p) { return grid(p, 0); }, {true, colour(gridRows)}, {false, colour(buttonFace)}},
        {"grid with tag 2",
         [](QWidget* p) { return grid(p, 2); },
         {false, colour(buttonFace)},
         {true, colour(gridRows)}},
        {"grid with tag 55",
         [](QWidget* p) { return grid(p, 55); },
         {true, colour(buttonFace)},
         {false, colour(gridRows)}},
        {"BtnOk",
         [](QWidget* p) { return pushButton(p, QStringLiteral("BtnOk"), 0); },
         {false, nullptr},
         {true, nullptr}},
        {"btnCancelar with tag 2",
         [](QWidget* p) { return pushButton(p, QStringLiteral("btnCancelar"), 2); },
         {true, nullptr},
         {false, nullptr}},
        {"BTNCANCEL with tag 99",
         [](QWidget* p) { return pushButton(p, QStringLiteral("BTNCANCEL"), 99); },
         {true, nullptr},
         {true, nullptr}},
        {"other button",
         [](QWidget* p) { return pushButton(p, QStringLiteral("BtnAlterar"), 0); },
         {true, nullptr},
         {false, nullptr}},
        {"other button with tag 2",
         [](QWidget* p) { return pushButton(p, QStringLiteral("BtnGravar"), 2); },
         {false, nullptr},
         {true, nullptr}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh form per row, so no state from earlier rows carries over.
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        // Inside a plain group box, as on the record windows.
        auto* group = new QGroupBox(&form);
        layout->addWidget(group);
        auto* groupLayout = new QVBoxLayout(group);
        QWidget* control = row.make(group);
        groupLayout->addWidget(control);

        // The switch is applied to the form, so reaching the control through its group box is part
        // of what is checked.
        app::Desabilita(&form);
        EXPECT_EQ(control->isEnabled(), row.browse.enabled) << "browse";
        if (row.browse.more) {
            EXPECT_TRUE(row.browse.more(control)) << "browse";
        }
        // The group box that holds the control stays enabled in browse state.
        EXPECT_TRUE(group->isEnabled());

        // Reselects index 1 before switching to edit, so the combos' edit expectations of index 1
        // and "Dois" hold whatever browse left them with.
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            box->setCurrentIndex(1);
        }
        app::Abilita(&form);
        EXPECT_EQ(control->isEnabled(), row.edit.enabled) << "edit";
        if (row.edit.more) {
            EXPECT_TRUE(row.edit.more(control)) << "edit";
        }
    }
}

// Even when the widget passed in is itself a QLineEdit, it stays enabled and keeps its text.
TEST(BrowseAndEditStates, TheFormItselfStaysAsItIs)
{
    QLineEdit form;
    form.setText(QStringLiteral("x"));
    app::Desabilita(&form);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.text(), QStringLiteral("x"));
}
