// Text measured and drawn by Qt's font engine into our bitmaps.

#include "graphics/Bitmap.h"
#include "graphics/Font.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

QFont ToQFont(const TFont& font) {
  // The classic dialog font is not on Linux desktops; DejaVu Sans has the same metrics at the
  // sizes the layouts use (a "0" 13 pixels high at 11 pixels).
  QString family = font.Name == "MS Sans Serif" ? QStringLiteral("DejaVu Sans")
                                                : QString::fromStdString(font.Name);
  QFont qfont(family);
  int32_t height = font.Height < 0 ? -font.Height : std::max(1, font.Height * 3 / 4);
  qfont.setPixelSize(std::max(1, height));
  qfont.setUnderline(font.Underline);
  qfont.setBold(font.Bold);
  qfont.setHintingPreference(QFont::PreferFullHinting);
  return qfont;
}

QColor ToQColor(TColor color) {
  return QColor::fromRgb(RGBToPixel(ColorToRGB(color)));
}

class QtFontEngine final : public FontEngine {
public:
  TSize Measure(const TFont& font, std::string_view text) override {
    QFontMetrics metrics(ToQFont(font));
    QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(qtext), metrics.height()};
  }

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
      QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      painter.drawText(0, QFontMetrics(qfont).ascent(), qtext);
    }
    int32_t firstRow = std::max(0, -y);
    int32_t lastRow = std::min(size.Height, target.Height() - y);
    int32_t firstColumn = std::max(0, -x);
    int32_t lastColumn = std::min(size.Width, target.Width() - x);
    for (int32_t row = firstRow; row < lastRow; ++row) {
      const auto* source = reinterpret_cast<const Pixel*>(cell.constScanLine(row));
      Pixel* destination = target.Row(y + row);
      for (int32_t column = firstColumn; column < lastColumn; ++column)
        destination[x + column] = source[column] | 0xFF000000u;
    }
  }
};

} // namespace

FontEngine& Fonts() {
  static QtFontEngine engine;
  return engine;
}
