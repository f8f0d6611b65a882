// DrawRod of a 481 x 65 rod of six pieces, from either end, against the same figure drawn with an
// aliased QPainter on a QImage of that size: clear, the two edge lines and the end and cut
// half-ellipses with a 2-pixel pen, the body and the end face filled as paths, the labels in the
// same font on an opaque background.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/QtConvert.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace RodDisplay;

namespace {

// The size of the rod in a pattern display, and six pieces as the pattern command draws them.
constexpr int32_t RodWidth = 481;
constexpr int32_t RodHeight = 65;

// Laid out for the benchmark's arguments: the view (1 from the left, 0 from the right) and the
// labels (1 shown, 0 not: the figure without text, to tell drawing from printing).
struct LaidOutRod {
  explicit LaidOutRod(const benchmark::State& state) {
    // The rod takes the model's bounds when it is made, so the model is sized first.
    model->SetBounds(0, 0, RodWidth, RodHeight);
    rod = new tRod(model, 0xD2FFFF, clBtnFace);
    rod->ViewFromLeft = state.range(0) != 0;
    rod->ShowLengths = state.range(1) != 0;
    rod->LoadLengths(TRodLengths{2, 4, 7, 9, 15, 20});
  }
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TImage* model = new TImage(owner.get());
  tRod* rod;
};

void Describe(benchmark::State& state, const tRod& rod) {
  state.SetLabel(std::string(rod.ViewFromLeft ? "from the left" : "from the right") +
                 (rod.ShowLengths ? "" : ", no labels"));
}

void DrawRod_Ours(benchmark::State& state) {
  LaidOutRod laidOut(state);
  for (auto _ : state) {
    laidOut.rod->DrawRod();
    benchmark::ClobberMemory();
  }
  const TBitmap* picture = laidOut.rod->Picture();
  if (picture->Width() != RodWidth || picture->Height() != RodHeight)
    state.SkipWithError("the rod was not drawn at 481 x 65");
  Describe(state, *laidOut.rod);
}

QColor ToQColor(TColor color) {
  return QColor::fromRgb(ColorToPixel(color));
}

// The font the rod's canvas prints its labels in.
QFont LabelFont() {
  return ToQFont(TFont{});
}

// The box of the ellipse at x between the edge lines.
QRect EndBox(const tRod& rod, int32_t x) {
  const int32_t halfWidth = rod.RodDiameter / 5;
  return QRect(x - halfWidth, rod.RodTop, 2 * halfWidth, rod.RodBottom - rod.RodTop);
}

// Qt's angles run counter-clockwise from three o'clock, in sixteenths of a degree.
void LeftHalf(QPainter& painter, const QRect& box) {
  painter.drawArc(box, 90 * 16, 180 * 16);
}
void RightHalf(QPainter& painter, const QRect& box) {
  painter.drawArc(box, 270 * 16, 180 * 16);
}

void DrawWithQPainter(QImage& image, const tRod& rod, const QFont& font) {
  const int32_t rightEnd = rod.CutX[rod.CutX.High()];
  const QColor back = ToQColor(rod.BackColor);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(image.rect(), back);

  QPainterPath body;
  body.moveTo(rod.RodLeft, rod.RodTop);
  body.lineTo(rightEnd, rod.RodTop);
  body.arcTo(EndBox(rod, rightEnd), 90, -180);
  body.lineTo(rod.RodLeft, rod.RodBottom);
  body.arcTo(EndBox(rod, rod.RodLeft), 270, -180);
  body.closeSubpath();
  painter.fillPath(body, ToQColor(rod.RodColor));

  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(rod.RodLeft, rod.RodTop, rightEnd, rod.RodTop);
  painter.drawLine(rod.RodLeft, rod.RodBottom, rightEnd, rod.RodBottom);
  LeftHalf(painter, EndBox(rod, rod.RodLeft));
  RightHalf(painter, EndBox(rod, rightEnd));

  const int32_t face = rod.ViewFromLeft ? rod.RodLeft : rightEnd;
  QPainterPath faceOutline;
  faceOutline.addEllipse(EndBox(rod, face));
  painter.fillPath(faceOutline, ToQColor(rod.ViewFromLeft ? clGray : clSilver));
  if (rod.ViewFromLeft) RightHalf(painter, EndBox(rod, rod.RodLeft));
  for (int32_t x : rod.CutX) {
    if (rod.ViewFromLeft)
      RightHalf(painter, EndBox(rod, x));
    else
      LeftHalf(painter, EndBox(rod, x));
  }

  if (!rod.ShowLengths) return;
  painter.setFont(font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(back);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font);
  for (int32_t i = 0; i < rod.CutX.Length(); ++i) {
    const int32_t spanStart = i == 0 ? rod.RodLeft : rod.CutX[i - 1];
    const QString text = QString::number(rod.PieceLengths[i]);
    const int32_t x = (spanStart + rod.CutX[i] - metrics.horizontalAdvance(text)) / 2;
    painter.drawText(x, 5 + metrics.ascent(), text);
  }
}

void DrawRod_QPainter(benchmark::State& state) {
  LaidOutRod laidOut(state);
  QImage image(RodWidth, RodHeight, QImage::Format_RGB32);
  const QFont font = LabelFont();
  for (auto _ : state) {
    DrawWithQPainter(image, *laidOut.rod, font);
    benchmark::ClobberMemory();
  }
  Describe(state, *laidOut.rod);
}

BENCHMARK(DrawRod_Ours)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(DrawRod_QPainter)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
