#include <RodDisplay/platform/graphics/Raster.h>

#include <RodDisplay/platform/graphics/ArcRows.h>
#include <RodDisplay/platform/graphics/PixelLoops.h>
#include <RodDisplay/platform/graphics/PixelScan.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace RodDisplay {

namespace Raster {
namespace {

using ArcRows::ArcRun;
using ArcRows::CachedArcRows;
using ArcRows::kMaxWalkedBox;
using ArcRows::Offset;
using PixelScan::CurrentLoops;
using PixelScan::Loops;
using PixelScan::Paint;

// ---------------------------------------------------------------------------------------------
// Pen paths

// Products of two 33-bit step counts, exact.
__extension__ using Int128 = __int128;

struct Point64 {
  int64_t X = 0;
  int64_t Y = 0;
  friend bool operator==(const Point64&, const Point64&) = default;
};

// The smallest k in [0, last + 1] for which `reached(k)` holds, `reached` being false up to
// some k and true from there on.
template <class Predicate> int64_t FirstStep(int64_t last, Predicate reached) {
  int64_t low = 0;
  int64_t high = last + 1;
  while (low < high) {
    int64_t middle = low + (high - low) / 2;
    if (reached(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

// Stamps the pen square along paths, touching only the squares' pixels inside the bitmap.
class PenPainter {
public:
  PenPainter(TBitmap& bitmap, const Pen& pen)
      : bitmap_(bitmap), color_(pen.Color), before_((std::max(pen.Width, 1) - 1) / 2),
        after_(std::max(pen.Width, 1) / 2), minX_(-after_), maxX_(bitmap.Width() - 1 + before_),
        minY_(-after_), maxY_(bitmap.Height() - 1 + before_) {}

  // Whether a square at some point of the box (x0, y0)-(x1, y1) could touch the bitmap.
  bool Reaches(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
    return std::max(x0, x1) >= minX_ && std::min(x0, x1) <= maxX_ && std::max(y0, y1) >= minY_ &&
           std::min(y0, y1) <= maxY_;
  }

  // The path from `from` to `to` takes dx + dy unit steps; after k of them it has gone
  // round(k * dx / (dx + dy)) along x, halves rounded up, and the rest along y. Only the steps
  // whose square touches the bitmap are walked, so a line far longer than the bitmap costs no
  // more than its visible part.
  void Path(Point64 from, Point64 to) {
    if (!Reaches(from.X, from.Y, to.X, to.Y)) return;
    const int64_t dx = std::abs(to.X - from.X);
    const int64_t dy = std::abs(to.Y - from.Y);
    const int64_t steps = dx + dy;
    if (steps == 0) {
      Stamp(from.X, from.Y);
      return;
    }
    const int64_t sx = to.X < from.X ? -1 : 1;
    const int64_t sy = to.Y < from.Y ? -1 : 1;
    auto alongX = [&](int64_t k) {
      return static_cast<int64_t>((Int128{2} * k * dx + steps) / (Int128{2} * steps));
    };
    auto alongY = [&](int64_t k) { return k - alongX(k); };
    // Both distances never decrease with k, so the visible steps form one interval.
    const int64_t xLow = sx > 0 ? minX_ - from.X : from.X - maxX_;
    const int64_t xHigh = sx > 0 ? maxX_ - from.X : from.X - minX_;
    const int64_t yLow = sy > 0 ? minY_ - from.Y : from.Y - maxY_;
    const int64_t yHigh = sy > 0 ? maxY_ - from.Y : from.Y - minY_;
    const int64_t first = std::max(FirstStep(steps, [&](int64_t k) { return alongX(k) >= xLow; }),
                                   FirstStep(steps, [&](int64_t k) { return alongY(k) >= yLow; }));
    const int64_t end = std::min(FirstStep(steps, [&](int64_t k) { return alongX(k) > xHigh; }),
                                 FirstStep(steps, [&](int64_t k) { return alongY(k) > yHigh; }));
    if (first >= end) return;

    // Walk on with the remainder of the division above instead of dividing again.
    const int64_t divisor = 2 * steps;
    const Int128 numerator = Int128{2} * first * dx + steps;
    int64_t x = static_cast<int64_t>(numerator / divisor);
    int64_t remainder = static_cast<int64_t>(numerator % divisor);
    int64_t y = first - x;
    for (int64_t k = first;; ++k) {
      Stamp(from.X + sx * x, from.Y + sy * y);
      if (k + 1 == end) break;
      remainder += 2 * dx;
      if (remainder >= divisor) {
        remainder -= divisor;
        ++x;
      } else {
        ++y;
      }
    }
  }

  // The pen squares of the points from (left, top) to (right, bottom), as one rectangle.
  void Block(int64_t left, int64_t right, int64_t top, int64_t bottom) {
    if (right < minX_ || left > maxX_ || bottom < minY_ || top > maxY_) return;
    const auto from = static_cast<int32_t>(std::max<int64_t>(left - before_, 0));
    const auto to = static_cast<int32_t>(std::min<int64_t>(right + after_, bitmap_.Width() - 1));
    const auto first = static_cast<int32_t>(std::max<int64_t>(top - before_, 0));
    const auto last =
        static_cast<int32_t>(std::min<int64_t>(bottom + after_, bitmap_.Height() - 1));
    if (from > to || first > last) return;
    for (int32_t row = first; row <= last; ++row)
      Paint(bitmap_.Row(row) + from, bitmap_.Row(row) + to + 1, color_);
  }

private:
  void Stamp(int64_t x, int64_t y) {
    const auto left = static_cast<int32_t>(std::max<int64_t>(x - before_, 0));
    const auto right = static_cast<int32_t>(std::min<int64_t>(x + after_, bitmap_.Width() - 1));
    const auto top = static_cast<int32_t>(std::max<int64_t>(y - before_, 0));
    const auto bottom = static_cast<int32_t>(std::min<int64_t>(y + after_, bitmap_.Height() - 1));
    // A square wholly outside the bitmap (a lone point off it, or an empty bitmap) paints nothing.
    if (left > right || top > bottom) return;
    for (int32_t row = top; row <= bottom; ++row)
      std::fill(bitmap_.Row(row) + left, bitmap_.Row(row) + right + 1, color_);
  }

  TBitmap& bitmap_;
  Pixel color_;
  int64_t before_;
  int64_t after_;
  // The points whose square touches the bitmap.
  int64_t minX_;
  int64_t maxX_;
  int64_t minY_;
  int64_t maxY_;
};

// ---------------------------------------------------------------------------------------------
// Ellipses

// Enough points for a huge ellipse: its chords then stray less than a pixel from it wherever
// it crosses a bitmap of any realistic size.
constexpr double kMaxArcSteps = 1 << 18;

struct Ellipse {
  double CenterX;
  double CenterY;
  double RadiusX;
  double RadiusY;

  // The angle t for which (cos t, sin t) scaled by the radii, y pointing up, is where the ray
  // from the centre through p meets the ellipse. On a flat ellipse, with a radius of 0, it is
  // the limit of that angle as the ellipse flattens.
  double RayAngle(TPoint p) const {
    const double right = p.X - CenterX;
    const double up = CenterY - p.Y;
    return std::atan2(Scaled(up, RadiusY), Scaled(right, RadiusX));
  }

  Point64 PixelAt(double angle) const {
    return {Nearest(CenterX + RadiusX * std::cos(angle)),
            Nearest(CenterY - RadiusY * std::sin(angle))};
  }

private:
  static double Scaled(double offset, double radius) {
    if (radius > 0) return offset / radius;
    return offset == 0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), offset);
  }

  static int64_t Nearest(double value) { return static_cast<int64_t>(std::floor(value + 0.5)); }
};

// ---------------------------------------------------------------------------------------------
// Flood fill

// The pixels a fill has claimed, as runs per row: sorted, disjoint, and merged where they touch,
// so a fill of large plain areas keeps one or two runs per row instead of a bit per pixel. The
// runs of all rows share one pool; a row that outgrows its slot moves to a slot twice as large
// at the pool's end. The rows and the pool are kept from one fill to the next in each thread, as
// a picture that is drawn again fills the same regions again; one fill at a time uses them.
class ClaimedRuns {
public:
  // Room for a run in every row at first: a plain region needs no more.
  explicit ClaimedRuns(int32_t height) : rows_(Kept().Rows), pool_(Kept().Pool) {
    rows_.assign(static_cast<size_t>(height), Row{});
    pool_.clear();
    pool_.reserve(2 * rows_.size());
  }
  // A fill of a huge, ragged region gives its memory back instead of keeping it.
  ~ClaimedRuns() {
    if (pool_.capacity() > kKeptRuns) Kept() = {};
  }
  ClaimedRuns(const ClaimedRuns&) = delete;
  ClaimedRuns& operator=(const ClaimedRuns&) = delete;

  // The first x in [x, end) on row y that is claimed (Claimed true) or unclaimed (false), else
  // end.
  template <bool Claimed> int32_t Next(int32_t y, int32_t x, int32_t end) const {
    const Row& row = rows_[static_cast<size_t>(y)];
    const Run* runs = pool_.data() + row.Offset;
    const Run* after = std::partition_point(runs, runs + row.Count,
                                            [x](const Run& run) { return run.Right <= x; });
    const bool inside = after != runs + row.Count && after->Left <= x;
    int32_t found = x;
    if constexpr (Claimed) {
      if (!inside) found = after == runs + row.Count ? end : after->Left;
    } else {
      if (inside) found = after->Right;
    }
    return std::min(found, end);
  }

  // The smallest l <= x such that no pixel of [l, x) on row y is claimed.
  int32_t UnclaimedFrom(int32_t y, int32_t x) const {
    const Row& row = rows_[static_cast<size_t>(y)];
    const Run* runs = pool_.data() + row.Offset;
    const Run* after =
        std::partition_point(runs, runs + row.Count, [x](const Run& run) { return run.Left < x; });
    if (after == runs) return 0;
    return std::min((after - 1)->Right, x);
  }

  // Whether any pixel of row y is claimed.
  bool Any(int32_t y) const { return rows_[static_cast<size_t>(y)].Count != 0; }

  // Claims the pixels [from, to) of row y, which lie right of every run claimed there and do
  // not touch the last one.
  void Append(int32_t y, int32_t from, int32_t to) {
    Row& row = rows_[static_cast<size_t>(y)];
    Run* runs = row.Count == row.Capacity ? Grow(row) : pool_.data() + row.Offset;
    runs[row.Count++] = {from, to};
  }

  // Claims the pixels [from, to) of row y, none of which is claimed yet.
  void Set(int32_t y, int32_t from, int32_t to) {
    if (from >= to) return;
    Row& row = rows_[static_cast<size_t>(y)];
    Run* runs = pool_.data() + row.Offset;
    const auto at = static_cast<uint32_t>(
        std::partition_point(runs, runs + row.Count,
                             [from](const Run& run) { return run.Right < from; }) -
        runs);
    const bool joinsLeft = at < row.Count && runs[at].Right == from;
    const uint32_t right = joinsLeft ? at + 1 : at;
    const bool joinsRight = right < row.Count && runs[right].Left == to;
    if (joinsLeft && joinsRight) {
      runs[at].Right = runs[right].Right;
      std::copy(runs + right + 1, runs + row.Count, runs + right);
      --row.Count;
    } else if (joinsLeft) {
      runs[at].Right = to;
    } else if (joinsRight) {
      runs[right].Left = from;
    } else {
      if (row.Count == row.Capacity) runs = Grow(row);
      std::copy_backward(runs + at, runs + row.Count, runs + row.Count + 1);
      runs[at] = {from, to};
      ++row.Count;
    }
  }

private:
  struct Run {
    int32_t Left;
    int32_t Right;
  };
  struct Row {
    uint32_t Offset = 0;
    uint32_t Count = 0;
    uint32_t Capacity = 0;
  };

  Run* Grow(Row& row) {
    const uint32_t capacity = std::max<uint32_t>(2, 2 * row.Capacity);
    const size_t offset = pool_.size();
    pool_.resize(offset + capacity);
    std::copy_n(pool_.begin() + row.Offset, row.Count, pool_.begin() + offset);
    row.Offset = static_cast<uint32_t>(offset);
    row.Capacity = capacity;
    return pool_.data() + offset;
  }

  struct Storage {
    std::vector<Row> Rows;
    std::vector<Run> Pool;
  };
  static constexpr size_t kKeptRuns = size_t{1} << 16;

  static Storage& Kept() {
    thread_local Storage storage;
    return storage;
  }

  std::vector<Row>& rows_;
  std::vector<Run>& pool_;
};

// A scanline fill of the 4-connected region around a seed. The region holds the pixels whose
// colour equals the key (InsideIsKey) or differs from it. Runs of a row are claimed and painted
// as soon as they are found, so every pixel is claimed once. When painting does not by itself
// take a pixel out of the region (Tracked), the claimed runs are remembered per row.
//
// Each pending run remembers the run of the neighbouring row it was found from, its parent.
// Growing a run only looks beyond its own ends when it reaches the ends of its parent, and
// rescans the parent's row only under the parts that stick out beyond the parent, since the
// parent itself is claimed.
template <bool InsideIsKey, bool Tracked> class ScanlineFill {
  // How many rows ahead a run's pixels are fetched while it is painted: the next row arrives
  // meanwhile. Two rows ahead of a wide row overflow the first-level cache, and the lines
  // fetched are gone again before they are painted.
  static constexpr ptrdiff_t kRowsAhead = 1;
  // Room for the pending runs of a plain region, taken at once instead of growing step by step.
  static constexpr size_t kPendingRoom = 32;
  // Beyond this many, a huge ragged region's pending runs give their memory back.
  static constexpr size_t kKeptPending = size_t{1} << 14;

public:
  ScanlineFill(TBitmap& bitmap, Pixel key, Pixel brush)
      : bitmap_(bitmap), key_(key), brush_(brush), claimed_(Tracked ? bitmap.Height() : 0) {
    pending_.clear();
    pending_.reserve(kPendingRoom);
  }
  ~ScanlineFill() {
    if (pending_.capacity() > kKeptPending) pending_ = {};
  }
  ScanlineFill(const ScanlineFill&) = delete;
  ScanlineFill& operator=(const ScanlineFill&) = delete;

  // The seed must lie in the region.
  void Fill(TPoint seed) {
    const int32_t left = ClaimLeft(seed.Y, seed.X);
    const int32_t right = ClaimRun(seed.Y, seed.X, bitmap_.Width());
    Queue(seed.Y - 1, left, right, -1, left, right);
    Queue(seed.Y + 1, left, right, 1, left, right);
    while (!pending_.empty()) {
      const Span span = pending_.back();
      pending_.pop_back();
      Grow(span);
    }
  }

private:
  // Pixels [Left, Right) of row Y, found from the parent run [ParentLeft, ParentRight) of row
  // Y - Dy.
  struct Span {
    int32_t Y;
    int32_t Left;
    int32_t Right;
    int32_t Dy;
    int32_t ParentLeft;
    int32_t ParentRight;
  };

  // How far ahead of a run headed in direction dy its pixels are fetched.
  ptrdiff_t Ahead(int32_t dy) const { return kRowsAhead * dy * ptrdiff_t{bitmap_.Width()}; }

  bool Inside(Pixel pixel) const { return (pixel == key_) == InsideIsKey; }

  // The first x in [x, end) of row y with the region's colour, else end.
  int32_t NextOfColour(const Pixel* row, int32_t x, int32_t end) const {
    return loops_.FindPixel(row, x, end, key_, InsideIsKey);
  }

  // The first x in [x, end) of row y inside the region, else end. With claimed runs, the pixels
  // are searched in the gaps between them.
  int32_t NextInside(int32_t y, int32_t x, int32_t end) const {
    const Pixel* row = bitmap_.Row(y);
    if constexpr (!Tracked) {
      return NextOfColour(row, x, end);
    } else {
      while (x < end) {
        x = claimed_.template Next<false>(y, x, end);
        const int32_t gapEnd = claimed_.template Next<true>(y, x, end);
        x = NextOfColour(row, x, gapEnd);
        if (x < gapEnd) return x;
      }
      return end;
    }
  }

  // Paints and claims the pixels of row y from x on while they are inside, up to end, and
  // returns where it stopped. A run the fill will go on from in direction dy has the rows
  // ahead fetched meanwhile.
  int32_t ClaimRun(int32_t y, int32_t x, int32_t end, int32_t dy = 0) {
    const int32_t start = x;
    if constexpr (Tracked) end = claimed_.template Next<true>(y, x, end);
    x = loops_.PaintUntil(bitmap_.Row(y), x, end, key_, !InsideIsKey, brush_, Ahead(dy));
    if constexpr (Tracked) claimed_.Set(y, start, x);
    return x;
  }

  // Paints and claims the pixels of row y from x - 1 down while they are inside, and returns
  // the last one painted, else x.
  int32_t ClaimLeft(int32_t y, int32_t x) {
    int32_t floor = 0;
    if constexpr (Tracked) floor = claimed_.UnclaimedFrom(y, x);
    const int32_t left =
        loops_.PaintBackUntil(bitmap_.Row(y), floor, x, key_, !InsideIsKey, brush_);
    if constexpr (Tracked) claimed_.Set(y, left, x);
    return left;
  }

  // Claims the runs of row y within [left, right), each heading on in direction dy, as children
  // of the run [parentLeft, parentRight) of row y - dy, and queues all but the last one found,
  // which goes into `last`; false when there is none. The fill goes on with that one at once:
  // through the queue, storing a run and loading it again costs a short row more than the rest
  // of its work.
  bool ScanRow(int32_t y, int32_t left, int32_t right, int32_t dy, int32_t parentLeft,
               int32_t parentRight, Span& last) {
    if (y < 0 || y >= bitmap_.Height()) return false;
    bool found = false;
    auto take = [&](int32_t from, int32_t to) {
      if (found) pending_.push_back(last);
      last = {y, from, to, dy, parentLeft, parentRight};
      found = true;
    };
    if (Tracked && claimed_.Any(y)) {
      for (int32_t x = NextInside(y, left, right); x < right; x = NextInside(y, x, right)) {
        const int32_t end = ClaimRun(y, x, right, dy);
        take(x, end);
        x = end;
      }
      return found;
    }
    // A row without claimed runs, as each row of a convex region is when the fill reaches it
    // (and every row when painting takes pixels out of the region): its runs follow from its
    // pixels alone, and each one ends on a pixel outside, which the next search skips.
    Pixel* row = bitmap_.Row(y);
    const ptrdiff_t ahead = Ahead(dy);
    int32_t x = Inside(row[left]) ? left : NextOfColour(row, left + 1, right);
    while (x < right) {
      const int32_t end = loops_.PaintUntil(row, x, right, key_, !InsideIsKey, brush_, ahead);
      if constexpr (Tracked) claimed_.Append(y, x, end);
      take(x, end);
      x = end + 1 < right ? NextOfColour(row, end + 1, right) : right;
    }
    return found;
  }

  // Queues every run ScanRow finds.
  void Queue(int32_t y, int32_t left, int32_t right, int32_t dy, int32_t parentLeft,
             int32_t parentRight) {
    Span last{};
    if (ScanRow(y, left, right, dy, parentLeft, parentRight, last)) pending_.push_back(last);
  }

  // Grows the run, then goes on in its direction with the last child found, while there is one.
  void Grow(Span span) {
    for (;;) {
      int32_t left = span.Left;
      int32_t right = span.Right;
      // A run stops growing at a pixel outside, mostly the one next to it: that one is looked
      // at before the loops are called. Claimed pixels are inside, so the loops see to those.
      const Pixel* row = bitmap_.Row(span.Y);
      if (left == span.ParentLeft && left > 0 && Inside(row[left - 1]))
        left = ClaimLeft(span.Y, left);
      if (right == span.ParentRight && right < bitmap_.Width() && Inside(row[right]))
        right = ClaimRun(span.Y, right, bitmap_.Width());
      const int32_t back = span.Y - span.Dy;
      if (left < span.ParentLeft) Queue(back, left, span.ParentLeft, -span.Dy, left, right);
      if (right > span.ParentRight) Queue(back, span.ParentRight, right, -span.Dy, left, right);
      if (!ScanRow(span.Y + span.Dy, left, right, span.Dy, left, right, span)) return;
    }
  }

  TBitmap& bitmap_;
  // Looked up once: a small region's rows are a few calls each.
  const Loops& loops_ = CurrentLoops();
  Pixel key_;
  Pixel brush_;
  // Kept from one fill to the next, as the claimed runs are.
  static std::vector<Span>& KeptPending() {
    thread_local std::vector<Span> pending;
    return pending;
  }

  ClaimedRuns claimed_;
  std::vector<Span>& pending_ = KeptPending();
};

// Paints the stretches of rows of a curve. The bitmap's size, storage and the colour are held
// here, so that the stores do not make the compiler read them anew per row.
class RowSpans {
public:
  RowSpans(TBitmap& bitmap, Pixel color)
      : pixels_(bitmap.Data()), width_(bitmap.Width()), height_(bitmap.Height()), color_(color) {}

  // Whether the box of rows top to bottom and columns left to right lies in the bitmap.
  bool Holds(int64_t top, int64_t bottom, int64_t left, int64_t right) const {
    return top >= 0 && bottom < height_ && left >= 0 && right < width_;
  }

  // Paints the pixels (left, y) to (right, y), clipped to the bitmap.
  void Paint(int64_t y, int64_t left, int64_t right) const {
    if (y < 0 || y >= height_) return;
    const auto from = static_cast<int32_t>(std::max<int64_t>(left, 0));
    const auto to = static_cast<int32_t>(std::min<int64_t>(right, width_ - 1));
    if (from > to) return;
    PaintInside(pixels_ + y * width_ + from, to - from + 1);
  }

  // Paints the stretches of `rows`, counted from the row `top` and the column `left`, of a curve
  // that Holds says lies in the bitmap: nothing is clipped.
  void PaintInside(const std::vector<ArcRun>& rows, int64_t top, int64_t left) const {
    // In 64 bits, from the bitmap's start: the origin itself may lie outside the bitmap.
    const int64_t origin = top * width_ + left;
    for (const ArcRun& run : rows)
      PaintInside(pixels_ + (origin + int64_t{run.Row} * width_ + run.Left),
                  run.Right - run.Left + 1);
  }

private:
  // Paints `count` pixels from `at`.
  void PaintInside(Pixel* at, int32_t count) const {
    // A pen's few pixels across a curve cost less as two overlapping stores than as a loop of
    // their own or a vector loop's set-up.
    if (count >= kShortSpan) {
      PixelScan::Paint(at, at + count, color_);
    } else if (count >= 4) {
      Store<4>(at);
      Store<4>(at + count - 4);
    } else if (count >= 2) {
      Store<2>(at);
      Store<2>(at + count - 2);
    } else {
      *at = color_;
    }
  }

  static constexpr int32_t kShortSpan = 8;

  template <size_t N> void Store(Pixel* at) const {
    std::array<Pixel, N> pixels;
    pixels.fill(color_);
    std::memcpy(at, pixels.data(), sizeof(pixels));
  }

  Pixel* pixels_;
  int32_t width_;
  int32_t height_;
  Pixel color_;
};

} // namespace

void FillRect(TBitmap& bitmap, const TRect& rect, Pixel color) {
  const int32_t left = std::max(rect.Left, 0);
  const int32_t right = std::min(rect.Right, bitmap.Width());
  const int32_t top = std::max(rect.Top, 0);
  const int32_t bottom = std::min(rect.Bottom, bitmap.Height());
  if (left >= right || top >= bottom) return;
  // Whole rows lie one after another: one sweep paints them all.
  if (left == 0 && right == bitmap.Width()) {
    Paint(bitmap.Row(top), bitmap.Row(bottom - 1) + right, color);
    return;
  }
  for (int32_t y = top; y < bottom; ++y)
    Paint(bitmap.Row(y) + left, bitmap.Row(y) + right, color);
}

void Line(TBitmap& bitmap, TPoint from, TPoint to, const Pen& pen) {
  PenPainter painter(bitmap, pen);
  // A line along a row or a column, such as a rod's edge lines, is one rectangle of pen squares.
  if (from.X == to.X || from.Y == to.Y)
    painter.Block(std::min(from.X, to.X), std::max(from.X, to.X), std::min(from.Y, to.Y),
                  std::max(from.Y, to.Y));
  else
    painter.Path({from.X, from.Y}, {to.X, to.Y});
}

void Arc(TBitmap& bitmap, TPoint corner1, TPoint corner2, TPoint start, TPoint end,
         const Pen& pen) {
  PenPainter painter(bitmap, pen);
  if (!painter.Reaches(corner1.X, corner1.Y, corner2.X, corner2.Y)) return;
  const int64_t width = std::abs(int64_t{corner2.X} - corner1.X);
  const int64_t height = std::abs(int64_t{corner2.Y} - corner1.Y);
  if (width > 0 && height > 0 && width <= kMaxWalkedBox && height <= kMaxWalkedBox) {
    const int64_t doubledX = int64_t{corner1.X} + corner2.X;
    const int64_t doubledY = int64_t{corner1.Y} + corner2.Y;
    // A ray through the centre itself points right, as the angle of a zero vector is 0.
    auto direction = [&](TPoint p) {
      const Offset offset{2 * int64_t{p.X} - doubledX, doubledY - 2 * int64_t{p.Y}};
      return offset.U == 0 && offset.V == 0 ? Offset{1, 0} : offset;
    };
    const int64_t left = std::min(corner1.X, corner2.X);
    const int64_t top = std::min(corner1.Y, corner2.Y);
    const int32_t reach = std::max(pen.Width, 1);
    const RowSpans spans(bitmap, pen.Color);
    const ArcRows::ArcPixels& arc =
        CachedArcRows(width, height, direction(start), direction(end), (reach - 1) / 2, reach / 2);
    if (spans.Holds(top + arc.Rows.front().Row, top + arc.Rows.back().Row, left + arc.Left,
                    left + arc.Right)) {
      spans.PaintInside(arc.Rows, top, left);
      return;
    }
    for (const ArcRun& row : arc.Rows)
      spans.Paint(top + row.Row, left + row.Left, left + row.Right);
    return;
  }
  const double x1 = corner1.X;
  const double y1 = corner1.Y;
  const double x2 = corner2.X;
  const double y2 = corner2.Y;
  const Ellipse ellipse{(x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2};

  const double from = ellipse.RayAngle(start);
  const double to = ellipse.RayAngle(end);
  double sweep = to - from;
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  // About two points per pixel of the longer radius's circle keeps neighbouring points at most
  // a pixel apart; the path between them fills in the 4-connected steps.
  const double steps = std::clamp(std::ceil(sweep * std::max(ellipse.RadiusX, ellipse.RadiusY) * 2),
                                  1.0, kMaxArcSteps);
  const auto count = static_cast<int32_t>(steps);

  Point64 previous = ellipse.PixelAt(from);
  painter.Path(previous, previous);
  for (int32_t k = 1; k <= count; ++k) {
    // The last point comes from the end ray itself, not from the summed sweep.
    const Point64 next = ellipse.PixelAt(k == count ? to : from + sweep * k / steps);
    if (next == previous) continue;
    painter.Path(previous, next);
    previous = next;
  }
}

void FloodFillBorder(TBitmap& bitmap, TPoint seed, Pixel border, Pixel brush) {
  if (!bitmap.Contains(seed.X, seed.Y) || bitmap.Row(seed.Y)[seed.X] == border) return;
  // Painted in the border colour, a pixel leaves the region by itself; in any other colour it
  // stays inside and must be remembered as claimed.
  if (brush == border)
    ScanlineFill<false, false>(bitmap, border, brush).Fill(seed);
  else
    ScanlineFill<false, true>(bitmap, border, brush).Fill(seed);
}

void FloodFillSurface(TBitmap& bitmap, TPoint seed, Pixel surface, Pixel brush) {
  if (!bitmap.Contains(seed.X, seed.Y) || bitmap.Row(seed.Y)[seed.X] != surface) return;
  // Painting the surface in its own colour changes nothing.
  if (brush == surface) return;
  ScanlineFill<true, false>(bitmap, surface, brush).Fill(seed);
}

} // namespace Raster

} // namespace RodDisplay
