#include <RodDisplay/planfigure/PlanPainting.h>

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {

// The lines' distance along the rod, a whole number of units.
constexpr double kStep = 5;

// The stretch as the rod shows it: between the right halves of the cut ellipses at its ends.
// A hatch line is the rising diagonal x + y = from + top + kStep * k.
struct HatchShape {
  double from, to, top, bottom;
  int halfWidth;

  double height() const { return bottom - top; }
  // How far the cut ellipse at `y` reaches right of its centre line.
  double bulge(double y) const {
    const double radius = height() / 2;
    const double t = (y - (top + radius)) / radius;
    return halfWidth * std::sqrt(std::max(0.0, 1 - t * t));
  }
};

// The image the painter writes into and the part of it it may write, when the hatch's pixels can
// be set straight into it as an aliased pen of one unit sets them: no clip of the painter's own
// (the paint event's region is kept to), an unrotated, evenly scaled painter, an opaque colour
// painted over, a 32-bit picture. Setting them costs a fraction of the raster engine's line
// drawing, which blends each pixel of a diagonal as a span of its own.
struct PixelTarget {
  QImage* image = nullptr;
  QRegion allowed;
};

PixelTarget FindPixelTarget(QPainter& painter, const QColor& color) {
  // A widget's painter paints through its engine on the window's picture.
  QPaintEngine* engine = painter.isActive() ? painter.paintEngine() : nullptr;
  QPaintDevice* paintedOn = engine ? engine->paintDevice() : nullptr;
  if (!paintedOn || paintedOn->devType() != QInternal::Image || painter.hasClipping() ||
      painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || color.alpha() != 255)
    return {};
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
    return {};
  auto* image = static_cast<QImage*>(paintedOn);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return {};
  PixelTarget target{image, QRegion(image->rect())};
  // A widget's painter keeps to the region being painted.
  const QRegion system = engine->systemClip();
  if (!system.isEmpty()) target.allowed &= system;
  return target;
}

// Each pixel whose centre lies inside the shape and on a line one unit wide takes the colour.
void HatchPixels(const PixelTarget& target, const QTransform& device, const HatchShape& shape,
                 QRgb color) {
  QImage& image = *target.image;
  const double scale = device.m11();
  // The translation's whole pixels apart from its fraction, so that a picture painted at another
  // place is rounded alike to its pixels.
  const int wholeX = static_cast<int>(std::floor(std::clamp(device.dx(), -1e9, 1e9)));
  const int wholeY = static_cast<int>(std::floor(std::clamp(device.dy(), -1e9, 1e9)));
  const double dx = device.dx() - wholeX, dy = device.dy() - wholeY;
  // Rounded without a call to the library, which the baseline instruction set needs for
  // std::ceil and std::floor; pixel positions, held within an int however far off they lie.
  auto up = [](double v) {
    const int truncated = static_cast<int>(std::clamp(v, -1e9, 1e9));
    return truncated + (truncated < v);
  };
  auto down = [](double v) {
    const int truncated = static_cast<int>(std::clamp(v, -1e9, 1e9));
    return truncated - (truncated > v);
  };
  // The first device pixel whose centre is at or right of (below) the logical coordinate.
  auto firstX = [&](double x) { return wholeX + up(x * scale + dx - 0.5); };
  auto firstY = [&](double y) { return wholeY + up(y * scale + dy - 0.5); };
  // The raster engine paints into the same pixels: writing through its view of them keeps a
  // copy of the picture made meanwhile untouched.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const double origin = shape.from + shape.top;
  // How much of a row a diagonal line of one unit covers: a device pixel where that unit is
  // one or less (the painter draws a thin line), the line's stroke of a unit otherwise.
  const double span = scale <= 1 ? 1 / scale : std::sqrt(2.0);
  const int rowFrom = firstY(shape.top), rowTo = firstY(shape.bottom);
  for (const QRect& allowed : target.allowed) {
    for (int y = std::max(rowFrom, allowed.top()); y < std::min(rowTo, allowed.bottom() + 1); ++y) {
      const double centre = (y - wholeY + 0.5 - dy) / scale;
      const double bulge = shape.bulge(centre);
      const int left = std::max(allowed.left(), firstX(shape.from + bulge));
      // Centres up to `to + bulge` inclusive.
      const int right =
          std::min(allowed.right() + 1, wholeX + down((shape.to + bulge) * scale + dx - 0.5) + 1);
      if (left >= right) continue;
      auto* row = reinterpret_cast<QRgb*>(bits + stride * y);
      if (scale == 1) {
        // A pixel a line, the lines a whole number of pixels apart: the pixels of every line are
        // those of the line through the origin, moved by whole steps.
        constexpr int step = static_cast<int>(kStep);
        const int onLine = firstX(origin - centre - span / 2);
        const int past = (left - onLine) % step;
        for (int x = left + (past > 0 ? step - past : -past); x < right; x += step)
          row[x] = color;
        continue;
      }
      const double leftX = (left - wholeX + 0.5 - dx) / scale;
      const int firstLine = up((leftX - span / 2 - origin + centre) / kStep);
      for (int k = firstLine;; ++k) {
        const double line = origin + kStep * k - centre;
        const int from = std::max(left, firstX(line - span / 2));
        if (from >= right) break;
        const int to = std::min(right, firstX(line + span / 2));
        if (to > from) std::fill(row + from, row + to, color);
      }
    }
  }
}

// The same lines drawn by the painter, each cut to the shape where it crosses a curved end.
void HatchLines(QPainter& painter, const HatchShape& shape, const QColor& color) {
  const double from = shape.from, to = shape.to, bottom = shape.bottom;
  const double height = shape.height();
  const int halfWidth = shape.halfWidth;
  // The line from (start, bottom) to (start + height, top) is at x = start + bottom - y.
  auto inside = [&](double start, double y) {
    const double x = start + bottom - y - shape.bulge(y);
    return x >= from && x <= to;
  };
  // Where between two heights, one inside and one not, the line crosses the shape's edge.
  auto crossing = [&](double start, double in, double out) {
    for (int i = 0; i < 12; ++i) {
      const double mid = (in + out) / 2;
      (inside(start, mid) ? in : out) = mid;
    }
    return in;
  };
  // A pixel apart: an excursion of a line into a curved end shorter than that draws nothing.
  const int samples = std::max(2, static_cast<int>(std::ceil(height)));
  QList<QLineF> lines;
  for (double start = from - height; start < to + halfWidth; start += kStep) {
    auto at = [&](double y) { return QPointF(start + bottom - y, y); };
    // Clear of the curved ends, the whole line is inside.
    if (start >= from + halfWidth && start + height <= to) {
      lines.append(QLineF(at(bottom), at(shape.top)));
      continue;
    }
    double enter = 0;
    bool wasInside = inside(start, bottom);
    if (wasInside) enter = bottom;
    double before = bottom;
    for (int i = 1; i <= samples; ++i) {
      const double y = bottom - height * i / samples;
      const bool isInside = inside(start, y);
      if (isInside && !wasInside) enter = crossing(start, y, before);
      if (!isInside && wasInside) lines.append(QLineF(at(enter), at(crossing(start, before, y))));
      wasInside = isInside;
      before = y;
    }
    if (wasInside) lines.append(QLineF(at(enter), at(shape.top)));
  }
  painter.save();
  painter.setPen(QPen(color, 1));
  painter.drawLines(lines);
  painter.restore();
}

} // namespace

void PaintHatch(QPainter& painter, double from, double to, int top, int bottom, int halfWidth,
                const QColor& color) {
  if (to <= from) return;
  const HatchShape shape{from, to, static_cast<double>(top), static_cast<double>(bottom),
                         halfWidth};
  const PixelTarget target = FindPixelTarget(painter, color);
  if (target.image)
    HatchPixels(target, painter.deviceTransform(), shape, color.rgb());
  else
    HatchLines(painter, shape, color);
}

} // namespace RodDisplay
