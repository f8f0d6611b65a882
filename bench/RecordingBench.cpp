// What keeping the drawing operations costs, each beside the same work without them: DrawRod of
// a pattern display's rod with and without its recording, and the rod's picture for a screen at
// device pixel ratio 2 painted from the recording against the bitmap enlarged, as the screen
// got it before. Both screen figures draw the rod first, as a redraw does, so the recording's
// fill areas are found afresh each time.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace RodDisplay;

namespace {

struct PatternRod {
  PatternRod() {
    model->SetBounds(0, 0, 481, 65);
    rod->LoadLengths(TRodLengths{2, 4, 7, 9, 15, 20});
  }
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TImage* model = new TImage(owner.get());
  tRod* rod = new tRod(model, 0xD2FFFF, clBtnFace);
};

void Recording_DrawRod(benchmark::State& state) {
  PatternRod pattern;
  for (auto _ : state) {
    pattern.rod->DrawRod();
    benchmark::ClobberMemory();
  }
  state.counters["operations"] = static_cast<double>(pattern.rod->Recording()->Ops().size());
  state.counters["operation_bytes"] = static_cast<double>(sizeof(TDrawOp));
}

void Recording_DrawRodUnrecorded(benchmark::State& state) {
  PatternRod pattern;
  pattern.rod->Canvas().SetRecording(nullptr);
  for (auto _ : state) {
    pattern.rod->DrawRod();
    benchmark::ClobberMemory();
  }
}

QImage ScreenImage() {
  QImage image(962, 130, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  return image;
}

void Recording_Screen2xReplayed(benchmark::State& state) {
  PatternRod pattern;
  QImage screen = ScreenImage();
  for (auto _ : state) {
    pattern.rod->DrawRod();
    QPainter painter(&screen);
    PaintRecording(painter, *pattern.rod->Recording());
  }
}

void Recording_Screen2xEnlarged(benchmark::State& state) {
  PatternRod pattern;
  QImage screen = ScreenImage();
  for (auto _ : state) {
    pattern.rod->DrawRod();
    const TBitmap& picture = *pattern.rod->Picture();
    QPainter painter(&screen);
    painter.drawImage(QPoint(0, 0),
                      QImage(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(),
                             picture.Height(), picture.Width() * static_cast<int>(sizeof(Pixel)),
                             QImage::Format_RGB32));
  }
}

} // namespace

BENCHMARK(Recording_DrawRod);
BENCHMARK(Recording_DrawRodUnrecorded);
BENCHMARK(Recording_Screen2xReplayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(Recording_Screen2xEnlarged)->Unit(benchmark::kMicrosecond);
