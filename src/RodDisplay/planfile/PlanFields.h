#pragma once
// What both readers do with a field once it is found: lengths and counts read exactly, colours
// read as #RRGGBB, stock kinds found by their labels.

#include <RodDisplay/planfile/PlanRead.h>

#include <RodDisplay/plan/CutOrder.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RodDisplay {

// "#RRGGBB" (either case) as 0xRRGGBB; none for any other text.
std::optional<uint32_t> ReadColour(std::string_view text);

// Collects the problems of one text; each value that fails leaves its field as it was.
class FieldReader {
public:
  explicit FieldReader(std::vector<TextProblem>& problems) : problems_(problems) {}

  void Problem(size_t offset, std::string message) {
    problems_.push_back({offset, std::move(message)});
  }
  // A length in steps of 10^-decimals of the unit; `field` begins the message ("length 12.55 has
  // 2 decimals..."). False (with a problem) where the text does not read.
  bool Steps(std::string_view field, std::string_view text, size_t offset, int decimals,
             std::string_view unit, int32_t& into);
  // In the plan's steps, or the order's.
  bool Steps(std::string_view field, std::string_view text, size_t offset, const CutPlan& plan,
             int32_t& into) {
    return Steps(field, text, offset, plan.decimals, plan.unit, into);
  }
  bool Steps(std::string_view field, std::string_view text, size_t offset, const CutOrder& order,
             int32_t& into) {
    return Steps(field, text, offset, order.decimals, order.unit, into);
  }
  bool Whole(std::string_view field, std::string_view text, size_t offset, int32_t& into);
  void Colour(std::string_view text, size_t offset, std::optional<uint32_t>& into);
  // The decimals, 0 to 3; false (with a problem) otherwise.
  bool Decimals(std::string_view text, size_t offset, int& into);

private:
  std::vector<TextProblem>& problems_;
};

} // namespace RodDisplay
