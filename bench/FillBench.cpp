// The border fill against OpenCV's flood fill on the same pixels and seed, against std::fill of
// as many pixels, the rate that memory allows, and against std::replace of as many pixels, the
// least work a fill does (read, compare, write each pixel once): built for the baseline, and
// built for the raster's vector path in use.
//
// OpenCV has no border mode. At the moment of each fill measured here the region is one colour
// bounded by black, so two of its modes fill exactly our pixels:
//   opencv:      fixed range with zero differences and no mask (pixels equal to the seed's),
//                its fastest path;
//   opencv_mask: the border semantics proper: a mask marks every black pixel, any colour passes
//                the range test, so the fill spreads to every pixel not behind the mask. The mask
//                is prepared outside the timed region, as a caller that keeps one would.
// Both see our bitmap itself, wrapped as a one-channel 32-bit image. Every fill is 4-connected.
// The rate counters are filled pixels per second.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/PixelScan.h>
#include <RodDisplay/platform/graphics/Raster.h>

#include "ReplaceReference.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace RodDisplay;

namespace {

const Pixel Border = RGBToPixel(clBlack);
// Alternating brushes: a border fill repaints its whole region whatever colour it holds, so no
// reset is needed between iterations.
const Pixel Brushes[2] = {RGBToPixel(clRed), RGBToPixel(clBlue)};

// A bitmap, the seed of the fill to measure and the number of pixels that fill paints.
struct FillScene {
  TBitmap bitmap;
  TPoint seed;
  int64_t pixels = 0;
};

// A 4096 x 4096 white square inside a one-pixel black frame.
FillScene Square() {
  FillScene scene{TBitmap(4098, 4098), {2049, 2049}, 4096 * 4096};
  Raster::FillRect(scene.bitmap, {0, 0, 4098, 1}, Border);
  Raster::FillRect(scene.bitmap, {0, 4097, 4098, 4098}, Border);
  Raster::FillRect(scene.bitmap, {0, 0, 1, 4098}, Border);
  Raster::FillRect(scene.bitmap, {4097, 0, 4098, 4098}, Border);
  return scene;
}

int64_t CountPixels(const TBitmap& bitmap, Pixel color) {
  return std::count(bitmap.Data(), bitmap.Data() + int64_t{bitmap.Width()} * bitmap.Height(),
                    color);
}

// A six-piece rod 4096 pixels wide without labels, drawn up to the moment its body is filled:
// cleared, both edge lines and both end curves. The seed is the one the view from the left uses.
FillScene LongRodBody() {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* model = new TImage(owner.get());
  model->SetBounds(0, 0, 4096, 400);
  auto* rod = new tRod(model, clRed, clWhite);
  rod->ShowLengths = false;
  rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19, 20});

  const int32_t halfWidth = rod->RodDiameter / 5;
  const int32_t rightEnd = rod->CutX[rod->CutX.High()];
  FillScene scene{TBitmap(4096, 400), {rightEnd, rod->RodTop + rod->RodDiameter / 2}, 0};
  TCanvas canvas(scene.bitmap);
  canvas.Pen.Width = 2;
  canvas.Brush.Color = clWhite;
  canvas.FillRect({0, 0, 4096, 400});
  canvas.MoveTo(rod->RodLeft, rod->RodTop);
  canvas.LineTo(rightEnd, rod->RodTop);
  canvas.MoveTo(rod->RodLeft, rod->RodBottom);
  canvas.LineTo(rightEnd, rod->RodBottom);
  canvas.Arc(rod->RodLeft - halfWidth, rod->RodTop, rod->RodLeft + halfWidth, rod->RodBottom,
             rod->RodLeft, rod->RodTop, rod->RodLeft, rod->RodBottom);
  canvas.Arc(rightEnd - halfWidth, rod->RodTop, rightEnd + halfWidth, rod->RodBottom, rightEnd,
             rod->RodBottom, rightEnd, rod->RodTop);

  TBitmap probe = scene.bitmap;
  Raster::FloodFillBorder(probe, scene.seed, Border, Brushes[0]);
  scene.pixels = CountPixels(probe, Brushes[0]);
  return scene;
}

FillScene MakeScene(int64_t which) {
  return which == 0 ? Square() : LongRodBody();
}

const char* SceneName(int64_t which) {
  return which == 0 ? "square 4096 x 4096" : "long rod body";
}

cv::Mat Wrap(TBitmap& bitmap) {
  return cv::Mat(bitmap.Height(), bitmap.Width(), CV_32SC1, bitmap.Data());
}

cv::Scalar AsScalar(Pixel pixel) {
  return cv::Scalar(static_cast<int32_t>(pixel));
}

void Report(benchmark::State& state, int64_t pixels) {
  state.SetLabel(SceneName(state.range(0)));
  state.counters["pixels_per_second"] = benchmark::Counter(
      static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void Fill_Ours(benchmark::State& state) {
  FillScene scene = MakeScene(state.range(0));
  // One fill before timing, to see that it paints the pixels the scene claims.
  Raster::FloodFillBorder(scene.bitmap, scene.seed, Border, Brushes[1]);
  if (CountPixels(scene.bitmap, Brushes[1]) != scene.pixels) {
    state.SkipWithError("our fill painted another number of pixels than the scene holds");
    return;
  }
  int64_t k = 0;
  for (auto _ : state) {
    Raster::FloodFillBorder(scene.bitmap, scene.seed, Border, Brushes[k++ & 1]);
    benchmark::ClobberMemory();
  }
  Report(state, scene.pixels);
}

void Fill_OpenCV(benchmark::State& state) {
  FillScene scene = MakeScene(state.range(0));
  cv::Mat image = Wrap(scene.bitmap);
  const cv::Point seed(scene.seed.X, scene.seed.Y);
  int64_t k = 0;
  for (auto _ : state) {
    const int filled = cv::floodFill(image, seed, AsScalar(Brushes[k++ & 1]), nullptr, cv::Scalar(),
                                     cv::Scalar(), 4);
    if (filled != scene.pixels) state.SkipWithError("OpenCV filled another region");
  }
  Report(state, scene.pixels);
}

void Fill_OpenCVMask(benchmark::State& state) {
  FillScene scene = MakeScene(state.range(0));
  cv::Mat image = Wrap(scene.bitmap);
  // The mask is two pixels larger than the image; a non-zero mask pixel stops the fill.
  cv::Mat borders(image.rows + 2, image.cols + 2, CV_8UC1, cv::Scalar(0));
  for (int32_t y = 0; y < image.rows; ++y)
    for (int32_t x = 0; x < image.cols; ++x)
      if (scene.bitmap.Row(y)[x] == Border) borders.at<uint8_t>(y + 1, x + 1) = 1;
  cv::Mat mask;
  // Every one of our colours is 0xFFrrggbb, so a difference of 2^24 either way lets all pass.
  const cv::Scalar anyColour(1 << 24);
  const cv::Point seed(scene.seed.X, scene.seed.Y);
  int64_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    borders.copyTo(mask);
    state.ResumeTiming();
    const int filled = cv::floodFill(image, mask, seed, AsScalar(Brushes[k++ & 1]), nullptr,
                                     anyColour, anyColour, 4 | cv::FLOODFILL_FIXED_RANGE);
    if (filled != scene.pixels) state.SkipWithError("OpenCV filled another region");
  }
  Report(state, scene.pixels);
}

// The same number of pixels written in one sweep: the memory-bandwidth limit of any fill.
void Fill_StdFill(benchmark::State& state) {
  FillScene scene = MakeScene(state.range(0));
  int64_t k = 0;
  for (auto _ : state) {
    std::fill(scene.bitmap.Data(), scene.bitmap.Data() + scene.pixels, Brushes[k++ & 1]);
    benchmark::ClobberMemory();
  }
  Report(state, scene.pixels);
}

// std::replace of the colour the pixels have by the other brush, so that every pixel changes,
// from the bitmap's start, as std::fill writes.
void TimeReplace(benchmark::State& state, PixelScan::VectorPath path) {
  FillScene scene = MakeScene(state.range(0));
  Pixel* const from = scene.bitmap.Data();
  Pixel* const to = from + scene.pixels;
  std::fill(from, to, Brushes[1]);
  Bench::ReplaceBuiltFor(path, from, to, Brushes[1], Brushes[0]);
  if (CountPixels(scene.bitmap, Brushes[0]) != scene.pixels) {
    state.SkipWithError("std::replace changed another number of pixels than the scene holds");
    return;
  }
  int64_t k = 1;
  for (auto _ : state) {
    Bench::ReplaceBuiltFor(path, from, to, Brushes[(k + 1) & 1], Brushes[k & 1]);
    ++k;
    benchmark::ClobberMemory();
  }
  Report(state, scene.pixels);
}

void Fill_StdReplace(benchmark::State& state) {
  TimeReplace(state, PixelScan::VectorPath::Portable);
}

void Fill_StdReplaceVector(benchmark::State& state) {
  TimeReplace(state, PixelScan::CurrentPath());
}

// Arg 0: the square, 1: the long rod's body.
BENCHMARK(Fill_Ours)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Fill_OpenCV)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Fill_OpenCVMask)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Fill_StdFill)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(Fill_StdReplace)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Fill_StdReplaceVector)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
