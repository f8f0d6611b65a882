#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <RodDisplay/platform/qtdraw/BeginPainter.h>

#include <QFontMetricsF>
#include <QList>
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

// Whether an XML document can hold the character: XML 1.0 takes no control character but tab,
// line feed and carriage return, no lone surrogate and neither U+FFFE nor U+FFFF.
bool XmlCanHold(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool XmlCanHold(const QString& character) {
  const QList<uint> codes = character.toUcs4();
  return codes.size() == 1 && XmlCanHold(codes.front()) &&
         !(character.size() == 1 && character[0].isSurrogate());
}

bool OnSvg(QPainter& painter) {
  return painter.paintEngine()->type() == QPaintEngine::SVG;
}

} // namespace

QString DrawableText(QPainter& painter, const QString& text) {
  RequireActivePainter(painter);
  if (!OnSvg(painter)) return text;
  QString drawable;
  drawable.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharacterLength(text, i);
    const QString character = text.mid(i, length);
    if (XmlCanHold(character)) drawable += character;
    i += length;
  }
  return drawable;
}

void DrawTextLine(QPainter& painter, QPointF baseline, const QString& text) {
  RequireActivePainter(painter);
  if (!OnSvg(painter)) {
    painter.drawText(baseline, text);
    return;
  }
  // One pass along the line: each character's x is the last one's plus the last one's advance.
  // A character that XML cannot hold takes its room but is not written.
  const QFontMetricsF metrics(painter.font());
  qreal x = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharacterLength(text, i);
    const QString character = text.mid(i, length);
    if (XmlCanHold(character)) painter.drawText(baseline + QPointF(x, 0), character);
    const qsizetype start = ContextStart(text, i);
    const QString context = text.mid(start, i - start);
    x += metrics.horizontalAdvance(context + character) - metrics.horizontalAdvance(context);
    i += length;
  }
}

} // namespace RodDisplay
