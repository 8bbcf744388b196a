#pragma once

#include <QScrollArea>
#include <QString>
#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace app {

// The main window's navigation bar (`RzGroupBar1`): groups stacked one under
// the other, each a header that folds and unfolds its list of items on a
// click. Any number of groups may be open at once.
class NavigationBar : public QScrollArea
{
    Q_OBJECT

public:
    explicit NavigationBar(QWidget* parent = nullptr);

    // Adds a group at the bottom, open. `name` is the object name the system's
    // code gives it (`RzGroup1`).
    void addGroup(const QString& name, const QString& caption);
    // Adds an item at the end of the group of that caption; the button is
    // the bar's.
    QPushButton* addItem(const QString& groupCaption, const QString& caption);

    QStringList groupCaptions() const;
    // The item captions of a group, in order.
    QStringList itemCaptions(const QString& groupCaption) const;
    QPushButton* item(const QString& caption) const;
    QToolButton* groupHeader(const QString& groupCaption) const;

    void setGroupExpanded(const QString& groupCaption, bool expanded);
    bool isGroupExpanded(const QString& groupCaption) const;

private:
    struct Group
    {
        QString caption;
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* items = nullptr;
        std::vector<QPushButton*> buttons;
    };

    const Group* findGroup(const QString& caption) const;
    Group* findGroup(const QString& caption);

    QWidget* m_contents;
    QVBoxLayout* m_layout;
    std::vector<Group> m_groups;
};

} // namespace app
