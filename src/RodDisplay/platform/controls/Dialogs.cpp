#include <RodDisplay/platform/controls/Dialogs.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

namespace {
DialogService*& Installed() {
  static DialogService* service = nullptr;
  return service;
}
} // namespace

DialogService& Dialogs() {
  if (!Installed()) throw Exception("No dialog service is installed");
  return *Installed();
}

void SetDialogService(DialogService* service) {
  Installed() = service;
}

void ShowMessage(const std::string& text) {
  Dialogs().Message(text);
}

bool TColorDialog::Execute() {
  return Dialogs().PickColor(color_);
}

} // namespace RodDisplay
