/*
 * Keeps the entries themselves in a linked list and a hash index from key to list position beside
 * it. Lookups go through the index and hand back list iterators, while walking, size and
 * comparison use the list alone. Both must hold exactly the same keys, so additions all pass
 * through `try_emplace`, and removals touch both containers.
 */
#pragma once
// A hash map that is walked in the order of insertion, for wherever that order shows in draws or results.

#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace dusk {

/// Spelled like the standard maps. References and iterators stay valid until their own entry is erased.
template <class Key, class T, class Hash = std::hash<Key>>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<const Key, T>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  // Of duplicate keys the first wins: {a, 1}, {b, 2}, {a, 3} gives a = 1, b = 2.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) try_emplace(key, value);
  }
  // A memberwise copy would leave the new index pointing into the other map's list, so the entries
  // are inserted afresh.
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) try_emplace(key, value);
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  // Taking the argument by value serves both copy and move. Swapping lists keeps their iterators
  // valid, so each index still matches its list.
  OrderedMap& operator=(OrderedMap other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(const Key& key) const { return index_.contains(key); }

  iterator find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? end() : found->second;
  }
  const_iterator find(const Key& key) const { return const_cast<OrderedMap*>(this)->find(key); }

  /// The value under `key`, or null.
  T* Find(const Key& key) {
    const auto found = find(key);
    return found == end() ? nullptr : &found->second;
  }
  const T* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  T& at(const Key& key) {
    if (T* value = Find(key)) return *value;
    throw std::out_of_range("the key is not in the map");
  }
  const T& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }
  // A missing key is added at the end with a value-initialised `T`, such as 0 for an int.
  T& operator[](const Key& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    // The arguments are left untouched when the key exists.
    if (const auto found = find(key); found != end()) return {found, false};
    const auto entry = entries_.emplace(entries_.end(), key, T(std::forward<Args>(args)...));
    index_.emplace(key, entry);
    return {entry, true};
  }
  /// A key that is already there keeps its place.
  void insert_or_assign(const Key& key, T value) {
    if (T* old = Find(key)) {
      *old = std::move(value);
    } else {
      try_emplace(key, std::move(value));
    }
  }

  iterator erase(const_iterator entry) {
    // The index goes first, because the key it is looked up by lives in the list node freed next.
    index_.erase(entry->first);
    return entries_.erase(entry);
  }
  size_t erase(const Key& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  // Order counts: the same pairs inserted in another order compare unequal.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::list<value_type> entries_;
  std::unordered_map<Key, iterator, Hash> index_;
};

}  // namespace dusk
