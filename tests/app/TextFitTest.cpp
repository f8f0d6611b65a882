// The stored texts in the face that stands in for the layout's font: every memo line on a line of
// its own unless it is wider than the memo, the memo's text clear of its left edge, and the hint
// label on two whole lines in its box.

#include "ShownForm.h"

#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <vector>

namespace {

// The runs of rows of the picture that hold any pixel other than the background, as
// [first, last] pairs: one per line of text.
std::vector<std::pair<int, int>> InkBands(const QImage& picture, TColor background) {
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = 0; y < picture.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < picture.width() && !ink; ++x)
      ink = PixelToRGB(picture.pixel(x, y)) != background;
    if (ink && !inBand) bands.push_back({y, y});
    if (ink) bands.back().second = y;
    inBand = ink;
  }
  return bands;
}

using TextFit = ShownFormTest;

TEST_F(TextFit, MemoWrapsOnlyTheStoredLinesWiderThanItself) {
  auto* memo = qobject_cast<QTextEdit*>(Widget(form->Memo1));
  ASSERT_NE(memo, nullptr);
  const QFontMetrics metrics(memo->font());
  const int room = memo->viewport()->width();
  std::vector<std::string> wider;
  int line = 0;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    ++line;
    // A blank at the end of a line hangs past the edge and never wraps it.
    const bool tooWide = metrics.horizontalAdvance(block.text().trimmed()) > room;
    if (tooWide) wider.push_back(block.text().toStdString());
    EXPECT_EQ(block.layout()->lineCount(), tooWide ? 2 : 1)
        << "line " << line << " \"" << block.text().toStdString() << "\"";
  }
  EXPECT_EQ(line, 20);
  // In Liberation Sans one stored line is 216 pixels wide, 3 more than the memo holds.
  EXPECT_EQ(wider, std::vector<std::string>{"randomly generated and do not represent an "});

  // The last line, and so every line, ends inside the memo's box.
  QTextCursor end(memo->document());
  end.movePosition(QTextCursor::End);
  EXPECT_LT(memo->cursorRect(end).bottom(), memo->viewport()->height());
  SaveWindow("text-fit");
}

// No letter touches the memo's left edge: the column inside the edge is clear from top to
// bottom, and the text begins in the next one.
TEST_F(TextFit, MemoKeepsAClearColumnInsideItsLeftEdge) {
  auto* memo = qobject_cast<QTextEdit*>(Widget(form->Memo1));
  ASSERT_NE(memo, nullptr);
  const QWidget* page = memo->viewport();
  const QRgb background = page->palette().color(page->backgroundRole()).rgb();
  auto inkIn = [&](const QImage& picture, int x) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
      ink += qRed(picture.pixel(x, y)) != qRed(background) ||
             qGreen(picture.pixel(x, y)) != qGreen(background) ||
             qBlue(picture.pixel(x, y)) != qBlue(background);
    return ink;
  };
  QImage picture;
  ProcessEventsUntil([&] { return inkIn(picture = OnScreen(page), 1) > 0; });
  EXPECT_EQ(inkIn(picture, 0), 0);
  EXPECT_GT(inkIn(picture, 1), 0);
}

TEST_F(TextFit, HintLabelShowsItsCaptionOnTwoWholeLines) {
  QWidget* label = Widget(form->Label1);
  const QString caption = ToQString(form->Label1->Caption());
  // Qt's layout of the caption broken within the label's box.
  const QRect needed = QFontMetrics(ToQFont(form->Label1->Font()))
                           .boundingRect(label->rect(), Qt::AlignLeft | Qt::TextWordWrap, caption);
  EXPECT_LE(needed.height(), label->height());

  // On the screen: two runs of ink rows, the second ending above the box's bottom edge, where a
  // third line cut in half would show.
  const TColor background = ColorToRGB(form->Label1->Color());
  std::vector<std::pair<int, int>> bands;
  ProcessEventsUntil([&] { return (bands = InkBands(OnScreen(label), background)).size() >= 2; });
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_LT(bands.back().second, label->height() - 1);
}

} // namespace
