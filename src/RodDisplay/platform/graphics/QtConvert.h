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
// is not on Linux desktops; DejaVu Sans has its metrics at the layouts' sizes (a "0" 13 pixels
// high at 11 pixels).
QFont ToQFont(const TFont& font);
// System colours are resolved at the moment of the call.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

} // namespace RodDisplay
