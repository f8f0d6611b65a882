#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace RodDisplay {

namespace {

// The rasteriser stamps a square of the pen's width at each point of a path, reaching
// (Width - 1) / 2 pixels up and left of it and Width / 2 down and right: a path through the
// square's centres, stroked with square caps, covers the same pixels.
double PenCentre(const Raster::Pen& pen) {
  const int32_t width = std::max(pen.Width, 1);
  return (width / 2 - (width - 1) / 2 + 1) / 2.0;
}

QPen ToQPen(const Raster::Pen& pen) {
  QPen qpen(QColor::fromRgb(pen.Color), std::max(pen.Width, 1));
  qpen.setCapStyle(Qt::SquareCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  return qpen;
}

QPointF Centre(TPoint point, const Raster::Pen& pen) {
  const double offset = PenCentre(pen);
  return {point.X + offset, point.Y + offset};
}

QPainterPath LinePath(const TLineOp& line) {
  QPainterPath path(Centre(line.From, line.Pen));
  path.lineTo(Centre(line.To, line.Pen));
  return path;
}

// The angle, in Qt's degrees counter-clockwise from three o'clock, of the point where the ray
// from the ellipse's centre through `through` meets the ellipse. Qt measures an elliptical arc
// by the ellipse's parameter, which differs from the ray's own angle unless the ellipse is a
// circle or the ray runs along an axis.
double ArcAngle(double radiusX, double radiusY, double dx, double dy) {
  const double radians =
      radiusX > 0 && radiusY > 0 ? std::atan2(-dy * radiusX, dx * radiusY) : std::atan2(-dy, dx);
  return radians * 180 / std::numbers::pi;
}

QPainterPath ArcPath(const TArcOp& arc) {
  const double left = std::min(arc.Corner1.X, arc.Corner2.X);
  const double top = std::min(arc.Corner1.Y, arc.Corner2.Y);
  const double width = std::abs(double(arc.Corner2.X) - arc.Corner1.X);
  const double height = std::abs(double(arc.Corner2.Y) - arc.Corner1.Y);
  const double centreX = left + width / 2, centreY = top + height / 2;
  const double start =
      ArcAngle(width / 2, height / 2, arc.Start.X - centreX, arc.Start.Y - centreY);
  const double end = ArcAngle(width / 2, height / 2, arc.End.X - centreX, arc.End.Y - centreY);
  // Counter-clockwise from start to end; the same ray both ways is the whole ellipse.
  double sweep = std::fmod(end - start + 720, 360);
  if (sweep <= 1e-9) sweep = 360;
  const double offset = PenCentre(arc.Pen);
  const QRectF box(left + offset, top + offset, width, height);
  QPainterPath path;
  path.arcMoveTo(box, start);
  path.arcTo(box, start, sweep);
  return path;
}

// The area grown by one pixel on every side, so that a fill reaches under the middle of the
// outline around it instead of stopping at the pixel edge of the rasterised outline.
QRegion Grown(const QRegion& area) {
  const QRegion wide = area.united(area.translated(1, 0)).united(area.translated(-1, 0));
  return wide.united(wide.translated(0, 1)).united(wide.translated(0, -1));
}

// The part of the rectangle from (left, top) to (right, bottom), right and bottom edges
// excluded, inside the picture; empty when none is. Its edges may lie anywhere in the 32-bit
// range, and their sums with a pen's or a text's extent beyond it, so they are taken in 64 bits,
// where no such sum can overflow, and only the part inside the picture, which the replay is
// clipped to anyway, reaches Qt's integer rectangles.
QRect InPicture(int64_t left, int64_t top, int64_t right, int64_t bottom, TSize size) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, size.Width);
  bottom = std::min<int64_t>(bottom, size.Height);
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

QRegion ToQRegion(const TPixelArea& area) {
  QList<QRect> rects;
  rects.reserve(static_cast<qsizetype>(area.size()));
  for (const TPixelRun& run : area)
    rects.append(QRect(run.X, run.Y, run.Width, 1));
  QRegion region;
  region.setRects(rects.constData(), static_cast<int>(rects.size()));
  return region;
}

struct Stroke {
  QPainterPath Path;
  Raster::Pen Pen;
};

class Replay {
public:
  Replay(QPainter& painter, const TRecording& recording)
      : painter_(painter), size_(recording.Size()), areas_(recording.FillAreas()) {}

  void operator()(const TFillRectOp& rect) {
    const QRect inside =
        InPicture(rect.Rect.Left, rect.Rect.Top, rect.Rect.Right, rect.Rect.Bottom, size_);
    if (!inside.isEmpty()) painter_.fillRect(inside, QColor::fromRgb(rect.Color));
  }

  void operator()(const TLineOp& line) {
    if (line.From == line.To) {
      // A square cap needs a direction: a lone point is the pen's square.
      const int64_t width = std::max(line.Pen.Width, 1);
      const int64_t left = line.From.X - (width - 1) / 2, top = line.From.Y - (width - 1) / 2;
      const QRect inside = InPicture(left, top, left + width, top + width, size_);
      if (!inside.isEmpty()) painter_.fillRect(inside, QColor::fromRgb(line.Pen.Color));
      return;
    }
    Draw({LinePath(line), line.Pen});
  }

  void operator()(const TArcOp& arc) { Draw({ArcPath(arc), arc.Pen}); }

  // The fill paints its area grown under the outline, then the outline strokes drawn before it
  // are painted again over the whole band of the outline around it (one pixel wider still, as
  // the grown fill's antialiased edge may fall inside a device pixel that a clip at the grown
  // area's own edge would leave out), so the fill meets them at their smooth edge. Only
  // strokes in the border colour bound a border fill; a surface fill is bounded by any other
  // colour and gets no outline of its own.
  void operator()(const TFloodFillOp& fill) {
    const TPixelArea& runs = areas_.at(fillCount_++);
    if (runs.empty()) return;
    const QRegion area = ToQRegion(runs);
    const QRegion grown = Grown(area);
    QPainterPath region;
    region.addRegion(grown);
    painter_.fillPath(region, QColor::fromRgb(fill.Brush));
    if (fill.Style != TFillStyle::fsBorder) return;
    painter_.save();
    painter_.setClipRegion(Grown(grown), Qt::IntersectClip);
    for (const Stroke& stroke : strokes_)
      if (stroke.Pen.Color == fill.Color) painter_.strokePath(stroke.Path, ToQPen(stroke.Pen));
    painter_.restore();
  }

  // Only the part of the cell inside the picture shows, and a cell wholly outside draws nothing.
  void operator()(const TTextOp& text) {
    const QRect cell = InPicture(text.At.X, text.At.Y, int64_t{text.At.X} + text.Cell.Width,
                                 int64_t{text.At.Y} + text.Cell.Height, size_);
    if (cell.isEmpty()) return;
    painter_.fillRect(cell, QColor::fromRgb(text.Background));
    const QFont font = ToQFont(text.Font);
    painter_.save();
    painter_.setClipRect(cell, Qt::IntersectClip);
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgb(RGBToPixel(text.Font.Color)));
    DrawTextLine(painter_, QPointF(text.At.X, double(text.At.Y) + QFontMetrics(font).ascent()),
                 ToQString(text.Text));
    painter_.restore();
  }

private:
  void Draw(Stroke stroke) {
    painter_.strokePath(stroke.Path, ToQPen(stroke.Pen));
    strokes_.push_back(std::move(stroke));
  }

  QPainter& painter_;
  TSize size_;
  const std::vector<TPixelArea>& areas_;
  size_t fillCount_ = 0;
  std::vector<Stroke> strokes_;
};

} // namespace

void PaintRecording(QPainter& painter, const TRecording& recording) {
  RequireActivePainter(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(QRect(0, 0, recording.Size().Width, recording.Size().Height),
                      Qt::IntersectClip);
  Replay replay(painter, recording);
  for (const TDrawOp& op : recording.Ops())
    std::visit(replay, op);
  painter.restore();
}

} // namespace RodDisplay
