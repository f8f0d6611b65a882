/*
 * Sets up a top-level window that starts hidden, and converts between its outer and client sizes.
 */
#include <RodDisplay/platform/controls/Form.h>

#include <RodDisplay/platform/runtime/Checked.h>

namespace RodDisplay {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  // Needs no parent: IsTopLevelWindow already resolves to TForm's override here.
  CreatePeers();
}

int32_t TForm::ClientWidth() const {
  return SubChecked(Width(), 2 * FrameWidth);
}
int32_t TForm::ClientHeight() const {
  // CaptionHeight includes the top edge, so only the bottom edge is added: 240 outer leaves 206.
  return SubChecked(Height(), CaptionHeight + FrameWidth);
}

void TForm::SetClientSize(int32_t clientWidth, int32_t clientHeight) {
  SetBounds(Left(), Top(), AddChecked(clientWidth, 2 * FrameWidth),
            AddChecked(clientHeight, CaptionHeight + FrameWidth));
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
