#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace app {

// The date field of the registries: a masked day/month/year edit whose text,
// for an empty date, holds only the separators, so callers test it for digits.
QLineEdit* criarCampoData(QWidget* parent);
// Shows "dd/mm/yyyy", or an empty date for "".
void definirTextoData(QLineEdit* campo, const QString& texto);

} // namespace app
