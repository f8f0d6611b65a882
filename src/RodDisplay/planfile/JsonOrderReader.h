#pragma once
// Reads an order written as JSON (docs/order-format.md).

#include <RodDisplay/planfile/OrderRead.h>

#include <string_view>

namespace RodDisplay {

// One scan of the bytes checks the document (its grammar, its UTF-8, its nesting) and reads the
// order's fields with their offsets and the digits of each number as written; it stops at the
// first byte that breaks the document, with the problems found before it.
OrderRead ReadJsonOrder(std::string_view text);

} // namespace RodDisplay
