#pragma once
// A map kept as a sorted vector of pairs: for small maps of plain keys that change often and are walked in key order,
// where a tree would allocate for every entry and scatter them in memory.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dusk {

/// Spelled like `std::map`. Inserting and erasing move the later entries, so iterators do not outlive a change.
template <class Key, class T, class Less = std::less<Key>>
class FlatMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<Key, T>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  /// Keeps its memory for the next entries.
  void clear() { entries_.clear(); }

  const_iterator lower_bound(const Key& key) const { return std::ranges::lower_bound(entries_, key, Less(), First); }
  iterator lower_bound(const Key& key) { return std::ranges::lower_bound(entries_, key, Less(), First); }
  const_iterator upper_bound(const Key& key) const { return std::ranges::upper_bound(entries_, key, Less(), First); }
  iterator upper_bound(const Key& key) { return std::ranges::upper_bound(entries_, key, Less(), First); }
  const_iterator find(const Key& key) const {
    const auto found = lower_bound(key);
    return found != end() && !Less()(key, found->first) ? found : end();
  }
  iterator find(const Key& key) {
    const auto found = lower_bound(key);
    return found != end() && !Less()(key, found->first) ? found : end();
  }
  bool contains(const Key& key) const { return find(key) != end(); }

  /// Throws `std::out_of_range` for a missing key.
  const T& at(const Key& key) const {
    const auto found = find(key);
    if (found == end()) throw std::out_of_range("no such key in the map");
    return found->second;
  }
  T& at(const Key& key) { return const_cast<T&>(std::as_const(*this).at(key)); }
  /// A new entry holds `T()`.
  T& operator[](const Key& key) {
    const auto place = lower_bound(key);
    if (place != end() && !Less()(key, place->first)) return place->second;
    return entries_.emplace(place, key, T())->second;
  }
  template <class Value>
  std::pair<iterator, bool> insert_or_assign(const Key& key, Value&& value) {
    const auto place = lower_bound(key);
    if (place != end() && !Less()(key, place->first)) {
      place->second = std::forward<Value>(value);
      return {place, false};
    }
    return {entries_.emplace(place, key, std::forward<Value>(value)), true};
  }
  /// The entry after it.
  iterator erase(const_iterator at) { return entries_.erase(at); }
  size_t erase(const Key& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    entries_.erase(found);
    return 1;
  }

  bool operator==(const FlatMap&) const = default;

  /// Takes out every entry for which `doomed(entry)` holds, in key order; gives how many.
  template <class Predicate>
  friend size_t erase_if(FlatMap& map, Predicate doomed) {
    return std::erase_if(map.entries_, doomed);
  }

 private:
  static const Key& First(const value_type& entry) { return entry.first; }

  std::vector<value_type> entries_;
};

}  // namespace dusk
