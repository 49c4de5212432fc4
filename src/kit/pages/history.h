#pragma once
// A bounded trail of entries with a current place in it.

#include <deque>

namespace dusk::kit {

/// `T{}` stands for no entry.
template <class T>
class History {
 public:
  explicit History(size_t capacity) : capacity_(capacity) {}

  T Current() const { return entries_.empty() ? T{} : entries_[index_]; }

  /// Drops what lay ahead of the current entry. The current entry itself is not repeated.
  void Next(T entry) {
    if (!entries_.empty()) {
      if (entry == entries_[index_]) return;
      entries_.resize(index_ + 1);
    }
    entries_.push_back(std::move(entry));
    if (entries_.size() > capacity_) entries_.pop_front();
    index_ = entries_.empty() ? 0 : entries_.size() - 1;
  }

  T Back() { return index_ == 0 ? T{} : entries_[--index_]; }

  void Clear() {
    entries_.clear();
    index_ = 0;
  }

 private:
  std::deque<T> entries_;
  size_t index_ = 0;
  size_t capacity_;
};

}  // namespace dusk::kit
