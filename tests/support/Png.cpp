/*
 * Writes a test's bitmap as a PNG named after `name`, creating the output folder first if needed.
 */
#include "support/Png.h"

#include <RodDisplay/platform/qtdraw/BitmapFile.h>

#include <filesystem>

std::string SaveTestPicture(const TBitmap& bitmap, const std::string& name) {
  std::filesystem::create_directories(ROD_TEST_OUTPUT_DIR);
  std::string path = std::string(ROD_TEST_OUTPUT_DIR) + "/" + name + ".png";
  RodDisplay::SaveToPng(bitmap, path);
  return path;
}
