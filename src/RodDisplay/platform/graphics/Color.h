#pragma once
// Colours as the program names them: 0x00BBGGRR, low byte red. Values with the high byte 0xFF are
// system colours, resolved to the user's current colours at the moment they are drawn.

#include <cstdint>
#include <functional>

namespace RodDisplay {

using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clBlue = 0xFF0000;

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

enum class SystemColor : uint32_t { WindowText = 8, BtnFace = 15 };

// Resolves a system colour to 0x00BBGGRR. The default answers the classic desktop colours; the
// windowing backend installs one that reads the user's palette.
using SystemColorResolver = std::function<TColor(SystemColor)>;
void SetSystemColorResolver(SystemColorResolver resolver);

// The plain 0x00BBGGRR value of a system colour, resolved now.
TColor SystemColorToRGB(TColor color);

// The plain 0x00BBGGRR value of any colour, system colours resolved now. Inline, as most colours
// drawn are plain ones that need no call.
inline TColor ColorToRGB(TColor color) {
  if ((color & 0xFF000000u) == clSystemColor) return SystemColorToRGB(color);
  return color & 0xFFFFFFu;
}

// A bitmap pixel: 0xFFRRGGBB, the layout that Qt's RGB32 images use, so bitmaps can be shown and
// saved without conversion.
using Pixel = uint32_t;

constexpr Pixel RGBToPixel(TColor rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

constexpr TColor PixelToRGB(Pixel pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

inline Pixel ColorToPixel(TColor color) {
  return RGBToPixel(ColorToRGB(color));
}

} // namespace RodDisplay
