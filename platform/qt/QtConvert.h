#pragma once
// Conversions between the control model's value types and Qt's.

#include "graphics/Color.h"
#include "graphics/Font.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

// The same face and pixel size as the font engine that measures text for the model, so that a
// widget draws its caption in exactly the box the model sized for it.
QFont ToQFont(const TFont& font);
// System colours are resolved at the moment of the call.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
