#pragma once

#include <RodDisplay/platform/controls/Control.h>

#include <string>
#include <vector>

namespace RodDisplay {

// An editable multi-line text that wraps its lines. The backend writes the user's edits back.
class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
  }

  // Whether Tab types a tab character; otherwise Tab and Shift+Tab move the focus on.
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool wantTabs) {
    wantTabs_ = wantTabs;
    Changed(Change::Keyboard);
  }

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Changed(Change::Lines);
  }
  // For the backend: the user edited the text; the widget already shows it.
  void LinesEdited(std::vector<std::string> lines) { lines_ = std::move(lines); }

private:
  std::vector<std::string> lines_;
  bool wantTabs_ = false;
};

} // namespace RodDisplay
