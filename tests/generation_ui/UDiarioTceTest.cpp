/*
 * Tests how generation::DiarioTce turns the user's answer into a DiarioTceAnswer, and what message
 * box it asks for. The first test installs a RecordingPrompter through ScopedMessageDialogHandler,
 * queues one answer, and checks both the outcome and the recorded request. The other tests install
 * QMessageBoxHandler so a real QMessageBox appears. A zero-argument timer started by withRealBox
 * finds that box and acts on it, because DiarioTce blocks until the box's own event loop ends.
 * button finds a box button by its full caption, including the '&' mnemonic marker.
 */
#include "generation/ui/UDiarioTce.h"

#include "platform/Messages.h"
#include "platform/ui/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include <memory>

namespace {

using generation::DiarioTceAnswer;
using platform::MessageButton;
using platform::ModalResult;

const QString kTexto = QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rLinha 2");

TEST(DiarioTce, EachAnswerOfTheMessageServiceIsAnOutcome)
{
    // Yes maps to VouEfetuar and No to JaEfetuei. Cancel and None both map to Fechado, so any
    // answer other than the two buttons counts as closed.
    const struct
    {
        ModalResult resposta;
        DiarioTceAnswer resultado;
    } cases[] = {
        {ModalResult::Yes, DiarioTceAnswer::VouEfetuar},
        {ModalResult::No, DiarioTceAnswer::JaEfetuei},
        {ModalResult::Cancel, DiarioTceAnswer::Fechado},
        {ModalResult::None, DiarioTceAnswer::Fechado},
    };
    for (const auto& c : cases) {
        auto recorder = std::make_unique<platform::RecordingPrompter>();
        recorder->queue(c.resposta);
        // The raw pointer is taken before the unique_ptr is moved into the scope, so the recorder
        // can still be inspected while the scope holds it for this iteration.
        platform::RecordingPrompter* seen = recorder.get();
        platform::ui::ScopedMessageDialogHandler scope(std::move(recorder));
        EXPECT_EQ(generation::DiarioTce(kTexto), c.resultado) << int(c.resposta);
        ASSERT_EQ(seen->count(), 1u);
        const platform::MessageRequest& box = seen->last();
        EXPECT_EQ(box.type, platform::MessageType::Information);
        EXPECT_EQ(box.caption, QStringLiteral("DIARIO TCE"));
        EXPECT_EQ(box.text, kTexto);
        EXPECT_EQ(box.buttons, MessageButton::Yes | MessageButton::No);
        // The request asks for the standard Yes and No buttons, but they are shown with these
        // captions instead of the standard ones.
        EXPECT_EQ(platform::shownCaptions(box),
                  (QStringList{QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}));
    }
}

// The real box, answered from inside its own event loop.
DiarioTceAnswer withRealBox(std::function<void(QMessageBox&)> act)
{
    platform::ui::ScopedMessageDialogHandler scope(std::make_unique<platform::ui::QMessageBoxHandler>());
    // The 50 ms timer fires inside the modal loop that DiarioTce starts, so activeModalWidget is
    // the box. If the ASSERT fails, it returns only from this lambda, and the box is left open.
    QTimer::singleShot(50, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
    return generation::DiarioTce(kTexto);
}

// Compares the whole button text, '&' included. Returns nullptr when no button carries that text.
QAbstractButton* button(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(DiarioTce, TheRealBoxsButtonsShowTheirWholeCaptionsFromTheLeftWithoutPictures)
{
    struct Botao
    {
        QRect lugar;
        int larguraPedida = 0;
        int larguraTexto = 0;
        bool semFigura = false;
    };
    std::vector<Botao> botoes;
    int larguraCaixa = 0;
    withRealBox([&](QMessageBox& box) {
        larguraCaixa = box.width();
        for (const QString& texto : {QStringLiteral("&Vou efetuar!"), QStringLiteral("&Já efetuei!")}) {
            QAbstractButton* b = button(box, texto);
            ASSERT_NE(b, nullptr);
            QString semAtalho = texto;
            semAtalho.remove(u'&');
            // Stores the geometry relative to the box, the size hint, and the caption's pixel
            // width without '&', because the ampersand is not drawn.
            botoes.push_back({QRect(b->mapTo(&box, QPoint(0, 0)), b->size()), b->sizeHint().width(),
                              b->fontMetrics().horizontalAdvance(semAtalho), b->icon().isNull()});
        }
        box.close();
    });
    ASSERT_EQ(botoes.size(), 2u);
    for (const Botao& b : botoes) {
        // The whole caption fits: the button is as wide as it asks to be.
        EXPECT_GE(b.lugar.width(), b.larguraPedida);
        EXPECT_GT(b.lugar.width(), b.larguraTexto);
        EXPECT_GE(b.lugar.width(), 80);
        EXPECT_TRUE(b.semFigura);
    }
    // From the left, "Vou efetuar" first, 8 pixels apart.
    EXPECT_EQ(botoes[0].lugar.left(), 14);
    // QRect::right() is left + width - 1, so adding 1 gives the first pixel after the first
    // button. For example, a button at left 14 with width 90 has right 103, so the second button
    // must start at 112 to leave an 8-pixel gap.
    EXPECT_EQ(botoes[1].lugar.left(), botoes[0].lugar.right() + 1 + 8);
    EXPECT_LT(botoes[1].lugar.right(), larguraCaixa);
}

TEST(DiarioTce, TheRealBoxGivesTheThreeOutcomes)
{
    int largura = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QString titulo;
    EXPECT_EQ(withRealBox([&](QMessageBox& box) {
                  titulo = box.windowTitle();
                  QAbstractButton* vou = button(box, QStringLiteral("&Vou efetuar!"));
                  ASSERT_NE(vou, nullptr);
                  largura = vou->width();
                  cursor = vou->cursor().shape();
                  vou->click();
              }),
              DiarioTceAnswer::VouEfetuar);
    EXPECT_EQ(titulo, QStringLiteral("DIARIO TCE"));
    EXPECT_GE(largura, 80);
    EXPECT_EQ(cursor, Qt::PointingHandCursor);

    EXPECT_EQ(withRealBox([](QMessageBox& box) {
                  QAbstractButton* ja = button(box, QStringLiteral("&Já efetuei!"));
                  ASSERT_NE(ja, nullptr);
                  ja->click();
              }),
              DiarioTceAnswer::JaEfetuei);

    // Closing the box without pressing a button gives Fechado, the same outcome as Cancel or None
    // from the prompter.
    EXPECT_EQ(withRealBox([](QMessageBox& box) { box.close(); }), DiarioTceAnswer::Fechado);
}

} // namespace
