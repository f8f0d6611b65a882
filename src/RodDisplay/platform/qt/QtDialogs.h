#pragma once
// The real modal dialogs: Qt's message boxes and colour picker.

#include <RodDisplay/platform/controls/Dialogs.h>

#include <string>

namespace RodDisplay {

class QtDialogService final : public DialogService {
public:
  // Message boxes carry the application's title, read when they open.
  explicit QtDialogService(const std::string& title) : title_(title) {}

  bool PickColor(TColor& color) override;
  void Message(const std::string& text) override;
  void Error(const std::string& title, const std::string& text) override;

private:
  const std::string& title_;
};

} // namespace RodDisplay
