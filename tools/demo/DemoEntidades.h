#pragma once

#include <map>
#include <vector>

namespace platform::db {
class Connection;
}

namespace demo {

// The entities of a larger municipality: besides the small town's three
// (prefecture, chamber, health fund) it keeps seven more, numbers 4 to 10,
// municipal funds, an autarchy and a foundation of its indirect
// administration.
constexpr int kEscalaEntities = 10;

// An entity added for the larger municipality, and the sheets it took from
// the entity it was registered after: the model's sheet number to its own.
struct EscalaEntity
{
    int number = 0;
    int model = 0;
    std::map<int, int> sheets;        // expense sheets and budget lines
    std::map<int, int> revenueSheets; // revenue sheets and forecasts
};

// Registers the entities 4 to 10 after the health fund (entity 3), each with
// what the fund keeps for its monthly return: the entity row with its own
// organ code, name, type and CNPJ (a branch of the municipality's), its
// budget organ, unit and authoriser, people who answer for it, extra-budget
// sheets, actions of the plan, budget and revenue sheets, the organ's
// alteration and the return's controls; the prefecture's revenue forecast and
// the guidelines law's goals grow so that the budget stays balanced. The
// fund's commitments, revenue,
// accounts and journal are not copied: the larger municipality's own
// (DemoEscala.h) fill the new entities' months. Called by fillEscala once
// the plan holds its copies of the small town's actions (so that each new
// entity has the fund's actions of every region, with their budget lines) and
// before it adds its months' rows; nothing is added at scale 1.
std::vector<EscalaEntity> fillEntidades(platform::db::Connection& connection);

} // namespace demo
