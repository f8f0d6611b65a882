#pragma once
// One line of text drawn with a QPainter at Qt's own glyph positions on every device. An SVG
// holds text as text and leaves its layout to whichever program shows it, whose glyph advances
// may differ from Qt's hinted ones by a fraction of a pixel each, so a long caption would grow or
// shrink by pixels; there the writer (SvgStreamWriter.h) gives each character the x that Qt
// gives it, in the one text element of the line.

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace RodDisplay {

// The text as the painter's device can hold it: on an SVG, which is XML, without the characters
// XML cannot hold (control characters, lone surrogates); elsewhere as it is. Raises Exception
// when the painter has not begun.
QString DrawableText(QPainter& painter, const QString& text);

// Draws the text in the painter's font and pen with its baseline's left end at `baseline`; on
// an SVG, the characters XML cannot hold keep their room but are not written.
// Raises Exception when the painter has not begun.
void DrawTextLine(QPainter& painter, QPointF baseline, const QString& text);

} // namespace RodDisplay
