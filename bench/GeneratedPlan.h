#pragma once
// Plans generated for the benchmarks, as JSON and CSV text of the same plan.

#include <cstdint>
#include <string>

namespace bench {

// A plan of the shape examples/plans/make-large-plan.py writes: rods of 6000 and 12000 mm, two
// to twelve pieces of 150 to 2400 mm, every pattern fitting, the same text for the same count.
inline std::string PlanText(int64_t patterns, bool csv) {
  const char* parts[] = {"leg", "rail", "post", "shelf", "brace", "cap", "stile", "muntin"};
  uint64_t state = 20260512;
  auto draw = [&state](uint64_t n) {
    state = (state * 1103515245 + 12345) % (uint64_t{1} << 31);
    return state % n;
  };
  std::string text = csv ? "pattern,stock_label,stock_length,repeat,length,part,kerf,trim\n"
                         : "{\"title\": \"Generated plan\", \"unit\": \"mm\", \"decimals\": 0, "
                           "\"kerf\": 3, \"trim\": 5, \"stocks\": [{\"label\": \"6 m bar\", "
                           "\"length\": 6000}, {\"label\": \"12 m bar\", \"length\": 12000}],\n"
                           "\"patterns\": [\n";
  for (int64_t i = 0; i < patterns; ++i) {
    const bool longBar = draw(2) == 1;
    const int64_t length = longBar ? 12000 : 6000;
    const std::string stock = longBar ? "12 m bar" : "6 m bar";
    const std::string repeat = std::to_string(1 + draw(4));
    if (!csv)
      text += std::string(i ? ",\n" : "") + "{\"stock\": \"" + stock + "\", \"repeat\": " + repeat +
              ", \"pieces\": [";
    int64_t used = 5;
    const uint64_t count = 2 + draw(11);
    for (uint64_t k = 0; k < count; ++k) {
      const int64_t piece = 150 + 10 * int64_t(draw(226));
      if (used + piece + 3 > length) break;
      used += piece + 3;
      const char* part = parts[draw(8)];
      if (csv)
        text += std::to_string(i + 1) + "," + stock + "," + std::to_string(length) + "," + repeat +
                "," + std::to_string(piece) + "," + part + (i == 0 && k == 0 ? ",3,5\n" : ",,\n");
      else
        text += std::string(k ? ", " : "") + "{\"length\": " + std::to_string(piece) +
                ", \"part\": \"" + part + "\"}";
    }
    if (!csv) text += "]}";
  }
  return csv ? text : text + "\n]}\n";
}

inline std::string PlanJson(int64_t patterns) {
  return PlanText(patterns, false);
}

inline std::string PlanCsv(int64_t patterns) {
  return PlanText(patterns, true);
}

} // namespace bench
