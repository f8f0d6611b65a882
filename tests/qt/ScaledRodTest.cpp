// A rod on a real screen whose device pixels are finer than the picture's (the suite runs this
// binary at QT_SCALE_FACTOR 2, 1.5 and 1.25): the rod is painted from its drawing operations at the
// screen's scale, with edge lines 2 x ratio device pixels thick all along, not the bitmap
// enlarged.

#include "RealWindow.h"
#include "support/PictureCompare.h"

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

// Black ink, as opposed to the rod's red, its grey end face and the background.
bool Inked(QRgb pixel) {
  return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 128;
}

// How much black ink a column of pixels holds, in pixels: a pixel of a line's antialiased edge
// counts for the part of it the line covers, the rod's red and the background for (almost)
// nothing.
double InkRows(const std::vector<QRgb>& pixels) {
  double ink = 0;
  for (QRgb pixel : pixels)
    ink += (255 - std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})) / 255.0;
  return ink;
}

// The device pixels of one column across the band around a logical row.
std::vector<QRgb> Profile(const QImage& image, int column, int from, int to) {
  std::vector<QRgb> pixels;
  for (int row = from; row < to; ++row)
    pixels.push_back(image.pixel(column, row));
  return pixels;
}

class ScaledRodTest : public RealWindowTest {
protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped()) return;
    Application().Initialize();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(100, 100, 420, 120);
    auto* image = new TImage(form_.get());
    image->SetBounds(20, 20, 361, 65);
    image->SetParent(form_.get());
    rod_ = new tRod(image, clRed, clBtnFace);
    rod_->LoadLengths({3, 5, 8, 12, 19});
    rod_->DrawRod();
    form_->Show();
    WaitUntilExposed(QtPeer::Of(form_.get())->Widget());
    ratio_ = QtPeer::Of(rod_)->Widget()->devicePixelRatioF();
    ASSERT_GT(ratio_, 1) << "run with QT_SCALE_FACTOR above 1";
    // The rod's black outline reaches the screen once the window has painted.
    ASSERT_TRUE(ProcessEventsUntil([&] {
      shot_ = RodOnScreen();
      return Inked(Device(rod_->RodLeft + 50, rod_->RodTop));
    }));
  }

  void TearDown() override { form_.reset(); }

  // The rod's area of the screen, in device pixels.
  QImage RodOnScreen() const {
    QWidget* widget = QtPeer::Of(rod_)->Widget();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return screen.copy(std::lround(origin.x() * ratio_), std::lround(origin.y() * ratio_),
                       std::lround(rod_->Width() * ratio_), std::lround(rod_->Height() * ratio_));
  }

  // The device pixel at the top left of a logical pixel of the rod.
  QRgb Device(int32_t x, int32_t y) const {
    return shot_.pixel(static_cast<int>(std::floor(x * ratio_)),
                       static_cast<int>(std::floor(y * ratio_)));
  }

  std::string Saved(const std::string& name) const {
    return SaveTestImage(shot_, name + "-at-" + std::to_string(ratio_));
  }

  std::unique_ptr<TForm> form_;
  tRod* rod_ = nullptr;
  double ratio_ = 1;
  QImage shot_;
};

TEST_F(ScaledRodTest, EdgeLinesAreTwiceTheRatioThickAndEvenAllAlong) {
  const int32_t halfWidth = rod_->RodDiameter / 5;
  for (int32_t edge : {rod_->RodTop, rod_->RodBottom}) {
    const int from = static_cast<int>(std::floor((edge - 3) * ratio_));
    const int to = static_cast<int>(std::ceil((edge + 5) * ratio_));
    std::vector<QRgb> first;
    // Every device column of the line between the curves that cross it.
    int32_t pieceLeft = rod_->RodLeft;
    for (int32_t cut : rod_->CutX) {
      const int left = static_cast<int>(std::ceil((pieceLeft + halfWidth + 3) * ratio_));
      const int right = static_cast<int>(std::floor((cut - halfWidth - 2) * ratio_));
      for (int column = left; column < right; ++column) {
        const std::vector<QRgb> profile = Profile(shot_, column, from, to);
        if (first.empty()) {
          first = profile;
          const int lineFrom = static_cast<int>(std::floor((edge - 1) * ratio_));
          const int lineTo = static_cast<int>(std::ceil((edge + 3) * ratio_));
          EXPECT_NEAR(InkRows(Profile(shot_, column, lineFrom, lineTo)), 2 * ratio_, 0.25)
              << "edge at " << edge << "; see " << Saved("edge-lines");
        }
        EXPECT_EQ(profile, first) << "edge at " << edge << ", device column " << column << "; see "
                                  << Saved("edge-lines");
        if (profile != first) return;
      }
      pieceLeft = cut;
    }
  }
}

TEST_F(ScaledRodTest, CurvesAreNotBlocksOfDevicePixels) {
  if (ratio_ != 2) GTEST_SKIP() << "blocks of 2 x 2 device pixels show only at ratio 2";
  // The left end's ellipse: a bitmap enlarged twice would make every aligned 2 x 2 block of it
  // one colour; a curve painted at the screen's scale has blocks that cut across its edge.
  const int32_t halfWidth = rod_->RodDiameter / 5;
  int inked = 0, mixed = 0;
  for (int y = rod_->RodTop * 2; y < (rod_->RodBottom + 2) * 2; y += 2)
    for (int x = (rod_->RodLeft - halfWidth) * 2; x < (rod_->RodLeft + halfWidth + 2) * 2; x += 2) {
      const QRgb block[4] = {shot_.pixel(x, y), shot_.pixel(x + 1, y), shot_.pixel(x, y + 1),
                             shot_.pixel(x + 1, y + 1)};
      if (std::none_of(block, block + 4, Inked)) continue;
      ++inked;
      if (std::any_of(block, block + 4, [&](QRgb pixel) { return pixel != block[0]; })) ++mixed;
    }
  ASSERT_GT(inked, 20);
  EXPECT_GT(mixed * 4, inked) << mixed << " of " << inked << " blocks; see " << Saved("curves");
}

} // namespace
