// A RodView's resize against what a rod that kept its picture would do at the new size: the view
// makes a new rod (its bitmap included) for every size, lays it out and draws it; the reference
// lays out and draws one existing rod of the same size again. Both draw the six pieces of
// DrawRodBench; the view alternates between 481 and 480 pixels wide so that every resize is real.

#include <RodDisplay/widgets/RodView.h>

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace RodDisplay;

namespace {

constexpr int RodWidth = 481;
constexpr int RodHeight = 65;
const TRodLengths Pieces = {2, 4, 7, 9, 15, 20};

void RodViewResize_Ours(benchmark::State& state) {
  // A child of a shown window gets its resize events at once.
  QWidget window;
  auto* view = new RodView(&window);
  view->setLengths(Pieces);
  window.show();
  int width = RodWidth;
  int64_t resized = 0;
  for (auto _ : state) {
    width = width == RodWidth ? RodWidth - 1 : RodWidth;
    view->resize(width, RodHeight);
    const TBitmap* picture = view->rod()->Picture();
    resized += picture->Width() == width && picture->Height() == RodHeight;
    benchmark::ClobberMemory();
  }
  if (resized != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("a resize did not draw a rod of the view's new size");
}

void RodViewResize_RedrawExistingRod(benchmark::State& state) {
  TImage place(nullptr);
  place.SetBounds(0, 0, RodWidth, RodHeight);
  tRod rod(&place, clSilver, clBtnFace);
  for (auto _ : state) {
    rod.LoadLengths(Pieces);
    rod.DrawRod();
    benchmark::ClobberMemory();
  }
  if (rod.Picture()->Width() != RodWidth || rod.CutX.Length() != Pieces.Length())
    state.SkipWithError("the rod was not drawn at its size");
}

} // namespace

BENCHMARK(RodViewResize_Ours);
BENCHMARK(RodViewResize_RedrawExistingRod);
