#pragma once
// A growable array indexed from 0 whose every access is bounds-checked.

#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/detail/Capacity.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace RodDisplay {

template <typename T> class DynArray {
public:
  DynArray() = default;
  DynArray(std::initializer_list<T> values) : items_(values) {}

  int32_t Length() const { return static_cast<int32_t>(items_.size()); }
  int32_t High() const { return Length() - 1; }
  bool Empty() const { return items_.empty(); }

  // Keeps the elements below the new length; new elements are value-initialised (0, null).
  void SetLength(int32_t length) {
    if (length < 0) throw ERangeError();
    items_.resize(static_cast<size_t>(length), T{});
    GiveBackSpareRoom(items_);
  }

  T& operator[](int32_t index) { return items_[Checked(index)]; }
  const T& operator[](int32_t index) const { return items_[Checked(index)]; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  friend bool operator==(const DynArray&, const DynArray&) = default;

private:
  size_t Checked(int32_t index) const {
    if (index < 0 || index >= Length()) throw ERangeError();
    return static_cast<size_t>(index);
  }

  std::vector<T> items_;
};

} // namespace RodDisplay
