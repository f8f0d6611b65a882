/*
 * Maps fonts, colours and text between the program's types and Qt's, and measures a line of text.
 * The functions keep no state; a font is meant to pass through ToQFont first and then MeasureLine,
 * so that measuring and drawing agree.
 */
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QFontMetricsF>
#include <RodDisplay/platform/runtime/Checked.h>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

// A negative Height is the pixel size itself, a positive one a cell height: -11 gives 11, and 16
// gives 48 / 4 = 12. Zero ends as 1, since Qt rejects a pixel size below that.
QFont ToQFont(const TFont& font) {
  QString family =
      font.Name == "MS Sans Serif" ? QStringLiteral("Liberation Sans") : ToQString(font.Name);
  QFont qfont(family);
  // A cell height includes the internal leading: about a quarter of it.
  int32_t height = font.Height < 0 ? SubChecked(0, font.Height)
                                   : std::max(1, Div<4>(MulChecked(font.Height, 3)));
  qfont.setPixelSize(std::max(1, height));
  qfont.setUnderline(font.Underline);
  qfont.setBold(font.Bold);
  qfont.setHintingPreference(QFont::PreferFullHinting);
  return qfont;
}

LineMetrics MeasureLine(const QFont& font) {
  const QFontMetricsF metrics(font);
  const auto ascent = static_cast<int32_t>(std::ceil(metrics.ascent()));
  const auto descent = static_cast<int32_t>(std::ceil(metrics.descent()));
  // The height sums the rounded parts: 10.2 and 2.1 give 11 + 3 = 14, where rounding up their sum
  // would give 13.
  return {ascent, ascent + descent};
}

QColor ToQColor(TColor color) {
  return QColor::fromRgb(RGBToPixel(ColorToRGB(color)));
}

TColor FromQColor(const QColor& color) {
  return PixelToRGB(color.rgb());
}

QString ToQString(std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
  return text.toStdString();
}

} // namespace RodDisplay
