#pragma once
// What the widget tests share: the rod that tRod draws as a RodView draws it, the widget's own
// pixels, the contrast of two colours as WCAG measures it, and the example's dark palette.

#include "DarkPalette.h"

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/PatternView.h>
#include <RodDisplay/widgets/RodView.h>

#include <QColor>
#include <QImage>
#include <QList>

using namespace RodDisplay;

// The widget as it paints itself on a 1x screen.
QImage Shown(QWidget& widget);

// What tRod draws at the size of the view's picture, with the view's colours, label font,
// thickness, view side and lengths.
TBitmap RodAsDrawnBy(const RodView& view);

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, lighter over darker.
double ContrastRatio(const QColor& a, const QColor& b);

// A few cutting patterns, from one piece to many of very different lengths.
const QList<QList<int>>& Layouts();
