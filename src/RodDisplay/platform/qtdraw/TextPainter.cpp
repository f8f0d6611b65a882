#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <RodDisplay/platform/qtdraw/BeginPainter.h>

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace RodDisplay {

namespace {

// How many characters before one are measured with it: its advance in the line is the growth of
// this context's width when the character is added, which counts the kerning with the characters
// before it as the whole line's layout does, at a cost that does not grow with the line.
constexpr qsizetype Context = 8;

// The length of the character at `i`: a surrogate pair is one character.
qsizetype CharacterLength(const QString& text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
}

// Where the context of the character at `i` starts: at most Context units before it, never in
// the middle of a surrogate pair.
qsizetype ContextStart(const QString& text, qsizetype i) {
  qsizetype start = std::max<qsizetype>(0, i - Context);
  if (start > 0 && text[start].isLowSurrogate()) ++start;
  return start;
}

} // namespace

void DrawTextLine(QPainter& painter, QPointF baseline, const QString& text) {
  RequireActivePainter(painter);
  if (painter.paintEngine()->type() != QPaintEngine::SVG) {
    painter.drawText(baseline, text);
    return;
  }
  // One pass along the line: each character's x is the last one's plus the last one's advance.
  const QFontMetricsF metrics(painter.font());
  qreal x = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharacterLength(text, i);
    const QString character = text.mid(i, length);
    painter.drawText(baseline + QPointF(x, 0), character);
    const qsizetype start = ContextStart(text, i);
    const QString context = text.mid(start, i - start);
    x += metrics.horizontalAdvance(context + character) - metrics.horizontalAdvance(context);
    i += length;
  }
}

} // namespace RodDisplay
