/*
 * Zero-fills codes on the left through QString::rightJustified, without truncating.
 */
#include "app/funcoes_tce.h"

namespace app {

QString STRZERO(const QString& numero, int tamanho)
{
    return numero.rightJustified(tamanho, u'0', false);
}

} // namespace app
