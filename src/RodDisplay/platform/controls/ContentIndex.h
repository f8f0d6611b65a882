#pragma once
// The children of a scroll box by where they lie in its unscrolled content, so that the range
// (the lowest bottom of a visible child) and the children near the view are found without
// visiting every child.

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RodDisplay {

class TControl;

class ContentIndex {
public:
  // Adds the child, or moves its entry to where it lies now.
  void Place(TControl* child, int32_t top, int32_t height, bool visible);
  void Remove(TControl* child);

  // The lowest bottom of a visible child; 0 without one.
  int64_t LowestVisibleBottom() const;
  // Every child, shown or hidden, that overlaps the span from `top` down to `bottom`.
  std::vector<TControl*> Overlapping(int64_t top, int64_t bottom) const;
  // Whether the box lists `a` before `b`: its non-windowed children first, each group in the
  // order the children came. A child not placed yet is the newest of its group.
  bool ListedBefore(const TControl& a, const TControl& b) const;

private:
  struct Extent {
    int32_t Top;
    int32_t Height;
    bool Visible;
    uint64_t Arrival; // counts up as children come; kept while a child moves
    int64_t Bottom() const { return int64_t{Top} + Height; }
  };

  std::unordered_map<const TControl*, Extent> extents_;
  std::set<std::pair<int32_t, TControl*>> byTop_;
  // Only a child at most this tall above a span can reach into it.
  std::multiset<int32_t> heights_;
  std::multiset<int64_t> visibleBottoms_;
  uint64_t arrivals_ = 0;
};

} // namespace RodDisplay
