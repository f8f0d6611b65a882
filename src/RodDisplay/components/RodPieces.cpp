#include <RodDisplay/components/RodPieces.h>

#include <RodDisplay/platform/runtime/Conversions.h>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {
int64_t Total(const TRodLengths& lengths) {
  int64_t total = 0;
  for (int32_t length : lengths)
    total += length;
  return total;
}
} // namespace

std::string DescribePieces(const TRodLengths& lengths) {
  const int32_t count = lengths.Length();
  // Built in place: a view describes every rod it draws.
  std::string text = IntToStr(count);
  text.reserve(text.size() + 24 + 8 * static_cast<size_t>(count));
  text += count == 1 ? " piece: " : " pieces: ";
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += IntToStr(lengths[i]);
  }
  text += "; total ";
  text += IntToStr(Total(lengths));
  return text;
}

std::string ShareOfRod(int64_t length, int64_t total) {
  if (total <= 0 || length < 0 || length > total) return {};
  if (length == 0) return "0 %";
  if (length == total) return "100 %";
  // Both below 2^37 here, so the products stay far inside 64 bits.
  const int64_t percent = (length * 200 + total) / (total * 2);
  if (percent < 1) return "< 1 %";
  if (percent > 99) return "> 99 %";
  return IntToStr(percent) + " %";
}

std::string DescribePiece(const TRodLengths& lengths, int32_t index) {
  const int32_t length = lengths[index];
  std::string text = "Piece " + IntToStr(int64_t{index} + 1) + " of " + IntToStr(lengths.Length()) +
                     ": " + IntToStr(length);
  const std::string share = ShareOfRod(length, Total(lengths));
  return share.empty() ? text : text + " (" + share + ")";
}

TRodPieceMap::TRodPieceMap(const tRod& rod)
    : lengths_(rod.PieceLengths), cuts_(rod.CutX.begin(), rod.CutX.end()), left_(rod.RodLeft),
      top_(rod.RodTop), bottom_(rod.RodBottom), halfWidth_(std::max(0, rod.RodDiameter / 5)),
      fromLeft_(rod.ViewFromLeft) {}

bool TRodPieceMap::Matches(const tRod& rod) const {
  return lengths_ == rod.PieceLengths &&
         std::equal(cuts_.begin(), cuts_.end(), rod.CutX.begin(), rod.CutX.end()) &&
         left_ == rod.RodLeft && top_ == rod.RodTop && bottom_ == rod.RodBottom &&
         halfWidth_ == std::max(0, rod.RodDiameter / 5) && fromLeft_ == rod.ViewFromLeft;
}

double TRodPieceMap::Bulge(int32_t y) const {
  // Every curve is half of the ellipse inscribed in the box from the upper to the lower edge
  // line, halfWidth_ to either side of its x.
  const double radius = (double(bottom_) - top_) / 2;
  const double fromCentre = y - (double(top_) + bottom_) / 2;
  if (radius <= 0 || std::abs(fromCentre) > radius) return 0;
  return halfWidth_ * std::sqrt(1 - (fromCentre / radius) * (fromCentre / radius));
}

int32_t TRodPieceMap::PieceAt(int32_t x, int32_t y) const {
  // The outline is drawn 2 pixels wide, to the right of and below each point.
  if (cuts_.empty() || y < 0 || y > int64_t{bottom_} + 1) return -1;
  const double bulge = Bulge(y);
  // Both end outlines bulge outwards; the cuts between bulge the way the rod is seen from.
  const double start = left_ - bulge;
  const double end = cuts_.back() + bulge + 1;
  if (x < start || x > end) return -1;
  const int32_t last = static_cast<int32_t>(cuts_.size()) - 1;
  for (int32_t i = 0; i < last; ++i)
    if (x < cuts_[static_cast<size_t>(i)] + (fromLeft_ ? bulge : -bulge)) return i;
  return last;
}

std::string TRodPieceMap::HintAt(int32_t x, int32_t y) const {
  const int32_t piece = PieceAt(x, y);
  return piece < 0 ? std::string() : DescribePiece(lengths_, piece);
}

} // namespace RodDisplay
