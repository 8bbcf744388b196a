#include "app/ui/CampoData.h"

#include <QLineEdit>

namespace app {

QLineEdit* criarCampoData(QWidget* parent)
{
    auto* campo = new QLineEdit(parent);
    campo->setInputMask(QStringLiteral("99/99/9999; "));
    campo->setMaximumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return campo;
}

void definirTextoData(QLineEdit* campo, const QString& texto)
{
    campo->setText(texto);
}

} // namespace app
