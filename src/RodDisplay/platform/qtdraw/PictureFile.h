#pragma once
// Figures painted with a QPainter, written to files and paper: PNG at a chosen scale, SVG and PDF
// as vector pictures, and many figures flowed down the pages of a PDF or a printer. A figure is
// painted in its own pixel coordinates, 96 to the inch on paper.
//
// A file is written to a temporary file beside it and renamed over it only when complete, so a
// failed write leaves no partial file and an existing file untouched.

#include <RodDisplay/platform/graphics/Geometry.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace RodDisplay {

struct TFigure {
  TSize Size;
  std::function<void(QPainter&)> Paint;
};

enum class TPictureFormat { Png, Svg, Pdf };

// The format that the path's extension names (".png", ".svg" or ".pdf", in any case); raises
// Exception for any other.
TPictureFormat PictureFormatOf(const std::string& path);

// The figure as an image of its size times `scale`, which the image carries as its device pixel
// ratio, on white.
QImage FigureImage(const TFigure& figure, double scale);

// Writes the figure in the format of the path's extension: a PNG of its size times `pngScale`,
// an SVG, or a PDF of one page the figure's size. Raises Exception when the file cannot be
// written.
void SaveFigure(const TFigure& figure, const std::string& path, double pngScale = 1);

// Paints the figures one below the other down the device's pages, each whole on one page: a
// figure that would cross the foot of a page starts the next one. Figures wider than the page
// are all scaled down alike to fit it. False when the device could not be painted on.
bool PaintPages(QPagedPaintDevice& device, const std::vector<TFigure>& figures);

// Writes the figures to a PDF of A4 pages, flowed as PaintPages does. Raises Exception when the
// file cannot be written.
void SavePages(const std::vector<TFigure>& figures, const std::string& path);

} // namespace RodDisplay
