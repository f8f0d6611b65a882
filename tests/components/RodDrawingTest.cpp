#include "RodFixture.h"
#include "support/CanvasTrace.h"
#include "support/Lengths.h"
#include "support/Png.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rod of the examples: 361 x 65, lengths 3, 5, 8, 12, 19, laid out as RodLeft 18, RodTop 20,
// RodBottom 50, cuts at 38, 73, 128, 211 and 342, half-width 6 and seed row 36.
struct DrawnRod : RodFixture {
  explicit DrawnRod(bool fromLeft, TColor rodColor = clRed, TColor backColor = clBtnFace)
      : RodFixture(361, 65, rodColor, backColor) {
    rod->ViewFromLeft = fromLeft;
    rod->LoadLengths(ToLengths({3, 5, 8, 12, 19}));
    rod->DrawRod();
    trace = Trace(*rod->Recording());
  }
  TColor At(int32_t x, int32_t y) const { return rod->Picture()->PixelColor(x, y); }
  std::vector<std::string> trace;
};

std::string Arc(int32_t x, bool leftHalf) {
  std::string box = std::to_string(x - 6) + ",20," + std::to_string(x + 6) + ",50,";
  std::string top = std::to_string(x) + ",20";
  std::string bottom = std::to_string(x) + ",50";
  return "Arc(" + box + (leftHalf ? top + "," + bottom : bottom + "," + top) + ",pen=00000000/2)";
}

std::vector<std::string> Labels(tRod& rod) {
  const std::vector<std::pair<std::string, int32_t>> labels = {
      {"3", 56}, {"5", 111}, {"8", 201}, {"12", 339}, {"19", 553}};
  std::vector<std::string> calls;
  for (const auto& [text, sum] : labels) {
    int32_t x = (sum - rod.Canvas().TextWidth(text)) / 2;
    calls.push_back("TextOut(" + std::to_string(x) + ",5,\"" + text + "\",brush=00F0F0F0)");
  }
  return calls;
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The face colour is the classic F0F0F0, since no backend resolves system colours here.
const std::vector<std::string> Outline = {
    "FillRect(0,0,361,65,brush=00F0F0F0)", "Line(18,20,342,20,pen=00000000/2)",
    "Line(18,50,342,50,pen=00000000/2)", Arc(18, true), Arc(342, false)};

TEST(RodDrawing, FromTheLeftIssuesTheCallsInOrder) {
  DrawnRod d(true);
  auto expected =
      Concat({Outline,
              {"FloodFill(342,36,border=00000000,brush=000000FF,fsBorder)", Arc(18, false),
               Arc(38, false), Arc(73, false), Arc(128, false), Arc(211, false), Arc(342, false),
               "FloodFill(18,36,border=00000000,brush=00808080,fsBorder)"},
              Labels(*d.rod)});
  EXPECT_EQ(d.trace, expected);
}

TEST(RodDrawing, FromTheRightIssuesTheCallsInOrder) {
  DrawnRod d(false);
  auto expected =
      Concat({Outline,
              {"FloodFill(18,36,border=00000000,brush=000000FF,fsBorder)", Arc(38, true),
               Arc(73, true), Arc(128, true), Arc(211, true), Arc(342, true),
               "FloodFill(342,36,border=00000000,brush=00C0C0C0,fsBorder)"},
              Labels(*d.rod)});
  EXPECT_EQ(d.trace, expected);
}

// Every pixel outside the rod's box (half-width and pen included) and outside the label band is
// the background: no fill leaked out of the outline.
void ExpectNothingOutsideTheRod(const DrawnRod& d) {
  const TColor back = ColorToRGB(clBtnFace);
  const TBitmap& picture = *d.rod->Picture();
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      bool inRod = x >= 18 - 6 - 1 && x <= 342 + 6 + 1 && y >= 20 - 1 && y <= 50 + 1;
      bool inLabels = y >= 5 && y < 18;
      if (!inRod && !inLabels) {
        ASSERT_EQ(d.At(x, y), back) << x << "," << y;
      }
    }
}

TEST(RodDrawing, FromTheLeftPaintsBodyGreyEndOutlineAndLabels) {
  DrawnRod d(true);
  SaveTestPicture(*d.rod->Picture(), "rod-from-left");
  for (int32_t x : {30, 55, 100, 170, 280, 340})
    EXPECT_EQ(d.At(x, 36), clRed) << x;
  EXPECT_EQ(d.At(18, 36), clGray);
  EXPECT_EQ(d.At(18, 28), clGray);
  // The 2-pixel pen covers the point and the pixel below and to the right of it.
  for (int32_t y = 22; y < 50; ++y)
    EXPECT_EQ(d.At(100, y), clRed) << y;
  for (int32_t y : {20, 21, 50, 51})
    EXPECT_EQ(d.At(100, y), clBlack) << y;
  // Cut lines curve to the right: the one at 73 bulges to 79 at mid-height.
  EXPECT_EQ(d.At(73, 21), clBlack);
  EXPECT_EQ(d.At(79, 35), clBlack);
  EXPECT_EQ(d.At(68, 35), clRed);
  // Rows above the labels, and around each label, stay background.
  for (int32_t x = 0; x < 361; ++x)
    EXPECT_EQ(d.At(x, 2), ColorToRGB(clBtnFace));
  ExpectNothingOutsideTheRod(d);
}

TEST(RodDrawing, FromTheRightPaintsTheSilverFaceAtTheRightEnd) {
  DrawnRod d(false);
  SaveTestPicture(*d.rod->Picture(), "rod-from-right");
  EXPECT_EQ(d.At(342, 36), clSilver);
  EXPECT_EQ(d.At(345, 30), clSilver);
  EXPECT_EQ(d.At(18, 36), clRed);
  EXPECT_EQ(d.At(330, 36), clRed);
  // Cut lines curve to the left: the one at 73 bulges to 67.
  EXPECT_EQ(d.At(68, 35), clBlack);
  EXPECT_EQ(d.At(78, 35), clRed);
  ExpectNothingOutsideTheRod(d);
}

TEST(RodDrawing, NothingBeforeALayout) {
  RodFixture f(361, 65);
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->Picture(), nullptr);
  // With a picture already there, it is left as it was.
  f.rod->Canvas();
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->Picture()->PixelColor(100, 36), clWhite);
}

TEST(RodDrawing, OnePieceCentresItsLabelOverTheWholeRod) {
  for (bool fromLeft : {true, false}) {
    RodFixture f(361, 65);
    f.rod->ViewFromLeft = fromLeft;
    f.rod->LoadLengths(ToLengths({7}));
    f.rod->DrawRod();
    const std::vector<std::string> trace = Trace(*f.rod->Recording());
    // 7 times the single nearest 324 / 7 falls just short of 324: the rod ends at 341.
    ASSERT_EQ(f.rod->CutX[0], 341);
    int32_t x = (18 + 341 - f.rod->Canvas().TextWidth("7")) / 2;
    EXPECT_EQ(trace.back(), "TextOut(" + std::to_string(x) + ",5,\"7\",brush=00F0F0F0)");
    const TBitmap& picture = *f.rod->Picture();
    EXPECT_EQ(picture.PixelColor(180, 36), clRed);
    EXPECT_EQ(picture.PixelColor(fromLeft ? 18 : 342, 36), fromLeft ? clGray : clSilver);
  }
}

TEST(RodDrawing, BlackRodIsASilhouetteAndBlackBackgroundFillsNothing) {
  DrawnRod silhouette(true, clBlack);
  DrawnRod unfilled(true, clRed, clBlack);
  // From the rod's top down: above it, the labels' smoothed edges blend black into the
  // background and may hit any grey.
  for (int32_t y = 20; y < 65; ++y)
    for (int32_t x = 0; x < 361; ++x) {
      EXPECT_NE(silhouette.At(x, y), clGray);
      EXPECT_NE(unfilled.At(x, y), clRed);
      EXPECT_NE(unfilled.At(x, y), clGray);
    }
  EXPECT_EQ(silhouette.At(18, 36), clBlack);
  EXPECT_EQ(silhouette.At(100, 36), clBlack);
}

TEST(RodDrawing, RedrawAfterAChangeLeavesNoTraceOfThePreviousPicture) {
  DrawnRod changed(true);
  changed.rod->RodColor = clAqua;
  changed.rod->ViewFromLeft = false;
  changed.rod->DrawRod();
  DrawnRod fresh(false, clAqua);
  const TBitmap& a = *changed.rod->Picture();
  const TBitmap& b = *fresh.rod->Picture();
  ASSERT_EQ(a.Width() * a.Height(), b.Width() * b.Height());
  EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data()));
}

// The picture holds the face colour as it was when drawn; a change of the user's colours, sent
// down from the rod's parent, draws it again. A rod never laid out still has no picture.
TEST(RodDrawing, ChangeOfTheSystemColoursDrawsTheRodAgain) {
  DrawnRod drawn(true);
  RodFixture blank(361, 65);
  {
    const ScopedSystemColors colors([](SystemColor which) -> TColor {
      return which == SystemColor::BtnFace ? 0xF4E0CC : 0x000000;
    });
    drawn.panel->SystemColorsChanged();
    blank.panel->SystemColorsChanged();
  }
  EXPECT_EQ(drawn.At(1, 1), 0xF4E0CCu);
  EXPECT_EQ(drawn.At(100, 36), clRed);
  EXPECT_EQ(blank.rod->Picture(), nullptr);
}

} // namespace
