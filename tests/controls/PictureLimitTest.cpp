// An image's picture is made when it is first needed, and only up to a size that a machine can
// hold: a larger control raises an error that names its size, and holds no picture afterwards.

#include "support/ErrorMessage.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Image.h>

#include <gtest/gtest.h>

#include <climits>

using namespace RodDisplay;

namespace {

TEST(PictureLimit, AControlAboveTheLimitRaisesWhenItsPictureIsFirstNeeded) {
  struct Case {
    int32_t width;
    int32_t height;
    std::string message;
  };
  const Case cases[] = {
      {1, INT32_MAX,
       "Picture too large: 1 x 2147483647 pixels, more than the 268435456 a picture may hold"},
      {16384, 16385,
       "Picture too large: 16384 x 16385 pixels, more than the 268435456 a picture may hold"},
      {INT32_MAX, INT32_MAX,
       "Picture too large: 2147483647 x 2147483647 pixels, more than the "
       "268435456 a picture may hold"},
  };
  for (const Case& c : cases) {
    TComponent owner(nullptr);
    auto* image = new TImage(&owner);
    image->SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(MessageOf([&] { image->Canvas(); }), c.message);
    EXPECT_EQ(image->Picture(), nullptr);
    // Asked again, it fails again rather than handing out a canvas without pixels.
    EXPECT_EQ(MessageOf([&] { image->Canvas(); }), c.message);
  }
}

TEST(PictureLimit, ARodTooLargeForAPictureFailsItsLayoutAtTheLabelBand) {
  TComponent owner(nullptr);
  auto* model = new TImage(&owner);
  model->SetBounds(0, 0, 20000, 20000);
  tRod rod(model, clRed, clWhite);
  EXPECT_EQ(MessageOf([&] {
              rod.LoadLengths({3, 5});
            }),
            "Picture too large: 20000 x 20000 pixels, more than the 268435456 a picture may hold");
  // Measuring the label band is the step that needs the picture; the thickness before it is new.
  EXPECT_EQ(rod.RodLeft, 1000);
  EXPECT_EQ(rod.RodDiameter, 1800);
  EXPECT_EQ(rod.RodTop, 0);
  EXPECT_EQ(rod.Picture(), nullptr);

  // Without labels the layout needs no picture; drawing it does.
  rod.ShowLengths = false;
  rod.LoadLengths({3, 5});
  EXPECT_EQ(rod.RodTop, 7);
  EXPECT_EQ(MessageOf([&] { rod.DrawRod(); }),
            "Picture too large: 20000 x 20000 pixels, more than the 268435456 a picture may hold");
}

} // namespace
