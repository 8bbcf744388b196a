#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>

namespace components {

// Handler of an event of an edit; `sender` is the edit.
using EditHandler = std::function<void(QObject* sender)>;

// What the CPF and CNPJ validators share: the check-digit rule of the federal tax
// authority on the digits of a masked text, and the watch over an edit that keeps
// the focus in it while it holds an invalid number.
//
// The edit is any QObject with a `text` property and the `selectAll` and `setFocus`
// slots (a QLineEdit), so that the validators stay free of widgets.
class TaxNumberCheck : public QObject
{
    Q_OBJECT

public:
    ~TaxNumberCheck() override;

    // The watched edit, or nullptr.
    QObject* Associate() const { return m_associate; }
    // Watches `edit` (nullptr stops watching). `ownExit` is the edit's own exit
    // handler: while the edit is watched the component calls it when the focus
    // leaves the edit holding a valid number. When the watch moves to another edit
    // or stops, the old edit's handler is dropped and the window wires it again if
    // it still wants it. Setting the edit already watched changes nothing.
    void setAssociate(QObject* edit, EditHandler ownExit = {});

    // Called instead of the beep when the focus leaves the watched edit holding an
    // invalid number.
    const EditHandler& OnError() const { return m_onError; }
    void setOnError(EditHandler handler);

protected:
    explicit TaxNumberCheck(QObject* parent);

    // True for a text whose digits form a valid number of `firstWeights.size() + 2`
    // digits, and for a text without any digit (an empty text or an empty input mask).
    // Only digits, blanks, "-", ".", "/" and "_" are accepted. The first check digit is
    // the sum of the leading digits times `firstWeights`, modulo 11 and then 10; the
    // second likewise with `secondWeights` over one digit more.
    static bool hasValidCheckDigits(const QString& text, std::initializer_list<int> firstWeights,
                                    std::initializer_list<int> secondWeights);

    // True when every character equals the first (true for one character).
    static bool EhTudoIgual(const QString& digits);

    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void trackFocus(QObject* focusObject);

private:
    virtual bool check(const QString& text) const = 0;

    void stopWatching();
    void exitRoutine();
    bool focusLeftForAnotherControl(QObject* edit) const;

    QPointer<QObject> m_associate;
    EditHandler m_onExit;
    EditHandler m_onError;
    QPointer<QObject> m_focus;
    bool m_tracksFocus = false;
    bool m_exitPending = false;
    QMetaObject::Connection m_destroyedConnection;
    QMetaObject::Connection m_focusConnection;
};

} // namespace components
