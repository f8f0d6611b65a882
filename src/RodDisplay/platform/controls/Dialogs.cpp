/*
 * Holds two process-wide service pointers and routes message and colour dialogs through Dialogs(),
 * which looks the service up afresh on each call.
 */
#include <RodDisplay/platform/controls/Dialogs.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

namespace {
// Returned by reference so that the setter can assign through the call; the pointer is never
// deleted here.
DialogService*& Installed() {
  static DialogService* service = nullptr;
  return service;
}

DialogService*& Fallback() {
  static DialogService* service = nullptr;
  return service;
}
} // namespace

DialogService& Dialogs() {
  if (Installed()) return *Installed();
  if (Fallback()) return *Fallback();
  throw Exception("No dialog service is installed");
}

// Null uninstalls the service, and Dialogs() goes back to the fallback.
void SetDialogService(DialogService* service) {
  Installed() = service;
}

void SetFallbackDialogService(DialogService* service) {
  Fallback() = service;
}

void ShowMessage(const std::string& text) {
  Dialogs().Message(text);
}

bool TColorDialog::Execute() {
  return Dialogs().PickColor(color_);
}

} // namespace RodDisplay
