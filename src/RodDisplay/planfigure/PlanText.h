#pragma once
// How a plan reads in words: the rows' headings, what assistive technology reads for each
// pattern, the tooltips, the summary and the cut lists, the same on the screen and on paper.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>

#include <QString>
#include <QStringList>

#include <string_view>

namespace RodDisplay {

QString PlanString(const std::string& text);

// A text drawn in a picture holds at most this many characters: a longer one is cut there and
// ends in an ellipsis, so that a title or name of a megabyte costs what a line costs. The whole
// text stays in the tooltips, in what assistive technology reads and in the PDF's cut list.
constexpr qsizetype MaxDrawnText = 200;
// The text as a picture draws it: whole up to MaxDrawnText characters, else its first ones
// (never half of a surrogate pair) and "…".
QString ElidedText(const QString& text);
// Appends PlanString's text, copied straight when it is ASCII, as units, parts and labels mostly
// are.
void AppendPlanString(QString& to, std::string_view text);
// "1203.5": a length in the plan's unit, without the unit.
QString LengthNumber(const CutPlan& plan, int64_t steps);
// Appends LengthNumber's text.
void AppendLengthNumber(QString& to, const CutPlan& plan, int64_t steps);
// "1203.5 mm".
QString LengthText(const CutPlan& plan, int64_t steps);
// Appends LengthText's text.
void AppendLengthText(QString& to, const CutPlan& plan, int64_t steps);

// "Pattern 3 · Bar, 6000 mm" (the group's first pattern, numbered from 1).
QString PatternHeading(const CutPlan& plan, const PatternGroup& group);
// "x 12": the rods cut this way.
QString RodsBadge(const PatternGroup& group);
// "Pattern 3, 6000 mm stock, cut 11 times: pieces 1200, 1200, 950; offcut 235 mm; 12 rods".
QString DescribePattern(const CutPlan& plan, const PatternGroup& group);
// "Piece 2 of 3: A, 1200 mm, from 1203 to 2403 mm".
QString DescribePlanPiece(const CutPlan& plan, size_t pattern, size_t piece);
// "Offcut: 1188 mm, from 4812 to 6000 mm".
QString DescribeOffcut(const CutPlan& plan, size_t pattern);
// The summary as lines: rods used per stock kind, the stock's fate and the yield.
QStringList SummaryLines(const CutPlan& plan, const PlanSummary& summary);
// The pattern's pieces as a saw operator's list: "2 x 1200 A", in the order they are cut.
QStringList CutList(const CutPlan& plan, size_t pattern);
QStringList CutList(const CutPlan& plan, const PlanPattern& pattern);
// What `rods` rods cut this way give together, a line a part and length in the order they first
// come: "16 x 1200 A" for 8 rods.
QStringList CutTotals(const CutPlan& plan, size_t pattern, int64_t rods);
QStringList CutTotals(const CutPlan& plan, const PlanPattern& pattern, int64_t rods);

} // namespace RodDisplay
