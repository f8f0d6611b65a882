#pragma once

#include <RodDisplay/platform/runtime/Errors.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay {

// Every error in a stored layout names the line it was found on: "Layout line 12: ...".
[[noreturn]] void ThrowLayoutError(int32_t line, std::string_view message);

} // namespace RodDisplay
