#include <RodDisplay/platform/graphics/Canvas.h>

#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/runtime/Checked.h>

#include <utility>

namespace RodDisplay {

int32_t TCanvas::TextHeight(const std::string& text) {
  return Fonts().Measure(Font, text).Height;
}

int32_t TCanvas::TextWidth(const std::string& text) {
  return Fonts().Measure(Font, text).Width;
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  // The cell's far edges are checked before anything is drawn or recorded, so that a text that
  // would end beyond 32 bits raises and leaves the picture, its recording and the pen as they were.
  const TSize cell = Fonts().Measure(Font, text);
  const int32_t right = AddChecked(x, cell.Width);
  AddChecked(y, cell.Height);
  // The colours are resolved once, for the bitmap and the recording alike.
  const TColor background = ColorToRGB(Brush.Color);
  TFont drawn = Font;
  drawn.Color = ColorToRGB(Font.Color);
  const TSize size = Fonts().Render(drawn, text, bitmap_, x, y, background);
  if (recording_)
    recording_->Add(TTextOp{{x, y}, std::move(drawn), text, size, RGBToPixel(background)});
  penPos_ = {right, y};
  Changed();
}

} // namespace RodDisplay
