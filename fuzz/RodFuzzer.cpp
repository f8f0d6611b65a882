// One rod through a sequence of operations: resizes to any 32-bit width and height, LoadLengths
// with any number of pieces, DrawRod, and edits of its colour, view, label and thickness fields.
//
// Input: a sequence of operations, each one byte (its kind, taken modulo 6) and its operands;
// missing bytes read as 0.
//   0 resize: width and height, 4 bytes each, little-endian, any 32-bit value
//   1 LoadLengths: a count of one byte, or, when that byte is 255, of the 2 bytes after it (so
//     that long lists are possible but rare enough to keep the runs fast), then that many
//     lengths of 4 bytes, any 32-bit value; one list is reused and resized from call to call, as
//     a caller may
//   2 DrawRod (the first four of an input)
//   3 colours: one byte, the rod colour in bits 0-1 and the background in bits 2-3
//   4 flags: one byte, ShowLengths bit 0, ViewFromLeft bit 1
//   5 DiameterRatio: 4 bytes, the bits of any single, infinities and NaNs included
//
// Each LoadLengths is checked against a model of the layout's steps kept here: the same error
// with its exact message, or none, and afterwards every field as the model leaves it, which after
// a failure is what the steps before the failing one wrote. DrawRod may raise only an overflow
// (of a coordinate far out) or the picture's size error, and changes no field of the layout.
// When its outline is closed, its fills stay inside the rod's box. Anything else aborts.
//
// Pictures are made only up to a small budget, so that each input runs in well under a
// millisecond: an operation that would make a larger one (still within the platform's limit) is
// skipped. Controls above the limit raise its error without allocating, and are taken. So is a
// DrawRod whose curves would cost the rasteriser more than a budget of points: a curve that
// reaches the picture is traced in up to 2^18 points, whatever part of it shows.

#include "FuzzSupport.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/Real.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

constexpr TColor Colors[4] = {clRed, clBlack, clWhite, clBtnFace};
// 256 x 256, enough for the rods of the test window: a picture this size is cleared, filled and
// checked in microseconds.
constexpr int64_t PictureBudget = int64_t{1} << 16;
constexpr int64_t ArcPointBudget = 8000;

enum class Outcome { None, RangeError, Overflow, ZeroDivide, InvalidOp, PictureTooLarge };

const char* Describe(Outcome outcome) {
  switch (outcome) {
  case Outcome::None:
    return "no error";
  case Outcome::RangeError:
    return "a range error";
  case Outcome::Overflow:
    return "an overflow";
  case Outcome::ZeroDivide:
    return "a division by zero";
  case Outcome::InvalidOp:
    return "an invalid operation";
  case Outcome::PictureTooLarge:
    return "a picture too large";
  }
  return "?";
}

// The outcome of an error that the run time raised, its message checked.
Outcome Classify(const Exception& error, int32_t width, int32_t height) {
  struct Known {
    const std::type_info& type;
    std::string message;
    Outcome outcome;
  };
  const Known known[] = {
      {typeid(ERangeError), "Range check error", Outcome::RangeError},
      {typeid(EIntOverflow), "Integer overflow", Outcome::Overflow},
      {typeid(EZeroDivide), "Floating point division by zero", Outcome::ZeroDivide},
      {typeid(EInvalidOp), "Invalid floating point operation", Outcome::InvalidOp},
      {typeid(EPictureTooLarge), EPictureTooLarge(width, height).Message(),
       Outcome::PictureTooLarge},
  };
  for (const Known& k : known)
    if (typeid(error) == k.type) {
      if (error.Message() != k.message) Fail("wrong message: " + error.Message());
      return k.outcome;
    }
  Fail(std::string("unexpected error ") + typeid(error).name() + ": " + error.Message());
}

// The fields that LoadLengths writes.
struct Layout {
  std::vector<int32_t> PieceLengths;
  std::vector<int32_t> CumLengths;
  std::vector<int32_t> CutX;
  int32_t RodDiameter = 0;
  int32_t RodTop = 0;
  int32_t RodBottom = 0;
  int32_t RodLeft = 0;
  friend bool operator==(const Layout&, const Layout&) = default;
};

std::vector<int32_t> Elements(const TRodLengths& list) {
  return {list.begin(), list.end()};
}

Layout LayoutOf(const tRod& rod) {
  return {Elements(rod.PieceLengths),
          Elements(rod.CumLengths),
          Elements(rod.CutX),
          rod.RodDiameter,
          rod.RodTop,
          rod.RodBottom,
          rod.RodLeft};
}

bool FitsInt32(int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

// What the platform needs to know of the rod and its control for one LoadLengths.
struct Setting {
  int32_t Width;
  int32_t Height;
  Single DiameterRatio;
  bool ShowLengths;
  int32_t TextHeight;
  bool HasPicture;
};

bool AboveLimit(int32_t width, int32_t height) {
  return int64_t{std::max(width, 0)} * std::max(height, 0) > TBitmap::MaxPixels;
}

// Truncation of an extended value to a 64-bit integer, or why it has none.
Outcome Truncate(Extended value, int64_t& result) {
  if (std::isnan(value) || std::fabs(value) >= 9223372036854775808.0L) return Outcome::InvalidOp;
  result = static_cast<int64_t>(value);
  return Outcome::None;
}

Outcome Quotient(Extended dividend, Extended divisor, Extended& result) {
  if (std::isnan(dividend) || std::isnan(divisor)) return Outcome::InvalidOp;
  if (divisor == 0) return dividend == 0 ? Outcome::InvalidOp : Outcome::ZeroDivide;
  result = dividend / divisor;
  return Outcome::None;
}

// The layout's steps written out plainly, in 64-bit and extended arithmetic with explicit range
// tests. Returns the error at which they stop, if any; `layout` holds what they wrote, and
// `measuresBand` whether they got as far as measuring the label band on the picture.
Outcome ModelLoadLengths(Layout& layout, const std::vector<int32_t>& lengths, const Setting& s,
                         bool& measuresBand) {
  measuresBand = false;
  const size_t n = lengths.size();
  layout.PieceLengths.resize(n);
  layout.CumLengths.resize(n);
  layout.CutX.resize(n);
  layout.PieceLengths = lengths;
  int64_t sum = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += lengths[i];
    if (!FitsInt32(sum)) return Outcome::Overflow;
    layout.CumLengths[i] = static_cast<int32_t>(sum);
  }
  const int64_t product = int64_t{s.Width} * 9;
  if (!FitsInt32(product)) return Outcome::Overflow;
  const auto span = static_cast<Single>(product / 10);
  layout.RodLeft = s.Width / 20;
  if (n == 0) return Outcome::RangeError;
  const int32_t total = layout.CumLengths[n - 1];
  Extended quotient = 0;
  if (Outcome o = Quotient(span, total, quotient); o != Outcome::None) return o;
  auto scale = static_cast<Single>(quotient);
  int64_t diameter = 0;
  if (Outcome o = Truncate(Extended(scale) * s.DiameterRatio * total, diameter); o != Outcome::None)
    return o;
  if (!FitsInt32(diameter)) return Outcome::RangeError;
  layout.RodDiameter = static_cast<int32_t>(diameter);
  measuresBand = s.ShowLengths;
  if (s.ShowLengths && !s.HasPicture && AboveLimit(s.Width, s.Height))
    return Outcome::PictureTooLarge;
  const int64_t band = s.ShowLengths ? s.TextHeight + 5 : 5;
  const int64_t room = s.Height - band;
  if (!FitsInt32(room)) return Outcome::Overflow;
  if (room < layout.RodDiameter) {
    if (!FitsInt32(room - 2)) return Outcome::Overflow;
    layout.RodDiameter = static_cast<int32_t>(room - 2);
    if (Outcome o = Quotient(layout.RodDiameter, Extended(total) * s.DiameterRatio, quotient);
        o != Outcome::None)
      return o;
    scale = static_cast<Single>(quotient);
  }
  for (size_t i = 0; i < n; ++i) {
    int64_t x = 0;
    if (Outcome o = Truncate(Extended(layout.CumLengths[i]) * scale, x); o != Outcome::None)
      return o;
    if (__builtin_add_overflow(x, int64_t{layout.RodLeft}, &x) || !FitsInt32(x))
      return Outcome::RangeError;
    layout.CutX[i] = static_cast<int32_t>(x);
  }
  layout.RodTop = static_cast<int32_t>(band + 2);
  if (!FitsInt32(band + layout.RodDiameter)) return Outcome::Overflow;
  layout.RodBottom = static_cast<int32_t>(band + layout.RodDiameter);
  return Outcome::None;
}

// About how many points the rasteriser traces for DrawRod's curves on a picture of this size:
// each half ellipse that reaches the picture costs about 2 points per pixel of its larger radius
// and radian turned, at most 2^18; a flat or inverted box may turn it all the way round.
int64_t ArcPoints(const tRod& rod, int64_t width, int64_t height) {
  const int64_t halfWidth = std::abs(rod.RodDiameter / 5);
  const int64_t top = std::min(rod.RodTop, rod.RodBottom);
  const int64_t bottom = std::max(rod.RodTop, rod.RodBottom);
  if (bottom < -2 || top > height + 1) return 0;
  const int64_t radius = std::max(halfWidth, (bottom - top) / 2);
  const int64_t perCurve = std::min<int64_t>(int64_t{1} << 18, 13 * radius + 2);
  auto reaches = [&](int64_t x) { return x + halfWidth >= -2 && x - halfWidth <= width + 1; };
  int64_t points = 0;
  // The end curves: two at the left end, one at the right; then one per cut.
  points += (reaches(rod.RodLeft) ? 2 : 0) * perCurve;
  points += reaches(rod.CutX[rod.CutX.High()]) ? perCurve : 0;
  for (int32_t x : rod.CutX)
    points += reaches(x) ? perCurve : 0;
  return points;
}

bool OutlineClosed(const tRod& rod) {
  if (rod.RodDiameter < 10 || rod.RodBottom != rod.RodTop + rod.RodDiameter - 2) return false;
  int32_t previous = rod.RodLeft;
  for (int32_t x : rod.CutX) {
    if (x < previous) return false;
    previous = x;
  }
  return true;
}

// Fills stay inside x from RodLeft - HalfWidth - 1 to RightEnd + HalfWidth + 1 and y from
// RodTop - 1 to RodBottom + 1 (a 2-pixel pen reaches one pixel right of and below each point it
// draws); outside that box only the label rows may differ from the background. A picture keeps
// the size it was made with, and only the part under the control's client area is cleared and
// shown, so only that part is looked at.
void CheckInsideBox(tRod& rod, int32_t textHeight) {
  const int64_t halfWidth = rod.RodDiameter / 5;
  const int64_t left = int64_t{rod.RodLeft} - halfWidth - 1;
  const int64_t right = int64_t{rod.CutX[rod.CutX.High()]} + halfWidth + 1;
  const int64_t top = int64_t{rod.RodTop} - 1;
  const int64_t bottom = int64_t{rod.RodBottom} + 1;
  const int32_t labelBottom = rod.ShowLengths ? 5 + textHeight : 5;
  const TBitmap& picture = *rod.Picture();
  const Pixel back = ColorToPixel(rod.BackColor);
  const int32_t width = std::min(picture.Width(), rod.Width());
  const int32_t height = std::min(picture.Height(), rod.Height());
  // A picture without rows may still have a billion columns, and one without columns as many
  // rows.
  if (width <= 0 || height <= 0) return;
  // Whole stretches are compared with a row of background, which costs far less than a loop
  // that the fuzzer's instrumentation watches pixel by pixel.
  const std::vector<Pixel> backRow(static_cast<size_t>(width), back);
  auto checkStretch = [&](const Pixel* row, int32_t y, int64_t from, int64_t to) {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, width);
    if (from >= to || std::memcmp(row + from, backRow.data(),
                                  static_cast<size_t>(to - from) * sizeof(Pixel)) == 0)
      return;
    for (int64_t x = from; x < to; ++x)
      if (row[x] != back)
        Fail("paint outside the rod's box at (" + std::to_string(x) + ", " + std::to_string(y) +
             ")");
  };
  for (int32_t y = 0; y < height; ++y) {
    if (y >= 5 && y < labelBottom) continue;
    const Pixel* row = picture.Row(y);
    if (y >= top && y <= bottom) {
      checkStretch(row, y, 0, left);
      checkStretch(row, y, right + 1, width);
    } else {
      checkStretch(row, y, 0, width);
    }
  }
}

// The drawn rod's tooltips answer for any point, however far off: nothing, or one of its pieces;
// with a closed outline the left end always names a piece.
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

class RodRun {
public:
  explicit RodRun(int32_t textHeight) : textHeight_(textHeight) {}

  void Resize(int32_t width, int32_t height) { rod_->SetBounds(0, 0, width, height); }

  void Load(Input& input) {
    uint32_t count = input.Take(1);
    if (count == 255) count = input.Take(2);
    lengths_.SetLength(static_cast<int32_t>(count));
    for (int32_t i = 0; i < lengths_.Length(); ++i)
      lengths_[i] = static_cast<int32_t>(input.Take(4));

    Layout expected = LayoutOf(*rod_);
    const Setting setting{rod_->Width(),     rod_->Height(), rod_->DiameterRatio,
                          rod_->ShowLengths, textHeight_,    rod_->Picture() != nullptr};
    bool measuresBand = false;
    const Outcome outcome = ModelLoadLengths(expected, Elements(lengths_), setting, measuresBand);
    // A picture between the budget and the limit would be made by the step that measures the
    // label band: too slow to take here.
    if (measuresBand && !setting.HasPicture && WouldMakeLargePicture()) return;
    Check(
        "LoadLengths", [&] { rod_->LoadLengths(lengths_); }, outcome);
    if (!(LayoutOf(*rod_) == expected))
      Fail(std::string("LoadLengths left other fields than the steps before ") + Describe(outcome) +
           " wrote");
  }

  void Draw() {
    // A few drawings per rod show what one drawing leaves for the next; more only cost time.
    if (++draws_ > MaxDraws) return;
    if (!rod_->CutX.Empty() && !rod_->Picture() && WouldMakeLargePicture()) return;
    if (!rod_->CutX.Empty()) {
      const bool picture = rod_->Picture() != nullptr;
      const int64_t width = picture ? rod_->Picture()->Width() : rod_->Width();
      const int64_t height = picture ? rod_->Picture()->Height() : rod_->Height();
      if (ArcPoints(*rod_, width, height) > ArcPointBudget) return;
    }
    const Layout before = LayoutOf(*rod_);
    Outcome outcome = Outcome::None;
    try {
      rod_->DrawRod();
    } catch (const Exception& error) {
      outcome = Classify(error, rod_->Width(), rod_->Height());
    }
    if (!(LayoutOf(*rod_) == before)) Fail("DrawRod changed the layout");
    if (outcome == Outcome::PictureTooLarge && AboveLimit(rod_->Width(), rod_->Height())) return;
    if (outcome != Outcome::None && outcome != Outcome::Overflow)
      Fail(std::string("DrawRod raised ") + Describe(outcome));
    if (outcome == Outcome::None && !rod_->CutX.Empty()) {
      CheckTooltips(*rod_);
      if (OutlineClosed(*rod_)) CheckInsideBox(*rod_, textHeight_);
    }
  }

  void SetColours(uint32_t bits) {
    rod_->RodColor = Colors[bits & 3];
    rod_->BackColor = Colors[(bits >> 2) & 3];
  }
  void SetFlags(uint32_t bits) {
    rod_->ShowLengths = (bits & 1) != 0;
    rod_->ViewFromLeft = (bits & 2) != 0;
  }
  void SetDiameterRatio(uint32_t bits) { rod_->DiameterRatio = std::bit_cast<Single>(bits); }

private:
  bool WouldMakeLargePicture() const {
    const int64_t pixels = int64_t{std::max(rod_->Width(), 0)} * std::max(rod_->Height(), 0);
    return pixels > PictureBudget && pixels <= TBitmap::MaxPixels;
  }

  void Check(const char* what, const std::function<void()>& action, Outcome expected) {
    Outcome outcome = Outcome::None;
    try {
      action();
    } catch (const Exception& error) {
      outcome = Classify(error, rod_->Width(), rod_->Height());
    }
    if (outcome != expected)
      Fail(std::string(what) + " ended in " + Describe(outcome) + ", expected " +
           Describe(expected));
  }

  static constexpr int MaxDraws = 4;
  int draws_ = 0;
  int32_t textHeight_;
  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
  TImage* model_ = new TImage(owner_.get());
  tRod* rod_ = new tRod(model_, clRed, clBtnFace);
  TRodLengths lengths_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQtApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int32_t textHeight = Fonts().Measure(TFont(), "0").Height;
  Input input(data, size);
  RodRun run(textHeight);
  while (!input.Empty()) {
    switch (input.Take(1) % 6) {
    case 0: {
      const auto width = static_cast<int32_t>(input.Take(4));
      run.Resize(width, static_cast<int32_t>(input.Take(4)));
      break;
    }
    case 1:
      run.Load(input);
      break;
    case 2:
      run.Draw();
      break;
    case 3:
      run.SetColours(input.Take(1));
      break;
    case 4:
      run.SetFlags(input.Take(1));
      break;
    case 5:
      run.SetDiameterRatio(input.Take(4));
      break;
    }
  }
  return 0;
}
