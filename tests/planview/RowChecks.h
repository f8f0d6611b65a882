#pragma once
// What every laid-out row must hold, on screen and on paper alike: labels apart and inside the
// row, at most MaxLabelTiers tiers, leaders crossing no label, and every piece named by its
// label, its run's label or a key.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <gtest/gtest.h>

#include <vector>

namespace RodDisplay {

// Checks one row; returns false (with the reason) at the first fault.
inline testing::AssertionResult SoundRow(const CutPlan& plan, size_t pattern, const RowLayout& row,
                                         int width, const PlanMetrics& m) {
  const std::vector<PlanPiece>& pieces = plan.patterns[pattern].pieces;
  std::vector<int> named(pieces.size(), 0);
  bool offcutNamed = false;
  if (row.tiers > MaxLabelTiers)
    return testing::AssertionFailure() << row.tiers << " tiers of labels";
  // Above the rod the row is no taller than its tiers allow, whatever its pieces.
  if (row.bodyTop > m.headingHeight + MaxLabelTiers * m.tierHeight + m.leaderGap)
    return testing::AssertionFailure() << "the rod starts at " << row.bodyTop;
  std::vector<QRect> boxes;
  for (size_t i = 0; i < row.labels.size(); ++i) {
    const PlanLabel& a = row.labels[i];
    if (a.box.left() < 0 || a.box.right() >= width)
      return testing::AssertionFailure() << "label " << i << " leaves the row";
    if (a.box.bottom() >= row.bodyTop)
      return testing::AssertionFailure() << "label " << i << " reaches the rod";
    if (a.tier < 0 || a.tier >= row.tiers)
      return testing::AssertionFailure() << "label " << i << " in tier " << a.tier;
    boxes.push_back(a.box);
    const size_t last = a.piece >= 0 ? size_t(a.piece + a.count - 1) : 0;
    if (a.piece >= 0) {
      if (a.count < 1 || last >= pieces.size())
        return testing::AssertionFailure() << "label " << i << " names no pieces";
      for (size_t p = size_t(a.piece); p <= last; ++p) {
        if (pieces[p].length != pieces[size_t(a.piece)].length ||
            pieces[p].part != pieces[size_t(a.piece)].part)
          return testing::AssertionFailure() << "label " << i << " runs over unlike pieces";
        ++named[p];
      }
      if (!a.text.contains(LengthNumber(plan, pieces[size_t(a.piece)].length)))
        return testing::AssertionFailure() << "label " << i << " lacks its length";
    } else {
      offcutNamed = true;
    }
    const double from = a.piece >= 0 ? row.pieceFrom[size_t(a.piece)] : row.offcutFrom;
    const double to = a.piece >= 0 ? row.pieceTo[last] : row.offcutTo;
    if (a.from != from || a.to != to)
      return testing::AssertionFailure() << "label " << i << " spans the wrong stretch";
    if (!a.leader) {
      // Without a leader a label stands over its own pieces.
      if (a.tier != 0 || a.box.left() < from - 1 || a.box.left() + a.box.width() > to + 1)
        return testing::AssertionFailure() << "label " << i << " is not over its pieces";
      continue;
    }
    if (a.anchor < from || a.anchor > to)
      return testing::AssertionFailure() << "leader " << i << " misses its pieces";
    if (a.box.left() > a.anchor + 1 || a.box.left() + a.box.width() < a.anchor - 1)
      return testing::AssertionFailure() << "leader " << i << " is not at its label";
    // The leader runs down from its box to the rod: no box in a lower tier stands across it.
    for (const PlanLabel& b : row.labels)
      if (b.tier < a.tier && b.box.left() <= a.anchor && a.anchor < b.box.left() + b.box.width())
        return testing::AssertionFailure() << "leader " << i << " at " << a.anchor << " (tier "
                                           << a.tier << ") crosses a label at " << b.box.left()
                                           << "+" << b.box.width() << " in tier " << b.tier;
  }
  // The keys: a number under the rod a key, and lines that name each of its pieces.
  QString keyText;
  for (const QString& line : row.keyLines)
    keyText += line + ' ';
  for (const PlanKey& key : row.keys) {
    if (key.marker.left() < 0 || key.marker.right() >= width || key.marker.top() <= row.bodyBottom)
      return testing::AssertionFailure() << "key " << key.number.toStdString() << " misplaced";
    boxes.push_back(key.marker);
    if (!keyText.contains(key.number + ": "))
      return testing::AssertionFailure() << "key " << key.number.toStdString() << " has no lines";
    for (int p = key.first; p <= key.last; ++p) {
      ++named[size_t(p)];
      if (!keyText.contains(LengthNumber(plan, pieces[size_t(p)].length)))
        return testing::AssertionFailure() << "the key lacks piece " << p;
    }
    offcutNamed = offcutNamed || key.offcut;
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].intersects(boxes[j]))
        return testing::AssertionFailure() << "boxes " << i << " and " << j << " overlap";
  for (const QString& line : row.keyLines)
    if (m.textWidth(line) > width - 2 * m.margin)
      return testing::AssertionFailure() << "a key line runs past the row";
  for (size_t p = 0; p < pieces.size(); ++p)
    if (named[p] < 1) return testing::AssertionFailure() << "piece " << p << " is not named";
  if ((plan.offcut(pattern) > 0) != offcutNamed)
    return testing::AssertionFailure() << "the offcut's label";
  return testing::AssertionSuccess();
}

// Every run of equal pieces carries one label ("28 x 120 Block"), in its row's labels or keys.
inline testing::AssertionResult RunsLabelledOnce(const CutPlan& plan, size_t pattern,
                                                 const RowLayout& row) {
  QString all;
  for (const PlanLabel& label : row.labels)
    all += label.text + " | ";
  for (const QString& line : row.keyLines)
    all += line + " | ";
  const std::vector<PlanPiece>& pieces = plan.patterns[pattern].pieces;
  for (size_t i = 0; i < pieces.size();) {
    size_t same = i + 1;
    while (same < pieces.size() && pieces[same].length == pieces[i].length &&
           pieces[same].part == pieces[i].part)
      ++same;
    const QString run =
        same - i > 1 ? QString("%1 x %2").arg(same - i).arg(LengthNumber(plan, pieces[i].length))
                     : LengthNumber(plan, pieces[i].length);
    if (!all.contains(run))
      return testing::AssertionFailure() << run.toStdString() << " in " << all.toStdString();
    i = same;
  }
  return testing::AssertionSuccess();
}

} // namespace RodDisplay
