/*
 * Builds a group whose header and footer bands each point back to it.
 */
#include "platform/report/Band.h"

namespace platform::report {

Group::Group(const QString& groupName, const FieldRef& groupField)
    : name(groupName)
    , field(groupField)
    , m_header(BandKind::GroupHeader, this)
    , m_footer(BandKind::GroupFooter, this)
{
}

} // namespace platform::report
