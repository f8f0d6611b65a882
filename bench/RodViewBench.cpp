// A RodView's resize against what a rod that kept its picture would do at the new size: the view
// keeps its one rod, gives its picture the new size, lays it out and draws it; the reference lays
// out and draws again an existing rod of that size, in the same font and proportions. Both draw
// the six pieces of DrawRodBench; the view alternates between 481 and 480 pixels wide so that
// every resize is real, and the reference between its two rods of those widths.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Canvas.h>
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

// A kept rod of the view's size, drawn as the view draws it: the same picture height, colours,
// label font and thickness.
std::unique_ptr<tRod> KeptRod(int width, const TRodLengths& pieces) {
  RodView view;
  view.resize(width, RodHeight);
  view.setLengths(Pieces);
  const tRod& shown = *view.rod();
  TImage place(nullptr);
  place.SetBounds(0, 0, width, shown.Height());
  auto rod = std::make_unique<tRod>(&place, shown.RodColor, shown.BackColor);
  rod->DiameterRatio = shown.DiameterRatio;
  rod->Canvas().Font = LabelFont(view.font());
  rod->Canvas().Font.Color = FromQColor(view.textColor());
  rod->LoadLengths(pieces);
  if (rod->CutX != shown.CutX) return nullptr;
  return rod;
}

void RodViewResize_RedrawExistingRod(benchmark::State& state) {
  TRodLengths pieces;
  pieces.SetLength(static_cast<int32_t>(Pieces.size()));
  for (int32_t i = 0; i < pieces.Length(); ++i)
    pieces[i] = Pieces[i];
  // One kept rod for each of the view's two widths, drawn in the same alternation.
  std::unique_ptr<tRod> rods[2] = {KeptRod(RodWidth, pieces), KeptRod(RodWidth - 1, pieces)};
  if (!rods[0] || !rods[1]) {
    state.SkipWithError("the rod was not laid out as the view lays it out");
    return;
  }
  int64_t drawn = 0;
  size_t next = 0;
  for (auto _ : state) {
    next = 1 - next;
    tRod& rod = *rods[next];
    rod.LoadLengths(pieces);
    rod.DrawRod();
    drawn += rod.Picture()->Width() == rod.Width();
    benchmark::ClobberMemory();
  }
  if (drawn != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("a rod was not drawn at its size");
}

} // namespace

BENCHMARK(RodViewResize_Ours);
BENCHMARK(RodViewResize_RedrawExistingRod);
