// Text measured and drawn by Qt's font engine into our bitmaps.

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/QtConvert.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

class QtFontEngine final : public FontEngine {
public:
  // The width is the advance of the text and the height that of a full line, whatever the
  // characters, so empty text measures 0 wide and Render draws nothing for it.
  TSize Measure(const TFont& font, std::string_view text) override {
    QFontMetrics metrics(ToQFont(font));
    QString qtext = ToQString(text);
    return {metrics.horizontalAdvance(qtext), metrics.height()};
  }

  // Draws into an opaque cell of the measured size, then copies the cell over the target, so the
  // background colour replaces whatever lay under the text.
  void Render(const TFont& font, std::string_view text, TBitmap& target, int32_t x, int32_t y,
              TColor background) override {
    TSize size = Measure(font, text);
    if (size.Width <= 0 || size.Height <= 0) return;
    QImage cell(size.Width, size.Height, QImage::Format_RGB32);
    cell.fill(ToQColor(background));
    {
      QPainter painter(&cell);
      QFont qfont = ToQFont(font);
      painter.setFont(qfont);
      painter.setPen(ToQColor(font.Color));
      QString qtext = ToQString(text);
      // drawText takes the baseline; the ascent puts the top of the line at row 0.
      painter.drawText(0, QFontMetrics(qfont).ascent(), qtext);
    }
    // In 64 bits: the text may start anywhere in the 32-bit range.
    const int64_t left = x, top = y;
    // Clips the cell to the target: 16 rows at y = -5 leave rows 5 to 15. A cell wholly outside
    // gives an empty range, so no row out of bounds is asked for.
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t lastRow = std::min<int64_t>(size.Height, target.Height() - top);
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t lastColumn = std::min<int64_t>(size.Width, target.Width() - left);
    for (int64_t row = firstRow; row < lastRow; ++row) {
      const auto* source =
          reinterpret_cast<const Pixel*>(cell.constScanLine(static_cast<int>(row)));
      Pixel* destination = target.Row(static_cast<int32_t>(top + row));
      for (int64_t column = firstColumn; column < lastColumn; ++column)
        destination[left + column] = source[column] | 0xFF000000u;
    }
  }
};

} // namespace

FontEngine& Fonts() {
  static QtFontEngine engine;
  return engine;
}
