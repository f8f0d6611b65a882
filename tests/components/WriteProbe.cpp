// Saves a rod's picture over PATH in a process of its own, for the tests of writes that the file
// system cuts short: run under a file size limit, or (with --fill) after filling the file system
// that holds FILLER to within 8 KiB of full. Prints "written" or "error: <message>".
//
//   write_probe PATH [--fill FILLER]
//
// A path ending in "pages.pdf" is written by SavePictures (six rods flowed down pages), any other
// by SavePicture, a PNG at 4x; an SVG's rod has a hundred pieces.

#include "RodFixture.h"

#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/qtdraw/QtFontEngine.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fills the file system with FILLER, then gives 8 KiB of it back.
bool FillAllBut8KiB(const char* filler) {
  const int fd = open(filler, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  std::vector<char> block(65536, 'f');
  off_t size = 0;
  for (;;) {
    const ssize_t put = write(fd, block.data(), block.size());
    if (put <= 0) break;
    size += put;
  }
  const bool ok = size > 8192 && ftruncate(fd, size - 8192) == 0;
  close(fd);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--fill") == 0)) {
    std::fprintf(stderr, "usage: write_probe PATH [--fill FILLER]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  UseQtFonts();
  RodFixture rod(481, 65);
  rod.rod->LoadLengths({2, 7, 1, 8, 2, 8, 1, 8});
  const std::string path = argv[1];
  // An SVG holds a few elements a piece: a hundred pieces make it larger than the limits.
  if (path.ends_with(".svg")) {
    TRodLengths many;
    many.SetLength(100);
    for (int32_t i = 0; i < 100; ++i)
      many[i] = 1 + i % 9;
    rod.rod->LoadLengths(many);
  }
  rod.rod->DrawRod();
  if (argc == 4 && !FillAllBut8KiB(argv[3])) {
    std::fprintf(stderr, "cannot fill the file system\n");
    return 2;
  }
  try {
    if (path.ends_with("pages.pdf"))
      SavePictures(std::vector<const TControl*>(6, rod.rod), path);
    else
      SavePicture(*rod.rod, path, 4);
    std::printf("written\n");
  } catch (const Exception& error) {
    std::printf("error: %s\n", error.Message().c_str());
  }
  return 0;
}
