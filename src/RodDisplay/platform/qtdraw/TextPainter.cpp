#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

namespace RodDisplay {

void DrawTextLine(QPainter& painter, QPointF baseline, const QString& text) {
  if (painter.paintEngine()->type() != QPaintEngine::SVG) {
    painter.drawText(baseline, text);
    return;
  }
  const QFontMetricsF metrics(painter.font());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair is one character.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    painter.drawText(baseline + QPointF(metrics.horizontalAdvance(text.left(i)), 0),
                     text.mid(i, length));
    i += length - 1;
  }
}

} // namespace RodDisplay
