#pragma once

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/graphics/Geometry.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay {

class TBitmap;

// A font as the layouts describe it. Height < 0 is a character height in pixels; > 0 a cell
// height. "MS Sans Serif", the desktop's classic dialog font, is drawn with Liberation Sans.
struct TFont {
  std::string Name = "MS Sans Serif";
  int32_t Height = -11;
  TColor Color = clWindowText;
  bool Underline = false;
  bool Bold = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Measures and renders text. The raster draws no glyphs itself: a font engine is installed by the
// layer that has one (Qt's, in qtdraw/QtFontEngine.h), before the first text is measured.
class FontEngine {
public:
  virtual ~FontEngine() = default;
  // Width of the text on one line and the font's line height (also for an empty text).
  virtual TSize Measure(const TFont& font, std::string_view text) = 0;
  // Fills the text's cell (Measure's size at x, y) with background and draws the glyphs over
  // it in the font's colour, clipped to the bitmap. Returns the cell's size.
  virtual TSize Render(const TFont& font, std::string_view text, TBitmap& target, int32_t x,
                       int32_t y, TColor background) = 0;
};

// The installed engine; raises Exception "No font engine is installed" when there is none.
FontEngine& Fonts();
// Installs `engine` (not owned; null uninstalls).
void SetFontEngine(FontEngine* engine);
bool HasFontEngine();

} // namespace RodDisplay
