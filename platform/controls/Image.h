#pragma once

#include "controls/Control.h"
#include "graphics/Bitmap.h"
#include "graphics/Canvas.h"

#include <memory>

// Shows a retained picture at its top left, neither stretched nor centred.
class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* owner) : TGraphicControl(owner) {}

  // The canvas of the picture. An image without a picture gets a blank white bitmap of its
  // current size on first use; that bitmap keeps its size afterwards.
  TCanvas& Canvas();
  // Null until the canvas is first asked for.
  const TBitmap* Picture() const { return picture_.get(); }

private:
  std::unique_ptr<TBitmap> picture_;
  std::unique_ptr<TCanvas> canvas_;
};
