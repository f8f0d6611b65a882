// How a rod reads outside its picture: the description of its pieces, a piece's share, and which
// piece lies under a point of the drawn rod.

#include "RodFixture.h"

#include <RodDisplay/components/RodPieces.h>
#include <RodDisplay/platform/graphics/Recording.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

namespace {

TEST(RodPieces, DescriptionListsThePiecesInOrderAndTheTotal) {
  EXPECT_EQ(DescribePieces(TRodLengths{3, 5, 8, 12, 19}), "5 pieces: 3, 5, 8, 12, 19; total 47");
  EXPECT_EQ(DescribePieces(TRodLengths{47}), "1 piece: 47; total 47");
  EXPECT_EQ(DescribePieces(TRodLengths{2147483647, 2147483647}),
            "2 pieces: 2147483647, 2147483647; total 4294967294");
}

struct ShareCase {
  int64_t length;
  int64_t total;
  const char* share;
};

TEST(RodPieces, ShareIsWholePercentHalvesUpAndNeverFalselyNoneOrAll) {
  const ShareCase cases[] = {
      {8, 47, "17 %"},      {19, 47, "40 %"}, {1, 200, "1 %"}, {1, 201, "< 1 %"},
      {199, 200, "> 99 %"}, {5, 10, "50 %"},  {0, 47, "0 %"},  {47, 47, "100 %"},
      {-3, 10, ""},         {3, 0, ""},       {12, 10, ""},
  };
  for (const ShareCase& c : cases)
    EXPECT_EQ(ShareOfRod(c.length, c.total), c.share) << c.length << " of " << c.total;
}

// The lengths printed over the rod, as its recording holds them.
std::vector<std::string> PrintedLengths(const tRod& rod) {
  std::vector<std::string> printed;
  for (const TDrawOp& op : rod.Recording()->Ops())
    if (const auto* text = std::get_if<TTextOp>(&op)) printed.push_back(text->Text);
  return printed;
}

// The description and the tooltips read the lengths the shown picture was drawn from: not a
// layout made since, nor the lists a failed layout left half written until the rod is drawn
// from them, and then those lists, as the lengths printed over the rod are.
TEST(RodPieces, DescriptionAndTooltipsTellTheLengthsThePictureWasDrawnFrom) {
  RodFixture f(361, 65);
  EXPECT_EQ(f.rod->AccessibleName(), "Rod");
  EXPECT_EQ(f.rod->AccessibleDescription(), "");
  f.rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
  EXPECT_EQ(f.rod->AccessibleDescription(), "") << "nothing drawn yet";
  f.rod->DrawRod();
  const std::string drawn = "5 pieces: 3, 5, 8, 12, 19; total 47";
  EXPECT_EQ(f.rod->AccessibleDescription(), drawn);

  f.rod->LoadLengths(TRodLengths{47});
  EXPECT_EQ(f.rod->AccessibleDescription(), drawn);
  EXPECT_ANY_THROW(f.rod->LoadLengths(TRodLengths{}));
  // The running total overflows at the second piece, after the lengths were copied.
  EXPECT_ANY_THROW(f.rod->LoadLengths(TRodLengths{INT32_MAX, 1}));
  EXPECT_EQ(f.rod->AccessibleDescription(), drawn);
  EXPECT_EQ(f.rod->HintAt()(100, 35), "Piece 3 of 5: 8 (17 %)");
  EXPECT_EQ(PrintedLengths(*f.rod), (std::vector<std::string>{"3", "5", "8", "12", "19"}));

  // Drawn again, as a change of the user's colours does, from what the failed layout left.
  f.rod->DrawRod();
  EXPECT_EQ(PrintedLengths(*f.rod), (std::vector<std::string>{"2147483647", "1"}));
  EXPECT_EQ(f.rod->AccessibleDescription(), "2 pieces: 2147483647, 1; total 2147483648");
}

struct HintCase {
  bool fromLeft;
  int32_t x;
  int32_t y;
  const char* hint;
};

// The rod of 3, 5, 8, 12, 19 on 361 x 65: left end 18, cuts at 38, 73, 128, 211, 342, edge lines
// at 20 and 50, curves 6 pixels to either side of their x, the middle row 35.
TEST(RodPieces, TooltipNamesThePieceUnderThePointerAsDrawn) {
  const HintCase cases[] = {
      // The far left of the left end outline, on the middle row, and just outside it.
      {true, 12, 35, "Piece 1 of 5: 3 (6 %)"},
      {true, 11, 35, ""},
      {false, 12, 35, "Piece 1 of 5: 3 (6 %)"},
      // The right end outline is 2 pixels wide: 348 and 349 on the middle row.
      {true, 349, 35, "Piece 5 of 5: 19 (40 %)"},
      {true, 350, 35, ""},
      {false, 349, 35, "Piece 5 of 5: 19 (40 %)"},
      // In the middle.
      {true, 100, 35, "Piece 3 of 5: 8 (17 %)"},
      {false, 100, 35, "Piece 3 of 5: 8 (17 %)"},
      // The first cut bulges to the right when seen from the left, to the left when seen from
      // the right; on the edge lines it meets them at its x.
      {true, 42, 35, "Piece 1 of 5: 3 (6 %)"},
      {false, 42, 35, "Piece 2 of 5: 5 (11 %)"},
      {false, 34, 35, "Piece 2 of 5: 5 (11 %)"},
      {true, 42, 20, "Piece 2 of 5: 5 (11 %)"},
      {true, 37, 20, "Piece 1 of 5: 3 (6 %)"},
      // Above the rod, where each length is printed, the column between the cuts; nothing below
      // the lower edge line.
      {true, 100, 8, "Piece 3 of 5: 8 (17 %)"},
      {true, 12, 8, ""},
      {true, 100, 51, "Piece 3 of 5: 8 (17 %)"},
      {true, 100, 52, ""},
  };
  for (const HintCase& c : cases) {
    RodFixture f(361, 65);
    f.rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
    f.rod->ViewFromLeft = c.fromLeft;
    EXPECT_FALSE(f.rod->HintAt()) << "no tooltips before the rod is drawn";
    f.rod->DrawRod();
    ASSERT_TRUE(f.rod->HintAt());
    EXPECT_EQ(f.rod->HintAt()(c.x, c.y), c.hint)
        << "at " << c.x << ", " << c.y << (c.fromLeft ? " seen from the left" : " from the right");
  }
}

TEST(RodPieces, TooltipsFollowThePictureNotALaterLayout) {
  RodFixture f(361, 65);
  f.rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
  f.rod->DrawRod();
  f.rod->LoadLengths(TRodLengths{47});
  EXPECT_EQ(f.rod->HintAt()(100, 35), "Piece 3 of 5: 8 (17 %)");
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->HintAt()(100, 35), "Piece 1 of 1: 47 (100 %)");
}

// Drawn again on the same rod, the tooltips and the description follow each change of the view
// and of the size, and a description set in between gives way to the pieces' again.
TEST(RodPieces, TooltipsAndDescriptionFollowEachRedrawingOfTheSameRod) {
  RodFixture f(361, 65);
  f.rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->HintAt()(42, 35), "Piece 1 of 5: 3 (6 %)");
  f.rod->ViewFromLeft = false;
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->HintAt()(42, 35), "Piece 2 of 5: 5 (11 %)");
  EXPECT_EQ(f.rod->HintAt()(100, 8), "Piece 3 of 5: 8 (17 %)");

  f.rod->SetBounds(0, 0, 722, 65);
  f.rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
  f.rod->SetAccessibleDescription("a rod");
  f.rod->DrawRod();
  EXPECT_EQ(f.rod->HintAt()(100, 8), "Piece 2 of 5: 5 (11 %)");
  EXPECT_EQ(f.rod->AccessibleDescription(), "5 pieces: 3, 5, 8, 12, 19; total 47");
}

TEST(RodPieces, PieceTooShortToCoverAPixelIsNeverUnderThePointer) {
  RodFixture f(361, 65);
  f.rod->LoadLengths(TRodLengths{0, 10, 0, 10});
  f.rod->DrawRod();
  TRodPieceMap pieces(*f.rod);
  EXPECT_EQ(pieces.PieceAt(f.rod->RodLeft, 20), 1);
  EXPECT_EQ(pieces.PieceAt(f.rod->CutX[1], 20), 3);
}

} // namespace
