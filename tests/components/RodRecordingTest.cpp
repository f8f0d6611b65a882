// The rod's recorded drawing against its bitmap: the rasteriser draws the recording back to the
// very same pixels, and a QPainter replay at 1x lands within a pixel of them.

#include "RodFixture.h"
#include "support/Lengths.h"
#include "support/PictureCompare.h"
#include "support/Png.h"

#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One rod to draw. The cases fill the fields by position, so their order matters; the trailing
// defaults let a case stop after its lengths.
struct RodCase {
  std::string Name;
  int32_t Width;
  int32_t Height;
  std::vector<int32_t> Lengths;
  bool FromLeft = true;
  TColor RodColor = clRed;
  TColor BackColor = clBtnFace;
};

const std::vector<RodCase>& Cases() {
  static const std::vector<RodCase> cases = {
      {"FromLeft", 361, 65, {3, 5, 8, 12, 19}},
      {"FromRight", 361, 65, {3, 5, 8, 12, 19}, false},
      {"Pattern", 481, 65, {1, 2, 2, 7, 20, 20}, true, clSilver},
      {"OnePiece", 700, 100, {4}, false, clAqua, 0xD2FFFF},
      {"ThinAndShort", 120, 22, {1, 1, 30}, true},
      {"BlackRod", 361, 65, {3, 5, 8}, true, clBlack},
      {"ZeroPieces", 241, 49, {0, 5, 0, 5}, false},
  };
  return cases;
}

class RodRecording : public ::testing::TestWithParam<RodCase> {
protected:
  // Loads the lengths before drawing, because DrawRod makes no picture for a rod never laid out,
  // and both accessors below dereference what it leaves.
  void SetUp() override {
    const RodCase& c = GetParam();
    rod_ = std::make_unique<RodFixture>(c.Width, c.Height, c.RodColor, c.BackColor);
    rod_->rod->ViewFromLeft = c.FromLeft;
    rod_->rod->LoadLengths(ToLengths(c.Lengths));
    rod_->rod->DrawRod();
  }

  const TBitmap& Bitmap() const { return *rod_->rod->Picture(); }
  const TRecording& Recording() const { return *rod_->rod->Recording(); }

  std::unique_ptr<RodFixture> rod_;
};

TEST_P(RodRecording, RasterisesToTheSamePixels) {
  TBitmap again(Bitmap().Width(), Bitmap().Height());
  Rasterise(Recording(), again);
  // QImage equality compares size and pixels with no tolerance, so one differing pixel fails the
  // case.
  EXPECT_TRUE(ToQImage(again) == ToQImage(Bitmap()));
}

TEST_P(RodRecording, PaintsWithinAPixelOfTheBitmapAt1x) {
  QImage painted(Bitmap().Width(), Bitmap().Height(), QImage::Format_RGB32);
  // A new QImage starts with uninitialised pixels, so it needs filling before anything is painted
  // over it.
  painted.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is compared or saved.
    QPainter painter(&painted);
    PaintRecording(painter, Recording());
  }
  std::string why;
  // The streamed part runs only on failure, so passing cases save no pictures.
  EXPECT_TRUE(WithinAPixel(painted, ToQImage(Bitmap()), why))
      << why << "; see " << SaveTestImage(painted, "replay-1x-" + GetParam().Name) << " and "
      << SaveTestPicture(Bitmap(), "bitmap-" + GetParam().Name);
}

TEST_P(RodRecording, RedrawingReplacesTheOperations) {
  // Held as a number because the next DrawRod rewrites the recording; operations appended to the
  // old ones would raise it.
  const size_t drawn = Recording().Ops().size();
  rod_->rod->DrawRod();
  EXPECT_EQ(Recording().Ops().size(), drawn);
}

// Each case's Name becomes part of its test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rods, RodRecording, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
