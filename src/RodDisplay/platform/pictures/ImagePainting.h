#pragma once
// The one way an image's picture reaches a QPainter, whatever the device: on pixels that match
// the picture's own one to one (a raster device at the picture's scale, moved by whole pixels),
// the bitmap itself, the exact picture; anywhere else (a screen with finer device pixels, a
// scaled picture file, SVG, PDF, paper), a replay of the picture's recording, as sharp as the
// device allows. Without a picture nothing is painted, so the parent shows through.

#include <QImage>
#include <QRect>

#include <cstdint>

class QPainter;

namespace RodDisplay {

class TImage;

// Paints the image's picture over (0, 0) to its size, within `dirty` (in the image's pixels).
void PaintImage(QPainter& painter, const TImage& image, const QRect& dirty);
void PaintImage(QPainter& painter, const TImage& image);

// PaintImage for a widget that shows an image again and again: a replay at a screen's scale is
// kept, and only copied, until the picture or the scale changes.
class ImagePainter {
public:
  void Paint(QPainter& painter, const TImage& image, const QRect& dirty);

private:
  QImage replayed_;
  const void* replayedPicture_ = nullptr;
  uint64_t replayedVersion_ = 0;
};

} // namespace RodDisplay
