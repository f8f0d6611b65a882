#pragma once
// Figures painted with a QPainter, written to files and paper: PNG at a chosen scale, SVG and PDF
// as vector pictures, and many figures flowed down the pages of a PDF or a printer. A figure is
// painted in its own pixel coordinates, 96 to the inch on paper.
//
// Every output is bounded before it is made (OutputLimits.h), and a file is written whole or not
// at all (TrustedFile.h): a failed write leaves no partial file and an existing file untouched.

#include <RodDisplay/platform/graphics/Geometry.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace RodDisplay {

struct TFigure {
  TSize Size;
  std::function<void(QPainter&)> Paint;
  // Its drawing items, as MaxVectorItems counts them, for the bound of a vector output.
  int64_t Items = 0;
  // The title an SVG or a PDF carries; none when empty.
  std::string Title = {};
};

enum class TPictureFormat { Png, Svg, Pdf };

// The format that the path's extension names (".png", ".svg" or ".pdf", in any case); raises
// Exception for any other.
TPictureFormat PictureFormatOf(const std::string& path);

// The figure as an image of its size times `scale`, which the image carries as its device pixel
// ratio, on white. A bad scale or an image beyond the picture limit raises Exception
// "<what>: <cause>".
QImage FigureImage(const TFigure& figure, double scale, const std::string& what);

// Writes the figure in the format of the path's extension: a PNG of its size times `pngScale`,
// an SVG, or a PDF of one page the figure's size. Raises Exception "Cannot write <path>: <cause>"
// when the file cannot be written or the output would pass its bounds.
void SaveFigure(const TFigure& figure, const std::string& path, double pngScale = 1);

// Raises Exception "<what>: <cause>" when the figure cannot be written in the format: a bad scale
// or a picture beyond the picture limit for PNG, an empty figure or one beyond MaxVectorItems
// for SVG and PDF.
void CheckFigure(const TFigure& figure, TPictureFormat format, double pngScale,
                 const std::string& what);

// Writes the figure to the device as SaveFigure writes it to a file, after the same checks;
// false when its writer failed. The device's own failures are the caller's to see.
bool WriteFigure(const TFigure& figure, TPictureFormat format, QIODevice& device, double pngScale,
                 const std::string& what);

// Paints the figures one below the other down the device's pages, each whole on one page: a
// figure that would cross the foot of a page starts the next one. Figures wider than the page
// are all scaled down alike to fit it; a figure still taller than the page is scaled down on its
// own to fill one page. Raises Exception "<what>: <cause>" for an empty list, an empty figure,
// a drawing beyond MaxVectorItems, or a device that cannot be painted on.
void PaintPages(QPagedPaintDevice& device, const std::vector<TFigure>& figures,
                const std::string& what);

// Writes the figures to the device as a PDF of A4 pages, flowed as PaintPages does.
void WritePages(const std::vector<TFigure>& figures, QIODevice& device, const std::string& what);

// Writes the figures to a PDF of A4 pages, flowed as PaintPages does. Raises Exception
// "Cannot write <path>: <cause>" when the path does not name a PDF or the file cannot be written.
void SavePages(const std::vector<TFigure>& figures, const std::string& path);

} // namespace RodDisplay
