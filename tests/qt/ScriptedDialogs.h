#pragma once
// A dialog service for tests: records every box it is asked to show and cancels the colour
// picker, so that nothing waits for a user.

#include <RodDisplay/platform/controls/Dialogs.h>

#include <string>
#include <vector>

using namespace RodDisplay;

class ScriptedDialogs final : public DialogService {
public:
  struct Box {
    std::string Title;
    std::string Text;
    friend bool operator==(const Box&, const Box&) = default;
  };

  std::vector<std::string> Messages;
  std::vector<Box> Errors;

  bool PickColor(TColor&) override { return false; }
  void Message(const std::string& text) override { Messages.push_back(text); }
  void Error(const std::string& title, const std::string& text) override {
    Errors.push_back({title, text});
  }
};
