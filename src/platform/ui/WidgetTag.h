#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Two marks that the system's routines read from widgets.
//
// The tag: a number the windows put on controls to single them out (99 keeps
// the platform's own look, 2 and 55 change what the browse and edit states do
// to a control). Qt widgets have no such number, so it lives in the dynamic
// property "tag"; a widget without it has tag 0.
//
// The data field: a control that shows a field of the current record (a
// data-aware control) names that field in the dynamic property "dataField".
// Controls without it are plain: they hold only what the user typed, and the
// browse and edit states clear them.
namespace platform::ui {

inline constexpr const char* TagProperty = "tag";
inline constexpr const char* DataFieldProperty = "dataField";

inline int tag(const QObject* object)
{
    return object->property(TagProperty).toInt();
}

inline void setTag(QObject* object, int value)
{
    object->setProperty(TagProperty, value);
}

inline QString dataField(const QObject* object)
{
    return object->property(DataFieldProperty).toString();
}

inline void setDataField(QObject* object, const QString& field)
{
    object->setProperty(DataFieldProperty, field);
}

inline bool isDataAware(const QObject* object)
{
    return !dataField(object).isEmpty();
}

} // namespace platform::ui
