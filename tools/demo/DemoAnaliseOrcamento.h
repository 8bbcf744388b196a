#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// What the next-year budget analysis, the expenditure by element, the
// availability by application code and the monthly-average projection print
// on the demo: the prefecture's accounting journal through June (opening
// entries on 1 January, collections and expenses each month, a commitment
// left unpaid, the financial system's payables) with the chart's titles,
// natures and headings; the budget type of every budget sheet; the banks; the
// names of the economic classification's parts; and link codes with
// commitments only, with cash only and with neither.
void fillAnaliseOrcamento(platform::db::Connection& connection);

} // namespace demo
