// The row layout over many random plans: labels that never overlap, every piece named, leaders
// that cross no label, rods to one scale.

#include "planview/PlanSamples.h"
#include "planview/PlanViewFixture.h"
#include "planview/RowChecks.h"

#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfigure/PlanScene.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

using namespace RodDisplay;

namespace {

TEST(PlanLayout, ThousandRandomPlansKeepEveryLabelApartAndNamed) {
  // A fixed seed, so that a failing plan number comes up again on the next run.
  std::mt19937 random(19);
  const PlanMetrics m = FixedMetrics();
  int rows = 0;
  // Labels raised above tier 0, and rows that have keys. Both are checked after the loop, since
  // plans with plenty of room would pass the checks without trying the layout.
  int lifted = 0, keyed = 0;
  for (int n = 0; n < 1000; ++n) {
    const CutPlan plan = RandomPlan(random, 3);
    ASSERT_TRUE(plan.validate().empty()) << plan.validate()[0].message;
    const int width = std::uniform_int_distribution<int>(250, 1600)(random);
    // Every fourth plan is drawn with each rod fitted to the width, the others to a common scale,
    // so both go through the same checks.
    const PlanScale scale = n % 4 == 0 ? PlanScale::FitEach : PlanScale::Common;
    const PlanFrame frame(plan, width, scale, m);
    for (const PatternGroup& group : GroupEach(plan)) {
      const RowLayout row = LayoutRow(plan, group, frame, m, true);
      // Asserted, not expected: the first unsound row ends the test, and its message names the
      // plan and pattern to look at.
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
  // A run stands either on the row as a label or among the keys, so the two are added up; how many
  // go to each side may vary with the metrics.
  EXPECT_EQ(legs.labels.size() + legs.keys.size(), 3u);
  // Pieces of two parts in turn are keyed as their turn and its count, not piece by piece.
  int alternating = 0;
  for (const PatternGroup& group : GroupEach(plan)) {
    const std::vector<PlanPiece>& pieces = plan.patterns[group.first].pieces;
    // Keeps only patterns of ten pieces or more that begin with parts A, B, A; the size check
    // comes first so that the first three pieces can be read.
    if (pieces.size() < 10 || pieces[0].part == pieces[1].part || pieces[0].part != pieces[2].part)
      continue;
    const RowLayout row =
        LayoutRow(plan, group, PlanFrame(plan, 1000, PlanScale::Common, m), m, true);
    QString keys;
    // The keys may wrap in the middle of the phrase looked for, so the lines are joined by spaces
    // before the search.
    for (const QString& line : row.keyLines)
      keys += line + u' ';
    // Which part comes first depends on the piece the turn starts with, so either order will do.
    EXPECT_TRUE(keys.contains(" x (30 Left, 30 Right)") || keys.contains(" x (30 Right, 30 Left)"))
        << keys.toStdString();
    EXPECT_LT(keys.size(), 80) << keys.toStdString();
    ++alternating;
  }
  // Without this count the loop could skip every pattern and still pass.
  EXPECT_EQ(alternating, 1);
}

// The parts lists of many plans: each part and length's count is what its patterns cut, counted
// here piece by piece, and the counts add up to the plan's pieces; the patterns named are those
// that cut it.
TEST(PartsList, CountsAndPatternsAreThePlansOwn) {
  std::mt19937 random(5);
  std::vector<CutPlan> plans{RealOrdersPlan(), SamplePlan()};
  for (int n = 0; n < 200; ++n)
    plans.push_back(RandomPlan(random, 8));
  for (const CutPlan& plan : plans) {
    std::map<std::pair<std::string, int32_t>, std::pair<int64_t, std::set<size_t>>> counted;
    for (size_t p = 0; p < plan.patterns.size(); ++p)
      for (const PlanPiece& piece : plan.patterns[p].pieces) {
        // The key is part and length together, so one name at two lengths makes two entries. The
        // first use of a key creates its entry with a count of 0 and no patterns.
        auto& [count, patterns] = counted[{piece.part, piece.length}];
        // Each piece is cut once on every repeat: a pattern holding the same piece twice with a
        // repeat of 3 adds 6, yet is entered in the set once.
        count += plan.patterns[p].repeat;
        patterns.insert(p);
      }
    const std::vector<PartsListEntry> list = PartsList(plan);
    ASSERT_EQ(list.size(), counted.size());
    int64_t pieces = 0;
    for (const PartsListEntry& entry : list) {
      // at throws for an entry that was never counted; together with the equal sizes above, this
      // leaves neither list with a part the other lacks.
      const auto& [count, patterns] = counted.at({entry.part, entry.length});
      EXPECT_EQ(entry.cut, count);
      std::set<size_t> listed;
      // A run includes both its ends, so the runs are spread out into single patterns before the
      // comparison. Both sides count patterns from 0 here.
      for (const PatternRun& run : entry.runs)
        for (size_t p = run.first; p <= run.last; ++p)
          listed.insert(p);
      EXPECT_EQ(listed, patterns);
      EXPECT_EQ(entry.patterns, static_cast<int64_t>(patterns.size()));
      EXPECT_FALSE(entry.ordered);
      pieces += entry.cut;
    }
    EXPECT_EQ(pieces, plan.summary().pieces);
  }
}

TEST(PartsList, WhatWasOrderedStandsAgainstWhatIsCut) {
  CutPlan plan = SamplePlan();
  // Cut: 12 Sill 1203, 6 Jamb 1450, 2 Door, 1 Mullion, 1 Clip 12, 1 Rail, 1 Clip 25, 117 Bead.
  plan.ordered = {{"Sill", 1203, 10}, {"Jamb", 1450, 6}, {"Door", 5000, 3}, {"Post", 2000, 4}};
  struct Expected {
    const char* part;
    const char* line;
  };
  // One line for each outcome: more cut than ordered, just as many, fewer, cut without an order,
  // and ordered but never cut. The last has no patterns to name.
  const Expected expected[] = {
      {"Sill", "Sill, 1203 mm: 10 ordered, 12 cut, 2 over in patterns 1, 3"},
      {"Jamb", "Jamb, 1450 mm: 6 ordered, 6 cut in patterns 1, 3"},
      {"Door", "Door, 5000 mm: 3 ordered, 2 cut, 1 short in pattern 2"},
      {"Bead", "Bead, 150 mm: 117 cut in pattern 5"},
      {"Post", "Post, 2000 mm: 4 ordered, 0 cut, 4 short"},
  };
  const std::vector<PartsListEntry> list = PartsList(plan);
  for (const Expected& e : expected) {
    // Finds by name alone, so the table above holds only parts cut to a single length; Clip, which
    // has two, would give whichever comes first.
    const auto found = std::find_if(list.begin(), list.end(), [&](const PartsListEntry& entry) {
      return entry.part == e.part;
    });
    ASSERT_NE(found, list.end()) << e.part;
    EXPECT_EQ(PartsListLine(plan, *found), e.line);
  }
  // Neighbouring patterns read as a range.
  CutPlan many;
  many.stocks = {{1000, "", {}}};
  // p counts from 0, so the 200 mm rung is in pattern 4 and splits the 100 mm ones into 1-3 and
  // 5-6: five patterns of one rod, 5 cut.
  for (int p = 0; p < 6; ++p)
    many.patterns.push_back({0, {{p == 3 ? 200 : 100, "Rung", {}}}, 1});
  EXPECT_EQ(PartsListLine(many, PartsList(many)[0]), "Rung, 100 mm: 5 cut in patterns 1-3, 5-6");
  // A part in every other pattern of many names its first runs and counts the rest.
  many.patterns.clear();
  // The 100 mm rung is in patterns 1, 3 and so on to 99, which makes 50 runs of one: ten are named
  // and 40 counted. With a repeat of 2 that is 100 pieces.
  for (int p = 0; p < 100; ++p)
    many.patterns.push_back({0, {{p % 2 == 0 ? 100 : 200, "Rung", {}}}, 2});
  EXPECT_EQ(PartsListLine(many, PartsList(many)[0]),
            "Rung, 100 mm: 100 cut in patterns 1, 3, 5, 7, 9, 11, 13, 15, 17, 19 and 40 more");
}

// A plan of more lengths than the header lists shows the first ones and counts the rest; the
// whole list stays in the totals, which the PDF's pages list after the rows.
TEST(PartsList, TheHeaderListsTheFirstPartsAndCountsTheRest) {
  CutPlan plan;
  plan.stocks = {{10000, "", {}}};
  const size_t lengths = MaxHeaderParts + 50;
  // Each pattern has a length of its own, from 100 up, so no two merge in the parts list and it
  // has exactly as many entries as patterns.
  for (size_t p = 0; p < lengths; ++p)
    plan.patterns.push_back({0, {{static_cast<int32_t>(100 + p), "Rung", {}}}, 1});
  const PlanTotals totals(plan);
  ASSERT_EQ(totals.parts.size(), lengths);
  const PlanMetrics m = FixedMetrics();
  const HeaderLayout header =
      LayoutHeader(plan, totals.summary, totals.colors, *totals.shortForms, 4000, m, &totals.parts);
  // Two lines more than the parts shown: one ahead of the first part, which is why that part is at
  // index 1, and the closing count of the rest.
  ASSERT_EQ(header.parts.size(), static_cast<qsizetype>(MaxHeaderParts + 2));
  EXPECT_EQ(header.parts[1], "Rung, 100 mm: 1 cut in pattern 1");
  EXPECT_EQ(header.parts.back(), "... and 50 more parts and lengths, every one in the PDF");
}

TEST(PlanLayout, ACommonScaleDrawsLongerStockLonger) {
  CutPlan plan;
  plan.stocks = {{3000, "", {}}, {6000, "", {}}, {12000, "", {}}, {4500, "", {}}, {11999, "", {}}};
  // Pattern k cuts stock k, which lets the loop below use a group's first pattern as an index into
  // the stocks.
  for (size_t k = 0; k < plan.stocks.size(); ++k)
    plan.patterns.push_back({k, {{1000, "", {}}}, 1});
  const PlanMetrics m = FixedMetrics();
  for (int width : {300, 481, 1000, 1999}) {
    const PlanFrame common(plan, width, PlanScale::Common, m);
    const PlanFrame each(plan, width, PlanScale::FitEach, m);
    for (const PatternGroup& group : GroupEach(plan)) {
      // The longest stock, 12000, takes the whole room and the others their share of it: 3000 gets
      // a quarter, 4500 three eighths. The half allowed below leaves space for rounding to a whole
      // pixel.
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
  // Pieces go by their index in the pattern; -1 marks the trim and -2 the offcut.
  EXPECT_EQ(row.segmentPiece, (std::vector<int>{-1, 0, 1, 2, -2}));
  ASSERT_EQ(row.cutX.size(), 4u);
  // The trim's cut has no kerf width of its own. After a piece the kerf runs from the piece's end,
  // 50 + 1200 = 1250, to the cut position at its far side, 1280.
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
  // 60 pieces of 150 with a kerf of 3 step by 153, so the last cut is at 60 x 153 = 9180, well
  // within the 12000 rod, and the list is far too long for one line at this width.
  plan.patterns = {{0, std::vector<PlanPiece>(60, PlanPiece{150, "", {}}), 1}};
  const PlanMetrics m = FixedMetrics();
  const RowLayout row =
      LayoutRow(plan, GroupEach(plan)[0], PlanFrame(plan, 400, PlanScale::Common, m), m, true);
  EXPECT_GT(row.cutLines.size(), 3u);
  QString all;
  for (const QString& line : row.cutLines) {
    EXPECT_LE(m.textWidth(line), 400 - 2 * m.margin) << line.toStdString();
    // The space stands in for the one lost at each line break, so the joined lines can be compared
    // with the unbroken list.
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
  // Ties the fields together so that two labels compare field by field; piece, tier, leader and
  // anchor count as much as box and text.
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
    // Labels are compared apart from the other fields, through their own tie. Passing both ends of
    // both lists makes rows with different numbers of labels unequal.
    return fields(a) == fields(b) &&
           std::equal(a.labels.begin(), a.labels.end(), b.labels.begin(), b.labels.end(),
                      [&](const PlanLabel& x, const PlanLabel& y) { return label(x) == label(y); });
  };
  std::mt19937 random(7);
  const PlanMetrics m = FixedMetrics();
  // Declared outside the loops so that each row is laid over what the one before left behind, also
  // from another plan or width. Made afresh inside, it would test nothing.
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
  // Each narrow case gives the full heading too, which the shortened one is checked against. The
  // last case has no unit or names and shows that no stray comma or space is left in their place.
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
    // Lengths are whole numbers of tenths here: 60000 reads as 6000, 12005 as 1200.5, and the
    // offcut 60000 - 12005 = 47995 as 4799.5.
    plan.decimals = 1;
    plan.unit = c.unit;
    plan.stocks = {{60000, c.stock, {}}};
    // Two identical patterns of 2 rods each fall into one group, so the heading says 2 patterns
    // alike and the badge x 4.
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
      // Takes off the ellipsis; what is left must be the full heading's own beginning.
      EXPECT_TRUE(QString(c.heading).startsWith(row.heading.chopped(1)));
      EXPECT_TRUE(row.heading.startsWith("Pattern 1 · "));
    }
    EXPECT_EQ(row.badge, "x 4");
    ASSERT_EQ(row.labels.size(), 2u);
    EXPECT_EQ(row.labels[0].text, c.label) << c.width;
    EXPECT_EQ(row.labels[1].text, c.offcut);
    // The width must be that of the text as measured, which in the cases with umlauts or the
    // double prime is not its number of bytes.
    for (const PlanLabel& label : row.labels)
      EXPECT_EQ(label.box.width(), m.textWidth(label.text)) << label.text.toStdString();
  }
}

} // namespace
