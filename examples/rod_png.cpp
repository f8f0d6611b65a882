// Writes the picture of one stock rod to a PNG file:
//   rod_png OUTPUT.png WIDTH HEIGHT LENGTH...
// The rod is silver on white, seen from the left, each piece's length printed above it.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qtdraw/BitmapFile.h>

#include <QGuiApplication>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

using namespace RodDisplay;

namespace {

std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Usage() {
  std::cerr << "usage: rod_png OUTPUT.png WIDTH HEIGHT LENGTH...\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  const auto width = ParseInt(argv[2]);
  const auto height = ParseInt(argv[3]);
  if (!width || !height || *width < 0 || *height < 0) return Usage();
  TRodLengths lengths;
  lengths.SetLength(argc - 4);
  for (int i = 4; i < argc; ++i) {
    const auto length = ParseInt(argv[i]);
    if (!length) return Usage();
    lengths[i - 4] = *length;
  }

  // The rod measures its labels with Qt's font engine, which needs a GUI application but no
  // screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  try {
    TImage place(nullptr);
    place.SetBounds(0, 0, *width, *height);
    tRod rod(&place, clSilver, clWhite);
    rod.LoadLengths(lengths);
    rod.DrawRod();
    RodDisplay::SaveToPng(*rod.Picture(), argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "rod_png: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
