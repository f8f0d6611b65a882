#pragma once
// How a plan looks: its colours and font, its parts' colours, and the header with its legend laid
// out. The scene (PlanScene.h) paints the header and the rows with them.

#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanParts.h>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

#include <string>
#include <unordered_map>

class QPainter;

namespace RodDisplay {

struct PlanStyle {
  // The colours of the palette's base, text, mid tone and highlight, and the application font.
  static PlanStyle FromPalette(const QPalette& palette, const QFont& font);
  // Black on white, as on paper.
  static PlanStyle Paper(const QFont& font);

  QColor base;
  QColor text;
  QColor mid;
  QColor highlight;
  QColor highlightedText;
  QFont font;
  QFont bold;
};

// The colour of each part: a piece's own colour where it has one, else its part's, given in the
// order the parts first appear in the plan.
class PartColors {
public:
  explicit PartColors(const CutPlan& plan);
  // None yet: the parts are added pattern by pattern, in the plan's order.
  PartColors() = default;
  void add(const PlanPattern& pattern);
  QColor of(const PlanPiece& piece) const;
  // The parts with their colours, in the order they first appear.
  const std::vector<std::pair<QString, QColor>>& legend() const { return legend_; }

private:
  std::unordered_map<std::string, QColor> byPart_;
  std::vector<std::pair<QString, QColor>> legend_;
  // The next of the colours given in turn.
  size_t next_ = 0;
};

struct HeaderLayout {
  struct Swatch {
    QRect box;
    QColor color;
    QString text;
    // The offcut's hatch instead of a colour.
    bool hatched = false;
  };
  int height = 0;
  QString title;
  // The summary's lines, wrapped to the width.
  QStringList lines;
  std::vector<Swatch> legend;
  // The parts list under the legend, wrapped to the width: a heading, then a line a part and
  // length, down columns of `partsPerColumn` lines `partsColumnWidth` apart when every line
  // fits a column, then across the width a count of those not listed. Empty when not asked for.
  int partsTop = 0;
  QStringList parts;
  int partsPerColumn = 0;
  int partsColumnWidth = 0;
  // The lines in columns, the heading's included.
  int partsInColumns = 0;
};

// The header over `width`; `partsList`, when given, is listed under the legend, its first
// MaxHeaderParts entries and a count of the rest.
HeaderLayout LayoutHeader(const CutPlan& plan, const PlanSummary& summary, const PartColors& colors,
                          const PartShortForms& shortForms, int width, const PlanMetrics& m,
                          const std::vector<PartsListEntry>* partsList);

// The header lists this many parts and lengths at most: each is wrapped again at every width,
// and a plan of many lengths would push its rows pages down. The PDF's list, after the rows,
// has every one.
inline constexpr size_t MaxHeaderParts = 50;

// A rod's hatch over the stretch from x `from` to `to` of its body, bounded by its curved cuts.
void PaintHatch(QPainter& painter, double from, double to, int top, int bottom, int halfWidth,
                const QColor& color);

} // namespace RodDisplay
