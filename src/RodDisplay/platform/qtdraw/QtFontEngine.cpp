// Text measured and drawn by Qt's font engine into our bitmaps.
//
// Each distinct font is resolved once. Short texts, the rod's piece lengths above all, are
// printed over and over, so their sizes, glyph coverage and pixels composited in the last
// colours are cached, a bounded number of them; longer texts (captions, which mostly differ)
// are measured and drawn afresh.

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Font.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/QtFontEngine.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace RodDisplay {

namespace {

constexpr size_t ShortText = 6;
constexpr size_t CachedTexts = 256;

// A Qt font with its metrics, made once per distinct TFont.
struct ResolvedFont {
  explicit ResolvedFont(const TFont& font)
      : qfont(ToQFont(font)), metrics(qfont), line(MeasureLine(qfont)) {}
  QFont qfont;
  QFontMetrics metrics;
  LineMetrics line;
};

// How much of each pixel of a text's cell the glyphs cover, 0 to 255, row-major; and the cell
// last composited from it, with the colours it was composited in, since a label is printed over
// and over in the same colours.
struct Coverage {
  TSize size;
  std::vector<uint8_t> alpha;
  std::vector<Pixel> composited;
  Pixel compositedBack = 0;
  Pixel compositedFore = 0;
};

std::string FontKey(const TFont& font) {
  std::string key = font.Name;
  key += '\0';
  key += std::to_string(font.Height);
  key += font.Underline ? 'u' : '-';
  key += font.Bold ? 'b' : '-';
  return key;
}

uint32_t Blend(uint32_t background, uint32_t foreground, uint32_t alpha, int shift) {
  const uint32_t b = (background >> shift) & 0xFFu;
  const uint32_t f = (foreground >> shift) & 0xFFu;
  return ((b * (255 - alpha) + f * alpha + 127) / 255) << shift;
}

class QtFontEngine final : public FontEngine {
public:
  TSize Measure(const TFont& font, std::string_view text) override {
    if (text.size() > ShortText) {
      const ResolvedFont& resolved = Resolve(font);
      return {resolved.metrics.horizontalAdvance(ToQString(text)), resolved.line.Height};
    }
    return Cached(font, text).size;
  }

  TSize Render(const TFont& font, std::string_view text, TBitmap& target, int32_t x, int32_t y,
               TColor background) override {
    Coverage drawn;
    Coverage& cell = text.size() > ShortText ? (drawn = Draw(font, text)) : Cached(font, text);
    const Pixel* pixels =
        Composited(cell, RGBToPixel(ColorToRGB(background)), RGBToPixel(ColorToRGB(font.Color)));
    // In 64 bits: the text may start anywhere in the 32-bit range.
    const int64_t left = x, top = y;
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t lastRow = std::min<int64_t>(cell.size.Height, target.Height() - top);
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t lastColumn = std::min<int64_t>(cell.size.Width, target.Width() - left);
    if (firstColumn >= lastColumn) return cell.size;
    for (int64_t row = firstRow; row < lastRow; ++row)
      std::copy(pixels + row * cell.size.Width + firstColumn,
                pixels + row * cell.size.Width + lastColumn,
                target.Row(static_cast<int32_t>(top + row)) + left + firstColumn);
    return cell.size;
  }

private:
  const ResolvedFont& Resolve(const TFont& font) {
    std::string key = FontKey(font);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
      found = fonts_.emplace(std::move(key), std::make_unique<ResolvedFont>(font)).first;
    return *found->second;
  }

  // The cell's pixels in these colours, blended where the glyphs cover a pixel partly.
  static const Pixel* Composited(Coverage& cell, Pixel back, Pixel fore) {
    if (cell.composited.size() == cell.alpha.size() && cell.compositedBack == back &&
        cell.compositedFore == fore)
      return cell.composited.data();
    cell.composited.resize(cell.alpha.size());
    std::transform(cell.alpha.begin(), cell.alpha.end(), cell.composited.begin(),
                   [&](uint32_t a) -> Pixel {
                     if (a == 0) return back;
                     if (a == 255) return fore;
                     return 0xFF000000u | Blend(back, fore, a, 16) | Blend(back, fore, a, 8) |
                            Blend(back, fore, a, 0);
                   });
    cell.compositedBack = back;
    cell.compositedFore = fore;
    return cell.composited.data();
  }

  Coverage Draw(const TFont& font, std::string_view text) {
    const ResolvedFont& resolved = Resolve(font);
    const QString qtext = ToQString(text);
    Coverage cell;
    cell.size = {resolved.metrics.horizontalAdvance(qtext), resolved.line.Height};
    if (cell.size.Width <= 0 || cell.size.Height <= 0) return cell;
    QImage image(cell.size.Width, cell.size.Height, QImage::Format_Grayscale8);
    image.fill(Qt::black);
    {
      QPainter painter;
      BeginPainter(painter, image, "Cannot draw the text");
      painter.setFont(resolved.qfont);
      painter.setPen(Qt::white);
      painter.drawText(0, resolved.line.Ascent, qtext);
    }
    cell.alpha.resize(static_cast<size_t>(cell.size.Width) * cell.size.Height);
    for (int32_t row = 0; row < cell.size.Height; ++row)
      std::copy_n(image.constScanLine(row), cell.size.Width,
                  cell.alpha.begin() + row * cell.size.Width);
    return cell;
  }

  Coverage& Cached(const TFont& font, std::string_view text) {
    std::string key = FontKey(font);
    key += '\0';
    key += text;
    auto found = texts_.find(key);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= CachedTexts) texts_.clear();
    return texts_.emplace(std::move(key), Draw(font, text)).first->second;
  }

  std::unordered_map<std::string, std::unique_ptr<ResolvedFont>> fonts_;
  std::unordered_map<std::string, Coverage> texts_;
};

} // namespace

FontEngine& QtFonts() {
  static QtFontEngine engine;
  return engine;
}

void UseQtFonts() {
  if (!HasFontEngine()) SetFontEngine(&QtFonts());
}

} // namespace RodDisplay
