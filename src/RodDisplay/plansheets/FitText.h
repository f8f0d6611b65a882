#pragma once
// Text fitted to a box of paper: wrapped at word breaks into the lines it may take, the last one
// elided where the text runs on, so that no line is wider than the box.

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace RodDisplay {

// The text in at most `lines` lines no wider than `width`, measured on the device.
QStringList WrapElided(const QString& text, const QFont& font, QPaintDevice* device, double width,
                       int lines);

// One line no wider than `width`, elided at its end.
QString ElidedLine(const QString& text, const QFont& font, QPaintDevice* device, double width);

} // namespace RodDisplay
