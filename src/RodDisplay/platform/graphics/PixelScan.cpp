/*
 * Routes each pixel loop call through one process-wide table of function pointers. The first use
 * of any loop reads the environment cap, tests the processor and settles on a table; later calls
 * only load the pointer. UsePath swaps path and table at run time, after the same processor test.
 */
#include <RodDisplay/platform/graphics/PixelScan.h>

#include <RodDisplay/platform/graphics/PixelLoops.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace RodDisplay::PixelScan {

namespace {

bool ProcessorRuns(VectorPath path) {
#if ROD_PIXEL_VECTORS
  // Needed because a static initialiser may get here before the processor data that
  // __builtin_cpu_supports reads has been set up.
  __builtin_cpu_init();
  switch (path) {
  case VectorPath::Portable:
    return true;
  case VectorPath::Avx2:
    return __builtin_cpu_supports("avx2") != 0;
  case VectorPath::Avx512:
    return __builtin_cpu_supports("avx512f") != 0;
  }
  return false;
#else
  return path == VectorPath::Portable;
#endif
}

// Does not test the processor itself: callers pass only a path that ProcessorRuns has accepted.
const Loops& LoopsOf(VectorPath path) {
#if ROD_PIXEL_VECTORS
  if (path == VectorPath::Avx512) return Avx512Loops;
  if (path == VectorPath::Avx2) return Avx2Loops;
#endif
  return PortableLoops;
}

struct Current {
  // Must stay declared before Table, whose initialiser reads it.
  std::atomic<VectorPath> Path{WidestPath(std::getenv("ROD_RASTER_VECTOR"))};
  std::atomic<const Loops*> Table{&LoopsOf(Path.load())};
};

// Made on first use, so that a fill drawn by another file's static initialiser finds it ready.
Current& Chosen() {
  static Current chosen;
  return chosen;
}

const Loops& Table() {
  return *Chosen().Table.load(std::memory_order_relaxed);
}

} // namespace

const Loops& CurrentLoops() {
  return Table();
}

bool Runs(VectorPath path) {
  return ProcessorRuns(path);
}

VectorPath WidestPath(const char* cap) {
  VectorPath widest = VectorPath::Avx512;
  if (cap)
    for (VectorPath path : {VectorPath::Portable, VectorPath::Avx2, VectorPath::Avx512})
      if (std::strcmp(cap, PathName(path)) == 0) widest = path;
  // Relies on the enumerators running from narrow to wide. With the cap "avx2", Avx512 <= Avx2 is
  // false, so Avx2 is tried next, then portable.
  for (VectorPath path : {VectorPath::Avx512, VectorPath::Avx2})
    if (path <= widest && ProcessorRuns(path)) return path;
  return VectorPath::Portable;
}

VectorPath CurrentPath() {
  return Chosen().Path.load();
}

bool UsePath(VectorPath path) {
  if (!ProcessorRuns(path)) return false;
  Chosen().Path.store(path);
  // Code still holding a reference from CurrentLoops, as a running fill does, finishes on the old
  // table.
  Chosen().Table.store(&LoopsOf(path));
  return true;
}

const char* PathName(VectorPath path) {
  switch (path) {
  case VectorPath::Portable:
    return "portable";
  case VectorPath::Avx2:
    return "avx2";
  case VectorPath::Avx512:
    return "avx512";
  }
  return "portable";
}

int32_t FindPixel(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  return Table().FindPixel(row, x, end, key, equal);
}

int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color,
                   ptrdiff_t ahead) {
  return Table().PaintUntil(row, x, end, key, equal, color, ahead);
}

int32_t PaintBackUntil(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal, Pixel color) {
  return Table().PaintBackUntil(row, floor, x, key, equal, color);
}

void Paint(Pixel* from, Pixel* to, Pixel color) {
  Table().Paint(from, to, color);
}

} // namespace RodDisplay::PixelScan
