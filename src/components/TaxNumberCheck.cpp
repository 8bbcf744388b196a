#include "components/TaxNumberCheck.h"

#include "components/Beep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>

namespace components {

namespace {

// Set while the component puts the focus back on its edit: the focus then leaves
// whatever control it had reached for an instant, and that is no exit of the user's.
bool restoringFocus = false;

bool isAcceptedSeparator(QChar c)
{
    return c == u' ' || c == u'-' || c == u'.' || c == u'/' || c == u'_';
}

int checkDigit(const QString& digits, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype i = 0;
    for (int weight : weights)
        sum += digits[i++].digitValue() * weight;
    return sum % 11 % 10;
}

bool isInside(const QObject* object, const QObject* ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

} // namespace

TaxNumberCheck::TaxNumberCheck(QObject* parent) : QObject(parent)
{
}

TaxNumberCheck::~TaxNumberCheck()
{
    stopWatching();
}

bool TaxNumberCheck::hasValidCheckDigits(const QString& text, std::initializer_list<int> firstWeights,
                                         std::initializer_list<int> secondWeights)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (!isAcceptedSeparator(c))
            return false;
    }
    // An edit with an empty mask holds no number yet: nothing to refuse.
    if (digits.isEmpty())
        return true;
    const qsizetype length = qsizetype(firstWeights.size()) + 2;
    if (digits.size() != length)
        return false;
    // Numbers of one repeated digit pass the check-digit rule but are never issued.
    if (EhTudoIgual(digits))
        return false;
    return digits[length - 2].digitValue() == checkDigit(digits, firstWeights) &&
           digits[length - 1].digitValue() == checkDigit(digits, secondWeights);
}

bool TaxNumberCheck::EhTudoIgual(const QString& digits)
{
    for (QChar c : digits) {
        if (c != digits.front())
            return false;
    }
    return true;
}

void TaxNumberCheck::setOnError(EditHandler handler)
{
    m_onError = std::move(handler);
}

void TaxNumberCheck::setAssociate(QObject* edit, EditHandler ownExit)
{
    if (edit == m_associate)
        return;
    stopWatching();
    if (!edit)
        return;
    m_associate = edit;
    m_onExit = std::move(ownExit);
    edit->installEventFilter(this);
    m_destroyedConnection = connect(edit, &QObject::destroyed, this, [this] {
        m_associate = nullptr;
        m_onExit = {};
    });
    // Where the focus went tells a move to another control of the window from a
    // popup menu of the edit; only an application with windows has a focus.
    QCoreApplication* app = QCoreApplication::instance();
    m_tracksFocus = app && app->metaObject()->indexOfSignal("focusObjectChanged(QObject*)") >= 0;
    if (m_tracksFocus)
        m_focusConnection = connect(app, SIGNAL(focusObjectChanged(QObject*)), this, SLOT(trackFocus(QObject*)));
}

void TaxNumberCheck::stopWatching()
{
    if (m_associate)
        m_associate->removeEventFilter(this);
    disconnect(m_destroyedConnection);
    disconnect(m_focusConnection);
    m_associate = nullptr;
    m_onExit = {};
    m_focus = nullptr;
    m_tracksFocus = false;
}

void TaxNumberCheck::trackFocus(QObject* focusObject)
{
    m_focus = focusObject;
}

bool TaxNumberCheck::eventFilter(QObject* watched, QEvent* event)
{
    // The check runs once the focus change is complete, so that putting the focus
    // back is not undone by the rest of the change.
    if (event->type() == QEvent::FocusOut && watched == m_associate && !restoringFocus && !m_exitPending) {
        m_exitPending = true;
        QMetaObject::invokeMethod(this, &TaxNumberCheck::exitRoutine, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

// Only a move of the focus to another control of the same window is leaving the
// edit; losing it to another window or to a popup menu of the edit is not.
bool TaxNumberCheck::focusLeftForAnotherControl(QObject* edit) const
{
    const QVariant activeWindow = edit->property("isActiveWindow");
    if (activeWindow.isValid() && !activeWindow.toBool())
        return false;
    const QVariant hasFocus = edit->property("focus");
    if (hasFocus.isValid() && hasFocus.toBool())
        return false;
    if (m_tracksFocus)
        return m_focus && !isInside(m_focus, edit);
    return true;
}

void TaxNumberCheck::exitRoutine()
{
    m_exitPending = false;
    const QPointer<QObject> edit = m_associate;
    if (!edit || !focusLeftForAnotherControl(edit))
        return;
    if (check(edit->property("text").toString())) {
        if (m_onExit)
            m_onExit(edit);
        return;
    }
    if (m_onError)
        m_onError(edit);
    else
        beep();
    // The error handler may have shown a message, and the edit may be gone since or
    // no longer watched.
    if (!edit || edit != m_associate)
        return;
    QMetaObject::invokeMethod(edit, "selectAll", Qt::DirectConnection);
    restoringFocus = true;
    QMetaObject::invokeMethod(edit, "setFocus", Qt::DirectConnection);
    restoringFocus = false;
}

} // namespace components
