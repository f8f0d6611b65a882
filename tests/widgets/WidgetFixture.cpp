/*
 * Builds the picture a RodView is expected to show by copying the view's settings into a separate
 * tRod, and grabs what the widget really paints. The contrast measure and the sample lengths serve
 * the same tests.
 */
#include "WidgetFixture.h"

#include "support/Lengths.h"

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QFontInfo>

#include <algorithm>
#include <cmath>

QImage Shown(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TBitmap RodAsDrawnBy(const RodView& view) {
  const QRect place = view.pictureRect();
  TImage prototype(nullptr);
  prototype.SetBounds(0, 0, place.width(), place.height());
  tRod rod(&prototype, FromQColor(view.rodColor()), FromQColor(view.backColor()));
  rod.LineColor = FromQColor(view.lineColor());
  rod.ViewFromLeft = view.viewFromLeft();
  rod.ShowLengths = view.showLengths();
  // Taken from the view's own rod, so the view must have one: view.rod() may not be null here.
  rod.DiameterRatio = view.rod()->DiameterRatio;
  // The widget's font, as its face and pixel size.
  const QFontInfo font(view.font());
  rod.Canvas().Font.Name = font.family().toStdString();
  // A pixel size is passed as a negative height: 20 pixels become -20.
  rod.Canvas().Font.Height = -font.pixelSize();
  rod.Canvas().Font.Color = FromQColor(view.textColor());
  const QList<int> lengths = view.lengths();
  rod.LoadLengths(ToLengths({lengths.begin(), lengths.end()}));
  rod.DrawRod();
  return *rod.Picture();
}

namespace {
double Luminance(const QColor& color) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    // Undoes the sRGB curve, since the weights below apply to linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
         0.0722 * channel(color.blue());
}
} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, equal colours
  // 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QList<QList<int>>& Layouts() {
  static const QList<QList<int>> layouts = {
      {47}, {3, 5, 8, 12, 19}, {2, 7, 9, 15, 20}, {6, 6, 6, 11}, {1000, 40, 2000, 5, 900, 300}};
  return layouts;
}
