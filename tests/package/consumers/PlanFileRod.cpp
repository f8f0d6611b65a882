// Reads the plan file given on the command line, writes it back as CSV and reads that, then
// draws the first pattern's rod with its labels in red, set through the rod's canvas, and checks
// that red pixels are drawn.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanSummaryText.h>
#include <RodDisplay/platform/graphics/Canvas.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) return 2;
  const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(QString::fromLocal8Bit(argv[1]));
  if (!read.plan) {
    std::fprintf(stderr, "%s\n", qPrintable(read.messages.join('\n')));
    return 1;
  }
  QTemporaryDir dir;
  const QString copy = dir.filePath("plan.csv");
  const QString written = RodDisplay::WritePlanFile(*read.plan, copy);
  const RodDisplay::PlanFileRead again = RodDisplay::ReadPlanFile(copy);
  if (!written.isEmpty() || !again.plan ||
      RodDisplay::PlanSummaryLines(*again.plan) != RodDisplay::PlanSummaryLines(*read.plan)) {
    std::fprintf(stderr, "the plan written as CSV did not read back: %s\n", qPrintable(written));
    return 1;
  }

  RodDisplay::TImage place(nullptr);
  place.SetBounds(0, 0, 481, 65);
  RodDisplay::tRod rod(&place, RodDisplay::clSilver, RodDisplay::clWhite);
  rod.Canvas().Font.Color = RodDisplay::clRed;
  const std::vector<RodDisplay::PlanPiece>& pieces = read.plan->patterns.front().pieces;
  RodDisplay::TRodLengths lengths;
  lengths.SetLength(int32_t(pieces.size()));
  for (size_t i = 0; i < pieces.size(); ++i)
    lengths[int32_t(i)] = pieces[i].length;
  rod.LoadLengths(lengths);
  rod.DrawRod();
  const RodDisplay::TBitmap& picture = *rod.Picture();
  int red = 0;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const uint32_t pixel = picture.Row(y)[x];
      red += (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 60 && (pixel & 0xFF) < 60;
    }
  if (red == 0) {
    std::fprintf(stderr, "no label was drawn in the canvas font's colour\n");
    return 1;
  }
  return 0;
}
