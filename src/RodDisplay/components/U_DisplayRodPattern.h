#pragma once
// The display components of the cutting-stock optimiser: tRod draws one stock rod as a shaded
// cylinder cut into its pieces, each length printed above it; TDisplayPattern shows one cutting
// pattern as two captions and a rod, laid out as a copy of a designer-made prototype panel.

#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/runtime/DynArray.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RodDisplay {

using TRodLengths = DynArray<int32_t>;
class TPictureMenu;
class TRodPieceMap;

class tRod : public TImage {
public:
  // Takes the place of `prototype`: its owner, bounds and parent, where it lies over the
  // prototype and joins the parent's list after the other graphic controls. The prototype is
  // only read. Its context menu copies and saves its picture.
  tRod(TImage* prototype, TColor rodColor, TColor backColor);
  ~tRod() override;

  // Copies the lengths (at least one) and lays the rod out for the control's current size.
  // Draws nothing.
  void LoadLengths(const TRodLengths& lengths);
  // Paints the rod from the last layout, the colours and the view; nothing before a layout.
  void DrawRod();
  // The picture holds the system colours (the background, the labels' text) as they were when it
  // was drawn: a change of the user's colours draws it again.
  void ShowSystemColors() override;

  // The layout of the last LoadLengths: the lengths, their running totals, the x of each piece's
  // right end (the last is the rod's right end), the rod's thickness and its edge lines.
  TRodLengths PieceLengths;
  TRodLengths CumLengths;
  TRodLengths CutX;
  int32_t RodDiameter = 0;
  int32_t RodTop = 0;
  int32_t RodBottom = 0;
  int32_t RodLeft = 0;
  // Thickness over drawn length, in single precision; read by the next LoadLengths.
  float DiameterRatio = 0.1f;
  // Read by DrawRod: the body's fill and the colour around the rod.
  TColor RodColor;
  TColor BackColor;
  // Read by DrawRod: the outline and the cut lines, which also bound the fills, so it must differ
  // from RodColor and BackColor. The labels are drawn in Canvas().Font's colour.
  TColor LineColor = clBlack;
  // Print each length above its piece; the next LoadLengths reserves the band for them.
  bool ShowLengths = true;
  // Read by DrawRod: true shows the left end face, false the right one.
  bool ViewFromLeft = true;

private:
  // Copies and saves the rod's picture.
  std::unique_ptr<TPictureMenu> pictureMenu_;
  // Where the pieces of the picture lie, their description and the labels' texts, made anew only
  // when a drawing shows other lengths, another layout or the other view.
  std::shared_ptr<const TRodPieceMap> pieces_;
  std::string description_;
  std::vector<std::string> labels_;
};

class TDisplayPattern : public TPanel {
public:
  // Builds a working copy of the prototype panel: its owner, bounds, parent and colour, a label
  // for each child label whose caption or name begins with "P" or "N", and a rod over each child
  // image. Warns once when the rod or a label is missing. Its context menu copies and saves the
  // picture of the whole display.
  explicit TDisplayPattern(TPanel* prototype);
  ~TDisplayPattern() override;

  // Sets the two captions, then loads the lengths into the rod and draws it. A part that
  // construction could not make is left alone.
  void ShowPattern(const TRodLengths& lengths, const std::string& patternText,
                   const std::string& numberText);

  // The parts made from the prototype; null for a part it lacks.
  TLabel* PatternLabel = nullptr;
  TLabel* NumberLabel = nullptr;
  tRod* Rod = nullptr;

private:
  // Copies and saves the picture of the whole display.
  std::unique_ptr<TPictureMenu> pictureMenu_;
};

} // namespace RodDisplay
