#pragma once

#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Width and Height are the outer size, frame included, as layouts store
// them; the client area is what lies inside the frame.
class TForm : public TWinControl {
public:
  static constexpr int32_t FrameWidth = 4;     // left, right and bottom edges
  static constexpr int32_t CaptionHeight = 30; // title bar plus the top edge

  explicit TForm(TComponent* owner);

  bool IsTopLevelWindow() const override { return true; }
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;
  // Sets the outer size from a client size.
  void SetClientSize(int32_t clientWidth, int32_t clientHeight);

  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }

  TNotifyEvent OnCreate;
  // Fires OnCreate; called once the layout is loaded.
  void DoCreate();

  void Show();
  void Close();

private:
  TPosition position_ = TPosition::poDesigned;
};

} // namespace RodDisplay
