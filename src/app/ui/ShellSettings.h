#pragma once

#include <QString>
#include <QUrl>

namespace app {

// The installation's own words on the main window: the court's name on the
// status bar, the software supplier on the bottom panel, and the address of
// the court's online file analyser that "Analisador Web" opens.
struct ShellSettings
{
    QString courtName = QStringLiteral("Tribunal de Contas do Estado");
    QString supplierName = QStringLiteral("Domtrel Sistemas");
    QString supplierWebAddress = QStringLiteral("www.domtrel.com.br");
    QUrl analyserAddress = QUrl(QStringLiteral("https://www.tce.qv.gov.br/analisador-dudod"));
};

} // namespace app
