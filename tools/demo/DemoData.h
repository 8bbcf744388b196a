#pragma once

#include <cstdint>

namespace platform::db {
class Connection;
}

namespace demo {

// What the demo data depends on: the same seed and scale give the same rows.
struct Options
{
    std::uint64_t seed = 2016;
    int scale = 1; // 1 is a small municipality; above it, a larger one (DemoEscala.h)
};

// Fills a database freshly made from db/ with a small municipality of the state
// "QV" in the exercise 2016: the client row, the structure version, the
// product's settings, three entities (prefecture, chamber, health fund; ten
// from scale 2, DemoEntidades.h) with the people who answer for them, and the extra-budget types and sheets.
// Everything goes in one transaction.
void fillDatabase(platform::db::Connection& connection, const Options& options);

} // namespace demo
