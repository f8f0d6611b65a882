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
  TSize size = Fonts().Render(Font, text, bitmap_, x, y, Brush.Color);
  if (recording_) {
    TFont drawn = Font;
    drawn.Color = ColorToRGB(Font.Color);
    recording_->Add(TTextOp{{x, y}, std::move(drawn), text, size, ColorToPixel(Brush.Color)});
  }
  penPos_ = {AddChecked(x, size.Width), y};
  Changed();
}

} // namespace RodDisplay
