/*
 * Builds the bound date edit with its calendar button and fixes a narrow width range around the
 * date text.
 */
#include "app/ui/CampoData.h"

#include "components/ui/EDBDate.h"

namespace app {

components::TEvDBDateEdit* criarCampoData(QWidget* parent, platform::ui::DataSource* fonte, const QString& campo)
{
    auto* data = new components::TEvDBDateEdit(parent);
    data->setShowButton(true);
    data->setHintBtn(QStringLiteral("Calendário"));
    data->setDataSource(fonte);
    data->setDataField(campo);
    // Room for "00/00/0000", the margins and the square button.
    const int texto = data->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    data->setMaximumWidth(texto + 16 + data->sizeHint().height());
    // The minimum is 8 pixels below the maximum, so a layout can squeeze the edit only that far.
    data->setMinimumWidth(texto + 8 + data->sizeHint().height());
    return data;
}

} // namespace app
