#pragma once

#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

// A caption drawn in its parent's font and colour unless told otherwise. With AutoSize (the
// default) it takes the size of its caption on one line whenever the caption or font changes,
// its top left staying put; without it, WordWrap breaks the caption over the lines of its box.
class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

protected:
  void TextChanged() override;

private:
  bool autoSize_ = true;
  bool wordWrap_ = false;
};

} // namespace RodDisplay
