#pragma once
// Modal dialogs. Each modal wait goes through one DialogService: the backend installs the real
// dialogs; tests install a script that answers them.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/graphics/Color.h>

#include <cstddef>
#include <string>
#include <vector>

namespace RodDisplay {

// A kind of file offered by the save dialog, e.g. {"PDF document", "pdf"}.
struct TFileType {
  std::string Description;
  std::string Extension;
};

class DialogService {
public:
  virtual ~DialogService() = default;
  // Opens the colour picker with `color` selected; true and the new colour when confirmed.
  virtual bool PickColor(TColor& color) = 0;
  // A message box with an OK button.
  virtual void Message(const std::string& text) = 0;
  // An error box with an OK button, titled `title`.
  virtual void Error(const std::string& title, const std::string& text) = 0;
  // Asks where to save a file of one of `types`, titled `title`; true with the path and the
  // index of the chosen type when confirmed. A service with nobody to ask answers as cancelled.
  virtual bool ChooseSaveFile(const std::string& /*title*/, const std::vector<TFileType>& /*types*/,
                              std::string& /*path*/, size_t& /*type*/) {
    return false;
  }
};

// The installed service, else the fallback; raises Exception when there is neither.
DialogService& Dialogs();
void SetDialogService(DialogService* service);
// What Dialogs() answers with while no service is installed: the components install one for the
// programs that use them without installing a service of their own.
void SetFallbackDialogService(DialogService* service);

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
