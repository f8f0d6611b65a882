/*
 * Turns the text of single fields into values and records a problem at the field's byte offset
 * when one does not read. Steps(), Whole() and Decimals() write their target only on success and
 * return whether they did, while Colour() returns nothing and leaves its target empty on failure.
 */
#include <RodDisplay/planfile/PlanFields.h>

#include <RodDisplay/planfile/PlanNumber.h>

namespace RodDisplay {

std::optional<uint32_t> ReadColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  for (char c : text.substr(1)) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    // Six digits fill 24 bits with the first pair on top: "#1a2B3c" gives 0x1A2B3C.
    rgb = rgb << 4 | digit;
  }
  return rgb;
}

bool FieldReader::Steps(std::string_view field, std::string_view text, size_t offset, int decimals,
                        std::string_view unit, int32_t& into) {
  ReadNumber read = ReadSteps(text, decimals, unit);
  if (!read.error.empty()) {
    Problem(offset, std::string(field) + " " + read.error);
    return false;
  }
  into = read.value;
  return true;
}

bool FieldReader::Whole(std::string_view field, std::string_view text, size_t offset,
                        int32_t& into) {
  ReadNumber read = ReadWhole(text);
  if (!read.error.empty()) {
    Problem(offset, std::string(field) + " " + read.error);
    return false;
  }
  into = read.value;
  return true;
}

void FieldReader::Colour(std::string_view text, size_t offset, std::optional<uint32_t>& into) {
  into = ReadColour(text);
  if (!into) Problem(offset, "colour \"" + std::string(text) + "\" is not #RRGGBB");
}

bool FieldReader::Decimals(std::string_view text, size_t offset, int& into) {
  // Read into a local first, so that a whole number outside the range, such as 4, does not reach
  // `into`. Whole() has already recorded the problem when it fails, so none is added for that
  // case.
  int32_t decimals = 0;
  if (!Whole("decimals", text, offset, decimals)) return false;
  if (decimals < 0 || decimals > 3) {
    Problem(offset, "decimals " + std::string(text) + " is not 0 to 3");
    return false;
  }
  into = decimals;
  return true;
}

} // namespace RodDisplay
