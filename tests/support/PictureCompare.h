#pragma once
// Comparing a picture painted at some other device with the exact bitmap: a replay that
// antialiases or an external renderer may move an edge by part of a pixel, but never by more.

#include <RodDisplay/platform/graphics/Bitmap.h>

#include <QImage>

#include <string>

using namespace RodDisplay;

// A copy of the bitmap as an RGB32 image.
QImage ToQImage(const TBitmap& bitmap);

// Whether every pixel of each picture is close to one of the 3 x 3 pixels around the same place
// in the other, no channel differing by more than `tolerance`: the default lets an antialiased
// edge pixel be a blend of the colours on its two sides. The first pixel that is not close is
// described in `why`.
bool WithinAPixel(const QImage& actual, const QImage& expected, std::string& why,
                  int tolerance = 128);

// Saves an image under the build's test-output folder and returns its path.
std::string SaveTestImage(const QImage& image, const std::string& name);
