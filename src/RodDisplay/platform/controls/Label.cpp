/*
 * Fits the label's box to its measured caption while AutoSize is on.
 */
#include <RodDisplay/platform/controls/Label.h>

namespace RodDisplay {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  // Turning AutoSize on resizes at once; turning it off keeps the last size.
  TextChanged();
}

void TLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  Changed(Change::Caption);
}

void TLabel::TextChanged() {
  if (!autoSize_) return;
  TSize size = Fonts().Measure(Font(), Caption());
  SetBounds(Left(), Top(), size.Width, size.Height);
}

} // namespace RodDisplay
