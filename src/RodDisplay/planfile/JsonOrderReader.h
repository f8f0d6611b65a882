#pragma once
// Reads an order written as JSON (docs/order-format.md).

#include <RodDisplay/planfile/OrderRead.h>

#include <string_view>

namespace RodDisplay {

// Qt's reader checks the document (its syntax, its UTF-8, its nesting) and decodes escaped
// strings; a scan of the same bytes then reads the order's fields with their offsets and the
// digits of each number as written.
OrderRead ReadJsonOrder(std::string_view text);

} // namespace RodDisplay
