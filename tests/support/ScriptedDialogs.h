#pragma once
// The dialog service of the tests: records every box it is asked to show and answers the colour
// picker, the file dialog and the print dialog as scripted (cancelled unless told otherwise), so
// that nothing waits for a user. Install it with ScopedDialogService (ScopedServices.h).

#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>

#include <QPdfWriter>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScriptedDialogs final : public RodDisplay::DialogService, public RodDisplay::PrinterChooser {
public:
  struct Box {
    std::string Title;
    std::string Text;
    friend bool operator==(const Box&, const Box&) = default;
  };

  // The colour the picker confirms next; empty: the user cancels.
  std::optional<RodDisplay::TColor> Answer;
  // The colour selected each time the picker opened.
  std::vector<RodDisplay::TColor> Opened;
  std::vector<std::string> Messages;
  std::vector<Box> Errors;
  // The file dialog's answer: the path typed and the type chosen; an empty path cancels.
  std::string SavePath;
  size_t SaveType = 0;
  // What the last file dialog offered.
  std::vector<RodDisplay::TFileType> OfferedTypes;
  // The print dialog prints to this PDF file; empty cancels.
  std::string PrinterFile;

  bool PickColor(RodDisplay::TColor& color) override {
    Opened.push_back(color);
    if (!Answer) return false;
    color = *Answer;
    return true;
  }
  void Message(const std::string& text) override { Messages.push_back(text); }
  void Error(const std::string& title, const std::string& text) override {
    Errors.push_back({title, text});
  }
  bool ChooseSaveFile(const std::string&, const std::vector<RodDisplay::TFileType>& types,
                      std::string& path, size_t& type) override {
    OfferedTypes = types;
    if (SavePath.empty()) return false;
    path = SavePath;
    type = SaveType;
    return true;
  }
  std::unique_ptr<QPagedPaintDevice> ChoosePrinter() override {
    if (PrinterFile.empty()) return nullptr;
    return std::make_unique<QPdfWriter>(QString::fromStdString(PrinterFile));
  }
};
