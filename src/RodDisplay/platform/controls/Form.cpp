#include <RodDisplay/platform/controls/Form.h>

namespace RodDisplay {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  CreatePeers();
}

int32_t TForm::ClientWidth() const {
  return Width() - 2 * FrameWidth;
}
int32_t TForm::ClientHeight() const {
  return Height() - CaptionHeight - FrameWidth;
}

void TForm::SetClientSize(int32_t clientWidth, int32_t clientHeight) {
  SetBounds(Left(), Top(), clientWidth + 2 * FrameWidth, clientHeight + CaptionHeight + FrameWidth);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Show() {
  SetVisible(true);
}
void TForm::Close() {
  SetVisible(false);
}

} // namespace RodDisplay
