#pragma once
// The rod that tRod draws at a given size, and pictures compared with it pixel by pixel.

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <QImage>

#include <cstdint>

using namespace RodDisplay;

struct RodLook {
  TColor rodColor = clSilver;
  TColor backColor = clWhite;
  bool fromLeft = true;
};

// Lays the lengths out on a rod of that size and draws it.
TBitmap DrawnRod(int32_t width, int32_t height, const TRodLengths& lengths, const RodLook& look);
// The picture's pixels in the bitmap's layout.
TBitmap FromQImage(const QImage& image);
// How many pixels of two pictures of the same size differ.
int64_t DifferingPixels(const TBitmap& seen, const TBitmap& expected);
