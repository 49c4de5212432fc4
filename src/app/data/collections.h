#pragma once
// Two small collection tools.

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dusk::app {

struct CustomExtensions {
  /// A new map with the same entries; objects that they refer to are shared.
  template <class Map>
  static Map ShallowClone(const Map& source) {
    return source;
  }
};

/// First in, first out, over a ring buffer that grows.
template <class T>
class MinimumQueue {
 public:
  static constexpr int kMinimumGrow = 4;
  /// In percent.
  static constexpr int kGrowFactor = 200;

  explicit MinimumQueue(int capacity) { SetCapacity(capacity); }

  int Count() const { return size_; }
  int Capacity() const { return static_cast<int>(array_.size()); }

  void Enqueue(T item) {
    if (size_ == Capacity()) SetCapacity(std::max(size_ + kMinimumGrow, size_ * (kGrowFactor / 100)));
    At(size_++) = std::move(item);
  }

  const T& Peek() const {
    if (size_ == 0) throw std::logic_error("EmptyQueue");
    return array_[head_];
  }

  T Dequeue() {
    Peek();
    T item = std::exchange(At(0), T());
    head_ = (head_ + 1) % Capacity();
    --size_;
    return item;
  }

  void SetCapacity(int capacity) {
    if (capacity < size_) throw std::out_of_range("capacity");
    std::vector<T> array(capacity);
    for (int i = 0; i < size_; ++i) array[i] = std::move(At(i));
    array_ = std::move(array);
    head_ = 0;
  }

 private:
  T& At(int position) { return array_[(head_ + position) % Capacity()]; }

  std::vector<T> array_;
  int head_ = 0;
  int size_ = 0;
};

}  // namespace dusk::app
