#pragma once
// A 32-bit raster image, row-major, one Pixel (0xFFRRGGBB) per element.

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace RodDisplay {

// A bitmap asked for with more pixels than TBitmap::MaxPixels.
class EPictureTooLarge : public Exception {
public:
  EPictureTooLarge(int32_t width, int32_t height);
};

class TBitmap {
public:
  // 2^28 pixels, 1 GiB: a control larger than that is a mistake, not a picture to allocate.
  static constexpr int64_t MaxPixels = int64_t{1} << 28;

  TBitmap() = default;
  // A new bitmap is blank white. A size above MaxPixels raises EPictureTooLarge; a negative
  // width or height counts as 0.
  TBitmap(int32_t width, int32_t height);

  // Takes a new size in the storage it has, where that is large enough: for a picture that is
  // painted whole at every size, which need not be made anew and cleared each time. The pixels
  // are whatever the storage held until painted. A size above MaxPixels raises
  // EPictureTooLarge and keeps the bitmap as it was; a negative width or height counts as 0.
  void Reshape(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Contains(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Unchecked access for the rasteriser; callers clip first.
  Pixel* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Pixel* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }

  // The colour (0x00BBGGRR) at a point inside the bitmap.
  TColor PixelColor(int32_t x, int32_t y) const;

private:
  // The pixels begin on a cache line, so that the rows of a width that is a multiple of 16 do
  // too, and the vector loops' aligned blocks line up with the rows.
  template <class T> struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};
    CacheLineAllocator() = default;
    template <class U> CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(size_t count) {
      return static_cast<T*>(::operator new(count * sizeof(T), kAlignment));
    }
    // Unsized: clang builds without sized deallocation unless asked for it.
    void deallocate(T* pixels, size_t) { ::operator delete(pixels, kAlignment); }
    template <class U> bool operator==(const CacheLineAllocator<U>&) const { return true; }
  };

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Pixel, CacheLineAllocator<Pixel>> pixels_;
};

} // namespace RodDisplay
