// Text on the canvas: the face that stands in for the layouts' dialog font, the height a line of
// it measures, and that its glyphs stay inside the cell that the measurement promises.

#include "support/Png.h"

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QFontInfo>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace RodDisplay;

namespace {

TEST(CanvasText, DialogFontIsLiberationSansAndALineOfItIs13High) {
  // Without the face installed, the font matcher would quietly substitute another one.
  EXPECT_EQ(QFontInfo(ToQFont(TFont{})).family(), "Liberation Sans");
  TBitmap bitmap(10, 10);
  TCanvas canvas(bitmap);
  EXPECT_EQ(canvas.TextHeight("0"), 13);
  EXPECT_EQ(canvas.TextHeight(""), 13);
  EXPECT_EQ(canvas.TextWidth("12"), 2 * canvas.TextWidth("0"));
}

// Every glyph pixel lies in the cell: the rows from y to y + TextHeight - 1, and the columns up
// to the measured width. Descenders included, so a baseline set too low shows.
TEST(CanvasText, GlyphsStayInsideTheirCell) {
  for (const std::string text : {"-1234567890", "gjpqy|"}) {
    TBitmap bitmap(120, 30);
    TCanvas canvas(bitmap);
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 120, 30});
    canvas.TextOut(3, 5, text);
    SaveTestPicture(bitmap, "canvas-text");
    const int32_t height = canvas.TextHeight(text), width = canvas.TextWidth(text);
    int32_t inkRows = 0;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      bool ink = false;
      for (int32_t x = 0; x < bitmap.Width(); ++x) {
        if (bitmap.PixelColor(x, y) == clWhite) continue;
        ink = true;
        EXPECT_TRUE(y >= 5 && y < 5 + height && x >= 3 && x < 3 + width)
            << text << ": ink at " << x << "," << y;
      }
      inkRows += ink;
    }
    EXPECT_GE(inkRows, 8) << text;
  }
}

// Short texts are kept with their font once drawn. Each must come back as it was first drawn,
// whichever text or font was drawn just before it, and after a flood of others has made the
// kept ones go.
TEST(CanvasText, ShortTextsDrawTheSameWhateverCameBefore) {
  TFont bold;
  bold.Bold = true;
  auto draw = [](const TFont& font, const std::string& text) {
    TBitmap bitmap(30, 15);
    TCanvas canvas(bitmap);
    canvas.Font = font;
    canvas.TextOut(2, 1, text);
    return std::vector<Pixel>(bitmap.Data(), bitmap.Data() + 30 * 15);
  };
  // The same text in two fonts, and the same digits in another order, one after another.
  const std::vector<std::pair<TFont, std::string>> cells{
      {TFont{}, "12"}, {bold, "12"}, {TFont{}, "21"}, {TFont{}, "1"}, {bold, "1"}};
  std::vector<std::vector<Pixel>> first;
  for (const auto& [font, text] : cells) {
    draw(TFont{}, "9");
    first.push_back(draw(font, text));
  }
  ASSERT_NE(first[0], first[1]);
  ASSERT_NE(first[0], first[2]);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(draw(cells[i].first, cells[i].second), first[i]) << "round " << round << ", " << i;
    for (int32_t i = 0; i < 300; ++i)
      draw(bold, std::to_string(100000 + i));
  }
}

} // namespace
