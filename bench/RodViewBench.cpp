// A RodView's resize against what a rod that kept its picture would do at the new size: the view
// keeps its one rod, gives its picture the new size, lays it out and draws it; the reference lays
// out and draws one existing rod of the same size again, in the same font and proportions. Both
// draw the six pieces of DrawRodBench; the view alternates between 481 and 480 pixels wide so
// that every resize is real.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/RodGeometry.h>
#include <RodDisplay/widgets/RodView.h>

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace RodDisplay;

namespace {

constexpr int RodWidth = 481;
constexpr int RodHeight = 65;
const QList<int> Pieces = {2, 4, 7, 9, 15, 20};

void RodViewResize_Ours(benchmark::State& state) {
  // A child of a shown window gets its resize events at once.
  QWidget window;
  auto* view = new RodView(&window);
  view->setLengths(Pieces);
  view->resize(RodWidth, RodHeight);
  window.show();
  const tRod* rod = view->rod();
  int width = RodWidth;
  int64_t resized = 0;
  for (auto _ : state) {
    width = width == RodWidth ? RodWidth - 1 : RodWidth;
    view->resize(width, RodHeight);
    const TBitmap* picture = rod->Picture();
    resized += picture->Width() == width && rod->CutX.Length() == Pieces.size();
    benchmark::ClobberMemory();
  }
  if (resized != static_cast<int64_t>(state.iterations()) || view->rod() != rod)
    state.SkipWithError("a resize did not draw the view's rod at its new size");
}

void RodViewResize_RedrawExistingRod(benchmark::State& state) {
  // The view's rod at the same size shows how it is drawn: the same picture height, font and
  // thickness.
  RodView view;
  view.setLengths(Pieces);
  view.resize(RodWidth, RodHeight);
  const tRod& shown = *view.rod();
  TImage place(nullptr);
  place.SetBounds(0, 0, RodWidth, shown.Height());
  tRod rod(&place, shown.RodColor, shown.BackColor);
  rod.DiameterRatio = shown.DiameterRatio;
  rod.Canvas().Font = LabelFont(view.font());
  rod.Canvas().Font.Color = FromQColor(view.textColor());
  TRodLengths pieces;
  pieces.SetLength(static_cast<int32_t>(Pieces.size()));
  for (int32_t i = 0; i < pieces.Length(); ++i)
    pieces[i] = Pieces[i];
  for (auto _ : state) {
    rod.LoadLengths(pieces);
    rod.DrawRod();
    benchmark::ClobberMemory();
  }
  if (rod.Picture()->Width() != RodWidth || rod.CutX != shown.CutX)
    state.SkipWithError("the rod was not drawn as the view draws it");
}

} // namespace

BENCHMARK(RodViewResize_Ours);
BENCHMARK(RodViewResize_RedrawExistingRod);
