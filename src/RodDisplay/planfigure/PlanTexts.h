#pragma once
// Texts laid out once and drawn from their layout: a view paints the same lengths, headings and
// badges row after row, and shaping a text again costs more than drawing its glyphs.

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QStaticText>
#include <QString>

#include <vector>

class QPainter;

namespace RodDisplay {

class PlanTexts {
public:
  // Draws `text` in the painter's font with the top of its line at `topLeft`, laid out in that
  // font the first time it is asked for.
  void draw(QPainter& painter, QPointF topLeft, const QString& text);
  // The text's advance in `font`, as QFontMetrics gives it, measured the first time.
  int advance(const QFont& font, const QString& text);

private:
  struct ByFont {
    QFont font;
    QHash<QString, QStaticText> texts;
    QHash<QString, int> advances;
  };
  ByFont& kept(const QFont& font);
  std::vector<ByFont> fonts_;
};

} // namespace RodDisplay
