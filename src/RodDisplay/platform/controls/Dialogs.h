#pragma once
// Modal dialogs. Each modal wait goes through one DialogService: the backend installs the real
// dialogs; tests install a script that answers them.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/graphics/Color.h>

#include <string>

namespace RodDisplay {

class DialogService {
public:
  virtual ~DialogService() = default;
  // Opens the colour picker with `color` selected; true and the new colour when confirmed.
  virtual bool PickColor(TColor& color) = 0;
  // A message box with an OK button.
  virtual void Message(const std::string& text) = 0;
  // An error box with an OK button, titled `title`.
  virtual void Error(const std::string& title, const std::string& text) = 0;
};

// The installed service; raises Exception when none is installed.
DialogService& Dialogs();
void SetDialogService(DialogService* service);

void ShowMessage(const std::string& text);

class TColorDialog : public TComponent {
public:
  using TComponent::TComponent;
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  // Opens modally with the current colour selected; a confirmed choice becomes the colour.
  bool Execute();

private:
  TColor color_ = clBlack;
};

} // namespace RodDisplay
