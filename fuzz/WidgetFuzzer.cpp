// A shown PatternView (and so its RodView) through a sequence of setters, resizes and probes
// read from the input. No exception may leave the widget (one that did would end the run); a
// setter returns true exactly for a value it can show, and false with one errorOccurred and what
// was shown kept otherwise; the widget keeps its one rod, drawn at the size of its place; a shown
// rod spans nine tenths of any width from 200 to 2000 at a height the widget can show it in, and
// its picture is centred. The view is painted after every operation.
//
// Input: a sequence of operations, each one byte (its kind, taken modulo 8) and its operands;
// missing bytes read as 0.
//   0 resize: width and height, 2 bytes each, taken modulo 2500 and 700
//   1 setLengths: a count of one byte (modulo 40), then that many lengths of 4 bytes, any
//     32-bit value
//   2 a colour: one byte for the role (body, background, text, outline), 4 for the colour,
//     invalid when its top byte is 0; or a reset when the role byte is 4 or more
//   3 flags: one byte, show lengths bit 0, view from the left bit 1
//   4 font: one byte, a pixel size from 1 to 40
//   5 palette: one byte, dark when odd
//   6 captions: two texts (a length byte, then that many bytes)
//   7 probes at a point (2 bytes each for x and y): the piece there, a tooltip and a pointer
//     move there, the size hints, and a picture of the widget

#include "DarkPalette.h"
#include "FuzzSupport.h"

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/widgets/PatternView.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <cstdint>
#include <string>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

bool Showable(const QList<int>& lengths) {
  if (lengths.isEmpty()) return false;
  int64_t total = 0;
  for (int length : lengths) {
    if (length <= 0) return false;
    total += length;
  }
  return total <= INT32_MAX;
}

class WidgetRun {
public:
  WidgetRun() {
    QObject::connect(&view_, &PatternView::errorOccurred, [this](const QString& message) {
      if (message.isEmpty()) Fail("an error without a message");
      ++errors_;
    });
    QObject::connect(&view_, &PatternView::pieceHovered, [this](int index) { hovered_ = index; });
    view_.resize(513, 121);
    view_.show();
  }

  void Resize(int width, int height) {
    view_.resize(width, height);
    QApplication::processEvents();
    errors_ = 0;
  }

  void SetLengths(Input& input) {
    QList<int> lengths(static_cast<qsizetype>(input.Take(1) % 40));
    for (int& length : lengths)
      length = static_cast<int>(input.Take(4));
    const QList<int> before = view_.lengths();
    errors_ = 0;
    const bool shown = view_.setLengths(lengths);
    if (shown != Showable(lengths)) Fail(shown ? "took lengths it cannot show" : "refused lengths");
    if (errors_ != (shown ? 0 : 1)) Fail("refusals and errors differ");
    if (view_.lengths() != (shown ? lengths : before)) Fail("lengths other than shown");
  }

  void SetColor(Input& input) {
    const uint32_t role = input.Take(1);
    const uint32_t bits = input.Take(4);
    const QColor color = (bits >> 24) == 0 ? QColor() : QColor::fromRgb(bits & 0xFFFFFF);
    errors_ = 0;
    bool taken = true;
    switch (role) {
    case 0:
      taken = view_.setRodColor(color);
      break;
    case 1:
      taken = view_.setBackColor(color);
      break;
    case 2:
      taken = view_.setTextColor(color);
      break;
    case 3:
      taken = view_.setLineColor(color);
      break;
    default:
      view_.resetRodColor();
      view_.resetBackColor();
      view_.resetTextColor();
      view_.resetLineColor();
      return;
    }
    // A valid colour may still fail to show: a rod too large for the current size says so.
    if (!color.isValid() && (taken || errors_ != 1)) Fail("an invalid colour was taken");
  }

  void SetFlags(uint32_t bits) {
    view_.setShowLengths((bits & 1) != 0);
    view_.setViewFromLeft((bits & 2) != 0);
  }

  void SetFont(uint32_t size) {
    QFont font = view_.font();
    font.setPixelSize(static_cast<int>(size % 40) + 1);
    view_.setFont(font);
  }

  void SetPalette(uint32_t bits) { view_.setPalette(bits & 1 ? DarkPalette() : QPalette()); }

  void SetCaptions(Input& input) {
    view_.setPatternText(QString::fromStdString(input.Text()));
    view_.setNumberText(QString::fromStdString(input.Text()));
  }

  void Probe(int x, int y) {
    RodView& rod = *view_.rod();
    const QPoint at(x % std::max(1, rod.width() + 20) - 10,
                    y % std::max(1, rod.height() + 20) - 10);
    const int piece = rod.pieceAt(at);
    if (piece < -1 || piece >= view_.lengths().size()) Fail("a piece that is not there");
    QHelpEvent help(QEvent::ToolTip, at, rod.mapToGlobal(at));
    QApplication::sendEvent(&rod, &help);
    QMouseEvent move(QEvent::MouseMove, at, rod.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&rod, &move);
    if (hovered_ != piece) Fail("hovered another piece");
    if (view_.minimumSizeHint().height() > view_.sizeHint().height())
      Fail("a minimum above the hint");
    (void)view_.heightForWidth(x);
    QImage picture(64, 16, QImage::Format_RGB32);
    QPainter painter(&picture);
    view_.render(painter, QRectF(0, 0, 64, 16));
  }

  // What holds after every operation, and a paint of the view's corner, so that its paint
  // events read whatever the operation left.
  void Check() {
    QImage corner(32, 32, QImage::Format_RGB32);
    view_.QWidget::render(&corner, QPoint(), QRegion(0, 0, 32, 32));
    const RodView& rod = *view_.rod();
    if (rod.rod() != rod_) Fail("the view made another rod");
    const QRect picture = rod.pictureRect();
    if (picture.isEmpty()) return;
    const TBitmap* drawn = rod_->Picture();
    if (!drawn || drawn->Width() != picture.width() || drawn->Height() != picture.height())
      Fail("a rod drawn at another size than its place in the view");
    if (std::abs(picture.top() - (rod.height() - 1 - picture.bottom())) > 1)
      Fail("the picture is not centred");
    const int width = rod.width();
    if (width < 200 || width > 2000 || rod.height() < rod.minimumSizeHint().height()) return;
    const tRod& shown = *rod_;
    const int64_t span =
        int64_t{shown.CutX[shown.CutX.High()]} - shown.RodLeft + 2 * (shown.RodDiameter / 5) + 1;
    if (span * 10 < int64_t{width} * 9)
      Fail("a rod of " + std::to_string(span) + " in a width of " + std::to_string(width));
  }

private:
  PatternView view_;
  const tRod* rod_ = view_.rod()->rod();
  int errors_ = 0;
  int hovered_ = -1;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: at exit, Qt's input devices would go after the globals they need.
  static auto* application = new QApplication(*argc, *argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  WidgetRun run;
  while (!input.Empty()) {
    switch (input.Take(1) % 8) {
    case 0: {
      const auto width = static_cast<int>(input.Take(2) % 2500);
      run.Resize(width, static_cast<int>(input.Take(2) % 700));
      break;
    }
    case 1:
      run.SetLengths(input);
      break;
    case 2:
      run.SetColor(input);
      break;
    case 3:
      run.SetFlags(input.Take(1));
      break;
    case 4:
      run.SetFont(input.Take(1));
      break;
    case 5:
      run.SetPalette(input.Take(1));
      break;
    case 6:
      run.SetCaptions(input);
      break;
    case 7: {
      const auto x = static_cast<int>(input.Take(2));
      run.Probe(x, static_cast<int>(input.Take(2)));
      break;
    }
    }
    run.Check();
  }
  return 0;
}
