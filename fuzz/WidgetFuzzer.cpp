// The Qt widgets through a sequence of their setters and resizes: a RodView and a PatternView,
// both shown, though with no window on any screen, so that each resize reaches the widget's own
// resizeEvent as it does on a screen.
//
// Input: a sequence of operations, each one byte (its kind, taken modulo 7) and its operands;
// missing bytes read as 0.
//   0 resize the rod view: width and height, 2 bytes each, read as signed 16-bit values
//   1 RodView::setLengths: a count of one byte (up to 31 pieces), then that many lengths of
//     4 bytes, any 32-bit value
//   2 the rod view's colours: one byte, the rod colour in bits 0-1 and the background in bits 2-3
//   3 the rod view's flags: one byte, setShowLengths bit 0, setViewFromLeft bit 1
//   4 resize the pattern view, as 0
//   5 PatternView::showPattern: lengths as 1, then the two captions (a length byte and its bytes)
//   6 PatternView::setColor: one byte, its colour in bits 0-1
//
// What each must keep: a setter that raises leaves the rod that was shown (the same object) and,
// for setLengths, the lengths before it; one that succeeds shows a rod of the view's size drawn
// from what was set. A resize never raises; after it the view shows no rod or a rod of its new
// size. The captions of a pattern are set even when its lengths raise. After each operation a
// corner of each view is painted, so that the paint event reads whatever the operation left.
//
// Views are resized only up to 65,536 pixels, so that each input runs fast: a larger size is
// skipped (the rod fuzzer takes the components to any 32-bit size).

#include <RodDisplay/platform/qtdraw/QtFontEngine.h>
#include <RodDisplay/widgets/PatternView.h>
#include <RodDisplay/widgets/RodView.h>

#include "FuzzSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

constexpr TColor Colors[4] = {clRed, clBlack, clWhite, clBtnFace};
constexpr int64_t PixelBudget = int64_t{1} << 16;

TRodLengths TakeLengths(Input& in) {
  TRodLengths lengths;
  lengths.SetLength(static_cast<int32_t>(in.Take(1) % 32));
  for (int32_t i = 0; i < lengths.Length(); ++i)
    lengths[i] = static_cast<int32_t>(in.Take(4));
  return lengths;
}

// A size of two signed 16-bit values; false when it is beyond the budget.
bool TakeSize(Input& in, QSize& size) {
  const int width = static_cast<int16_t>(in.Take(2));
  const int height = static_cast<int16_t>(in.Take(2));
  if (int64_t{std::max(width, 0)} * std::max(height, 0) > PixelBudget) return false;
  size = {width, height};
  return true;
}

// The rod a view shows is drawn at the view's size.
void CheckRodSize(const RodView& view, const char* after) {
  const tRod* rod = view.rod();
  if (!rod) return;
  if (rod->Width() != view.width() || rod->Height() != view.height())
    Fail(std::string("after ") + after + " the rod is " + std::to_string(rod->Width()) + " x " +
         std::to_string(rod->Height()) + " in a view of " + std::to_string(view.width()) + " x " +
         std::to_string(view.height()));
}

// Runs a setter of `view`; if it raises, the shown rod must be the one before it.
template <typename Set> bool SetOrKeep(const RodView& view, const char* what, Set set) {
  const tRod* before = view.rod();
  try {
    set();
  } catch (const std::exception&) {
    if (view.rod() != before) Fail(std::string(what) + " raised but changed the shown rod");
    return false;
  }
  return true;
}

void PaintCorner(QWidget& widget) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  widget.render(&image, QPoint(), QRegion(0, 0, 32, 32));
}

void Run(Input& in, RodView& rodView, PatternView& patternView) {
  for (int step = 0; step < 16 && !in.Empty(); ++step) {
    const uint32_t kind = in.Take(1) % 7;
    switch (kind) {
    case 0:
    case 4: {
      QSize size;
      if (!TakeSize(in, size)) break;
      QWidget& view = kind == 0 ? static_cast<QWidget&>(rodView) : patternView;
      view.resize(size);
      break;
    }
    case 1: {
      const TRodLengths lengths = TakeLengths(in);
      const TRodLengths before = rodView.lengths();
      const bool set = SetOrKeep(rodView, "setLengths", [&] { rodView.setLengths(lengths); });
      if (rodView.lengths() != (set ? lengths : before))
        Fail("setLengths left other lengths than it was given or had");
      if (set && !rodView.rod()) Fail("setLengths succeeded but shows no rod");
      break;
    }
    case 2: {
      const uint32_t bits = in.Take(1);
      const TColor rod = Colors[bits & 3], back = Colors[(bits >> 2) & 3];
      SetOrKeep(rodView, "setRodColor", [&] { rodView.setRodColor(rod); });
      SetOrKeep(rodView, "setBackColor", [&] { rodView.setBackColor(back); });
      if (rodView.rodColor() != rod || rodView.backColor() != back)
        Fail("the colours set are not the view's");
      break;
    }
    case 3: {
      const uint32_t bits = in.Take(1);
      SetOrKeep(rodView, "setShowLengths", [&] { rodView.setShowLengths((bits & 1) != 0); });
      SetOrKeep(rodView, "setViewFromLeft", [&] { rodView.setViewFromLeft((bits & 2) != 0); });
      if (rodView.showLengths() != ((bits & 1) != 0) || rodView.viewFromLeft() != ((bits & 2) != 0))
        Fail("the flags set are not the view's");
      break;
    }
    case 5: {
      const TRodLengths lengths = TakeLengths(in);
      const QString pattern = QString::fromUtf8(in.Text());
      const QString number = QString::fromUtf8(in.Text());
      SetOrKeep(*patternView.rod(), "showPattern",
                [&] { patternView.showPattern(lengths, pattern, number); });
      if (patternView.patternLabel()->text() != pattern ||
          patternView.numberLabel()->text() != number)
        Fail("showPattern did not set its captions");
      break;
    }
    case 6: {
      const TColor color = Colors[in.Take(1) & 3];
      SetOrKeep(*patternView.rod(), "setColor", [&] { patternView.setColor(color); });
      if (patternView.color() != color) Fail("the colour set is not the pattern view's");
      break;
    }
    }
    CheckRodSize(rodView, "an operation");
    CheckRodSize(*patternView.rod(), "an operation of the pattern view");
    PaintCorner(rodView);
    PaintCorner(patternView);
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication application(*argc, *argv);
  UseQtFonts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  RodView rodView;
  PatternView patternView;
  rodView.resize(rodView.sizeHint());
  patternView.resize(patternView.sizeHint());
  rodView.setAttribute(Qt::WA_DontShowOnScreen);
  patternView.setAttribute(Qt::WA_DontShowOnScreen);
  rodView.show();
  patternView.show();
  Run(in, rodView, patternView);
  return 0;
}
