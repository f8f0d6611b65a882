/*
 * Keeps four containers in step: extents by child, children ordered by top, and multisets of all
 * heights and of visible bottoms. Place takes out any earlier entry through Remove, which relies
 * on the stored extent to find the matching values, so queries see a child's move only after it is
 * placed again.
 */
#include <RodDisplay/platform/controls/ContentIndex.h>

#include <RodDisplay/platform/controls/Control.h>

#include <algorithm>
#include <limits>

namespace RodDisplay {

void ContentIndex::Place(TControl* child, int32_t top, int32_t height, bool visible) {
  auto placed = extents_.find(child);
  // Read before Remove drops the entry, so a moved child keeps its arrival number.
  const uint64_t arrival = placed == extents_.end() ? arrivals_++ : placed->second.Arrival;
  Remove(child);
  const Extent extent{top, height, visible, arrival};
  extents_.emplace(child, extent);
  byTop_.emplace(top, child);
  heights_.insert(height);
  if (visible) visibleBottoms_.insert(extent.Bottom());
}

void ContentIndex::Remove(TControl* child) {
  auto found = extents_.find(child);
  if (found == extents_.end()) return;
  const Extent& extent = found->second;
  byTop_.erase({extent.Top, child});
  // Erasing by iterator drops one entry; erasing by value would drop those of other children
  // equally tall.
  heights_.erase(heights_.find(extent.Height));
  if (extent.Visible) visibleBottoms_.erase(visibleBottoms_.find(extent.Bottom()));
  extents_.erase(found);
  // The buckets of thousands of children that have gone are given back as well.
  if (extents_.bucket_count() > 64 && extents_.size() < extents_.bucket_count() / 8)
    extents_.rehash(0);
}

int64_t ContentIndex::LowestVisibleBottom() const {
  return visibleBottoms_.empty() ? 0 : std::max<int64_t>(0, *visibleBottoms_.rbegin());
}

std::vector<TControl*> ContentIndex::Overlapping(int64_t top, int64_t bottom) const {
  std::vector<TControl*> found;
  if (byTop_.empty() || bottom <= top) return found;
  const int64_t tallest = std::max<int64_t>(0, *heights_.rbegin());
  // For top 100 and tallest 50 the scan starts at 50: a child at 60 of height 30 ends at 90 and is
  // skipped, one of height 50 ends at 110 and is found.
  const int64_t from = std::max<int64_t>(top - tallest, std::numeric_limits<int32_t>::min());
  for (auto it = byTop_.lower_bound({static_cast<int32_t>(from), nullptr});
       it != byTop_.end() && it->first < bottom; ++it)
    if (extents_.at(it->second).Bottom() > top) found.push_back(it->second);
  return found;
}

bool ContentIndex::ListedBefore(const TControl& a, const TControl& b) const {
  auto arrival = [this](const TControl& child) {
    auto placed = extents_.find(&child);
    return placed == extents_.end() ? UINT64_MAX : placed->second.Arrival;
  };
  if (a.IsWindowed() != b.IsWindowed()) return b.IsWindowed();
  // Two unplaced children of one group compare equal, so neither is listed before the other.
  return arrival(a) < arrival(b);
}

} // namespace RodDisplay
