#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the budget follow-up per allocation and the classification lookup show
// on the demo: the prefecture's education unit with an activity and a project
// and its roads unit, allocations left untouched, additions and reductions, a
// reservation partly committed, an ordinary and a reserve ("RD") commitment,
// all in July; the organ codes of two digits; and the names of the
// subfunctions, categories, groups, modalities and elements.
void fillAcompanhamento(platform::db::Connection& connection);

} // namespace demo
