/*
 * Tests the platform's message-box layer at three levels: the pure helpers that order buttons,
 * pair buttons with answers and prepare captions and text; the RecordingPrompter that answers from
 * a script and records each request; and the service functions together with the real QMessageBox
 * handler. The Recorder helper installs a RecordingPrompter through a ScopedMessageDialogHandler,
 * so ShowMessage, showWarning, askYesNo and tell reach it instead of a real box, and destroying
 * the guard restores the previous answerer. Real-box tests must call whenBoxOpens before ask,
 * because ask blocks in the box's modal loop and only a timer already queued can inspect and
 * answer the box from inside that loop.
 */
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using platform::ui::ScopedMessageDialogHandler;

namespace {

// Installs a recording answerer for one test and keeps a handle on it.
struct Recorder
{
    Recorder()
    {
        // The raw pointer is taken before the move because `owned` is empty afterwards; the guard
        // then owns the prompter, so `prompter` is valid only while `guard` lives.
        auto owned = std::make_unique<RecordingPrompter>();
        prompter = owned.get();
        guard = std::make_unique<ScopedMessageDialogHandler>(std::move(owned));
    }
    RecordingPrompter* prompter = nullptr;
    // Destroying this guard reinstates whichever answerer was installed before it, as
    // EnginesReachWhicheverAnswererIsInstalled checks with two nested recorders.
    std::unique_ptr<ScopedMessageDialogHandler> guard;
};

// Runs `act` on the real box once it is open.
void whenBoxOpens(std::function<void(QMessageBox&)> act)
{
    // A zero-delay single shot runs at the first event-loop pass, which here is inside the modal
    // loop that ask starts. Anything the test reads must be captured by reference and checked
    // after ask returns.
    QTimer::singleShot(0, [act] {
        // qobject_cast yields null when the active modal widget is not a QMessageBox, and the
        // assertion then leaves only this lambda.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

// Matches the whole text, including any '&' mnemonic marker. It returns null when no button has
// that text, or when the matching button is not a QPushButton.
QPushButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

} // namespace

// The flags are combined with '|', so the order they are written in cannot matter. The test pins
// the creation order Yes, No, Ok, Cancel that both the caption assignment and the default answer
// rely on.
TEST(MessageButtons, CreationOrderIsFixedWhateverTheOrderTheyAreNamedIn)
{
    const auto ordered =
        buttonsInOrder(MessageButton::Cancel | MessageButton::Ok | MessageButton::No | MessageButton::Yes);
    EXPECT_EQ(ordered, (std::vector{MessageButton::Yes, MessageButton::No, MessageButton::Ok, MessageButton::Cancel}));
}

TEST(MessageButtons, EachButtonGivesItsOwnAnswer)
{
    const struct
    {
        MessageButton button;
        ModalResult result;
    } cases[] = {
        {MessageButton::Yes, ModalResult::Yes},         {MessageButton::No, ModalResult::No},
        {MessageButton::Ok, ModalResult::Ok},           {MessageButton::Cancel, ModalResult::Cancel},
        {MessageButton::Abort, ModalResult::Abort},     {MessageButton::Retry, ModalResult::Retry},
        {MessageButton::Ignore, ModalResult::Ignore},   {MessageButton::All, ModalResult::All},
        {MessageButton::NoToAll, ModalResult::NoToAll}, {MessageButton::YesToAll, ModalResult::YesToAll},
        {MessageButton::Close, ModalResult::Close},
    };
    // Each pair is checked in both directions, so resultOf and buttonFor must stay inverse for
    // every button.
    for (const auto& c : cases) {
        SCOPED_TRACE(standardCaption(c.button).toStdString());
        EXPECT_EQ(resultOf(c.button), c.result);
        EXPECT_EQ(buttonFor(c.result), c.button);
    }
    // None is the one answer with no button of its own.
    EXPECT_EQ(buttonFor(ModalResult::None), MessageButton::None);
}

// Creation order makes these buttons Yes, No, Cancel. The two given captions replace Yes and No in
// turn, and Cancel, left without a caption, keeps its standard text.
TEST(MessageButtons, OwnCaptionsGoToTheFirstButtonsInCreationOrder)
{
    MessageRequest request;
    request.buttons = MessageButton::Cancel | MessageButton::No | MessageButton::Yes;
    request.buttonCaptions = {QStringLiteral("&Analitica"), QStringLiteral("&Sintética")};
    EXPECT_EQ(shownCaptions(request),
              (QStringList{QStringLiteral("&Analitica"), QStringLiteral("&Sintética"), QStringLiteral("Cancelar")}));
}

TEST(MessageText, CarriageReturnsBecomeLineBreaks)
{
    EXPECT_EQ(
        displayText(QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente")),
        QStringLiteral("Não foi possível zipar os arquivos!!\nOs mesmos deverão ser zipados manualmente"));
    // A lone '\r' becomes '\n', and '\r\n' becomes a single '\n' rather than two. So "a\r\rb\r\nc"
    // turns into "a\n\nb\nc".
    EXPECT_EQ(displayText(QStringLiteral("a\r\rb\r\nc")), QStringLiteral("a\n\nb\nc"));
}

// The two queued answers are used up by the first two asks. After that the prompter answers with
// the request's default button, No. For okCancel, which has no default, it answers Ok, the first
// of that request's buttons in creation order.
TEST(RecordingPrompter, AnswersFromItsScriptThenAsEnterWould)
{
    RecordingPrompter prompter;
    prompter.queue({ModalResult::No, ModalResult::Cancel});
    const MessageRequest yesNoDefaultNo{MessageType::Confirmation, QStringLiteral("Atenção"),
                                        QStringLiteral("?"),       MessageButton::Yes | MessageButton::No,
                                        MessageButton::No,         {}};
    const MessageRequest okCancel{MessageType::Warning, QStringLiteral("Atenção"),
                                  QStringLiteral("?"),  MessageButton::Ok | MessageButton::Cancel,
                                  MessageButton::None,  {}};

    EXPECT_EQ(prompter.ask(yesNoDefaultNo), ModalResult::No);
    EXPECT_EQ(prompter.ask(yesNoDefaultNo), ModalResult::Cancel);
    EXPECT_EQ(prompter.ask(yesNoDefaultNo), ModalResult::No);
    EXPECT_EQ(prompter.ask(okCancel), ModalResult::Ok);
    // Both scripted and unscripted answers are recorded, giving four requests.
    EXPECT_EQ(prompter.count(), 4u);
    EXPECT_EQ(prompter.last().buttons, MessageButton::Ok | MessageButton::Cancel);
}

// Yes gives true, while both No and Cancel give false. The checks also show that confirm passes
// its default button through and marks the request as a Confirmation.
TEST(RecordingPrompter, ConfirmIsTrueOnlyOnYes)
{
    RecordingPrompter prompter;
    prompter.queue({ModalResult::Yes, ModalResult::No, ModalResult::Cancel});
    EXPECT_TRUE(confirm(prompter, QStringLiteral("Definir Assinaturas?"), QStringLiteral("x"), MessageButton::No));
    EXPECT_FALSE(confirm(prompter, QStringLiteral("Definir Assinaturas?"), QStringLiteral("x"), MessageButton::No));
    EXPECT_FALSE(confirm(prompter, QStringLiteral("Definir Assinaturas?"), QStringLiteral("x"), MessageButton::No));
    EXPECT_EQ(prompter.last().defaultButton, MessageButton::No);
    EXPECT_EQ(prompter.last().type, MessageType::Confirmation);
}

// The application title set here becomes the caption of ShowMessage's box. Its Custom type shows
// no icon, as IconFollowsTheType checks, and its only button is Ok.
TEST(MessageService, ShowMessageIsAPlainBoxTitledWithTheApplication)
{
    platform::ui::setApplicationTitle(QStringLiteral("QV8 DUDOD"));
    Recorder recorder;
    ui::ShowMessage(QStringLiteral("Arquivos Gerados com Sucesso!"));
    ASSERT_EQ(recorder.prompter->count(), 1u);
    const MessageRequest& shown = recorder.prompter->last();
    EXPECT_EQ(shown.type, MessageType::Custom);
    EXPECT_EQ(shown.caption, QStringLiteral("QV8 DUDOD"));
    EXPECT_EQ(shown.text, QStringLiteral("Arquivos Gerados com Sucesso!"));
    EXPECT_EQ(shown.buttons, MessageButtons(MessageButton::Ok));
}

TEST(MessageService, CaptionedBoxesKeepTypeCaptionButtonsAndDefault)
{
    platform::ui::setApplicationTitle(QStringLiteral("QV8 DUDOD"));
    Recorder recorder;
    ui::showWarning(QStringLiteral("Atenção"), QStringLiteral("w"));
    ui::showError(QStringLiteral("Erro"), QStringLiteral("e"));
    ui::showInformation(QStringLiteral("Informação"), QStringLiteral("i"));
    // The queue is filled only after the three one-button boxes, and the checks on the asks show
    // those boxes took none of its answers. Yes makes askYesNo true, the first Cancel is
    // askYesNoCancel's answer, and the second makes askOkCancel false.
    recorder.prompter->queue({ModalResult::Yes, ModalResult::Cancel, ModalResult::Cancel});
    EXPECT_TRUE(
        ui::askYesNo(QStringLiteral("Atenção"), QStringLiteral("Deseja Finalizar o Módulo DUDOD?"), MessageButton::No));
    EXPECT_EQ(ui::askYesNoCancel(QString(), QStringLiteral("c")), ModalResult::Cancel);
    EXPECT_FALSE(ui::askOkCancel(QStringLiteral("Atenção"), QStringLiteral("o")));

    const auto& shown = recorder.prompter->requests();
    // Six requests are recorded: the three notices followed by the three questions, in call order.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].type, MessageType::Warning);
    EXPECT_EQ(shown[1].type, MessageType::Error);
    EXPECT_EQ(shown[2].type, MessageType::Information);
    EXPECT_EQ(shown[3].type, MessageType::Confirmation);
    EXPECT_EQ(shown[3].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[3].buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(shown[3].defaultButton, MessageButton::No);
    EXPECT_EQ(shown[4].caption, QStringLiteral("QV8 DUDOD")) << "an empty caption is the application's title";
    EXPECT_EQ(shown[4].buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    EXPECT_EQ(shown[5].buttons, MessageButton::Ok | MessageButton::Cancel);
}

// The service reference is taken before any recorder exists. Each tell still reaches the answerer
// installed at the time of the call: "dois" goes to the inner recorder, and once that recorder is
// gone, "três" goes back to the first one.
TEST(MessageService, EnginesReachWhicheverAnswererIsInstalled)
{
    Prompter& service = ui::messageService();
    Recorder first;
    tell(service, MessageType::Error, QStringLiteral("Erro"), QStringLiteral("um"));
    {
        Recorder second;
        tell(service, MessageType::Error, QStringLiteral("Erro"), QStringLiteral("dois"));
        EXPECT_EQ(second.prompter->count(), 1u);
    }
    tell(service, MessageType::Error, QStringLiteral("Erro"), QStringLiteral("três"));
    ASSERT_EQ(first.prompter->count(), 2u);
    EXPECT_EQ(first.prompter->requests()[1].text, QStringLiteral("três"));
}

TEST(MessageService, GuardPutsTheRealBoxesBack)
{
    {
        Recorder recorder;
        EXPECT_EQ(&ui::messageDialogHandler(), recorder.prompter);
    }
    // Once the guard is gone the installed handler is a QMessageBoxHandler again.
    EXPECT_NE(dynamic_cast<ui::QMessageBoxHandler*>(&ui::messageDialogHandler()), nullptr);
}

// The own captions replace Yes and No. No is the default, so the default button shows the second
// caption, and clicking the first caption answers Yes. The '\r' in the text must reach the box as
// '\n', and a Confirmation must show the Question icon.
TEST(RealBoxes, ShowTitleIconTextCaptionsAndDefault)
{
    MessageRequest request{MessageType::Confirmation,
                           QStringLiteral("Escolha um Tipo"),
                           QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo.\rSegunda linha"),
                           MessageButton::Yes | MessageButton::No,
                           MessageButton::No,
                           {QStringLiteral("&Analitica"), QStringLiteral("&Sintética")}};
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultText;
    int buttonCount = 0;
    whenBoxOpens([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttonCount = int(box.buttons().size());
        defaultText = box.defaultButton() ? box.defaultButton()->text() : QString();
        buttonWithText(box, QStringLiteral("&Analitica"))->click();
    });
    ui::QMessageBoxHandler handler;
    EXPECT_EQ(handler.ask(request), ModalResult::Yes);
    EXPECT_EQ(title, QStringLiteral("Escolha um Tipo"));
    EXPECT_EQ(text, QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo.\nSegunda linha"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 2);
    EXPECT_EQ(defaultText, QStringLiteral("&Sintética"));
}

TEST(RealBoxes, IconFollowsTheType)
{
    const struct
    {
        MessageType type;
        QMessageBox::Icon icon;
    } cases[] = {
        {MessageType::Warning, QMessageBox::Warning},         {MessageType::Error, QMessageBox::Critical},
        {MessageType::Information, QMessageBox::Information}, {MessageType::Confirmation, QMessageBox::Question},
        {MessageType::Custom, QMessageBox::NoIcon},
    };
    // Each loop pass queues a fresh timer, because a single shot answers only one box.
    ui::QMessageBoxHandler handler;
    for (const auto& c : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QString okText;
        whenBoxOpens([&](QMessageBox& box) {
            shown = box.icon();
            // The Ok button's text must be "OK" for every type.
            okText = box.buttons().value(0)->text();
            box.buttons().value(0)->click();
        });
        EXPECT_EQ(
            handler.ask({c.type, QStringLiteral("t"), QStringLiteral("x"), MessageButton::Ok, MessageButton::None, {}}),
            ModalResult::Ok);
        EXPECT_EQ(shown, c.icon) << int(c.type);
        EXPECT_EQ(okText, QStringLiteral("OK"));
    }
}

// Escape gives No because No is among the buttons. Closing the window gives Cancel even though
// this box has no Cancel button.
TEST(RealBoxes, EscapeAnswersNoButClosingTheWindowAnswersCancel)
{
    ui::QMessageBoxHandler handler;
    const MessageRequest yesNo{MessageType::Information, QStringLiteral("DIARIO TCE"),
                               QStringLiteral("x"),      MessageButton::Yes | MessageButton::No,
                               MessageButton::None,      {}};

    whenBoxOpens([](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    EXPECT_EQ(handler.ask(yesNo), ModalResult::No);

    whenBoxOpens([](QMessageBox& box) { box.close(); });
    EXPECT_EQ(handler.ask(yesNo), ModalResult::Cancel);
}

TEST(RealBoxes, StandardCaptionsAreInPortuguese)
{
    ui::QMessageBoxHandler handler;
    QStringList texts;
    whenBoxOpens([&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            texts << button->text();
        }
        buttonWithText(box, QStringLiteral("Cancelar"))->click();
    });
    EXPECT_EQ(handler.ask({MessageType::Confirmation,
                           QStringLiteral("t"),
                           QStringLiteral("x"),
                           MessageButton::Yes | MessageButton::No | MessageButton::Cancel,
                           MessageButton::None,
                           {}}),
              ModalResult::Cancel);
    // The texts are sorted because the order of box.buttons() follows the platform's button
    // layout, not the request's order.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")}));
}
