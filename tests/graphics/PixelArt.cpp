/*
 * Converts pictures between rows of characters and bitmaps through one table, searched by
 * character when drawing and by colour when reading back.
 */
#include "PixelArt.h"

#include <RodDisplay/platform/runtime/Errors.h>

#include <array>
#include <utility>

using namespace RodDisplay;

namespace {

// Keep characters and colours unique: a search stops at its first match, so a repeated colour
// would read back as the earlier character.
constexpr std::array<std::pair<char, Pixel>, 5> kPalette{{
    {'.', kWhite},
    {'#', kBlack},
    {'o', kRed},
    {'+', kBlue},
    {'-', kGray},
}};

Pixel PixelOf(char symbol) {
  for (auto [key, pixel] : kPalette)
    if (key == symbol) return pixel;
  throw Exception(std::string("No colour for '") + symbol + "'");
}

char SymbolOf(Pixel pixel) {
  for (auto [key, value] : kPalette)
    if (value == pixel) return key;
  // No palette entry uses this character, so FromArt throws on such a row.
  return '?';
}

} // namespace

TBitmap FromArt(const PixelArt& art) {
  const auto height = static_cast<int32_t>(art.size());
  // Empty art gives width 0 without touching art[0].
  const auto width = height == 0 ? 0 : static_cast<int32_t>(art[0].size());
  TBitmap bitmap(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // Checked before the row is read, as a shorter one would be indexed past its end.
    if (static_cast<int32_t>(art[y].size()) != width) throw Exception("Ragged pixel art");
    for (int32_t x = 0; x < width; ++x)
      bitmap.Row(y)[x] = PixelOf(art[y][x]);
  }
  return bitmap;
}

PixelArt ToArt(const TBitmap& bitmap) {
  PixelArt art;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < bitmap.Width(); ++x)
      row += SymbolOf(bitmap.Row(y)[x]);
    art.push_back(row);
  }
  return art;
}
