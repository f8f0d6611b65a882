#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>

#include <RodDisplay/platform/controls/ComponentClasses.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace RodDisplay {

void PaintPanel(QPainter& painter, const TPanel& panel, const QPalette& palette) {
  const QRect edge(0, 0, panel.Width(), panel.Height());
  painter.fillRect(edge, ToQColor(panel.Color()));
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(edge.topLeft(), edge.topRight());
  painter.drawLine(edge.topLeft(), edge.bottomLeft());
  painter.setPen(palette.color(QPalette::Dark));
  painter.drawLine(edge.bottomLeft(), edge.bottomRight());
  painter.drawLine(edge.topRight(), edge.bottomRight());
  if (panel.Caption().empty()) return;
  painter.setFont(ToQFont(panel.Font()));
  painter.setPen(ToQColor(panel.Font().Color));
  painter.drawText(edge, Qt::AlignCenter | Qt::TextSingleLine,
                   DrawableText(painter, ToQString(panel.Caption())));
}

void PaintLabel(QPainter& painter, const TLabel& label) {
  const QRect box(0, 0, label.Width(), label.Height());
  painter.fillRect(box, ToQColor(label.Color()));
  const bool wraps = !label.AutoSize() && label.WordWrap();
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
  painter.setFont(ToQFont(label.Font()));
  painter.setPen(ToQColor(label.Font().Color));
  if (wraps) {
    painter.drawText(box, flags, DrawableText(painter, ToQString(label.Caption())));
    return;
  }
  // One line from the top left: where the box's own alignment would put it.
  DrawTextLine(painter, QPointF(0, QFontMetrics(painter.font()).ascent()),
               ToQString(label.Caption()));
}

namespace {

// How a class of control looks in a picture: one entry per class that shows anything of its
// own; a class without one is painted as the class it derives from, or not at all.
using Painter = void (*)(QPainter& painter, const TControl& control, const QPalette& palette);

const ClassFacets<Painter>& Painters() {
  static const ClassFacets<Painter> painters = {
      ClassFacets<Painter>::For<TPanel>(
          [](QPainter& painter, const TControl& control, const QPalette& palette) {
            PaintPanel(painter, static_cast<const TPanel&>(control), palette);
          }),
      ClassFacets<Painter>::For<TLabel>(
          [](QPainter& painter, const TControl& control, const QPalette&) {
            PaintLabel(painter, static_cast<const TLabel&>(control));
          }),
      ClassFacets<Painter>::For<TImage>(
          [](QPainter& painter, const TControl& control, const QPalette&) {
            PaintImage(painter, static_cast<const TImage&>(control));
          }),
  };
  return painters;
}

// A parent whose children are being painted: the next of them, the parent's origin in the
// tree's pixels, and the part of the tree's area that it and its ancestors leave visible.
struct Level {
  const TWinControl* parent;
  int32_t next;
  QPointF origin;
  QRectF visible;
};

} // namespace

void PaintControl(QPainter& painter, const TControl& control, const QPalette& palette) {
  if (const Painter* paint = Painters().Find(control)) (*paint)(painter, control, palette);
}

// A loop over the tree, not a recursion: a chain of any depth neither exhausts the stack nor
// stacks the painter's states. Each control is painted from the painter's state as the caller
// left it, moved to its place and clipped to the rectangle where it and its ancestors overlap,
// so the painter holds one saved state and one clip at a time whatever the depth. Places and
// clips are in doubles, where sums of 32-bit coordinates are exact and cannot overflow.
void PaintControlTree(QPainter& painter, const TControl& control, const QPalette& palette) {
  RequireActivePainter(painter);
  if (control.Width() <= 0 || control.Height() <= 0) return;
  PaintControl(painter, control, palette);
  const auto* root = dynamic_cast<const TWinControl*>(&control);
  if (!root) return;
  std::vector<Level> levels{{root, 0, QPointF(0, 0), QRectF(0, 0, root->Width(), root->Height())}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next >= level.parent->ControlCount()) {
      levels.pop_back();
      continue;
    }
    const TControl& child = *level.parent->Controls(level.next++);
    // Nothing of a hidden or empty control shows, nor of anything on it.
    if (!child.Visible() || child.Width() <= 0 || child.Height() <= 0) continue;
    const QPointF origin = level.origin + QPointF(child.Left(), child.Top());
    const QRectF visible = level.visible & QRectF(origin, QSizeF(child.Width(), child.Height()));
    if (visible.isEmpty()) continue;
    painter.save();
    painter.translate(origin);
    painter.setClipRect(visible.translated(-origin), Qt::IntersectClip);
    PaintControl(painter, child, palette);
    painter.restore();
    if (const auto* parent = dynamic_cast<const TWinControl*>(&child))
      levels.push_back({parent, 0, origin, visible});
  }
}

} // namespace RodDisplay
