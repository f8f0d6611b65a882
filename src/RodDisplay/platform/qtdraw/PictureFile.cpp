/*
 * Turns a figure's paint callback into PNG, SVG or PDF output by pointing a QPainter at a
 * different device for each. SaveFigure picks the format, checks the bounds and hands WriteFigure
 * to WriteWholeFile as the callback that fills the file. SavePages does the same with WritePages,
 * which sets up A4 pages and leaves the flow to PaintPages. The `what` string travels down through
 * the calls as the prefix of exception messages, while a writer that fails late reports it by
 * returning false.
 */
#include <RodDisplay/platform/qtdraw/PictureFile.h>

#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/BitmapFile.h>
#include <RodDisplay/platform/qtdraw/OutputLimits.h>
#include <RodDisplay/platform/qtdraw/SvgStreamWriter.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {

// Figures are measured in screen pixels, 96 to the inch.
constexpr int PixelsPerInch = 96;
// Between figures flowed down a page, as the pattern displays stand in their scroll box.
constexpr int FigureGap = 5;

std::string CannotWriteText(const std::string& path) {
  return "Cannot write " + path;
}

// A point is 1/72 inch, so 96 figure pixels become 72 points: a 480 x 96 figure gives a page of
// 360 x 72 points.
QSizeF PointsOf(TSize size) {
  return QSizeF(size.Width * 72.0 / PixelsPerInch, size.Height * 72.0 / PixelsPerInch);
}

bool WritePdf(QIODevice& file, const TFigure& figure, const std::string& what) {
  QPdfWriter writer(&file);
  // At 96 dots to the inch one painter unit is one figure pixel, so the figure paints without a
  // scale. Resolution and layout are set before the painter begins, since they fix the page it
  // starts on.
  writer.setResolution(PixelsPerInch);
  // Exactly the figure's size, not the nearest standard paper size.
  writer.setPageLayout(QPageLayout(
      QPageSize(PointsOf(figure.Size), QPageSize::Point, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  if (!figure.Title.empty()) writer.setTitle(QString::fromStdString(figure.Title));
  QPainter painter;
  BeginPainter(painter, writer, what);
  figure.Paint(painter);
  return painter.end();
}

bool WriteSvg(QIODevice& file, const TFigure& figure, const std::string& what) {
  SvgStreamWriter svg(file, QSize(figure.Size.Width, figure.Size.Height),
                      QString::fromStdString(figure.Title));
  // Declared after the writer, so it is destroyed first and never outlives the device it paints
  // on, even when Paint throws.
  QPainter painter;
  BeginPainter(painter, svg, what);
  figure.Paint(painter);
  return painter.end();
}

// "picture 3 of 12" for the figure at `index`.
std::string NthPicture(size_t index, size_t count) {
  return "picture " + std::to_string(index + 1) + " of " + std::to_string(count);
}

// Every figure has pixels, and all of them together stay within a vector picture's bound.
void CheckPages(const std::vector<TFigure>& figures, const std::string& what) {
  if (figures.empty()) throw Exception(what + ": there are no pictures");
  int64_t items = 0;
  for (size_t i = 0; i < figures.size(); ++i) {
    const TSize size = figures[i].Size;
    if (size.Width <= 0 || size.Height <= 0)
      throw Exception(what + ": " + NthPicture(i, figures.size()) + " is empty (" +
                      std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                      " pixels)");
    // The sum is checked at each step because a wrapped total could turn negative and pass the
    // limit below.
    if (__builtin_add_overflow(items, figures[i].Items, &items)) throw EIntOverflow();
  }
  CheckVectorItems(items, what);
}

} // namespace

// Only what follows the last dot counts, in lower case: "plan.v2.PDF" gives "pdf". A name without
// a dot has an empty suffix and is refused.
TPictureFormat PictureFormatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "png") return TPictureFormat::Png;
  if (suffix == "svg") return TPictureFormat::Svg;
  if (suffix == "pdf") return TPictureFormat::Pdf;
  CannotWrite(path, "the name must end in .png, .svg or .pdf");
}

QImage FigureImage(const TFigure& figure, double scale, const std::string& what) {
  const QSize pixels = PixelSizeAt(figure.Size, scale, what);
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) throw EOutOfMemory();
  // Set before painting so that the painter maps figure pixels to image pixels itself: at scale 2
  // a 100 x 50 figure fills a 200 x 100 image with unchanged coordinates.
  image.setDevicePixelRatio(scale);
  // A new QImage holds uninitialised memory, so whatever the figure leaves unpainted needs this
  // fill.
  image.fill(Qt::white);
  QPainter painter;
  BeginPainter(painter, image, what);
  figure.Paint(painter);
  // Ended by hand because the painter would otherwise still be active on the image while it is
  // being returned.
  painter.end();
  return image;
}

void CheckFigure(const TFigure& figure, TPictureFormat format, double pngScale,
                 const std::string& what) {
  if (format == TPictureFormat::Png) {
    // Called only for its exceptions; the size is worked out again in FigureImage. Items is not
    // looked at for PNG, nor pngScale for the vector formats.
    PixelSizeAt(figure.Size, pngScale, what);
    return;
  }
  if (figure.Size.Width <= 0 || figure.Size.Height <= 0)
    throw Exception(what + ": the picture is empty (" + std::to_string(figure.Size.Width) + " x " +
                    std::to_string(figure.Size.Height) + " pixels)");
  CheckVectorItems(figure.Items, what);
}

bool WriteFigure(const TFigure& figure, TPictureFormat format, QIODevice& device, double pngScale,
                 const std::string& what) {
  // SaveFigure has checked already, but a caller may come here directly with its own device.
  CheckFigure(figure, format, pngScale, what);
  switch (format) {
  case TPictureFormat::Png:
    return WritePng(FigureImage(figure, pngScale, what), device);
  case TPictureFormat::Svg:
    return WriteSvg(device, figure, what);
  case TPictureFormat::Pdf:
    return WritePdf(device, figure, what);
  }
  return false;
}

void SaveFigure(const TFigure& figure, const std::string& path, double pngScale) {
  const TPictureFormat format = PictureFormatOf(path);
  const std::string what = CannotWriteText(path);
  // Every bound is checked before the temporary file is made.
  CheckFigure(figure, format, pngScale, what);
  WriteWholeFile(
      path, [&](QIODevice& file) { return WriteFigure(figure, format, file, pngScale, what); });
}

// For example, a device 1200 wide and 1800 high at 192 dots per inch has resolution 2 and a page
// 600 figure pixels wide. A widest figure of 800 gives fit 0.75, scale 1.5 and a page height of
// 1200. Figures 500, 500 and 300 high then start at 0, 505 and, since 1010 + 300 passes 1200, at
// the top of a second page.
void PaintPages(QPagedPaintDevice& device, const std::vector<TFigure>& figures,
                const std::string& what) {
  CheckPages(figures, what);
  QPainter painter;
  BeginPainter(painter, device, what);
  if (device.width() <= 0 || device.height() <= 0 || device.logicalDpiY() <= 0)
    throw Exception(what + ": the page has no room to print on");
  // In doubles from here on: a figure may be as tall as the 32-bit range, and the sums of the
  // flow stay exact far beyond it. The device's pixels per figure pixel, the fit of the widest
  // figure, and the page's printable area in figure pixels after that fit.
  const double resolution = static_cast<double>(device.logicalDpiY()) / PixelsPerInch;
  double widest = 0;
  for (const TFigure& figure : figures)
    widest = std::max<double>(widest, figure.Size.Width);
  const double pageWidth = device.width() / resolution;
  const double fit = widest > pageWidth ? pageWidth / widest : 1.0;
  const double scale = resolution * fit;
  const double pageHeight = device.height() / scale;
  double top = 0;
  for (const TFigure& figure : figures) {
    // A figure taller than a page gets the whole of one, scaled down to its height.
    const double height = std::min<double>(figure.Size.Height, pageHeight);
    // The test on `top` keeps a figure already at the head of a page from starting another and
    // leaving a blank one. Since height is capped at pageHeight, it fits there.
    if (top > 0 && top + height > pageHeight) {
      if (!device.newPage()) throw Exception(what + ": a new page could not be started");
      top = 0;
    }
    // Each figure starts from the untouched transform, and restore also drops painter state its
    // Paint changed. The order matters: translating after the scale keeps `top` in figure pixels,
    // and shrinking after the translation leaves that offset alone.
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, top);
    if (height < figure.Size.Height) {
      const double shrink = height / figure.Size.Height;
      painter.scale(shrink, shrink);
    }
    figure.Paint(painter);
    painter.restore();
    top += height + FigureGap;
  }
  if (!painter.end()) throw Exception(what + ": the pages could not be finished");
}

void WritePages(const std::vector<TFigure>& figures, QIODevice& device, const std::string& what) {
  CheckPages(figures, what);
  QPdfWriter writer(&device);
  writer.setResolution(PixelsPerInch);
  // The margins leave 180 x 267 mm, about 680 x 1009 figure pixels, so a figure 1360 wide is drawn
  // at about half size.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
  PaintPages(writer, figures, what);
}

void SavePages(const std::vector<TFigure>& figures, const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).suffix().toLower() != "pdf")
    CannotWrite(path, "pages are written only as PDF, so the name must end in .pdf");
  const std::string what = CannotWriteText(path);
  // Run here so that a bad list is refused before WriteWholeFile is entered.
  CheckPages(figures, what);
  WriteWholeFile(path, [&](QIODevice& file) {
    WritePages(figures, file, what);
    // PaintPages raises its failures, so reaching this point means the painter finished.
    return true;
  });
}

} // namespace RodDisplay
