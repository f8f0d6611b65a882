// What the picture outputs cost where they used to grow with a square: a long caption as SVG,
// whose characters are placed one by one, beside the same caption as PDF, which Qt places
// itself; and a chain of nested panels saved as PNG beside as many panels side by side on one
// parent. Each writes into memory, and first checks that it wrote what its name says.

#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

using namespace RodDisplay;

namespace {

QByteArray Written(const TControl& control, TPictureFormat format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WriteFigure(ControlFigure(control), format, buffer, 1, "Cannot write");
  return buffer.data();
}

void Caption(benchmark::State& state, TPictureFormat format) {
  const auto length = static_cast<size_t>(state.range(0));
  TComponent owner(nullptr);
  auto* label = new TLabel(&owner);
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 2000, 20);
  label->SetCaption(std::string(length, 'W'));
  // An SVG holds the caption in one text element, a PDF as its text.
  const QByteArray written = Written(*label, format);
  if (format == TPictureFormat::Svg && written.count("</text>") != 1)
    return state.SkipWithError("the SVG does not hold the caption as one text");
  if (format == TPictureFormat::Pdf && !written.startsWith("%PDF-"))
    return state.SkipWithError("no PDF was written");
  for (auto _ : state)
    benchmark::DoNotOptimize(Written(*label, format));
  state.counters["seconds_per_character"] = benchmark::Counter(
      static_cast<double>(length),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Output_SvgCaption(benchmark::State& state) {
  Caption(state, TPictureFormat::Svg);
}

void Output_PdfCaption(benchmark::State& state) {
  Caption(state, TPictureFormat::Pdf);
}

enum class Shape { Chain, Row };

void Panels(benchmark::State& state, Shape shape) {
  const auto count = static_cast<int32_t>(state.range(0));
  TComponent owner(nullptr);
  auto* root = new TPanel(&owner);
  root->SetBounds(0, 0, 40, 30);
  TPanel* parent = root;
  TPanel* last = root;
  for (int32_t i = 1; i < count; ++i) {
    auto* panel = new TPanel(parent);
    panel->SetParent(parent);
    // A chain steps right and back, so that every level stays in view.
    panel->SetBounds(shape == Shape::Chain ? (i % 2 == 1 ? 1 : -1) : 0, 0, 40, 30);
    if (shape == Shape::Chain) parent = panel;
    last = panel;
  }
  last->SetColor(0x3366CC);
  // The last panel made, deepest in the chain or last in the row, is the one on top.
  QImage image;
  image.loadFromData(Written(*root, TPictureFormat::Png), "PNG");
  if (image.isNull() || (image.pixel(20, 15) & 0xFFFFFFu) != 0xCC6633u)
    return state.SkipWithError("the last panel is not painted on top");
  for (auto _ : state)
    benchmark::DoNotOptimize(Written(*root, TPictureFormat::Png));
  state.counters["seconds_per_panel"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delete root;
}

void Output_ChainPng(benchmark::State& state) {
  Panels(state, Shape::Chain);
}

void Output_RowPng(benchmark::State& state) {
  Panels(state, Shape::Row);
}

} // namespace

BENCHMARK(Output_SvgCaption)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(Output_PdfCaption)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(Output_ChainPng)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Output_RowPng)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
