#include <RodDisplay/widgets/RodGeometry.h>

#include <RodDisplay/platform/runtime/Conversions.h>

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {

// tRod's span: nine tenths of the width, from a twentieth of it.
int64_t Span(int64_t width) {
  return width * 9 / 10;
}

constexpr int32_t BelowBody = 4;

} // namespace

TFont LabelFont(const QFont& font) {
  const QFontInfo shown(font);
  TFont label;
  label.Name = shown.family().toStdString();
  label.Height = -std::max(1, shown.pixelSize());
  label.Bold = font.bold();
  label.Underline = font.underline();
  return label;
}

int32_t LabelBand(const TFont& font, bool showLengths) {
  return showLengths ? Fonts().Measure(font, "0").Height + 5 : 5;
}

int32_t NaturalPictureHeight(int32_t width, int32_t band) {
  const int64_t height = int64_t{band} + Span(std::max(width, 0)) / 10 + BelowBody;
  return static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
}

QRect PicturePlace(int32_t width, int32_t height, int32_t band) {
  const int32_t pictureHeight = std::min(height, NaturalPictureHeight(width, band));
  return {0, (height - pictureHeight) / 2, width, pictureHeight};
}

Single DiameterRatioFor(int32_t width, int32_t height, int32_t band) {
  constexpr Single natural = 0.1f;
  const int64_t span = Span(std::max(width, 0));
  const int64_t diameter = int64_t{height} - band - BelowBody;
  if (span <= 0 || diameter < 1 || diameter >= span / 10) return natural;
  // tRod truncates span * ratio; at worst one pixel thinner than asked, never thicker than the
  // room.
  return static_cast<Single>(static_cast<double>(diameter) / static_cast<double>(span));
}

int32_t WidthForLabels(const TFont& font, std::span<const int32_t> lengths) {
  int64_t labels = 0;
  for (int32_t length : lengths)
    labels += Fonts().Measure(font, IntToStr(length)).Width + 4;
  // The labels fill nine tenths of the width.
  return static_cast<int32_t>(std::min<int64_t>(labels * 10 / 9 + 1, INT32_MAX));
}

} // namespace RodDisplay
