#pragma once
// The plan's parts list: each part and length with how many the plan cuts and the patterns they
// come from, and, where the plan says what was ordered, the order against the cut.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfigure/PlanLayout.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RodDisplay {

// Neighbouring patterns, numbered from 0: `first` to `last`.
struct PatternRun {
  size_t first = 0;
  size_t last = 0;
};

// A line names at most this many runs of patterns, then how many more patterns cut the part: a
// part cut in most patterns of a large plan would otherwise make a line of thousands of numbers,
// laid out again at every width.
inline constexpr size_t MaxListedRuns = 10;

struct PartsListEntry {
  std::string part;
  int32_t length = 0;
  // Every piece of the part and length, the patterns' repeats counted.
  int64_t cut = 0;
  std::optional<int64_t> ordered;
  // The first runs of the patterns it is cut in, in order, at most MaxListedRuns.
  std::vector<PatternRun> runs;
  // How many patterns cut it, those in `runs` and the rest.
  int64_t patterns = 0;
};

// The parts in the order they first appear (as the summary gives them), then those ordered and
// not cut. The plan's repeats must be sound: their sums are checked and raise EIntOverflow.
std::vector<PartsListEntry> PartsList(const CutPlan& plan);

// The parts list made pattern by pattern, for a plan whose patterns are not all held at once:
// the patterns added in the plan's order, then its ordered lines, give PartsList's entries.
class PartsListTally {
public:
  // Raises EIntOverflow where a part's count passes 64 bits.
  void add(size_t index, const PlanPattern& pattern);
  std::vector<PartsListEntry> finish(const std::vector<OrderedPart>& ordered);

private:
  struct Key {
    std::string part;
    int32_t length;
  };
  // Looked up by a piece's own part, without a string made of it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::pair<std::string_view, int32_t> key) const;
    size_t operator()(const Key& key) const {
      return (*this)(std::pair<std::string_view, int32_t>(key.part, key.length));
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
      return Of(a) == Of(b);
    }
    static std::pair<std::string_view, int32_t> Of(const Key& key) {
      return {key.part, key.length};
    }
    static std::pair<std::string_view, int32_t> Of(std::pair<std::string_view, int32_t> key) {
      return key;
    }
  };
  size_t entryOf(std::string_view part, int32_t length);

  std::vector<PartsListEntry> list_;
  // The pattern that last cut each entry, so that a pattern of several such pieces counts once.
  std::vector<size_t> lastPattern_;
  std::unordered_map<Key, size_t, KeyHash, KeyEqual> at_;
};

// "Sill, 1203 mm: 14 cut in patterns 1, 5, 11"; with an order, "Sill, 1203 mm: 12 ordered, 14
// cut, 2 over, in patterns 1, 5, 11"; past MaxListedRuns, "... in patterns 1-3, 5, ..., 40 and
// 212 more".
QString PartsListLine(const CutPlan& plan, const PartsListEntry& entry);

// The entries' lines (PartsListLine), each wrapped to be no wider than `width`.
QStringList WrapPartsList(const CutPlan& plan, std::span<const PartsListEntry> parts, int width,
                          const PlanMetrics& m);

} // namespace RodDisplay
