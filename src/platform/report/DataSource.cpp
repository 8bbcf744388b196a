/*
 * Supplies the default display text; a source may override it per field.
 */
#include "platform/report/DataSource.h"

#include "platform/report/Values.h"

namespace platform::report {

QString DataSource::displayText(const QString&, const QVariant& value) const
{
    return defaultText(value);
}

} // namespace platform::report
