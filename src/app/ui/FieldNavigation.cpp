/*
 * Two shared event filters turn Enter and the arrow keys into Tab or Backtab sent to the watched
 * field. navegarComTeclas installs either the full filter or the Enter-only one.
 */
#include "app/ui/FieldNavigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace app {

namespace {

class Navegacao : public QObject
{
public:
    // Parented to the application object, each filter lives until the application ends; the first
    // call therefore needs qApp to exist.
    explicit Navegacao(bool soEnter) : QObject(qApp), m_soEnter(soEnter) {}

    static Navegacao& instancia(bool soEnter)
    {
        static Navegacao* completa = new Navegacao(false);
        static Navegacao* enter = new Navegacao(true);
        return soEnter ? *enter : *completa;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad one lets the key through, so Shift+Enter or Ctrl+Down
        // reach the field, while keypad Enter still moves on.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        bool forward = false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            forward = true;
            break;
        case Qt::Key_Down:
            if (m_soEnter)
                return false;
            forward = true;
            break;
        case Qt::Key_Up:
            if (m_soEnter)
                return false;
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        // Backward movement is sent as Backtab with Shift, the same as Shift+Tab typed by the
        // user.
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }

private:
    bool m_soEnter;
};

} // namespace

void navegarComTeclas(QWidget* campo, bool soEnter)
{
    campo->installEventFilter(&Navegacao::instancia(soEnter));
}

} // namespace app
