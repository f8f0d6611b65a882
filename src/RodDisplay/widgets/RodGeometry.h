#pragma once
// Where a widget puts its rod: tRod's layout at the widget's width, with the height the rod's
// picture takes for that width, centred in the widget's height.

#include <RodDisplay/platform/graphics/Font.h>
#include <RodDisplay/platform/runtime/Real.h>

#include <QFont>
#include <QRect>

#include <cstdint>
#include <span>

namespace RodDisplay {

// The rod's labels in the widget's face and size.
TFont LabelFont(const QFont& font);

// The band tRod reserves above the body: the label line and 5 pixels, or 5 pixels alone.
int32_t LabelBand(const TFont& font, bool showLengths);

// The picture's height at which the rod has its natural thickness, a tenth of its length, and
// the two pixels of its lower edge line and two more below them.
int32_t NaturalPictureHeight(int32_t width, int32_t band);

// The thinnest rod whose cut lines and end faces still read as a rod.
constexpr int32_t ReadableDiameter = 12;

// The picture's place in a widget of this size: the whole width, the natural height or the
// widget's when that is lower, centred.
QRect PicturePlace(int32_t width, int32_t height, int32_t band);

// The thickness over length that lets a rod of this picture size keep its full length: tRod's
// own 0.1, unless the picture is too low for that, where the rod is made thinner instead of
// shorter.
Single DiameterRatioFor(int32_t width, int32_t height, int32_t band);

// The narrowest width whose rod has room above each piece for all labels side by side.
int32_t WidthForLabels(const TFont& font, std::span<const int32_t> lengths);

} // namespace RodDisplay
