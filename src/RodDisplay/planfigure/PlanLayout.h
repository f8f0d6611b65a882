#pragma once
// Where everything of a plan's row lies, in the row's own pixels: the heading, the label tiers,
// the rod with its pieces, trim, kerfs and offcut, and the saw's positions below it. Laid out
// from the plan alone and a measure of text, so that the screen, files and paper, and the tests,
// place a row identically, and cheap enough to give every row its height without drawing it.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanOptions.h>

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace RodDisplay {

// The sizes a plan is laid out with, all derived from the text's line height.
struct PlanMetrics {
  explicit PlanMetrics(int lineHeight, std::function<int(const QString&)> textWidth);

  // The width of one line of text in the font it is drawn in.
  std::function<int(const QString&)> textWidth;
  int line;
  int margin;
  int headingHeight;
  int tierHeight;
  // Between the lowest label tier and the rod, room for the leaders' ends.
  int leaderGap;
  // The rod's thickness as its drawing gives it, and the height of the picture that holds it.
  int rodDiameter;
  int rodImageHeight;
  int tickHeight;
  int rowGap;
  // Left clear between neighbouring labels of one tier.
  int labelGap;
};

// The short form of each named part, "#1", "#2", ... in the order the parts first appear: what a
// label says for a part whose name does not fit its piece, listed beside the name in the legend.
class PartShortForms {
public:
  explicit PartShortForms(const CutPlan& plan);
  // The same from the plan's parts as its summary lists them, in the order they first appear.
  explicit PartShortForms(const std::vector<PartCount>& parts);
  // Empty for a piece of no part.
  QString of(const std::string& part) const;

private:
  std::unordered_map<std::string, QString> forms_;
};

// The label tiers a row has at most above its rod, whatever its pieces: labels that find no room
// in them go to the row's key below the rod.
constexpr int MaxLabelTiers = 3;

// The horizontal frame of every row of a plan: where rods start and how many pixels a step of
// the longest stock gets.
struct PlanFrame {
  // The short forms are the plan's own unless given, made before once for the plan.
  PlanFrame(const CutPlan& plan, int contentWidth, PlanScale scale, const PlanMetrics& m,
            std::shared_ptr<const PartShortForms> shortForms = nullptr);
  int contentWidth;
  // The x of every rod's start; the room to its right for the longest (or, fit each, every) rod.
  int rodX;
  int room;
  int32_t longest;
  PlanScale scale;
  std::shared_ptr<const PartShortForms> shortForms;
};

// A length above its piece, its run of equal pieces ("28 x 120 Block", a bracket spanning them)
// or the offcut, in one tier of labels over the rod.
struct PlanLabel {
  QRect box;
  QString text;
  // The first piece it names, or -1 for the offcut; and how many equal pieces from there.
  int piece = -1;
  int count = 1;
  int tier = 0;
  // Whether it has a leader: a label wider than what it names stands in a tier above the lowest,
  // its box over the middle of its pieces (the anchor), from where the leader runs down.
  bool leader = false;
  double anchor = 0;
  // The x from and to of what it names.
  double from = 0;
  double to = 0;
};

// Pieces whose labels found no room above the rod: a bracket under them with the key's number,
// and the key's lines below the rod naming them in order ("1: 30 #1, 30 #2, ...").
struct PlanKey {
  QString number;
  // The pieces it names, first to last; the offcut too, when `offcut`.
  int first = 0;
  int last = -1;
  bool offcut = false;
  double from = 0;
  double to = 0;
  QRect marker;
};

struct RowLayout {
  int height = 0;
  QString heading;
  QString badge;
  // The rod from its start to the end of its stock, in pixels of the row.
  int rodX = 0;
  int rodLength = 0;
  // The picture the rod is drawn in: its width, its left (the rod's start lies W / 20 to its
  // right) and its top; and the body's edges within the row.
  int imageWidth = 0;
  int imageLeft = 0;
  int imageTop = 0;
  int bodyTop = 0;
  int bodyBottom = 0;
  int tiers = 0;
  // The rod cut where the saw cuts: the lengths, in steps, between neighbouring cuts from the
  // rod's start to its end, and for each of those segments what it is.
  std::vector<int32_t> segments;
  // For each segment the piece it holds; -1 for the trim, -2 for the offcut.
  std::vector<int> segmentPiece;
  // Each piece's x from and to, and each cut's x (the far side of its kerf) and kerf's start.
  std::vector<double> pieceFrom;
  std::vector<double> pieceTo;
  std::vector<double> cutX;
  std::vector<double> kerfFrom;
  // Each cut's position in steps, parallel to cutX.
  std::vector<int32_t> cuts;
  double trimTo = 0;
  double offcutFrom = 0;
  double offcutTo = 0;
  std::vector<PlanLabel> labels;
  std::vector<PlanKey> keys;
  // Below the kerfs' marks: the keys' brackets and numbers, their lines, then the cut lines.
  int keyTop = 0;
  std::vector<QString> keyLines;
  std::vector<QString> cutLines;
  int cutTop = 0;

  // The x of a position along the rod, in steps from its start.
  double xOf(int64_t steps) const;
  int32_t stockLength = 0;
};

// Lays out the row of the group's first pattern in the frame. `cutPositions` adds the lines of
// the saw's positions below the rod. The plan must be valid.
RowLayout LayoutRow(const CutPlan& plan, const PatternGroup& group, const PlanFrame& frame,
                    const PlanMetrics& m, bool cutPositions);
// The same laid out over `row`, whose vectors' room is used again: for a view that lays out its
// rows in the place of those it stops keeping. A row left by an exception holds nothing sound.
void LayoutRowOver(RowLayout& row, const CutPlan& plan, const PatternGroup& group,
                   const PlanFrame& frame, const PlanMetrics& m, bool cutPositions);

// The width of the picture in which the components' rod, given pieces summing to `total`, is
// drawn `length` pixels long.
int RodImageWidth(int length, int32_t total);

// A text and its width as the metrics measure it.
struct MeasuredText {
  QString text;
  int width = 0;
};

// The label of a run of `count` equal pieces ("28 x 120 Block", or "120 Block" for one): with
// its part's name where that fits over the run's `width`, else the part's short form.
MeasuredText RunLabelText(const CutPlan& plan, const PlanPiece& piece, int count, double width,
                          const PartShortForms& shortForms, const PlanMetrics& m);

// The text cut short with an ellipsis to fit `width`, whole when it fits.
QString ElideText(const QString& text, int width, const PlanMetrics& m);

// The text split at its spaces into lines no wider than `width`; a word wider than a line alone is
// cut short with an ellipsis.
std::vector<QString> WrapWords(const QString& text, int width, const PlanMetrics& m);

// The words split into lines no wider than `width`, each line's words joined by ", ", the first
// line starting with `lead`.
std::vector<QString> WrapList(const QString& lead, const std::vector<QString>& words, int width,
                              const PlanMetrics& m);

} // namespace RodDisplay
