#pragma once

#include <RodDisplay/platform/graphics/Bitmap.h>

#include <string>

using namespace RodDisplay;

// Saves a bitmap under the build's test-output folder and returns its path, so that a picture
// drawn by a test can be looked at.
std::string SaveTestPicture(const TBitmap& bitmap, const std::string& name);
