#pragma once
// How a plan looks: its colours and font, its parts' colours, and the header with its legend laid
// out. The scene (PlanScene.h) paints the header and the rows with them.

#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanParts.h>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

#include <cstdint>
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
  // The parts list under the legend, wrapped to the width (ForEachPartsLine): a heading, then a
  // line a part and length; none when not asked for. Its lines are counted, and kept only where
  // asked: a view paints its header again and again, a file once.
  int partsTop = 0;
  int partsLines = 0;
  // Their drawing items, as a vector picture holds them.
  int64_t partsItems = 0;
  QStringList parts;
};

// The header over `width`, with room for the lines of `parts` under the legend when given, which
// `keepParts` keeps.
HeaderLayout LayoutHeader(const CutPlan& plan, const PlanSummary& summary, const PartColors& colors,
                          const PartShortForms& shortForms, int width, const PlanMetrics& m,
                          const std::vector<PartsListEntry>* parts, bool keepParts);

// A rod's hatch over the stretch from x `from` to `to` of its body, bounded by its curved cuts.
void PaintHatch(QPainter& painter, double from, double to, int top, int bottom, int halfWidth,
                const QColor& color);

} // namespace RodDisplay
