#include "generation/ui/UDiarioTce.h"

#include "platform/Messages.h"
#include "platform/ui/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace generation {

namespace {

const QString kTitulo = QStringLiteral("DIARIO TCE");
constexpr int kLarguraBotao = 80;

// The buttons of the real box, once it is on screen.
void ajustaBotoes()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->windowTitle() != kTitulo)
        return;
    for (QAbstractButton* button : box->buttons()) {
        button->setFixedWidth(kLarguraBotao);
        button->setCursor(Qt::PointingHandCursor);
    }
}

} // namespace

DiarioTceAnswer DiarioTce(const QString& texto)
{
    // The real box runs its own event loop: the buttons are shaped as soon as
    // it shows. Other answerers (tests) leave the timer nothing to find.
    QTimer::singleShot(0, qApp, &ajustaBotoes);
    const platform::MessageRequest request{platform::MessageType::Information,
                                           kTitulo,
                                           texto,
                                           platform::MessageButton::Yes | platform::MessageButton::No,
                                           platform::MessageButton::None,
                                           {QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}};
    switch (platform::ui::ask(request)) {
    case platform::ModalResult::Yes:
        return DiarioTceAnswer::VouEfetuar;
    case platform::ModalResult::No:
        return DiarioTceAnswer::JaEfetuei;
    default:
        return DiarioTceAnswer::Fechado;
    }
}

} // namespace generation
