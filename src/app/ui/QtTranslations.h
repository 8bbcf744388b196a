#pragma once

#include <QList>
#include <memory>

class QTranslator;

// Qt's own texts in Portuguese (Brazil): the buttons and labels of the
// toolkit's dialogs (the folder chooser, the file dialog of an export), the
// edit context menus, the standard buttons of the message boxes. The
// catalogues come from the toolkit's translations folder; one that is missing
// leaves those texts as the toolkit has them, and the program goes on.
namespace app {

class QtTranslations
{
public:
    // Installs the catalogues found on the application (which must exist).
    QtTranslations();
    // Removes them again.
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // How many catalogues were found and installed.
    int loaded() const { return static_cast<int>(m_translators.size()); }

private:
    QList<QTranslator*> m_translators;
};

} // namespace app
