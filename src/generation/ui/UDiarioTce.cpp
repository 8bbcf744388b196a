#include "generation/ui/UDiarioTce.h"

#include "platform/Messages.h"
#include "platform/ui/MessageDialogs.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QIcon>
#include <algorithm>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace generation {

namespace {

const QString kTitulo = QStringLiteral("DIARIO TCE");
// The buttons are at least this wide, and wider when their caption needs it.
constexpr int kLarguraBotao = 80;
// From the box's left edge to the first button, and between the two.
constexpr int kMargemEsquerda = 14;
constexpr int kEntreBotoes = 8;

// The buttons of the real box, once it is on screen: no stock pictures beside
// the captions, each as wide as its caption needs (never below 80 pixels),
// with the hand cursor, placed from the left in their order ("Vou efetuar"
// first).
void ajustaBotoes()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->windowTitle() != kTitulo)
        return;
    auto* caixaBotoes = box->findChild<QDialogButtonBox*>();
    if (caixaBotoes == nullptr)
        return;
    QList<QAbstractButton*> botoes = box->buttons();
    // "Vou efetuar" (Yes) before "Já efetuei" (No), whatever order the
    // desktop's button layout would give them.
    std::stable_sort(botoes.begin(), botoes.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        const auto primeiro = [box](QAbstractButton* button) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            return role == QMessageBox::YesRole || role == QMessageBox::AcceptRole;
        };
        return primeiro(a) && !primeiro(b);
    });
    for (QAbstractButton* button : botoes) {
        button->setIcon(QIcon());
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedWidth(std::max(kLarguraBotao, button->sizeHint().width()));
    }
    // The button box lines the buttons up on the right (or centred); here they
    // stand on the left, in the order the box has them.
    if (auto* linha = qobject_cast<QBoxLayout*>(caixaBotoes->layout())) {
        // The buttons stay (they belong to the box); only their places go.
        while (QLayoutItem* item = linha->takeAt(0))
            delete item;
        linha->setSpacing(kEntreBotoes);
        for (QAbstractButton* button : botoes)
            linha->addWidget(button);
        linha->addStretch(1);
    }
    const int recuo = kMargemEsquerda - caixaBotoes->mapTo(box, QPoint(0, 0)).x();
    caixaBotoes->setContentsMargins(std::max(0, recuo), 0, 0, 0);
    box->adjustSize();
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
