/*
 * Turns row heights into partial sums that assign builds, set corrects by the difference, and top
 * and rowAt read; callers must keep row indexes in range.
 */
#include <RodDisplay/widgets/RowHeights.h>

#include <utility>

namespace RodDisplay {

void RowHeights::assign(std::vector<int32_t> heights) {
  heights_ = std::move(heights);
  const size_t n = heights_.size();
  tree_.assign(n, 0);
  total_ = 0;
  for (size_t i = 1; i <= n; ++i) {
    tree_[i - 1] += heights_[i - 1];
    total_ += heights_[i - 1];
    // Adding i's lowest set bit gives the next slot covering it, so 6 passes its finished sum to
    // 8.
    const size_t parent = i + (i & (~i + 1));
    if (parent <= n) tree_[parent - 1] += tree_[i - 1];
  }
  step_ = 1;
  while (step_ * 2 <= n)
    step_ *= 2;
  if (n == 0) step_ = 0;
}

int64_t RowHeights::top(int row) const {
  int64_t sum = 0;
  // Clearing the lowest bit jumps to the preceding span: row 6 adds slots 6 and 4.
  for (size_t i = static_cast<size_t>(row); i > 0; i &= i - 1)
    sum += tree_[i - 1];
  return sum;
}

int RowHeights::rowAt(int64_t y) const {
  if (y < 0) return 0;
  // The most rows whose heights sum to no more than y: the next row holds y.
  size_t at = 0;
  // Heights 10, 20, 30 with y 35: step 2 takes 30, leaving 5, step 1 fails, giving row 2. The <=
  // passes over rows of height 0.
  for (size_t step = step_; step > 0; step /= 2)
    if (at + step <= tree_.size() && tree_[at + step - 1] <= y) {
      at += step;
      y -= tree_[at - 1];
    }
  return static_cast<int>(at);
}

int64_t RowHeights::set(int row, int32_t height) {
  const int64_t change = int64_t{height} - heights_[static_cast<size_t>(row)];
  if (change == 0) return 0;
  heights_[static_cast<size_t>(row)] = height;
  total_ += change;
  for (size_t i = static_cast<size_t>(row) + 1; i <= tree_.size(); i += i & (~i + 1))
    tree_[i - 1] += change;
  return change;
}

} // namespace RodDisplay
