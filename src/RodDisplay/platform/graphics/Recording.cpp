#include <RodDisplay/platform/graphics/Recording.h>

#include <algorithm>
#include <utility>

namespace RodDisplay {

namespace {

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

void FloodFill(TBitmap& target, const TFloodFillOp& fill, Pixel brush) {
  if (fill.Style == TFillStyle::fsBorder)
    Raster::FloodFillBorder(target, fill.Seed, fill.Color, brush);
  else
    Raster::FloodFillSurface(target, fill.Seed, fill.Color, brush);
}

// Draws one operation; a flood fill is left to `fill`.
template <class FillHandler> void Draw(TBitmap& target, const TDrawOp& op, FillHandler&& fill) {
  std::visit(Overloaded{
                 [&](const TFillRectOp& rect) { Raster::FillRect(target, rect.Rect, rect.Color); },
                 [&](const TLineOp& line) { Raster::Line(target, line.From, line.To, line.Pen); },
                 [&](const TArcOp& arc) {
                   Raster::Arc(target, arc.Corner1, arc.Corner2, arc.Start, arc.End, arc.Pen);
                 },
                 [&](const TFloodFillOp& flood) { fill(flood); },
                 [&](const TTextOp& text) {
                   Fonts().Render(text.Font, text.Text, target, text.At.X, text.At.Y,
                                  PixelToRGB(text.Background));
                 },
             },
             op);
}

// The pixels that differ between two bitmaps of one size, as row runs.
TPixelArea Differences(const TBitmap& before, const TBitmap& after) {
  TPixelArea runs;
  for (int32_t y = 0; y < after.Height(); ++y) {
    const Pixel* was = before.Row(y);
    const Pixel* is = after.Row(y);
    for (int32_t x = 0; x < after.Width();) {
      if (was[x] == is[x]) {
        ++x;
        continue;
      }
      const int32_t left = x;
      while (x < after.Width() && was[x] != is[x])
        ++x;
      runs.push_back({left, y, x - left});
    }
  }
  return runs;
}

// The pixels the fill reaches. Which pixels a fill reaches depends only on the seed and the
// border (or surface) colour, not on the brush, so the fill is made with stand-in colours that
// are sure to change every pixel it reaches: in border mode a second fill over the first, since
// the first leaves pixels that already had its colour unchanged.
TPixelArea FillArea(TBitmap& scratch, const TFloodFillOp& fill) {
  const Pixel first = fill.Color ^ 0x000001u;
  const Pixel second = fill.Color ^ 0x000002u;
  TBitmap before = scratch;
  FloodFill(scratch, fill, first);
  if (fill.Style == TFillStyle::fsBorder) {
    before = scratch;
    FloodFill(scratch, fill, second);
  }
  TPixelArea area = Differences(before, scratch);
  for (const TPixelRun& run : area)
    std::fill_n(scratch.Row(run.Y) + run.X, run.Width, fill.Brush);
  return area;
}

} // namespace

bool TRecording::CoversPicture(const TFillRectOp& fill) const {
  return fill.Rect.Left <= 0 && fill.Rect.Top <= 0 && fill.Rect.Right >= size_.Width &&
         fill.Rect.Bottom >= size_.Height;
}

void TRecording::Added() {
  ++version_;
  fillAreas_.reset();
}

void TRecording::Restart(TSize size) {
  size_ = size;
  ops_.clear();
  ++version_;
  fillAreas_.reset();
}

const std::vector<TPixelArea>& TRecording::FillAreas() const {
  if (fillAreas_) return *fillAreas_;
  std::vector<TPixelArea> areas;
  TBitmap scratch(size_.Width, size_.Height);
  for (const TDrawOp& op : ops_)
    Draw(scratch, op, [&](const TFloodFillOp& fill) { areas.push_back(FillArea(scratch, fill)); });
  fillAreas_ = std::move(areas);
  return *fillAreas_;
}

void Rasterise(const TRecording& recording, TBitmap& target) {
  for (const TDrawOp& op : recording.Ops())
    Draw(target, op, [&](const TFloodFillOp& fill) { FloodFill(target, fill, fill.Brush); });
}

} // namespace RodDisplay
