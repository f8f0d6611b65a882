// An image shows its retained picture at its top left. The model reports every drawing, and the
// paint event copies only the dirty part; without a picture the parent shows through. On a screen
// whose device pixels are finer than the picture's, the picture is painted again from its
// recorded operations at the screen's scale, so that lines, curves and text stay sharp, and kept
// until the picture, the screen or its scale changes.

#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace RodDisplay {

namespace {

class ImageWidget final : public QWidget {
public:
  explicit ImageWidget(TImage& image) : image_(image) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    const TBitmap* picture = image_.Picture();
    if (!picture || picture->Width() == 0 || picture->Height() == 0) return;
    const QRect dirty = event->rect() & QRect(0, 0, picture->Width(), picture->Height());
    if (dirty.isEmpty()) return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const TRecording* recording = image_.Recording();
    if (ratio == 1 || !recording) {
      // The bitmap's pixels are already in RGB32 layout: wrap them without a copy.
      QImage pixels(reinterpret_cast<const uchar*>(picture->Data()), picture->Width(),
                    picture->Height(), picture->Width() * static_cast<int>(sizeof(Pixel)),
                    QImage::Format_RGB32);
      painter.drawImage(dirty, pixels, dirty);
      return;
    }
    if (scaled_.devicePixelRatio() != ratio || scaledVersion_ != recording->Version())
      PaintScaled(*recording, ratio);
    painter.setClipRect(dirty);
    painter.drawImage(QPoint(0, 0), scaled_);
  }

private:
  void PaintScaled(const TRecording& recording, qreal ratio) {
    const TSize size = recording.Size();
    scaled_ = QImage(static_cast<int>(std::ceil(size.Width * ratio)),
                     static_cast<int>(std::ceil(size.Height * ratio)), QImage::Format_RGB32);
    scaled_.setDevicePixelRatio(ratio);
    // A new picture starts blank white, as its bitmap does.
    scaled_.fill(Qt::white);
    QPainter painter(&scaled_);
    PaintRecording(painter, recording);
    scaledVersion_ = recording.Version();
  }

  TImage& image_;
  QImage scaled_;
  uint64_t scaledVersion_ = 0;
};

} // namespace

std::unique_ptr<QtPeer> MakeImagePeer(TImage& image) {
  return std::make_unique<QtPeer>(image, new ImageWidget(image));
}

} // namespace RodDisplay
