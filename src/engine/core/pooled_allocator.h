#pragma once
// Memory from the objects' pool, for what is made and freed as often as they are.

#include <cstddef>

#include "engine/core/object.h"

namespace dusk {

/// For `std::allocate_shared` of what is made and let go many times a frame, such as a routine's state: it then lies
/// beside the objects of its size and reuses their freed memory.
template <class T>
struct PooledAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t));
  using value_type = T;

  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>& /*other*/) {}

  T* allocate(size_t count) { return static_cast<T*>(Object::operator new(count * sizeof(T))); }
  void deallocate(T* memory, size_t count) noexcept { Object::operator delete(memory, count * sizeof(T)); }
  template <class U>
  bool operator==(const PooledAllocator<U>& /*other*/) const {
    return true;
  }
};

}  // namespace dusk
