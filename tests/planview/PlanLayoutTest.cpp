// The row layout over many random plans: labels that never overlap, every piece named, leaders
// that cross no label, rods to one scale.

#include "planview/PlanSamples.h"

#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace RodDisplay;

namespace {

// Checks one row; returns false (with the reason) at the first fault.
testing::AssertionResult SoundRow(const CutPlan& plan, size_t pattern, const RowLayout& row,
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

TEST(PlanLayout, ThousandRandomPlansKeepEveryLabelApartAndNamed) {
  std::mt19937 random(19);
  const PlanMetrics m = FixedMetrics();
  int rows = 0;
  int lifted = 0, keyed = 0;
  for (int n = 0; n < 1000; ++n) {
    const CutPlan plan = RandomPlan(random, 3);
    ASSERT_TRUE(plan.validate().empty()) << plan.validate()[0].message;
    const int width = std::uniform_int_distribution<int>(250, 1600)(random);
    const PlanScale scale = n % 4 == 0 ? PlanScale::FitEach : PlanScale::Common;
    const PlanFrame frame(plan, width, scale, m);
    for (const PatternGroup& group : GroupEach(plan)) {
      const RowLayout row = LayoutRow(plan, group, frame, m, true);
      ASSERT_TRUE(SoundRow(plan, group.first, row, width, m))
          << "plan " << n << ", pattern " << group.first;
      ++rows;
      for (const PlanLabel& label : row.labels)
        lifted += label.tier > 0;
      keyed += !row.keys.empty();
    }
  }
  // The plans did make labels collide, and send some to the keys.
  EXPECT_GT(lifted, rows / 4);
  EXPECT_GT(keyed, 0);
}

// Every run of equal pieces carries one label ("28 x 120 Block"), in its row's labels or keys.
testing::AssertionResult RunsLabelledOnce(const CutPlan& plan, size_t pattern,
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

TEST(PlanLayout, RealOrdersStayLowWithEveryPieceNamed) {
  const PlanMetrics m = FixedMetrics();
  for (const CutPlan& plan : {RealOrdersPlan(), TenThousandOnesPlan()})
    for (int width : {420, 600, 1000, 1600})
      for (const PatternGroup& group : GroupEach(plan)) {
        SCOPED_TRACE(testing::Message() << "width " << width << ", pattern " << group.first);
        const RowLayout row =
            LayoutRow(plan, group, PlanFrame(plan, width, PlanScale::Common, m), m, true);
        EXPECT_TRUE(SoundRow(plan, group.first, row, width, m));
        EXPECT_TRUE(RunsLabelledOnce(plan, group.first, row));
      }
  // The runs stand as one label each: 4 x 450, 28 x 120 and the offcut.
  const CutPlan plan = RealOrdersPlan();
  const RowLayout legs =
      LayoutRow(plan, GroupEach(plan)[0], PlanFrame(plan, 1000, PlanScale::Common, m), m, true);
  EXPECT_EQ(legs.labels.size() + legs.keys.size(), 3u);
}

TEST(PlanLayout, ACommonScaleDrawsLongerStockLonger) {
  CutPlan plan;
  plan.stocks = {{3000, "", {}}, {6000, "", {}}, {12000, "", {}}, {4500, "", {}}, {11999, "", {}}};
  for (size_t k = 0; k < plan.stocks.size(); ++k)
    plan.patterns.push_back({k, {{1000, "", {}}}, 1});
  const PlanMetrics m = FixedMetrics();
  for (int width : {300, 481, 1000, 1999}) {
    const PlanFrame common(plan, width, PlanScale::Common, m);
    const PlanFrame each(plan, width, PlanScale::FitEach, m);
    for (const PatternGroup& group : GroupEach(plan)) {
      const double expected = double(plan.stocks[group.first].length) * common.room / 12000;
      EXPECT_LE(std::abs(LayoutRow(plan, group, common, m, false).rodLength - expected), 0.5);
      EXPECT_EQ(LayoutRow(plan, group, each, m, false).rodLength, each.room);
    }
  }
}

TEST(PlanLayout, CutsKerfsAndSegmentsFollowTheModel) {
  CutPlan plan;
  plan.kerf = 30;
  plan.trim = 50;
  plan.stocks = {{6000, "", {}}};
  plan.patterns = {{0, {{1200, "", {}}, {1200, "", {}}, {950, "", {}}}, 1}};
  const PlanMetrics m = FixedMetrics();
  const RowLayout row =
      LayoutRow(plan, GroupEach(plan)[0], PlanFrame(plan, 1000, PlanScale::Common, m), m, true);
  // The trim, three pieces each with its kerf, and the offcut.
  EXPECT_EQ(row.segments, (std::vector<int32_t>{50, 1230, 1230, 980, 2510}));
  EXPECT_EQ(row.segmentPiece, (std::vector<int>{-1, 0, 1, 2, -2}));
  ASSERT_EQ(row.cutX.size(), 4u);
  EXPECT_DOUBLE_EQ(row.kerfFrom[0], row.cutX[0]);
  EXPECT_DOUBLE_EQ(row.kerfFrom[1], row.xOf(1250));
  EXPECT_DOUBLE_EQ(row.cutX[1], row.xOf(1280));
  ASSERT_EQ(row.cutLines.size(), 1u);
  EXPECT_EQ(row.cutLines[0], "Cut at 50, 1280, 2510, 3490");
  EXPECT_EQ(row.labels.back().text, "offcut 2510 mm");
}

TEST(PlanLayout, LongCutListsWrapWithinTheRow) {
  CutPlan plan;
  plan.kerf = 3;
  plan.stocks = {{12000, "", {}}};
  plan.patterns = {{0, std::vector<PlanPiece>(60, PlanPiece{150, "", {}}), 1}};
  const PlanMetrics m = FixedMetrics();
  const RowLayout row =
      LayoutRow(plan, GroupEach(plan)[0], PlanFrame(plan, 400, PlanScale::Common, m), m, true);
  EXPECT_GT(row.cutLines.size(), 3u);
  QString all;
  for (const QString& line : row.cutLines) {
    EXPECT_LE(m.textWidth(line), 400 - 2 * m.margin) << line.toStdString();
    all += line + ' ';
  }
  EXPECT_TRUE(all.contains("153, 306,")) << all.toStdString();
  EXPECT_TRUE(all.contains("9180")) << all.toStdString();
  // Every cut once, in order, every line but the last ending in its comma.
  QString list = "Cut at 153";
  for (int cut = 2 * 153; cut <= 60 * 153; cut += 153)
    list += ", " + QString::number(cut);
  EXPECT_EQ(all.trimmed(), list);
}

TEST(PlanLayout, ARowLaidOverAnotherIsTheRowLaidOutAfresh) {
  auto label = [](const PlanLabel& l) {
    return std::tie(l.box, l.text, l.piece, l.tier, l.leader, l.anchor);
  };
  auto same = [&](const RowLayout& a, const RowLayout& b) {
    auto fields = [](const RowLayout& r) {
      return std::tie(r.height, r.heading, r.badge, r.rodX, r.rodLength, r.imageWidth, r.imageLeft,
                      r.imageTop, r.bodyTop, r.bodyBottom, r.tiers, r.segments, r.segmentPiece,
                      r.pieceFrom, r.pieceTo, r.cutX, r.kerfFrom, r.cuts, r.trimTo, r.offcutFrom,
                      r.offcutTo, r.cutLines, r.cutTop, r.stockLength);
    };
    return fields(a) == fields(b) &&
           std::equal(a.labels.begin(), a.labels.end(), b.labels.begin(), b.labels.end(),
                      [&](const PlanLabel& x, const PlanLabel& y) { return label(x) == label(y); });
  };
  std::mt19937 random(7);
  const PlanMetrics m = FixedMetrics();
  RowLayout over;
  for (int n = 0; n < 40; ++n) {
    const CutPlan plan = RandomPlan(random, 6);
    const PlanFrame frame(plan, 300 + 100 * (n % 8), PlanScale::Common, m);
    for (const PatternGroup& group : GroupIdentical(plan)) {
      // Rows with and without cut lines follow each other, longer ones and shorter.
      const bool cuts = (n + group.first) % 3 != 0;
      LayoutRowOver(over, plan, group, frame, m, cuts);
      ASSERT_TRUE(same(over, LayoutRow(plan, group, frame, m, cuts))) << n << " " << group.first;
    }
  }
}

TEST(PlanLayout, HeadingsAndLabelsSayTheirLengthsPartsAndUnitsInAnyScript) {
  struct Case {
    int width;
    const char* unit;
    const char* stock;
    const char* part;
    const char* heading;
    // A piece a fifth of the rod: its part's name shows only in the wider row, its short form in
    // the narrower.
    const char* label;
    const char* offcut;
  };
  const Case cases[] = {
      {900, "mm", "Bar", "Sill", "Pattern 1 · Bar, 6000 mm (2 patterns alike)", "1200.5 Sill",
       "offcut 4799.5 mm"},
      {300, "mm", "Bar", "Sill", "Pattern 1 · Bar, 6000 mm (2 patterns alike)", "1200.5 #1",
       "offcut 4799.5 mm"},
      {900, "″", "Stål", "Türflügel", "Pattern 1 · Stål, 6000 ″ (2 patterns alike)",
       "1200.5 Türflügel", "offcut 4799.5 ″"},
      {300, "″", "Stål", "Türflügel", "Pattern 1 · Stål, 6000 ″ (2 patterns alike)", "1200.5 #1",
       "offcut 4799.5 ″"},
      {900, "", "", "", "Pattern 1 · 6000 (2 patterns alike)", "1200.5", "offcut 4799.5"},
  };
  const PlanMetrics m = FixedMetrics();
  for (const Case& c : cases) {
    CutPlan plan;
    plan.decimals = 1;
    plan.unit = c.unit;
    plan.stocks = {{60000, c.stock, {}}};
    plan.patterns = {{0, {{12005, c.part, {}}}, 2}, {0, {{12005, c.part, {}}}, 2}};
    const std::vector<PatternGroup> groups = GroupIdentical(plan);
    ASSERT_EQ(groups.size(), 1u);
    const RowLayout row =
        LayoutRow(plan, groups[0], PlanFrame(plan, c.width, PlanScale::Common, m), m, false);
    // The narrower row's heading is cut short, with an ellipsis, to leave the badge room.
    if (c.width >= 900) {
      EXPECT_EQ(row.heading, c.heading);
    } else {
      EXPECT_TRUE(row.heading.endsWith(QChar(0x2026))) << row.heading.toStdString();
      EXPECT_TRUE(QString(c.heading).startsWith(row.heading.chopped(1)));
      EXPECT_TRUE(row.heading.startsWith("Pattern 1 · "));
    }
    EXPECT_EQ(row.badge, "x 4");
    ASSERT_EQ(row.labels.size(), 2u);
    EXPECT_EQ(row.labels[0].text, c.label) << c.width;
    EXPECT_EQ(row.labels[1].text, c.offcut);
    for (const PlanLabel& label : row.labels)
      EXPECT_EQ(label.box.width(), m.textWidth(label.text)) << label.text.toStdString();
  }
}

} // namespace
