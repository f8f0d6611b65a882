#pragma once
// Tiny bitmaps written as rows of characters, so that a test states a picture and a failure
// shows one: '.' white, '#' black, 'o' red, '+' blue, '-' gray.

#include <RodDisplay/platform/graphics/Bitmap.h>

#include <string>
#include <vector>

using namespace RodDisplay;

using PixelArt = std::vector<std::string>;

constexpr Pixel kWhite = RGBToPixel(clWhite);
constexpr Pixel kBlack = RGBToPixel(clBlack);
constexpr Pixel kRed = RGBToPixel(clRed);
constexpr Pixel kBlue = RGBToPixel(clBlue);
constexpr Pixel kGray = RGBToPixel(clGray);

// The bitmap the rows draw; every row must have the same length.
TBitmap FromArt(const PixelArt& art);

// The rows of a bitmap; a colour outside the palette shows as '?'.
PixelArt ToArt(const TBitmap& bitmap);
