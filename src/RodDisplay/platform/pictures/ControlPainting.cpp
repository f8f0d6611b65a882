#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>

#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QFontMetrics>
#include <QPainter>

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
  painter.drawText(edge, Qt::AlignCenter | Qt::TextSingleLine, ToQString(panel.Caption()));
}

void PaintLabel(QPainter& painter, const TLabel& label) {
  const QRect box(0, 0, label.Width(), label.Height());
  painter.fillRect(box, ToQColor(label.Color()));
  const bool wraps = !label.AutoSize() && label.WordWrap();
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
  painter.setFont(ToQFont(label.Font()));
  painter.setPen(ToQColor(label.Font().Color));
  if (wraps) {
    painter.drawText(box, flags, ToQString(label.Caption()));
    return;
  }
  // One line from the top left: where the box's own alignment would put it.
  DrawTextLine(painter, QPointF(0, QFontMetrics(painter.font()).ascent()),
               ToQString(label.Caption()));
}

void PaintControlTree(QPainter& painter, const TControl& control, const QPalette& palette) {
  if (const auto* panel = dynamic_cast<const TPanel*>(&control))
    PaintPanel(painter, *panel, palette);
  else if (const auto* label = dynamic_cast<const TLabel*>(&control))
    PaintLabel(painter, *label);
  else if (const auto* image = dynamic_cast<const TImage*>(&control))
    PaintImage(painter, *image);
  const auto* parent = dynamic_cast<const TWinControl*>(&control);
  if (!parent) return;
  for (int32_t i = 0; i < parent->ControlCount(); ++i) {
    const TControl& child = *parent->Controls(i);
    if (!child.Visible()) continue;
    painter.save();
    painter.translate(child.Left(), child.Top());
    painter.setClipRect(QRect(0, 0, child.Width(), child.Height()), Qt::IntersectClip);
    PaintControlTree(painter, child, palette);
    painter.restore();
  }
}

} // namespace RodDisplay
