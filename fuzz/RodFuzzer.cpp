// LoadLengths followed by DrawRod on arbitrary control sizes, piece lists and views.
//
// Input: bytes 0-1 and 2-3 the control's width and height (little-endian, taken modulo 5001);
// byte 4 the options: bit 0 ShowLengths, bit 1 ViewFromLeft, bits 2-3 the rod colour and
// bits 4-5 the background colour (each one of red, black, white, button face); then up to 64
// piece lengths, 4 bytes each, little-endian, any 32-bit value. Missing bytes read as 0.
//
// The only outcomes allowed are a drawn rod or one of the four run-time errors with its exact
// message, and the error must be the one the lengths call for: an empty list a range error, a
// running total beyond 32 bits an overflow, a zero total a division by zero (0 / 0, an invalid
// operation, on a control too narrow for any span); past those only a cut beyond 32 bits may
// fail, with a range error, and DrawRod may only overflow a coordinate. Anything else aborts.
//
// When the rod's outline is closed, its fills must stay inside the rod's box: x from
// RodLeft - HalfWidth - 1 to RightEnd + HalfWidth + 1, y from RodTop - 1 to RodBottom + 1 (a
// 2-pixel pen reaches one pixel right of and below each point it draws). Outside that box only
// the label rows may differ from the background. The outline is closed when RodDiameter is at
// least 10, so that each end curve is at least two pixels wide on either side of its centre and
// meets both edge lines, and the cuts run from RodLeft rightwards without stepping back, so that
// every curve lies between the two end curves.
//
// The drawn rod's tooltips answer for any point, however far off: nothing, or one of its pieces;
// with a closed outline the left end always names a piece.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

using namespace RodDisplay;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "rod_fuzzer: %s\n", what.c_str());
  std::abort();
}

class Input {
public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint32_t Take(size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
      value |= uint32_t{Byte()} << (8 * i);
    return value;
  }
  bool Empty() const { return at_ >= size_; }

private:
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

constexpr TColor Colors[4] = {clRed, clBlack, clWhite, clBtnFace};
constexpr size_t MaxPieces = 64;

enum class Outcome { Drawn, RangeError, Overflow, ZeroDivide, InvalidOp };

const char* Describe(Outcome outcome) {
  switch (outcome) {
  case Outcome::Drawn:
    return "a drawn rod";
  case Outcome::RangeError:
    return "a range error";
  case Outcome::Overflow:
    return "an overflow";
  case Outcome::ZeroDivide:
    return "a division by zero";
  case Outcome::InvalidOp:
    return "an invalid operation";
  }
  return "?";
}

// The error LoadLengths must raise for these lengths before any cut is placed, if any.
std::optional<Outcome> ExpectedLayoutError(const TRodLengths& lengths, int32_t width) {
  if (lengths.Empty()) return Outcome::RangeError;
  int64_t total = 0;
  for (int32_t length : lengths) {
    total += length;
    if (total < INT32_MIN || total > INT32_MAX) return Outcome::Overflow;
  }
  if (total != 0) return std::nullopt;
  return width * 9 / 10 == 0 ? Outcome::InvalidOp : Outcome::ZeroDivide;
}

// The outcome of an error that the run time raised, its message checked.
Outcome Classify(const Exception& error) {
  struct Known {
    const std::type_info& type;
    const char* message;
    Outcome outcome;
  };
  const Known known[] = {
      {typeid(ERangeError), "Range check error", Outcome::RangeError},
      {typeid(EIntOverflow), "Integer overflow", Outcome::Overflow},
      {typeid(EZeroDivide), "Floating point division by zero", Outcome::ZeroDivide},
      {typeid(EInvalidOp), "Invalid floating point operation", Outcome::InvalidOp},
  };
  for (const Known& k : known)
    if (typeid(error) == k.type) {
      if (error.Message() != k.message) Fail("wrong message: " + error.Message());
      return k.outcome;
    }
  Fail(std::string("unexpected error ") + typeid(error).name() + ": " + error.Message());
}

void CheckLayout(const tRod& rod, const TRodLengths& lengths) {
  if (!(rod.PieceLengths == lengths)) Fail("PieceLengths is not a copy of the lengths");
  if (rod.CumLengths.Length() != lengths.Length() || rod.CutX.Length() != lengths.Length())
    Fail("the arrays do not hold one element per piece");
  if (int64_t{rod.RodBottom} != int64_t{rod.RodTop} + rod.RodDiameter - 2)
    Fail("RodBottom is not RodTop + RodDiameter - 2");
}

bool OutlineClosed(const tRod& rod) {
  if (rod.RodDiameter < 10) return false;
  int32_t previous = rod.RodLeft;
  for (int32_t x : rod.CutX) {
    if (x < previous) return false;
    previous = x;
  }
  return true;
}

void CheckInsideBox(tRod& rod) {
  const int64_t halfWidth = rod.RodDiameter / 5;
  const int64_t left = int64_t{rod.RodLeft} - halfWidth - 1;
  const int64_t right = int64_t{rod.CutX[rod.CutX.High()]} + halfWidth + 1;
  const int64_t top = int64_t{rod.RodTop} - 1;
  const int64_t bottom = int64_t{rod.RodBottom} + 1;
  const int32_t labelTop = 5;
  const int32_t labelBottom = rod.ShowLengths ? 5 + rod.Canvas().TextHeight("0") : 5;
  const TBitmap& picture = *rod.Picture();
  const Pixel back = ColorToPixel(rod.BackColor);
  for (int32_t y = 0; y < picture.Height(); ++y) {
    if (y >= labelTop && y < labelBottom) continue;
    const bool rowInBox = y >= top && y <= bottom;
    const Pixel* row = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x)
      if (row[x] != back && !(rowInBox && x >= left && x <= right))
        Fail("paint outside the rod's box at (" + std::to_string(x) + ", " + std::to_string(y) +
             ")");
  }
}

void CheckTooltips(const tRod& rod) {
  const int32_t rightEnd = rod.CutX[rod.CutX.High()];
  const auto middle = static_cast<int32_t>((int64_t{rod.RodTop} + rod.RodBottom) / 2);
  const std::string ofAll = " of " + std::to_string(rod.CutX.Length()) + ": ";
  const std::pair<int32_t, int32_t> points[] = {
      {rod.RodLeft, middle},  {rightEnd, middle},     {rightEnd, rod.RodBottom},
      {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {rod.RodLeft, INT32_MAX}};
  for (auto [x, y] : points) {
    const std::string hint = rod.HintAt()(x, y);
    if (!hint.empty() && (!hint.starts_with("Piece ") || hint.find(ofAll) == std::string::npos))
      Fail("tooltip \"" + hint + "\" names no piece");
  }
  if (OutlineClosed(rod) && rod.HintAt()(rod.RodLeft, middle).empty())
    Fail("no tooltip over the left end");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text is measured and drawn by Qt's font engine, which needs a running application.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  const auto width = static_cast<int32_t>(input.Take(2) % 5001);
  const auto height = static_cast<int32_t>(input.Take(2) % 5001);
  const uint32_t options = input.Take(1);
  TRodLengths lengths;
  while (!input.Empty() && static_cast<size_t>(lengths.Length()) < MaxPieces) {
    lengths.SetLength(lengths.Length() + 1);
    lengths[lengths.High()] = static_cast<int32_t>(input.Take(4));
  }

  auto owner = std::make_unique<TComponent>(nullptr);
  auto* model = new TImage(owner.get());
  model->SetBounds(0, 0, width, height);
  auto* rod = new tRod(model, Colors[(options >> 2) & 3], Colors[(options >> 4) & 3]);
  rod->ShowLengths = (options & 1) != 0;
  rod->ViewFromLeft = (options & 2) != 0;

  const std::optional<Outcome> expected = ExpectedLayoutError(lengths, width);
  try {
    rod->LoadLengths(lengths);
  } catch (const Exception& error) {
    const Outcome outcome = Classify(error);
    if (outcome != expected.value_or(Outcome::RangeError))
      Fail(std::string("LoadLengths raised ") + Describe(outcome) + ", expected " +
           Describe(expected.value_or(Outcome::RangeError)));
    return 0;
  }
  if (expected) Fail(std::string("LoadLengths succeeded, expected ") + Describe(*expected));
  CheckLayout(*rod, lengths);

  try {
    rod->DrawRod();
  } catch (const Exception& error) {
    if (Classify(error) != Outcome::Overflow)
      Fail("DrawRod raised " + std::string(Describe(Classify(error))));
    return 0;
  }
  if (OutlineClosed(*rod)) CheckInsideBox(*rod);
  CheckTooltips(*rod);
  return 0;
}
