#include <RodDisplay/plan/CutSequence.h>

#include "plan/SequencePlans.h"

#include <gtest/gtest.h>

#include <vector>

using namespace RodDisplay;

namespace {

// Every rod once, in order, with the plan's own cut positions, and totals that add up to the
// summary's; a cursor started at any rod's place walks on as the first one does.
TEST(CutSequence, ListsEveryRodInOrderWithThePlansCutsAndTotals) {
  for (const SequencePlan& c : SequencePlans()) {
    SCOPED_TRACE(c.name);
    const CutPlan& plan = c.plan;
    ASSERT_TRUE(plan.validate().empty());
    const PlanSummary summary = plan.summary();
    std::vector<RodPlace> places;
    int64_t pieceLength = 0, offcut = 0;
    size_t pattern = 0;
    int32_t repeat = 1;
    for (RodCursor rods(plan); !rods.atEnd(); rods.next()) {
      const SequenceRod rod = rods.rod();
      if (repeat > plan.patterns[pattern].repeat) {
        ++pattern;
        repeat = 1;
      }
      EXPECT_EQ(rod.number, static_cast<int64_t>(places.size()) + 1);
      EXPECT_EQ(rod.rods, summary.rods);
      ASSERT_EQ(rod.cuts->pattern, pattern);
      EXPECT_EQ(rod.repeat, repeat);
      EXPECT_EQ(rod.cuts->stock, plan.patterns[pattern].stock);
      places.push_back({pattern, repeat, rod.number});
      ++repeat;

      std::vector<int32_t> cuts;
      if (rod.cuts->trimCut) cuts.push_back(*rod.cuts->trimCut);
      ASSERT_EQ(rod.cuts->pieces.size(), plan.patterns[pattern].pieces.size());
      for (size_t i = 0; i < rod.cuts->pieces.size(); ++i) {
        const SequencePiece& piece = rod.cuts->pieces[i];
        EXPECT_EQ(piece.piece, i);
        EXPECT_EQ(piece.part, plan.patterns[pattern].pieces[i].part);
        EXPECT_EQ(piece.length, piece.span.to - piece.span.from);
        pieceLength += piece.length;
        // Only the last piece may go without a cut, and only where it ends at the rod's end.
        if (piece.cut)
          cuts.push_back(*piece.cut);
        else
          EXPECT_TRUE(i + 1 == rod.cuts->pieces.size() &&
                      piece.span.to == plan.stocks[rod.cuts->stock].length);
      }
      EXPECT_EQ(cuts, plan.cutPositions(pattern));
      EXPECT_EQ(rod.cuts->offcut, plan.offcut(pattern));
      EXPECT_EQ(rod.cuts->keepOffcut,
                plan.keepLength && rod.cuts->offcut > 0 && rod.cuts->offcut >= *plan.keepLength);
      offcut += rod.cuts->offcut;
    }
    EXPECT_EQ(pattern + 1, plan.patterns.size());
    EXPECT_EQ(static_cast<int64_t>(places.size()), summary.rods);
    EXPECT_EQ(pieceLength, summary.pieceLength);
    EXPECT_EQ(offcut, summary.offcut);

    for (size_t from = 0; from < places.size(); ++from) {
      RodCursor rods(plan, places[from], summary.rods);
      for (size_t at = from; at < places.size(); ++at, rods.next()) {
        ASSERT_FALSE(rods.atEnd());
        EXPECT_EQ(rods.rod().number, places[at].number);
        EXPECT_EQ(rods.rod().cuts->pattern, places[at].pattern);
        EXPECT_EQ(rods.rod().repeat, places[at].repeat);
      }
      EXPECT_TRUE(rods.atEnd());
    }
  }
}

// One label a piece cut, rod by rod in the sequence's order, as many of each part as the summary
// counts.
TEST(CutSequence, WalksEveryPieceRodByRod) {
  for (const SequencePlan& c : SequencePlans()) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int64_t, size_t>> expected;
    for (RodCursor rods(c.plan); !rods.atEnd(); rods.next())
      for (size_t i = 0; i < rods.rod().cuts->pieces.size(); ++i)
        expected.push_back({rods.rod().number, i});
    std::vector<std::pair<int64_t, size_t>> walked;
    for (PieceCursor pieces(c.plan); !pieces.atEnd(); pieces.next())
      walked.push_back({pieces.label().rod.number, pieces.label().piece().piece});
    EXPECT_EQ(walked, expected);
    int64_t counted = 0;
    for (const PartCount& part : c.plan.summary().parts)
      counted += part.count;
    EXPECT_EQ(static_cast<int64_t>(walked.size()), counted);
  }
}

} // namespace
