// An image shows its retained picture at its top left. The model reports every drawing, and the
// paint event paints only the dirty part, by ImagePainter: the bitmap where the screen's pixels
// are the picture's, a replay kept at the screen's scale where they are finer.

#include <RodDisplay/platform/qt/QtPeer.h>

#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>

#include <QPaintEvent>
#include <QPainter>

namespace RodDisplay {

namespace {

class ImageWidget final : public QWidget {
public:
  explicit ImageWidget(TImage& image) : image_(image) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter_.Paint(painter, image_, event->rect());
  }

private:
  TImage& image_;
  ImagePainter painter_;
};

} // namespace

std::unique_ptr<QtPeer> MakeImagePeer(TImage& image) {
  return std::make_unique<QtPeer>(image, new ImageWidget(image));
}

} // namespace RodDisplay
