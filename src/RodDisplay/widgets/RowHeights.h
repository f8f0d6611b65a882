#pragma once
// The heights of a list's rows and their running sums, in a Fenwick tree: a row's top, the row at
// a height and a height changed each cost a logarithm of the rows, so that a view of a million
// rows can correct the heights it measures one by one without summing them all again.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RodDisplay {

class RowHeights {
public:
  // Replaces every height, in time linear in their count.
  void assign(std::vector<int32_t> heights);
  int size() const { return static_cast<int>(heights_.size()); }
  int32_t height(int row) const { return heights_[static_cast<size_t>(row)]; }
  // The sum of the heights of the rows before `row` (0 to size()).
  int64_t top(int row) const;
  int64_t total() const { return total_; }
  // The row whose span holds `y` (from 0), size() at or past the total, 0 below 0.
  int rowAt(int64_t y) const;
  // Returns the change of the height.
  int64_t set(int row, int32_t height);

private:
  std::vector<int32_t> heights_;
  // tree_[i - 1] sums the heights of rows i - (i & -i) to i - 1.
  std::vector<int64_t> tree_;
  int64_t total_ = 0;
  // The highest power of two not above the rows' count, where a search starts.
  size_t step_ = 0;
};

} // namespace RodDisplay
