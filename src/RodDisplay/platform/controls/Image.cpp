#include <RodDisplay/platform/controls/Image.h>

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Recording.h>

namespace RodDisplay {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!canvas_) {
    picture_ = std::make_unique<TBitmap>(Width(), Height());
    recording_ = std::make_unique<TRecording>(TSize{picture_->Width(), picture_->Height()});
    canvas_ = std::make_unique<TCanvas>(*picture_);
    canvas_->SetRecording(recording_.get());
    canvas_->OnChange = [this] { Changed(Change::Picture); };
    Changed(Change::Picture);
  }
  return *canvas_;
}

void TImage::FitPicture() {
  if (!canvas_ || (picture_->Width() == Width() && picture_->Height() == Height())) return;
  picture_->Reshape(Width(), Height());
  // The same recording, started again: a painter that keeps a replay knows a recording by its
  // address and version, and the version only grows.
  recording_->Restart({picture_->Width(), picture_->Height()});
  Changed(Change::Picture);
}

} // namespace RodDisplay
