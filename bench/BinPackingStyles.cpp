/*
 * Builds random cutting orders for benchmarks and checks them against the class they were drawn
 * for. Each generator fixes an InstanceClass, seeds a new random engine per instance from set,
 * class and number, draws the pieces, and passes them through Drawn, which groups them into a
 * CutOrder. The raw pieces stay beside the order, so Mismatches can later compare the two.
 * HardStyle also runs the first-fit heuristic during generation and keeps just the draws on which
 * it exceeds the length bound.
 */
#include "BinPackingStyles.h"

#include <algorithm>
#include <map>
#include <random>

namespace RodDisplay::BinPacking {

namespace {

// Both ends are included. The standard leaves this distribution's algorithm to the library, so
// equal seeds can give other pieces under another standard library.
int32_t Uniform(std::mt19937& random, int32_t low, int32_t high) {
  return std::uniform_int_distribution<int32_t>(low, high)(random);
}

// Pieces of one length make one part, longest first.
CutOrder OrderOf(int32_t capacity, const std::vector<int32_t>& pieces) {
  // The descending key order puts the longest part first: pieces 40, 70, 40 become L70 once, then
  // L40 twice.
  std::map<int32_t, int32_t, std::greater<>> lengths;
  for (int32_t piece : pieces)
    ++lengths[piece];
  CutOrder order;
  order.stocks = {{capacity, "Bin", {}, 1}};
  for (const auto& [length, quantity] : lengths)
    order.parts.push_back({"L" + std::to_string(length), length, quantity, {}});
  return order;
}

Instance Drawn(const InstanceClass& drawnAs, std::vector<int32_t> pieces) {
  Instance instance{drawnAs, std::move(pieces), {}};
  // Reads instance.pieces because the parameter has already been moved from.
  instance.order = OrderOf(drawnAs.capacity, instance.pieces);
  return instance;
}

// Each set draws from a seed of its own, its class and the instance's number, so that adding a
// set or a class changes no other instance.
std::mt19937 Seeded(uint32_t set, uint32_t instanceClass, uint32_t number) {
  std::seed_seq seed{set, instanceClass, number};
  return std::mt19937(seed);
}

std::vector<Instance> UniformSet(uint32_t set, uint32_t classIndex, const InstanceClass& c,
                                 int count) {
  std::vector<Instance> instances;
  for (int i = 0; i < count; ++i) {
    // A new engine per instance means that raising count leaves the earlier instances as they
    // were.
    std::mt19937 random = Seeded(set, classIndex, static_cast<uint32_t>(i));
    std::vector<int32_t> pieces;
    for (int32_t n = 0; n < c.fewestPieces; ++n)
      pieces.push_back(Uniform(random, c.shortest, c.longest));
    instances.push_back(Drawn(c, std::move(pieces)));
  }
  return instances;
}

// The total length divided by the capacity, rounded up: with rods of 1000, a total of 2000 gives 2
// and 2001 gives 3. The sum is 64-bit so that many long pieces cannot overflow it.
int64_t LengthBound(const std::vector<int32_t>& pieces, int32_t capacity) {
  int64_t total = 0;
  for (int32_t piece : pieces)
    total += piece;
  return (total + capacity - 1) / capacity;
}

} // namespace

std::vector<Instance> FalkenauerUniform(int32_t pieces, int count) {
  return UniformSet(1, static_cast<uint32_t>(pieces), {pieces, pieces, 150, 20, 100, false}, count);
}

// A first piece in [380, 490], a second in [250, (1000 - first) / 2], the third what is left:
// every piece in [250, 490], the rods as many as the triplets.
std::vector<Instance> FalkenauerTriplets(int32_t pieces, int count) {
  // The piece count must be a multiple of 3: asking for 61 draws 20 triplets, and Mismatches then
  // reports 60 pieces.
  const InstanceClass c{pieces, pieces, 1000, 250, 490, true};
  std::vector<Instance> instances;
  for (int i = 0; i < count; ++i) {
    std::mt19937 random = Seeded(2, static_cast<uint32_t>(pieces), static_cast<uint32_t>(i));
    std::vector<int32_t> drawn;
    for (int32_t t = 0; t < pieces / 3; ++t) {
      const int32_t first = Uniform(random, 380, 490);
      // Halving the remainder keeps the third piece at least as long as the second. For a first
      // piece of 490 the second lies in [250, 255]; for 380 it lies in [250, 310], leaving 310 to
      // 370.
      const int32_t second = Uniform(random, 250, (1000 - first) / 2);
      drawn.insert(drawn.end(), {first, second, 1000 - first - second});
    }
    instances.push_back(Drawn(c, std::move(drawn)));
  }
  return instances;
}

std::vector<Instance> SchollFirst(int32_t pieces, int perClass) {
  std::vector<Instance> instances;
  uint32_t classIndex = 0;
  for (const int32_t capacity : {100, 120, 150})
    for (const int32_t shortest : {1, 20, 30}) {
      const InstanceClass c{pieces, pieces, capacity, shortest, 100, false};
      // Sixteen seed numbers are set aside per piece count and nine are used, so 50 pieces take
      // 800 to 808 and 51 start at 816. A tenth to sixteenth class would still fit; more would
      // overlap the next count.
      const std::vector<Instance> drawn =
          UniformSet(3, static_cast<uint32_t>(pieces) * 16 + classIndex++, c, perClass);
      instances.insert(instances.end(), drawn.begin(), drawn.end());
    }
  return instances;
}

// The average piece c / k (k = 3, 5, 7, 9, rounded down), the pieces uniform within 20, 50 or
// 90 % of it either side (the ends rounded down).
std::vector<Instance> SchollSecond(int32_t pieces, int perClass) {
  std::vector<Instance> instances;
  uint32_t classIndex = 0;
  for (const int32_t share : {3, 5, 7, 9})
    for (const int32_t spread : {20, 50, 90}) {
      const int32_t average = 1000 / share;
      // Multiplying before dividing keeps the percentage exact until the final rounding: share 3
      // and spread 20 give an average of 333 and pieces in [266, 399].
      const InstanceClass c{
          pieces, pieces, 1000, average * (100 - spread) / 100, average * (100 + spread) / 100,
          false};
      const std::vector<Instance> drawn =
          UniformSet(4, static_cast<uint32_t>(pieces) * 16 + classIndex++, c, perClass);
      instances.insert(instances.end(), drawn.begin(), drawn.end());
    }
  return instances;
}

std::vector<Instance> SchollThird(int count) {
  return UniformSet(5, 0, {200, 200, 100000, 20000, 35000, false}, count);
}

std::vector<Instance> SchwerinWaescher(int32_t pieces, int count) {
  return UniformSet(6, static_cast<uint32_t>(pieces), {pieces, pieces, 1000, 150, 200, false},
                    count);
}

std::vector<Instance> HardStyle(int count) {
  const InstanceClass c{160, 200, 1000, 1, 800, false};
  std::vector<Instance> instances;
  // The draw number is the seed, so rejected draws use up numbers and a larger count only extends
  // the list. The cap on draws ends the search, possibly with fewer instances than asked for.
  for (uint32_t draw = 0; static_cast<int>(instances.size()) < count && draw < 100000; ++draw) {
    std::mt19937 random = Seeded(7, 0, draw);
    std::vector<int32_t> pieces(static_cast<size_t>(Uniform(random, 160, 200)));
    for (int32_t& piece : pieces)
      piece = Uniform(random, 1, 800);
    Instance instance = Drawn(c, std::move(pieces));
    // Tested before the instance is moved into the list.
    if (FirstFitDecreasingRods(instance.order) > LengthBound(instance.pieces, c.capacity))
      instances.push_back(std::move(instance));
  }
  return instances;
}

std::vector<std::string> Mismatches(const Instance& instance) {
  const InstanceClass& c = instance.drawnAs;
  const CutOrder& order = instance.order;
  std::vector<std::string> problems;
  const int64_t count = order.pieceCount();
  if (count < c.fewestPieces || count > c.mostPieces ||
      count != static_cast<int64_t>(instance.pieces.size()))
    problems.push_back("piece count " + std::to_string(count));
  if (order.stocks.size() != 1 || order.capacity(0) != c.capacity || order.costOf(0) != 1 ||
      order.kerf != 0 || order.trim != 0)
    problems.push_back("not one rod of capacity " + std::to_string(c.capacity));
  for (const OrderPart& part : order.parts)
    if (part.length < c.shortest || part.length > c.longest)
      problems.push_back("piece of " + std::to_string(part.length) + " out of range");
  // Tallying by length ignores the order of the pieces, and lengths split over several parts still
  // compare equal.
  std::map<int32_t, int64_t> cut, drawn;
  for (const OrderPart& part : order.parts)
    cut[part.length] += part.quantity;
  for (int32_t piece : instance.pieces)
    ++drawn[piece];
  if (cut != drawn) problems.push_back("the order's pieces are not the pieces drawn");
  // Uses the drawn pieces, since grouping by length in the order loses which three belong
  // together.
  if (c.triplets) {
    if (instance.pieces.size() % 3 != 0) problems.push_back("pieces not in threes");
    for (size_t t = 0; t + 2 < instance.pieces.size(); t += 3)
      if (instance.pieces[t] + instance.pieces[t + 1] + instance.pieces[t + 2] != c.capacity)
        problems.push_back("a triplet that does not fill its rod");
  }
  if (!order.validate().empty()) problems.push_back("the order does not validate");
  return problems;
}

int64_t FirstFitDecreasingRods(const CutOrder& order) {
  std::vector<int32_t> pieces;
  for (const OrderPart& p : order.parts)
    pieces.insert(pieces.end(), static_cast<size_t>(p.quantity), p.length);
  // Sorting through reverse iterators leaves the longest piece at the front.
  std::sort(pieces.rbegin(), pieces.rend());
  // The free length of each open rod, in opening order. With rods of 10, pieces 6, 5, 4, 3 leave 0
  // and 2, so two rods; no pieces give zero.
  std::vector<int64_t> left;
  for (int32_t piece : pieces) {
    auto rod = std::find_if(left.begin(), left.end(), [&](int64_t l) { return l >= piece; });
    if (rod == left.end()) {
      left.push_back(order.capacity(0));
      // push_back may have moved the storage, so the iterator is taken again before the piece is
      // subtracted.
      rod = left.end() - 1;
    }
    *rod -= piece;
  }
  return static_cast<int64_t>(left.size());
}

} // namespace RodDisplay::BinPacking
