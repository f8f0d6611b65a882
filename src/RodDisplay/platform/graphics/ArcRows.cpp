#include <RodDisplay/platform/graphics/ArcRows.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace RodDisplay::ArcRows {

namespace {

int64_t Cross(Offset a, Offset b) {
  return a.U * b.V - a.V * b.U;
}
int64_t Dot(Offset a, Offset b) {
  return a.U * b.U + a.V * b.V;
}

// The pixels of the ellipse inscribed in a box `width` x `height` (its corner distances),
// counter-clockwise from its right vertex, each a 4-connected step from the one before.
std::vector<Offset> EllipsePath(int64_t width, int64_t height) {
  const int64_t a2 = width * width;
  const int64_t b2 = height * height;
  // How far off the ellipse a point is, scaled by a2 * b2: 0 on it, negative inside.
  auto error = [&](int64_t u, int64_t v) { return std::abs(u * u * b2 + v * v * a2 - a2 * b2); };
  // The upper right quarter, from the top down to the right vertex: each step goes one pixel
  // right or one down, whichever lands nearer the ellipse.
  std::vector<Offset> quarter{{width & 1, height}};
  for (Offset p = quarter.back();;) {
    const bool lastRow = p.V == (height & 1);
    if (lastRow ? error(p.U + 2, p.V) < error(p.U, p.V) : error(p.U + 2, p.V) < error(p.U, p.V - 2))
      p.U += 2;
    else if (!lastRow)
      p.V -= 2;
    else
      break;
    quarter.push_back(p);
  }
  // The other quarters are its mirror images; where two meet on an axis, the shared pixel
  // appears once.
  std::vector<Offset> path;
  path.reserve(4 * quarter.size());
  const size_t n = quarter.size();
  for (size_t i = n; i-- > 0;)
    path.push_back(quarter[i]);
  for (size_t i = quarter[0].U == 0 ? 1 : 0; i < n; ++i)
    path.push_back({-quarter[i].U, quarter[i].V});
  for (size_t i = n - (quarter[n - 1].V == 0 ? 1 : 0); i-- > 0;)
    path.push_back({-quarter[i].U, -quarter[i].V});
  for (size_t i = quarter[0].U == 0 ? 1 : 0; i < n - (quarter[n - 1].V == 0 ? 1 : 0); ++i)
    path.push_back({quarter[i].U, -quarter[i].V});
  return path;
}

// Whether the direction p lies on the counter-clockwise sweep from `from` to `to`, both rays
// included.
bool InSweep(Offset from, Offset to, Offset p) {
  if (Cross(from, to) > 0) return Cross(from, p) >= 0 && Cross(p, to) >= 0;
  // A sweep of half a turn or more: p is on it unless strictly inside the rest of the turn.
  return !(Cross(to, p) > 0 && Cross(p, from) > 0);
}

// The part of the path from `from` to `to` counter-clockwise, as rows of points. It begins and
// ends on the pixels nearest to the rays: the first and last pixels on the sweep, or the one
// just outside where that lies nearer to its ray.
std::vector<ArcRun> ArcRuns(int64_t width, int64_t height, Offset from, Offset to) {
  const std::vector<Offset> path = EllipsePath(width, height);
  const size_t n = path.size();
  auto at = [&](size_t i) { return path[i % n]; };
  size_t first = 0;
  size_t count = n;
  if (Cross(from, to) != 0 || Dot(from, to) <= 0) {
    size_t entry = n;
    for (size_t i = 0; i < n && entry == n; ++i)
      if (InSweep(from, to, path[i]) && !InSweep(from, to, at(i + n - 1))) entry = i;
    if (entry == n && !InSweep(from, to, path[0])) {
      // A sweep so narrow that it holds no pixel: the one nearest to the start ray.
      size_t nearest = 0;
      for (size_t i = 1; i < n; ++i)
        if (Dot(from, path[i]) > 0 &&
            (Dot(from, path[nearest]) <= 0 ||
             std::abs(Cross(from, path[i])) < std::abs(Cross(from, path[nearest]))))
          nearest = i;
      first = nearest;
      count = 1;
    } else if (entry != n) {
      first = entry;
      count = 1;
      while (count < n && InSweep(from, to, at(first + count)))
        ++count;
      if (count < n &&
          std::abs(Cross(from, at(first + n - 1))) < std::abs(Cross(from, at(first)))) {
        first += n - 1;
        ++count;
      }
      if (count < n &&
          std::abs(Cross(to, at(first + count))) < std::abs(Cross(to, at(first + count - 1))))
        ++count;
    }
  }
  std::vector<ArcRun> runs;
  for (size_t k = 0; k < count; ++k) {
    const Offset p = at(first + k);
    const auto column = static_cast<int32_t>((p.U + width) / 2);
    const auto row = static_cast<int32_t>((height - p.V) / 2);
    if (!runs.empty() && runs.back().Row == row) {
      runs.back().Left = std::min(runs.back().Left, column);
      runs.back().Right = std::max(runs.back().Right, column);
    } else {
      runs.push_back({row, column, column});
    }
  }
  return runs;
}

// The pixels that a pen reaching `before` pixels left and up and `after` right and down paints
// along the runs, as one run per stretch of a row, so that each pixel is painted once.
ArcPixels PenRows(const std::vector<ArcRun>& runs, int32_t before, int32_t after) {
  std::vector<ArcRun> covered;
  covered.reserve(runs.size() * static_cast<size_t>(before + after + 1));
  for (const ArcRun& run : runs)
    for (int32_t row = run.Row - before; row <= run.Row + after; ++row)
      covered.push_back({row, run.Left - before, run.Right + after});
  std::sort(covered.begin(), covered.end(), [](const ArcRun& a, const ArcRun& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
  });
  ArcPixels pixels;
  std::vector<ArcRun>& rows = pixels.Rows;
  for (const ArcRun& run : covered) {
    if (!rows.empty() && rows.back().Row == run.Row && run.Left <= rows.back().Right + 1)
      rows.back().Right = std::max(rows.back().Right, run.Right);
    else
      rows.push_back(run);
  }
  pixels.Left = rows.front().Left;
  pixels.Right = rows.front().Right;
  for (const ArcRun& run : rows) {
    pixels.Left = std::min(pixels.Left, run.Left);
    pixels.Right = std::max(pixels.Right, run.Right);
  }
  return pixels;
}

// The cut lines of a rod are one curve repeated at many places, so the last few arcs are kept
// by what decides their pixels: the box's size, the rays and the pen's reach.
struct ArcShape {
  int64_t Width = -1;
  int64_t Height = -1;
  Offset From;
  Offset To;
  int32_t Before = 0;
  int32_t After = 0;
  ArcPixels Pixels;

  bool Is(int64_t width, int64_t height, Offset from, Offset to, int32_t before,
          int32_t after) const {
    return Width == width && Height == height && from.U == From.U && from.V == From.V &&
           to.U == To.U && to.V == To.V && before == Before && after == After;
  }
};

} // namespace

const ArcPixels& CachedArcRows(int64_t width, int64_t height, Offset from, Offset to,
                               int32_t before, int32_t after) {
  thread_local std::array<ArcShape, 2> shapes;
  thread_local size_t older = 0;
  for (const ArcShape& shape : shapes)
    if (shape.Is(width, height, from, to, before, after)) return shape.Pixels;
  ArcShape& shape = shapes[older];
  older ^= 1;
  shape = {width,
           height,
           from,
           to,
           before,
           after,
           PenRows(ArcRuns(width, height, from, to), before, after)};
  return shape.Pixels;
}

} // namespace RodDisplay::ArcRows
