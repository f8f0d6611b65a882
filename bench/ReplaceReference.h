#pragma once
// std::replace of one colour by another, the least a fill does to each pixel (read, compare,
// write), built for each of the raster's vector paths so that the fill is set beside it
// compiled for the same instructions.

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/graphics/PixelScan.h>

namespace RodDisplay::Bench {

// std::replace(from, to, old, by) built for `path`, which the processor must run.
void ReplaceBuiltFor(PixelScan::VectorPath path, Pixel* from, Pixel* to, Pixel old, Pixel by);

} // namespace RodDisplay::Bench
