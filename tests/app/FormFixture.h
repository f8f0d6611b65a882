#pragma once
// A test window made from its stored layout, without a windowing backend, and a dialog service
// that answers the colour picker, the file dialog and the print dialog from a script.

#include "FormProbe.h"
#include "Unit1.h"
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>

#include <QPdfWriter>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace RodDisplay;

class ScriptedDialogs : public DialogService, public PrinterChooser {
public:
  // The colour the picker confirms next; empty: the user cancels.
  std::optional<TColor> answer;
  // The colour selected each time the picker opened.
  std::vector<TColor> opened;
  std::vector<std::string> messages;
  // The file dialog confirms this path; empty: the user cancels.
  std::string savePath;
  // The print dialog prints to this PDF file; empty: the user cancels.
  std::string printerFile;

  bool PickColor(TColor& color) override {
    opened.push_back(color);
    if (!answer) return false;
    color = *answer;
    return true;
  }
  void Message(const std::string& text) override { messages.push_back(text); }
  void Error(const std::string& title, const std::string& text) override {
    messages.push_back(title + ": " + text);
  }
  bool ChooseSaveFile(const std::string&, const std::vector<TFileType>&, std::string& path,
                      size_t& type) override {
    if (savePath.empty()) return false;
    path = savePath;
    type = 0;
    return true;
  }
  std::unique_ptr<QPagedPaintDevice> ChoosePrinter() override {
    if (printerFile.empty()) return nullptr;
    return std::make_unique<QPdfWriter>(QString::fromStdString(printerFile));
  }
};

// How many pixels of a picture have exactly the colour; none without a picture.
inline int32_t CountColor(const TBitmap* picture, TColor color) {
  int32_t count = 0;
  for (int32_t y = 0; picture && y < picture->Height(); ++y)
    for (int32_t x = 0; x < picture->Width(); ++x)
      if (picture->PixelColor(x, y) == color) ++count;
  return count;
}

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDialogService(&dialogs);
    form = std::make_unique<TForm1>(nullptr);
  }
  void TearDown() override {
    form.reset();
    SetDialogService(nullptr);
  }

  tRod* Rod1() { return TForm1Probe::Rod1(*form); }
  tRod* Rod2() { return TForm1Probe::Rod2(*form); }
  int32_t NextTop() { return TForm1Probe::NextTop(*form); }
  int32_t PatternCount() { return TForm1Probe::PatternCount(*form); }
  const DynArray<TDisplayPattern*>& Patterns() { return TForm1Probe::Patterns(*form); }
  int32_t ScrollPosition() { return form->ScrollBox1->VertScrollBar.Position(); }

  // Clicks the pattern command and returns the display it made.
  TDisplayPattern* AddPattern() {
    form->StockDisplayBtn->Click();
    return Patterns()[Patterns().High()];
  }

  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};
