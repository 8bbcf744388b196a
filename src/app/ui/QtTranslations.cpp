#include "app/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace app {

QtTranslations::QtTranslations()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the dialogs, menus and buttons of the widgets the program
    // uses; the whole-toolkit catalogue "qt" would only load it again.
    for (const QString& catalogue : {QStringLiteral("qtbase")}) {
        auto* translator = new QTranslator;
        if (translator->load(brasil, catalogue, QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            m_translators.append(translator);
        } else {
            delete translator;
            std::fprintf(stderr, "Tradução %s_pt_BR não encontrada em %s: os diálogos do Qt ficam em inglês.\n",
                         qUtf8Printable(catalogue), qUtf8Printable(folder));
        }
    }
}

QtTranslations::~QtTranslations()
{
    for (QTranslator* translator : m_translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace app
