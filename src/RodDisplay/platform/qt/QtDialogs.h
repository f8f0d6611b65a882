#pragma once
// The real modal dialogs: Qt's message boxes, colour picker, file dialog and print dialog.

#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>

#include <string>

namespace RodDisplay {

class QtDialogService final : public DialogService, public PrinterChooser {
public:
  // Message boxes carry the application's title, read when they open.
  explicit QtDialogService(const std::string& title) : title_(title) {}

  bool PickColor(TColor& color) override;
  void Message(const std::string& text) override;
  void Error(const std::string& title, const std::string& text) override;
  bool ChooseSaveFile(const std::string& title, const std::vector<TFileType>& types,
                      std::string& path, size_t& type) override;
  std::unique_ptr<QPagedPaintDevice> ChoosePrinter() override;

private:
  const std::string& title_;
};

} // namespace RodDisplay
