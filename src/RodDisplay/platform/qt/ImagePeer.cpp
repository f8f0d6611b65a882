// An image shows its retained picture at its top left. The model reports every drawing, and the
// paint event copies only the dirty part of the bitmap; without a picture the parent shows
// through.

#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/Image.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace RodDisplay {

namespace {

class ImageWidget final : public QWidget {
public:
  explicit ImageWidget(TImage& image) : image_(image) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    const TBitmap* picture = image_.Picture();
    if (!picture || picture->Width() == 0 || picture->Height() == 0) return;
    // The bitmap's pixels are already in RGB32 layout: wrap them without a copy.
    QImage pixels(reinterpret_cast<const uchar*>(picture->Data()), picture->Width(),
                  picture->Height(), picture->Width() * static_cast<int>(sizeof(Pixel)),
                  QImage::Format_RGB32);
    QRect dirty = event->rect() & pixels.rect();
    if (dirty.isEmpty()) return;
    QPainter(this).drawImage(dirty, pixels, dirty);
  }

private:
  TImage& image_;
};

} // namespace

std::unique_ptr<QtPeer> MakeImagePeer(TImage& image) {
  return std::make_unique<QtPeer>(image, new ImageWidget(image));
}

} // namespace RodDisplay
