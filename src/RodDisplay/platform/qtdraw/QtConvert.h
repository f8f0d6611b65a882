#pragma once
// Conversions between the program's value types and Qt's, shared by the font engine and the
// widget backend.

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/graphics/Font.h>

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace RodDisplay {

// One mapping for the font engine that measures text and the widgets that draw it, so that a
// widget draws its caption in exactly the box the model sized for it. The classic dialog font
// is not on Linux desktops; of the faces Debian has, Liberation Sans is the only one whose line
// measures 13 pixels at 11 pixels, as the layouts were made for (see MeasureLine), and the
// stored texts fit their boxes in it.
QFont ToQFont(const TFont& font);
// Ascent and descent each rounded up, as the layouts' platform measures a line of text. Qt's own
// QFontMetrics rounds them to nearest instead (12 for Liberation Sans at 11 pixels, not 13).
struct LineMetrics {
  int32_t Ascent;
  int32_t Height;
};
LineMetrics MeasureLine(const QFont& font);
// System colours are resolved at the moment of the call.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

} // namespace RodDisplay
