// DrawRod of a 481 x 65 rod of six pieces, from either end, against two references:
//   - the same figure drawn with an aliased QPainter on a QImage of that size: clear, the two edge
//     lines and the end and cut half-ellipses with a 2-pixel pen, the body and the end face filled
//     as paths, the labels in the same font on an opaque background, laid out once beforehand
//     (QStaticText) as our font engine keeps its short texts;
//   - std::fill writing as many pixels as DrawRod writes, into the rod's own bitmap: the rate that
//     memory allows.
// Before anything is timed, each benchmark checks that the rod really is 481 x 65 with the cuts
// this layout gives, and skips with an error otherwise. DrawRod_Ours_UnsizedRod builds its rod
// before the model image has its bounds, so that rod is 0 x 0: it must be rejected.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

// The size of the rod in a pattern display, and six pieces as the pattern command draws them.
constexpr int32_t RodWidth = 481;
constexpr int32_t RodHeight = 65;
const std::vector<int32_t> Lengths{2, 4, 7, 9, 15, 20};
const std::vector<int32_t> ExpectedCutX{39, 69, 122, 190, 304, 456};

enum class Sizing { BoundsFirst, RodFirst };

// Laid out for the benchmark's arguments: the view (1 from the left, 0 from the right) and the
// labels (1 shown, 0 not: the figure without text, to tell drawing from printing).
struct LaidOutRod {
  LaidOutRod(const benchmark::State& state, Sizing sizing) {
    if (sizing == Sizing::BoundsFirst) model->SetBounds(0, 0, RodWidth, RodHeight);
    rod = new tRod(model, 0xD2FFFF, clBtnFace);
    if (sizing == Sizing::RodFirst) model->SetBounds(0, 0, RodWidth, RodHeight);
    rod->ViewFromLeft = state.range(0) != 0;
    rod->ShowLengths = state.range(1) != 0;
    TRodLengths lengths;
    lengths.SetLength(static_cast<int32_t>(Lengths.size()));
    for (int32_t i = 0; i < lengths.Length(); ++i)
      lengths[i] = Lengths[static_cast<size_t>(i)];
    rod->LoadLengths(lengths);
  }
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TImage* model = new TImage(owner.get());
  tRod* rod = nullptr;
};

// Why the rod is not the one the figures name, or empty when it is. Draws it once to see its
// picture.
std::string Mismatch(tRod& rod) {
  if (rod.Width() != RodWidth || rod.Height() != RodHeight)
    return "the rod is " + std::to_string(rod.Width()) + " x " + std::to_string(rod.Height()) +
           ", not 481 x 65";
  std::vector<int32_t> cuts(rod.CutX.begin(), rod.CutX.end());
  if (cuts != ExpectedCutX) return "the rod's cuts are not 39, 69, 122, 190, 304, 456";
  rod.DrawRod();
  const TBitmap* picture = rod.Picture();
  if (!picture || picture->Width() != RodWidth || picture->Height() != RodHeight)
    return "the rod's picture is not 481 x 65";
  return {};
}

// A lower bound of the pixels one DrawRod writes: all of them for the clear, once more every
// pixel that ends in another colour than the background (outline, body, face, glyphs), and each
// label's cell.
int64_t PixelsWritten(tRod& rod) {
  rod.DrawRod();
  const TBitmap& picture = *rod.Picture();
  const Pixel back = ColorToPixel(rod.BackColor);
  const int64_t area = int64_t{picture.Width()} * picture.Height();
  int64_t written = area + (area - std::count(picture.Data(), picture.Data() + area, back));
  if (!rod.ShowLengths) return written;
  TCanvas& canvas = rod.Canvas();
  for (int32_t length : rod.PieceLengths) {
    const std::string text = std::to_string(length);
    written += int64_t{canvas.TextWidth(text)} * canvas.TextHeight(text);
  }
  return written;
}

void Describe(benchmark::State& state, const tRod& rod) {
  state.SetLabel(std::string(rod.ViewFromLeft ? "from the left" : "from the right") +
                 (rod.ShowLengths ? "" : ", no labels"));
}

bool Checked(benchmark::State& state, tRod& rod) {
  const std::string mismatch = Mismatch(rod);
  if (mismatch.empty()) return true;
  state.SkipWithError(mismatch.c_str());
  return false;
}

void TimeDrawRod(benchmark::State& state, Sizing sizing) {
  LaidOutRod laidOut(state, sizing);
  if (!Checked(state, *laidOut.rod)) return;
  for (auto _ : state) {
    laidOut.rod->DrawRod();
    benchmark::ClobberMemory();
  }
  Describe(state, *laidOut.rod);
  state.counters["pixels_written"] = static_cast<double>(PixelsWritten(*laidOut.rod));
}

void DrawRod_Ours(benchmark::State& state) {
  TimeDrawRod(state, Sizing::BoundsFirst);
}

void DrawRod_Ours_UnsizedRod(benchmark::State& state) {
  TimeDrawRod(state, Sizing::RodFirst);
}

// The labels of a rod, laid out once: the text and where it goes.
struct Label {
  QStaticText text;
  QPoint topLeft;
};

std::vector<Label> LayOutLabels(const tRod& rod, const QFont& font) {
  const QFontMetrics metrics(font);
  std::vector<Label> labels;
  for (int32_t i = 0; i < rod.CutX.Length(); ++i) {
    const int32_t spanStart = i == 0 ? rod.RodLeft : rod.CutX[i - 1];
    const QString text = QString::number(rod.PieceLengths[i]);
    QStaticText label(text);
    label.setTextFormat(Qt::PlainText);
    label.prepare(QTransform(), font);
    labels.push_back({label, {(spanStart + rod.CutX[i] - metrics.horizontalAdvance(text)) / 2, 5}});
  }
  return labels;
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

void DrawWithQPainter(QImage& image, const tRod& rod, const QFont& font,
                      const std::vector<Label>& labels) {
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
  for (const Label& label : labels)
    painter.drawStaticText(label.topLeft, label.text);
}

void DrawRod_QPainter(benchmark::State& state) {
  LaidOutRod laidOut(state, Sizing::BoundsFirst);
  if (!Checked(state, *laidOut.rod)) return;
  QImage image(RodWidth, RodHeight, QImage::Format_RGB32);
  const QFont font = ToQFont(TFont{});
  const std::vector<Label> labels = LayOutLabels(*laidOut.rod, font);
  for (auto _ : state) {
    DrawWithQPainter(image, *laidOut.rod, font, labels);
    benchmark::ClobberMemory();
  }
  Describe(state, *laidOut.rod);
}

// As many pixels as DrawRod writes, written into the rod's own bitmap from its start, over and
// over, so that both touch the same memory.
void DrawRod_StdFill(benchmark::State& state) {
  LaidOutRod laidOut(state, Sizing::BoundsFirst);
  if (!Checked(state, *laidOut.rod)) return;
  const int64_t pixels = PixelsWritten(*laidOut.rod);
  TBitmap& bitmap = laidOut.rod->Canvas().Bitmap();
  const int64_t area = int64_t{bitmap.Width()} * bitmap.Height();
  const Pixel colours[2] = {RGBToPixel(clRed), RGBToPixel(clBlue)};
  int64_t k = 0;
  for (auto _ : state) {
    const Pixel colour = colours[k++ & 1];
    for (int64_t left = pixels; left > 0; left -= area)
      std::fill(bitmap.Data(), bitmap.Data() + std::min(left, area), colour);
    benchmark::ClobberMemory();
  }
  Describe(state, *laidOut.rod);
  state.counters["pixels_written"] = static_cast<double>(pixels);
}

void ViewsAndLabels(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{1, 0}, {1, 0}})
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

BENCHMARK(DrawRod_Ours)->Apply(ViewsAndLabels);
BENCHMARK(DrawRod_QPainter)->Apply(ViewsAndLabels);
BENCHMARK(DrawRod_StdFill)->Apply(ViewsAndLabels);
BENCHMARK(DrawRod_Ours_UnsizedRod)->Args({1, 1})->Unit(benchmark::kMicrosecond);

} // namespace
