#pragma once
// Orders generated in the styles of the public bin-packing sets whose optima are proven: one
// stock kind of a rod's capacity and cost 1, no kerf or trim, pieces drawn as each set's authors
// describe them. Every instance records the class it was drawn for, so that a benchmark can check
// the order against what it names before it measures anything. docs/optimiser.md lists how each
// style is drawn.

#include <RodDisplay/plan/CutOrder.h>

#include <cstdint>
#include <string>
#include <vector>

namespace RodDisplay::BinPacking {

// What an instance is meant to be: its piece count (or range of counts), the rod, the range of
// the pieces, and whether the pieces come in threes that fill a rod exactly.
struct InstanceClass {
  int32_t fewestPieces = 0;
  int32_t mostPieces = 0;
  int32_t capacity = 0;
  int32_t shortest = 0;
  int32_t longest = 0;
  bool triplets = false;
};

struct Instance {
  InstanceClass drawnAs;
  // The pieces as drawn, triplets three by three.
  std::vector<int32_t> pieces;
  CutOrder order;
};

// Falkenauer's uniform set: rods of 150, pieces uniform in [20, 100].
std::vector<Instance> FalkenauerUniform(int32_t pieces, int count);
// Falkenauer's triplets: rods of 1000, each rod's three pieces drawn to fill it exactly.
std::vector<Instance> FalkenauerTriplets(int32_t pieces, int count);
// Scholl's first set: rods of 100, 120 or 150; pieces in [1, 100], [20, 100] or [30, 100].
std::vector<Instance> SchollFirst(int32_t pieces, int perClass);
// Scholl's second set: rods of 1000, pieces of c/3 to c/9 on average, 20 to 90 % either side.
std::vector<Instance> SchollSecond(int32_t pieces, int perClass);
// Scholl's third set: 200 pieces in [20,000, 35,000] on rods of 100,000.
std::vector<Instance> SchollThird(int count);
// Schwerin and Wäscher's: rods of 1000, pieces in [150, 200].
std::vector<Instance> SchwerinWaescher(int32_t pieces, int count);
// In the style of the hard 28: 160 to 200 pieces in [1, 800] on rods of 1000, kept only when
// first fit decreasing needs more rods than the pieces' length does.
std::vector<Instance> HardStyle(int count);

// The order's problems against the class it was drawn for, none when it is what it names.
std::vector<std::string> Mismatches(const Instance& instance);

// The reference a user writes first: each piece, longest first, into the first rod it fits.
int64_t FirstFitDecreasingRods(const CutOrder& order);

} // namespace RodDisplay::BinPacking
