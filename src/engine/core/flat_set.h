#pragma once
// A set kept as a sorted vector: for small sets of plain values that change often, where a tree would allocate for
// every entry and scatter them in memory.

#include <algorithm>
#include <functional>
#include <vector>

namespace dusk {

/// Spelled like `std::set`. Inserting and erasing move the later entries, so iterators do not outlive a change.
template <class T, class Less = std::less<T>>
class FlatSet {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;

  FlatSet() = default;
  FlatSet(std::initializer_list<T> values) {
    for (const T& value : values) insert(value);
  }

  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  /// Keeps its memory for the next entries.
  void clear() { values_.clear(); }

  const_iterator lower_bound(const T& value) const { return std::lower_bound(begin(), end(), value, Less()); }
  const_iterator find(const T& value) const {
    const auto found = lower_bound(value);
    return found != end() && !Less()(value, *found) ? found : end();
  }
  bool contains(const T& value) const { return find(value) != end(); }

  std::pair<const_iterator, bool> insert(const T& value) {
    const auto place = lower_bound(value);
    if (place != end() && !Less()(value, *place)) return {place, false};
    return {values_.insert(place, value), true};
  }
  /// The entry after it.
  const_iterator erase(const_iterator at) { return values_.erase(at); }
  size_t erase(const T& value) {
    const auto found = find(value);
    if (found == end()) return 0;
    values_.erase(found);
    return 1;
  }

  bool operator==(const FlatSet&) const = default;

 private:
  std::vector<T> values_;
};

}  // namespace dusk
