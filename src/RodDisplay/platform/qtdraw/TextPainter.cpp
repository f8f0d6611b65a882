/*
 * Filters text for SVG engines and draws it at a baseline; both functions check the painter first,
 * since paintEngine() is null on one that has not begun.
 */
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/SvgStreamWriter.h>

#include <QPaintEngine>
#include <QPainter>

namespace RodDisplay {

QString DrawableText(QPainter& painter, const QString& text) {
  RequireActivePainter(painter);
  return painter.paintEngine()->type() == QPaintEngine::SVG ? XmlHoldable(text) : text;
}

void DrawTextLine(QPainter& painter, QPointF baseline, const QString& text) {
  RequireActivePainter(painter);
  painter.drawText(baseline, text);
}

} // namespace RodDisplay
