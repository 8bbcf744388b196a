#include "configuration/ui/FieldNavigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace configuration::ui {

namespace {

class Navegacao : public QObject
{
public:
    using QObject::QObject;

    static Navegacao& instancia()
    {
        static Navegacao* navegacao = new Navegacao(qApp);
        return *navegacao;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        bool forward = false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            forward = true;
            break;
        case Qt::Key_Up:
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }
};

} // namespace

void navegarComTeclas(QWidget* campo)
{
    campo->installEventFilter(&Navegacao::instancia());
}

} // namespace configuration::ui
