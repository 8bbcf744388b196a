#pragma once

#include "platform/Messages.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// The window routines of the unit Funcoes: the message dialog with own button
// captions and the browse and edit states of record windows. The text, number
// and date routines of the same unit live in app/Funcoes.h.
namespace app {

// A message dialog whose first buttons, in creation order (Yes, No, OK,
// Cancel, Abort, Retry, Ignore, All, No to all, Yes to all, Close), take the
// given captions (as many as passed, each cut to 20 characters). The caption is
// `titulo`, or when empty "Atenção", "Erro", "Informação", "Confirmação" or the
// application's title by type. The button that answers `botaoPadrao` has the
// focus. The application comes to the front and the box is shown modally
// through the message service; the answer is the button pressed.
//
// The box beeps as it opens; the one sound the window toolkit offers is its
// beep, so every type sounds alike.
//
// `contextoAjuda` is accepted so that calls read as the system's own; the
// system has no help file to open.
platform::ModalResult ShowMessageEspecial(const QString& mensagem, platform::MessageType tipo,
                                          platform::MessageButtons botoes, const QString& titulo,
                                          const QStringList& legendas, int contextoAjuda,
                                          platform::ModalResult botaoPadrao);

// Browse state (`Desabilita`) and edit state (`Abilita`) of a record window:
// every control on the form, at any depth, is enabled or disabled, recoloured
// and, for plain entry controls, cleared. Colours are the system's BGR values.
//
// How the system's kinds of control are told apart on Qt widgets (the tag is
// the dynamic property "tag", a data-aware control one that names its field in
// the dynamic property "dataField", see platform/ui/WidgetTag.h):
//
// | Kind                                   | Qt widget                                    |
// |----------------------------------------|----------------------------------------------|
// | data-aware edit, combo box, memo       | QLineEdit, QComboBox, QTextEdit,             |
// |                                        | QPlainTextEdit with a "dataField"            |
// | date-time picker, data-aware date edit | QDateTimeEdit (QDateEdit included)           |
// | data-aware radio group, check box      | QGroupBox, QRadioButton, QCheckBox with a    |
// |                                        | "dataField"                                  |
// | speed button                           | QToolButton                                  |
// | memo (plain)                           | QTextEdit, QPlainTextEdit without one        |
// | plain edit and masked edit             | QLineEdit without one (input mask or not)    |
// |                                        | but the plain date edit `TEvDateEdit`        |
// | plain combo box                        | QComboBox without one                        |
// | grid                                   | QTableView (and its subclasses)              |
// | bitmap button                          | QPushButton                                  |
//
// Plain check boxes, radio buttons and group boxes, list and tree views, spin
// boxes and labels are not touched, as before. Push buttons follow the rule of
// the system's own bitmap buttons, where tag 99 keeps "BTNOK", "BTNCANCELAR" and
// "BTNCANCEL" enabled in the browse state. The inner parts of compound widgets
// (the line edit inside a combo or date box, the buttons of a tab bar) are parts
// of their control, not controls of the form, and are left alone. "Window
// colour" and "button-face colour" are the base and button colours of the
// application's palette.
void Desabilita(QWidget* form);
void Abilita(QWidget* form);

// The text of a masked edit position by position, a blank for every place
// not typed ("12    /5 " for "12" and "5" in "999999/99"), as the routines
// that read a number's parts by position expect; a plain edit's text.
QString textoPosicional(const QLineEdit* edit);

} // namespace app
