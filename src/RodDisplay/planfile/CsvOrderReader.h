#pragma once
// Reads an order written as CSV, one row a stock kind or a part, as spreadsheets export it
// (docs/order-format.md).

#include <RodDisplay/planfile/OrderRead.h>

#include <string_view>

namespace RodDisplay {

OrderRead ReadCsvOrder(std::string_view text);

} // namespace RodDisplay
