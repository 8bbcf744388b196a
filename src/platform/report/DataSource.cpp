#include "platform/report/DataSource.h"

#include "platform/report/Values.h"

namespace platform::report {

QString DataSource::displayText(const QString& name) const
{
    return defaultText(value(name));
}

} // namespace platform::report
