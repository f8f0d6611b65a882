/*
 * Answers a text client's questions about a caption from the control's current text and font and
 * the widget's current width. No layout is kept: each geometry query lays the text out afresh and
 * converts between widget and screen coordinates, so answers follow a changed caption or size
 * without any notice.
 */
#include <RodDisplay/platform/qt/CaptionText.h>

#include <RodDisplay/platform/qt/QtControlClasses.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Control.h>

#include <QTextLayout>
#include <QTextLine>
#include <QWidget>

#include <algorithm>

namespace RodDisplay {

QString CaptionText::Caption() const {
  return ToQString(control_.Caption());
}

void CaptionText::LayOut(QTextLayout& layout) const {
  layout.setText(Caption());
  layout.setFont(ToQFont(control_.Font()));
  layout.setTextOption(CaptionLayout(control_));
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides where the line breaks and so its height, which is why y advances only
    // afterwards.
    line.setLineWidth(widget_.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
}

QString CaptionText::text(int startOffset, int endOffset) const {
  return Caption().mid(startOffset, endOffset - startOffset);
}

int CaptionText::characterCount() const {
  return static_cast<int>(Caption().size());
}

namespace {
// The whole pixels of the widget that a character covers, as a client is told them; a point is
// said to be on the character whose pixels hold it, so the two answers always agree.
QRect PixelsOf(const QTextLine& line, int offset) {
  // QRect's second corner is inclusive, hence each - 1: a character from x 10.4 to 15.6 covers
  // pixels 10 to 15, and the next one starts at 16, without gap or overlap.
  return QRect(
      QPoint(qRound(line.cursorToX(offset)), qRound(line.y())),
      QPoint(qRound(line.cursorToX(offset + 1)) - 1, qRound(line.y() + line.height()) - 1));
}
} // namespace

QRect CaptionText::characterRect(int offset) const {
  if (offset < 0 || offset >= characterCount()) return {};
  QTextLayout layout;
  LayOut(layout);
  QTextLine line = layout.lineForTextPosition(offset);
  if (!line.isValid()) return {};
  return PixelsOf(line, offset).translated(widget_.mapToGlobal(QPoint(0, 0)));
}

int CaptionText::offsetAtPoint(const QPoint& point) const {
  const QPoint local = widget_.mapFromGlobal(point);
  if (!widget_.rect().contains(local)) return -1;
  QTextLayout layout;
  LayOut(layout);
  for (int i = 0; i < layout.lineCount(); ++i) {
    QTextLine line = layout.lineAt(i);
    if (local.y() < line.y() || local.y() >= line.y() + line.height()) continue;
    const int end = std::min(line.textStart() + line.textLength(), characterCount());
    for (int offset = line.textStart(); offset < end; ++offset)
      if (PixelsOf(line, offset).contains(local)) return offset;
    // The point is on this line but on none of its characters, such as right of a short line's
    // end.
    return -1;
  }
  return -1;
}

QString CaptionText::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void CaptionText::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

} // namespace RodDisplay
