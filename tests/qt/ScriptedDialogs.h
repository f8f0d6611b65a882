#pragma once
// A dialog service for tests: records every box it is asked to show, cancels the colour picker,
// and answers the file and print dialogs as scripted (cancelled unless told otherwise), so that
// nothing waits for a user.

#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>

#include <QPdfWriter>

#include <memory>
#include <string>
#include <vector>

using namespace RodDisplay;

class ScriptedDialogs final : public DialogService, public PrinterChooser {
public:
  struct Box {
    std::string Title;
    std::string Text;
    friend bool operator==(const Box&, const Box&) = default;
  };

  std::vector<std::string> Messages;
  std::vector<Box> Errors;
  // The file dialog's answer: the path typed and the type chosen; an empty path cancels.
  std::string SavePath;
  size_t SaveType = 0;
  // What the last file dialog offered.
  std::vector<TFileType> OfferedTypes;
  // The print dialog prints to this PDF file; empty cancels.
  std::string PrinterFile;

  bool PickColor(TColor&) override { return false; }
  void Message(const std::string& text) override { Messages.push_back(text); }
  void Error(const std::string& title, const std::string& text) override {
    Errors.push_back({title, text});
  }
  bool ChooseSaveFile(const std::string&, const std::vector<TFileType>& types, std::string& path,
                      size_t& type) override {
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
