#include <RodDisplay/platform/qtdraw/PictureFile.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {

// Figures are measured in screen pixels, 96 to the inch.
constexpr int PixelsPerInch = 96;
// Between figures flowed down a page, as the pattern displays stand in their scroll box.
constexpr int FigureGap = 5;

[[noreturn]] void CannotWrite(const std::string& path, const QString& reason) {
  throw Exception("Cannot write " + path + ": " + reason.toStdString());
}

// Runs `write` on a temporary file beside `path`, then renames it to `path`. `write` returns
// false when its writer failed.
void WriteSafely(const std::string& path, const std::function<bool(QSaveFile&)>& write) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) CannotWrite(path, file.errorString());
  if (!write(file) || file.error() != QFileDevice::NoError) {
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                : QStringLiteral("writing failed");
    file.cancelWriting();
    CannotWrite(path, reason);
  }
  if (!file.commit()) CannotWrite(path, file.errorString());
}

QSizeF PointsOf(TSize size) {
  return QSizeF(size.Width * 72.0 / PixelsPerInch, size.Height * 72.0 / PixelsPerInch);
}

bool WritePdf(QSaveFile& file, const TFigure& figure) {
  QPdfWriter writer(&file);
  writer.setResolution(PixelsPerInch);
  // Exactly the figure's size, not the nearest standard paper size.
  writer.setPageLayout(QPageLayout(
      QPageSize(PointsOf(figure.Size), QPageSize::Point, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  figure.Paint(painter);
  return painter.end();
}

bool WriteSvg(QSaveFile& file, const TFigure& figure) {
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setResolution(PixelsPerInch);
  generator.setSize(QSize(figure.Size.Width, figure.Size.Height));
  generator.setViewBox(QRect(0, 0, figure.Size.Width, figure.Size.Height));
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  figure.Paint(painter);
  return painter.end();
}

} // namespace

TPictureFormat PictureFormatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "png") return TPictureFormat::Png;
  if (suffix == "svg") return TPictureFormat::Svg;
  if (suffix == "pdf") return TPictureFormat::Pdf;
  throw Exception("Cannot write " + path + ": the name must end in .png, .svg or .pdf");
}

QImage FigureImage(const TFigure& figure, double scale) {
  QImage image(static_cast<int>(std::ceil(figure.Size.Width * scale)),
               static_cast<int>(std::ceil(figure.Size.Height * scale)), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  figure.Paint(painter);
  return image;
}

void SaveFigure(const TFigure& figure, const std::string& path, double pngScale) {
  const TPictureFormat format = PictureFormatOf(path);
  if (figure.Size.Width <= 0 || figure.Size.Height <= 0)
    CannotWrite(path, QStringLiteral("the picture is empty"));
  WriteSafely(path, [&](QSaveFile& file) {
    switch (format) {
    case TPictureFormat::Png:
      return FigureImage(figure, pngScale).save(&file, "PNG");
    case TPictureFormat::Svg:
      return WriteSvg(file, figure);
    case TPictureFormat::Pdf:
      return WritePdf(file, figure);
    }
    return false;
  });
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<TFigure>& figures) {
  if (figures.empty()) return true;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The device's pixels per figure pixel, and the page's printable area in figure pixels.
  const double resolution = static_cast<double>(device.logicalDpiY()) / PixelsPerInch;
  int widest = 0;
  for (const TFigure& figure : figures)
    widest = std::max(widest, figure.Size.Width);
  const double pageWidth = device.width() / resolution;
  const double fit = widest > pageWidth ? pageWidth / widest : 1.0;
  const double scale = resolution * fit;
  const double pageHeight = device.height() / scale;
  double top = 0;
  for (const TFigure& figure : figures) {
    if (top > 0 && top + figure.Size.Height > pageHeight) {
      device.newPage();
      top = 0;
    }
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, top);
    figure.Paint(painter);
    painter.restore();
    top += figure.Size.Height + FigureGap;
  }
  return painter.end();
}

void SavePages(const std::vector<TFigure>& figures, const std::string& path) {
  WriteSafely(path, [&](QSaveFile& file) {
    QPdfWriter writer(&file);
    writer.setResolution(PixelsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    return PaintPages(writer, figures);
  });
}

} // namespace RodDisplay
