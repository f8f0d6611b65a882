#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <RodDisplay/components/FallbackDialogs.h>
#include <RodDisplay/components/RodPieces.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/pictures/PictureMenu.h>
#include <RodDisplay/platform/qtdraw/QtFontEngine.h>
#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Conversions.h>
#include <RodDisplay/platform/runtime/Real.h>
#include <RodDisplay/platform/runtime/Text.h>

namespace RodDisplay {

tRod::tRod(TImage* prototype, TColor rodColor, TColor backColor)
    : TImage(prototype->Owner()), RodColor(rodColor), BackColor(backColor),
      pictureMenu_(std::make_unique<TPictureMenu>(*this)) {
  // A rod measures its labels: a program that installed no font engine of its own gets Qt's.
  UseQtFonts();
  UseFallbackDialogs();
  SetBoundsRect(prototype->BoundsRect());
  SetParent(prototype->Parent());
  SetPopupMenu(pictureMenu_.get());
  SetAccessibleName("Rod");
}

void tRod::LoadLengths(const TRodLengths& lengths) {
  const int32_t n = lengths.Length();
  PieceLengths.SetLength(n);
  CumLengths.SetLength(n);
  CutX.SetLength(n);
  for (int32_t i = 0; i < n; ++i)
    PieceLengths[i] = lengths[i];

  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    sum = AddChecked(sum, PieceLengths[i]);
    CumLengths[i] = sum;
  }

  const Single span = static_cast<Single>(Div<10>(MulChecked(Width(), 9)));
  RodLeft = Div<20>(Width());
  const int32_t total = CumLengths[n - 1];
  // Scale is held as a Single: its rounding decides between neighbouring pixels.
  Single scale = static_cast<Single>(DivideReal(span, total));
  RodDiameter = NarrowToInt32(Trunc(Extended(scale) * DiameterRatio * total));

  const int32_t band = ShowLengths ? AddChecked(Canvas().TextHeight("0"), 5) : 5;
  const int32_t room = SubChecked(Height(), band);
  if (room < RodDiameter) {
    // Too low for that thickness: as thick as the room allows, shortened in proportion.
    RodDiameter = SubChecked(room, 2);
    scale = static_cast<Single>(DivideReal(RodDiameter, Extended(total) * DiameterRatio));
  }

  for (int32_t i = 0; i < n; ++i) {
    int64_t x;
    if (__builtin_add_overflow(Trunc(Extended(CumLengths[i]) * scale), int64_t{RodLeft}, &x))
      throw ERangeError();
    CutX[i] = NarrowToInt32(x);
  }
  RodTop = AddChecked(band, 2);
  RodBottom = AddChecked(band, RodDiameter);
}

namespace {

enum class Half { Left, Right };

// One half of the ellipse centred on x between the two edge lines. The left half runs
// counter-clockwise from the top centre over the left side to the bottom centre; the right half
// from the bottom centre over the right side to the top.
void DrawHalf(TCanvas& canvas, Half half, int32_t x, int32_t halfWidth, int32_t top,
              int32_t bottom) {
  const int32_t x1 = SubChecked(x, halfWidth);
  const int32_t x2 = AddChecked(x, halfWidth);
  if (half == Half::Left)
    canvas.Arc(x1, top, x2, bottom, x, top, x, bottom);
  else
    canvas.Arc(x1, top, x2, bottom, x, bottom, x, top);
}

} // namespace

void tRod::DrawRod() {
  if (CutX.Empty()) return;
  // The tooltips and the description follow the picture: they describe the lengths drawn now,
  // whatever a later LoadLengths, or a failed one, has written since.
  if (!pieces_ || !pieces_->Matches(*this)) {
    std::string description = DescribePieces(PieceLengths);
    std::vector<std::string> labels;
    labels.reserve(static_cast<size_t>(PieceLengths.Length()));
    for (int32_t length : PieceLengths)
      labels.push_back(IntToStr(length));
    pieces_ = std::make_shared<const TRodPieceMap>(*this);
    description_ = std::move(description);
    labels_ = std::move(labels);
  }
  SetHintAt([this](int32_t x, int32_t y) { return pieces_->HintAt(x, y); });
  if (AccessibleDescription() != description_) SetAccessibleDescription(description_);
  const int32_t halfWidth = Div<5>(RodDiameter);
  const int32_t rightEnd = CutX[CutX.High()];
  const int32_t seedY = AddChecked(RodTop, Div<2>(RodDiameter));
  TCanvas& canvas = Canvas();

  canvas.Pen.Color = LineColor;
  canvas.Pen.Width = 2;
  canvas.Brush.Color = BackColor;
  canvas.FillRect(ClientRect());

  canvas.MoveTo(RodLeft, RodTop);
  canvas.LineTo(rightEnd, RodTop);
  canvas.MoveTo(RodLeft, RodBottom);
  canvas.LineTo(rightEnd, RodBottom);

  // The outline of the body closes here; the fills see only the lines drawn before them.
  DrawHalf(canvas, Half::Left, RodLeft, halfWidth, RodTop, RodBottom);
  DrawHalf(canvas, Half::Right, rightEnd, halfWidth, RodTop, RodBottom);
  canvas.Brush.Color = RodColor;
  if (ViewFromLeft) {
    canvas.FloodFill(rightEnd, seedY, LineColor, TFillStyle::fsBorder);
    DrawHalf(canvas, Half::Right, RodLeft, halfWidth, RodTop, RodBottom);
    for (int32_t x : CutX)
      DrawHalf(canvas, Half::Right, x, halfWidth, RodTop, RodBottom);
    canvas.Brush.Color = clGray;
    canvas.FloodFill(RodLeft, seedY, LineColor, TFillStyle::fsBorder);
  } else {
    canvas.FloodFill(RodLeft, seedY, LineColor, TFillStyle::fsBorder);
    // The last cut line is the left half of the right end, which closes the end face.
    for (int32_t x : CutX)
      DrawHalf(canvas, Half::Left, x, halfWidth, RodTop, RodBottom);
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(rightEnd, seedY, LineColor, TFillStyle::fsBorder);
  }

  canvas.Brush.Color = BackColor;
  if (!ShowLengths) return;
  for (int32_t i = 0; i < CutX.Length(); ++i) {
    const int32_t spanStart = i == 0 ? RodLeft : CutX[i - 1];
    const std::string& text = labels_[static_cast<size_t>(i)];
    const int32_t x = Div<2>(SubChecked(AddChecked(spanStart, CutX[i]), canvas.TextWidth(text)));
    canvas.TextOut(x, 5, text);
  }
}

void tRod::ShowSystemColors() {
  TImage::ShowSystemColors();
  DrawRod();
}

namespace {

constexpr const char* MissingPartMessage =
    "TPatternDisplay creation failed: Prototype panel must contain a TImage and 2 TLabel "
    "controls, one with caption or name beginning with \"P\"  the other with \"N\"";

enum class LabelRole { None, Pattern, Number };

// The caption outranks the name, and "P" outranks "N". Only the tests that are reached read
// their text, so an empty caption or name fails exactly where it is first needed.
LabelRole Classify(const TLabel& label) {
  if (FirstChar(label.Caption()) == 'P') return LabelRole::Pattern;
  if (FirstChar(label.Name()) == 'P') return LabelRole::Pattern;
  if (FirstChar(label.Caption()) == 'N') return LabelRole::Number;
  if (FirstChar(label.Name()) == 'N') return LabelRole::Number;
  return LabelRole::None;
}

// What assistive technology reads for a display: its pattern caption as its name, its number
// caption and its rod's pieces as its description.
void DescribeDisplay(TDisplayPattern& display) {
  display.SetAccessibleName(display.PatternLabel ? display.PatternLabel->Caption() : "");
  std::string description = display.NumberLabel ? display.NumberLabel->Caption() : "";
  const std::string pieces = display.Rod ? display.Rod->AccessibleDescription() : "";
  if (!description.empty() && !pieces.empty()) description += "; ";
  display.SetAccessibleDescription(description + pieces);
}

} // namespace

TDisplayPattern::TDisplayPattern(TPanel* prototype)
    : TPanel(prototype->Owner()), pictureMenu_(std::make_unique<TPictureMenu>(*this)) {
  UseQtFonts();
  UseFallbackDialogs();
  SetBoundsRect(prototype->BoundsRect());
  SetParent(prototype->Parent());
  SetColor(prototype->Color());
  SetPopupMenu(pictureMenu_.get());

  // Every part is moved onto this display as soon as it is made, so the prototype's list stays
  // as it was and the count read here holds for the whole scan.
  const int32_t count = prototype->ControlCount();
  for (int32_t i = 0; i < count; ++i) {
    TControl* child = prototype->Controls(i);
    if (auto* model = dynamic_cast<TLabel*>(child)) {
      LabelRole role = Classify(*model);
      if (role == LabelRole::None) continue;
      // The bounds are formed before the label exists, so that an overflow leaves no label
      // owned by the form and outside this display.
      const TRect bounds = model->BoundsRect();
      auto* label = new TLabel(prototype->Owner());
      // Parented first: taking the display's font sizes a label to its caption, still empty, and
      // the model's bounds must hold until ShowPattern sets the caption. Hidden meanwhile, so that
      // its widget is shown once where it belongs instead of being moved among its siblings.
      label->SetVisible(false);
      label->SetParent(this);
      label->SetBoundsRect(bounds);
      label->SetVisible(true);
      (role == LabelRole::Pattern ? PatternLabel : NumberLabel) = label;
    } else if (auto* image = dynamic_cast<TImage*>(child)) {
      auto* rod = new tRod(image, clSilver, Color());
      rod->SetParent(this);
      Rod = rod;
    }
  }
  if (!Rod || !PatternLabel || !NumberLabel) ShowMessage(MissingPartMessage);
}

void TDisplayPattern::ShowPattern(const TRodLengths& lengths, const std::string& patternText,
                                  const std::string& numberText) {
  if (PatternLabel) PatternLabel->SetCaption(patternText);
  if (NumberLabel) NumberLabel->SetCaption(numberText);
  // Described before the rod as well, since a failing layout leaves the new captions showing.
  DescribeDisplay(*this);
  if (!Rod) return;
  Rod->LoadLengths(lengths);
  Rod->DrawRod();
  DescribeDisplay(*this);
}

// The menus are out of line: their header is the components' own, not the package's.
tRod::~tRod() = default;
TDisplayPattern::~TDisplayPattern() = default;

} // namespace RodDisplay
