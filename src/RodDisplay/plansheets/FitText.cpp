/*
 * Fits text to a width by the font's measures on the given device, either as one elided line or as
 * wrapped lines.
 */
#include <RodDisplay/plansheets/FitText.h>

#include <QFontMetricsF>
#include <QTextLayout>

namespace RodDisplay {

QString ElidedLine(const QString& text, const QFont& font, QPaintDevice* device, double width) {
  return QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, width);
}

QStringList WrapElided(const QString& text, const QFont& font, QPaintDevice* device, double width,
                       int lines) {
  QStringList fitted;
  if (lines < 1) return fitted;
  QTextLayout layout(text, font, device);
  QTextOption option;
  // A word wider than the box is broken inside, where breaking at word boundaries alone would let
  // it stick out.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the line's length is read, as it decides how much text the line
    // takes.
    line.setLineWidth(width);
    if (fitted.size() + 1 == lines) {
      // The last line it may take holds the rest of the text, elided.
      fitted.push_back(ElidedLine(text.mid(line.textStart()).trimmed(), font, device, width));
      break;
    }
    fitted.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return fitted;
}

} // namespace RodDisplay
