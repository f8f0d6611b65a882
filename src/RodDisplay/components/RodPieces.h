#pragma once
// How a rod's pieces read outside the picture: the description that assistive technology reads,
// and the tooltip for the piece under the pointer.

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <cstdint>
#include <string>
#include <vector>

namespace RodDisplay {

// "5 pieces: 3, 5, 8, 12, 19; total 47", the pieces in order.
std::string DescribePieces(const TRodLengths& lengths);

// "Piece 3 of 5: 8 (17 %)" for the piece at `index`: its number from 1, its length and its share
// of the whole rod (see ShareOfRod).
std::string DescribePiece(const TRodLengths& lengths, int32_t index);

// A piece's share of the rod in whole percent, halves rounded up: "17 %". A share that is neither
// nothing nor the whole rod never reads as "0 %" or "100 %" but as "< 1 %" or "> 99 %". Empty
// where a share means nothing: a piece of negative length or a rod whose total is not positive.
std::string ShareOfRod(int64_t length, int64_t total);

// Where the pieces of a drawn rod lie, kept from the moment it was drawn, so that a point of the
// picture can be traced to its piece. A piece runs between its cut lines as drawn: on a row
// through the body the curved cuts and end outlines bound it, above the body (where its length
// is printed) the column between its cuts.
class TRodPieceMap {
public:
  explicit TRodPieceMap(const tRod& rod);

  // Whether the map is the one the rod's layout and view give now.
  bool Matches(const tRod& rod) const;

  // The index of the piece under the pixel (x, y), or -1 for none.
  int32_t PieceAt(int32_t x, int32_t y) const;
  // The tooltip there; empty off the rod.
  std::string HintAt(int32_t x, int32_t y) const;

private:
  // How far the cut curves bulge from their cut x on row y.
  double Bulge(int32_t y) const;

  TRodLengths lengths_;
  std::vector<int32_t> cuts_;
  int32_t left_;
  int32_t top_;
  int32_t bottom_;
  int32_t halfWidth_;
  bool fromLeft_;
};

} // namespace RodDisplay
