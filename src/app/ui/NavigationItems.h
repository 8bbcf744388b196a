#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The items of the main window's navigation bar and what each one opens.
//
// The main window knows every item (group, caption, how its window opens and
// whether the pending data updates run first); the windows themselves live in
// the libraries of the other subsystems, which hand the main window a factory
// for each item through registerWorkWindow. An item without a registration is
// shown disabled, so that the bar always lists every function of the system.
namespace app {

// How the main window opens an item's window.
enum class OpenPattern
{
    // A maximised MDI child; the active work window is closed and freed first.
    WorkWindow,
    // The statements hub: a maximised MDI child; the active work window is
    // closed, not freed (windows free themselves when closed).
    StatementsHub,
    // Created without an owner, shown modally and freed after it closes.
    ModalApplication,
    // Created with the main window as owner, shown modally and released
    // (freed once control returns to the event loop) after it closes.
    ModalOwned,
    // No window: the item runs an action (the error-log print, the analyser).
    Action,
};

struct NavigationItem
{
    QString group;
    QString caption;
    // The name the system's code gives the item's handler.
    QString handler;
    // The window class the item opens; empty for actions.
    QString windowClass;
    OpenPattern pattern = OpenPattern::Action;
    // The pending data updates (AplicaUpdate) run before the window opens.
    bool runsAplicaUpdate = false;
};

// The four groups of the bar, in order.
const std::vector<QString>& navigationGroups();
// Every item, in the order of the bar.
const std::vector<NavigationItem>& navigationItems();
// The item of that caption, or nullptr.
const NavigationItem* findNavigationItem(const QString& caption);

// Creates the window of an item. `owner` is the main window for items whose
// window it owns (OpenPattern::ModalOwned) and nullptr otherwise. Modal items
// should give a QDialog; any other widget is shown application-modal until it
// is closed. Work windows and the statements hub are made MDI children by the
// main window and should free themselves when closed (Qt::WA_DeleteOnClose).
using WindowFactory = std::function<QWidget*(QWidget* owner)>;
// What an action item does; `mainWindow` is the window whose bar was used.
using ItemAction = std::function<void(QWidget* mainWindow)>;

// Wires the item of that caption (exactly as the bar shows it, e.g.
// "Gerar TXT DUDOD 2016") to its window. The pattern and the updates that run
// first come from the item table, not from the caller. False when no item
// has that caption or the item runs an action instead of opening a window.
// A later registration replaces an earlier one.
bool registerWorkWindow(const QString& itemCaption, WindowFactory factory);
// Wires an action item ("Log de Erros"). False when no action item has that
// caption.
bool registerItemAction(const QString& itemCaption, ItemAction action);
// Takes the item's registration back (tests).
void unregisterItem(const QString& itemCaption);

WindowFactory registeredWindow(const QString& itemCaption);
ItemAction registeredAction(const QString& itemCaption);
bool isItemRegistered(const QString& itemCaption);

// The last start-up step loads the court's standard resource-source table
// when the database has none for 2016 and 'QV'. The resource-source window does
// that (its "padrão" button on a window made for the purpose and closed
// again); its library registers here the routine that does it. Without one
// the step is skipped.
using StandardSourcesLoader = std::function<void(QWidget* mainWindow)>;
void registerStandardSourcesLoader(StandardSourcesLoader loader);
StandardSourcesLoader standardSourcesLoader();

} // namespace app
