#pragma once
// A running total of the memory that the objects of one class hold, for memory reports.

#include <cstddef>
#include <utility>

namespace dusk {

/// As a member of each `Owner`, it is that object's share. Main thread only.
template <class Owner>
class MemoryTally {
 public:
  static size_t TotalBytes() { return total_; }

  MemoryTally() = default;
  MemoryTally(const MemoryTally& other) { Set(other.bytes_); }
  MemoryTally& operator=(const MemoryTally&) = delete;
  ~MemoryTally() { Set(0); }

  void Set(size_t bytes) { total_ += bytes - std::exchange(bytes_, bytes); }

 private:
  static inline size_t total_ = 0;
  size_t bytes_ = 0;
};

}  // namespace dusk
