#pragma once

#include <RodDisplay/platform/controls/Control.h>
#include <RodDisplay/platform/graphics/Bitmap.h>

#include <memory>

namespace RodDisplay {

class TCanvas;
class TRecording;

// Shows a retained picture at its top left, neither stretched nor centred.
class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  // The canvas of the picture. An image without a picture gets a blank white bitmap of its
  // current size on first use; that bitmap keeps its size afterwards.
  TCanvas& Canvas();
  // Gives the picture the control's current size and starts its recording again; the canvas and
  // its pen, brush and font stay. For a control that paints its whole picture again at every
  // size, such as a widget's rod: the pixels are not cleared (see TBitmap::Reshape), and show
  // nothing meaningful until painted. Nothing before the picture exists or while it has that
  // size.
  void FitPicture();
  // Null until the canvas is first asked for.
  const TBitmap* Picture() const { return picture_.get(); }
  // The operations that drew the picture, to paint it again at other scales; null while the
  // picture is.
  const TRecording* Recording() const { return recording_.get(); }

private:
  std::unique_ptr<TBitmap> picture_;
  std::unique_ptr<TRecording> recording_;
  std::unique_ptr<TCanvas> canvas_;
};

} // namespace RodDisplay
