#pragma once
// The drawing operations of a canvas, kept with its picture so that the same figure can be
// painted again at any scale: on a high-resolution screen, into vector files and on paper, while
// the bitmap stays the exact picture at its own size. Colours are kept as the pixels they
// painted (system colours resolved when drawn), so every replay shows what the bitmap shows.

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Font.h>
#include <RodDisplay/platform/graphics/Geometry.h>
#include <RodDisplay/platform/graphics/Raster.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace RodDisplay {

struct TFillRectOp {
  TRect Rect;
  Pixel Color = 0;
};

struct TLineOp {
  TPoint From;
  TPoint To;
  Raster::Pen Pen;
};

struct TArcOp {
  TPoint Corner1;
  TPoint Corner2;
  TPoint Start;
  TPoint End;
  Raster::Pen Pen;
};

struct TFloodFillOp {
  TPoint Seed;
  // The border colour in fsBorder mode, the surface colour in fsSurface mode.
  Pixel Color = 0;
  Pixel Brush = 0;
  TFillStyle Style = TFillStyle::fsBorder;
};

struct TTextOp {
  TPoint At;
  // Its colour is the plain RGB value the glyphs were drawn in.
  TFont Font;
  std::string Text;
  // The opaque cell the text was drawn on.
  TSize Cell;
  Pixel Background = 0;
};

using TDrawOp = std::variant<TFillRectOp, TLineOp, TArcOp, TFloodFillOp, TTextOp>;

// A run of pixels on one row: the unit of a flood fill's area.
struct TPixelRun {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  friend bool operator==(const TPixelRun&, const TPixelRun&) = default;
};
using TPixelArea = std::vector<TPixelRun>;

class TRecording {
public:
  explicit TRecording(TSize size) : size_(size) {}

  TSize Size() const { return size_; }
  // An opaque rectangle over the whole picture hides everything before it, so the recording
  // starts afresh there: a redrawn picture replaces its old operations instead of growing. Each
  // operation is built in its place in the list, not moved there through a TDrawOp.
  template <class Op> void Add(Op&& op) {
    using Kind = std::decay_t<Op>;
    if constexpr (std::is_same_v<Kind, TFillRectOp>)
      if (CoversPicture(op)) ops_.clear();
    ops_.emplace_back(std::in_place_type<Kind>, std::forward<Op>(op));
    Added();
  }
  // Forgets every operation and takes a new size, for a picture made blank at that size. The
  // version grows, as for an added operation.
  void Restart(TSize size);
  const std::vector<TDrawOp>& Ops() const { return ops_; }
  // Grows with every operation added, so that a picture painted from the recording knows when it
  // is out of date.
  uint64_t Version() const { return version_; }

  // The pixels that each flood fill painted, in the order of the fills: a fill's area depends on
  // everything drawn before it, so it is found once, on first use, by drawing the recording
  // again on a scratch bitmap with the rasteriser.
  const std::vector<TPixelArea>& FillAreas() const;

private:
  bool CoversPicture(const TFillRectOp& fill) const;
  // The version grows and the fills' areas are found anew.
  void Added();

  TSize size_;
  std::vector<TDrawOp> ops_;
  uint64_t version_ = 0;
  mutable std::optional<std::vector<TPixelArea>> fillAreas_;
};

// Draws the recording with the rasteriser onto a bitmap of the recording's size: the very pixels
// of the canvas that recorded it.
void Rasterise(const TRecording& recording, TBitmap& target);

} // namespace RodDisplay
