#include <RodDisplay/platform/pictures/ImagePainting.h>

#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace RodDisplay {

namespace {

bool IsPixelForPixel(const QTransform& transform) {
  return transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::round(transform.dx()) &&
         transform.dy() == std::round(transform.dy());
}

// A screen's scale: the same in both directions, with no rotation or shear.
bool IsUniformScale(const QTransform& transform, qreal& scale) {
  if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22() ||
      transform.m11() <= 0)
    return false;
  scale = transform.m11();
  return true;
}

bool OnRasterDevice(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Raster;
}

// The bitmap's pixels are already in RGB32 layout: wrapped without a copy.
QImage BitmapImage(const TBitmap& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(), picture.Height(),
                picture.Width() * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
}

QRect PictureArea(const TBitmap& picture, const QRect& dirty) {
  return dirty & QRect(0, 0, picture.Width(), picture.Height());
}

// Paints the bitmap when the painter's pixels are the picture's own; false otherwise.
bool PaintBitmap(QPainter& painter, const TBitmap& picture, const QRect& area) {
  if (!OnRasterDevice(painter) || !IsPixelForPixel(painter.deviceTransform())) return false;
  painter.drawImage(area, BitmapImage(picture), area);
  return true;
}

// Nothing to replay: the bitmap, enlarged.
void PaintEnlarged(QPainter& painter, const TBitmap& picture, const QRect& area) {
  painter.drawImage(area, BitmapImage(picture), area);
}

void Replay(QPainter& painter, const TRecording& recording, const QRect& area) {
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  PaintRecording(painter, recording);
  painter.restore();
}

// Whether a replay of a picture of `size` at `scale` stays within the picture limit, so that it
// can be kept as an image.
bool FitsAnImage(TSize size, qreal scale) {
  const double width = std::ceil(size.Width * scale), height = std::ceil(size.Height * scale);
  return width >= 1 && height >= 1 && width * height <= static_cast<double>(TBitmap::MaxPixels);
}

} // namespace

void PaintImage(QPainter& painter, const TImage& image, const QRect& dirty) {
  RequireActivePainter(painter);
  const TBitmap* picture = image.Picture();
  if (!picture) return;
  const QRect area = PictureArea(*picture, dirty);
  if (area.isEmpty() || PaintBitmap(painter, *picture, area)) return;
  if (const TRecording* recording = image.Recording())
    Replay(painter, *recording, area);
  else
    PaintEnlarged(painter, *picture, area);
}

void PaintImage(QPainter& painter, const TImage& image) {
  PaintImage(painter, image, QRect(0, 0, image.Width(), image.Height()));
}

void ImagePainter::Paint(QPainter& painter, const TImage& image, const QRect& dirty) {
  RequireActivePainter(painter);
  const TBitmap* picture = image.Picture();
  if (!picture) return;
  const QRect area = PictureArea(*picture, dirty);
  if (area.isEmpty() || PaintBitmap(painter, *picture, area)) return;
  const TRecording* recording = image.Recording();
  if (!recording) {
    PaintEnlarged(painter, *picture, area);
    return;
  }
  // A scale whose replay would be too large to keep is replayed directly each time.
  qreal scale = 1;
  if (!OnRasterDevice(painter) || !IsUniformScale(painter.deviceTransform(), scale) ||
      !FitsAnImage(recording->Size(), scale)) {
    Replay(painter, *recording, area);
    return;
  }
  if (replayed_.devicePixelRatio() != scale || replayedPicture_ != recording ||
      replayedVersion_ != recording->Version()) {
    const TSize size = recording->Size();
    replayed_ = QImage(static_cast<int>(std::ceil(size.Width * scale)),
                       static_cast<int>(std::ceil(size.Height * scale)), QImage::Format_RGB32);
    replayed_.setDevicePixelRatio(scale);
    // A new picture starts blank white, as its bitmap does.
    replayed_.fill(Qt::white);
    QPainter replay;
    BeginPainter(replay, replayed_, "Cannot paint the picture");
    PaintRecording(replay, *recording);
    replayedPicture_ = recording;
    replayedVersion_ = recording->Version();
  }
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.drawImage(QPoint(0, 0), replayed_);
  painter.restore();
}

} // namespace RodDisplay
