// Text measured and drawn by Qt's font engine into our bitmaps.
//
// Each distinct font is resolved once. Short texts, the rod's piece lengths above all, are
// printed over and over, so their sizes, glyph coverage and pixels composited in the last
// colours are cached with their font, a bounded number of them; longer texts (captions, which
// mostly differ) are measured and drawn afresh. The font last asked for is remembered, so that
// a run of labels in one font finds its cache without building the font's key.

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
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace RodDisplay {

namespace {

// Short enough to pack into a 64-bit key with its length.
constexpr size_t ShortText = 6;
constexpr size_t CachedTexts = 256;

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

// A short text's bytes and its length packed into one number, a key that is hashed and compared
// at once.
uint64_t ShortKey(std::string_view text) {
  uint64_t key = text.size();
  for (size_t i = 0; i < text.size(); ++i)
    key |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
  return key;
}

// A Qt font with its metrics, made once per distinct TFont, and its short texts' cells by text.
struct ResolvedFont {
  explicit ResolvedFont(const TFont& font)
      : qfont(ToQFont(font)), metrics(qfont), line(MeasureLine(qfont)) {}
  QFont qfont;
  QFontMetrics metrics;
  LineMetrics line;
  std::unordered_map<uint64_t, Coverage> texts;
};

// Whether two fonts resolve to the same Qt font: all but the colour, in which the cells are
// composited afresh.
bool SameResolution(const TFont& a, const TFont& b) {
  return a.Height == b.Height && a.Underline == b.Underline && a.Bold == b.Bold && a.Name == b.Name;
}

std::string FontKey(const TFont& font) {
  std::string key = font.Name;
  key += '\0';
  key += std::to_string(font.Height);
  key += font.Underline ? 'u' : '-';
  key += font.Bold ? 'b' : '-';
  return key;
}

// Copies `count` pixels. A label's short rows go as two overlapping blocks of a fixed size each,
// which compile to a few moves, instead of a call to a general copy per row.
void CopyRow(const Pixel* from, int64_t count, Pixel* to) {
  constexpr int64_t Block = 8;
  if (count >= Block && count <= 2 * Block) {
    std::memcpy(to, from, Block * sizeof(Pixel));
    std::memcpy(to + count - Block, from + count - Block, Block * sizeof(Pixel));
  } else if (count >= Block / 2 && count < Block) {
    std::memcpy(to, from, Block / 2 * sizeof(Pixel));
    std::memcpy(to + count - Block / 2, from + count - Block / 2, Block / 2 * sizeof(Pixel));
  } else {
    std::copy_n(from, count, to);
  }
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
      CopyRow(pixels + row * cell.size.Width + firstColumn, lastColumn - firstColumn,
              target.Row(static_cast<int32_t>(top + row)) + left + firstColumn);
    return cell.size;
  }

private:
  ResolvedFont& Resolve(const TFont& font) {
    if (last_ && SameResolution(lastFont_, font)) return *last_;
    std::string key = FontKey(font);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
      found = fonts_.emplace(std::move(key), std::make_unique<ResolvedFont>(font)).first;
    last_ = found->second.get();
    lastFont_ = font;
    return *last_;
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

  // A label is measured and then drawn: the cell found last is found again without a lookup.
  Coverage& Cached(const TFont& font, std::string_view text) {
    ResolvedFont& resolved = Resolve(font);
    const uint64_t key = ShortKey(text);
    if (lastCell_ && lastCellFont_ == &resolved && lastKey_ == key) return *lastCell_;
    auto found = resolved.texts.find(key);
    if (found == resolved.texts.end()) {
      if (cachedTexts_ >= CachedTexts) {
        for (auto& [name, other] : fonts_)
          other->texts.clear();
        cachedTexts_ = 0;
        // Gone with the others, even if drawing the new cell fails.
        lastCell_ = nullptr;
      }
      ++cachedTexts_;
      found = resolved.texts.emplace(key, Draw(font, text)).first;
    }
    lastCell_ = &found->second;
    lastCellFont_ = &resolved;
    lastKey_ = key;
    return *lastCell_;
  }

  std::unordered_map<std::string, std::unique_ptr<ResolvedFont>> fonts_;
  // The font Resolve found last, and the TFont it was asked for.
  ResolvedFont* last_ = nullptr;
  TFont lastFont_;
  // The cells held in all fonts' caches together.
  size_t cachedTexts_ = 0;
  // The cell Cached found last (held by its font's map, whose nodes stay put), its font and key.
  Coverage* lastCell_ = nullptr;
  const ResolvedFont* lastCellFont_ = nullptr;
  uint64_t lastKey_ = 0;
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
