#pragma once
// The operations on sequences whose ties, order or draws the game relies on. Each gives a copy, which is safe to walk
// while its source changes. "The default" is `T{}`: an empty reference, or zero. For the rest use <algorithm>.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "kit/base/values/qmath.h"
#include "kit/base/values/qrandom.h"

namespace dusk::kit {

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

/// An item that can be marked as the default of its list.
class IDefault {
 public:
  virtual ~IDefault() = default;
  virtual bool IsDefault() const = 0;
};

/// Also takes the views whose end is not an iterator.
template <class Range>
std::vector<ElementOf<Range>> ToList(Range&& items) {
  std::vector<ElementOf<Range>> list;
  for (auto&& item : items) list.push_back(item);
  return list;
}

template <class Range, class Filter>
std::vector<ElementOf<Range>> Where(Range&& items, Filter filter) {
  std::vector<ElementOf<Range>> accepted;
  for (auto&& item : items) {
    if (filter(item)) accepted.push_back(item);
  }
  return accepted;
}

/// The references that are not empty. Those to objects that have ended stay.
template <class Range>
std::vector<ElementOf<Range>> NotNull(Range&& items) {
  return Where(items, [](const auto& item) { return !item.IsEmpty(); });
}

template <class Range, class Values>
std::vector<ElementOf<Range>> Exclude(Range&& items, const Values& values) {
  return Where(items, [&](const auto& item) { return std::find(values.begin(), values.end(), item) == values.end(); });
}

/// The first item for each key.
template <class Range, class KeyOf>
std::vector<ElementOf<Range>> DistinctBy(Range&& items, KeyOf key_of) {
  std::unordered_set<std::decay_t<std::invoke_result_t<KeyOf, const ElementOf<Range>&>>> seen;
  return Where(items, [&](const auto& item) { return seen.insert(key_of(item)).second; });
}

/// The objects that are a `T`.
template <class T, class Range>
std::vector<Ref<T>> CastIfPossible(Range&& objects) {
  std::vector<Ref<T>> cast;
  for (auto&& object : objects) {
    if (T* wanted = dynamic_cast<T*>(object.Identity())) cast.emplace_back(wanted);
  }
  return cast;
}

/// The first object that is a `T`, or none.
template <class T, class Range>
Ref<T> CastOne(Range&& objects) {
  for (auto&& object : objects) {
    if (T* wanted = dynamic_cast<T*>(object.Identity())) return wanted;
  }
  return {};
}

/// The first item that the earliest successful filter accepts, or the default. Without filters, the first item.
template <class Range, class... Filters>
ElementOf<Range> FirstOrDefaultFiltered(Range&& items, Filters... filters) {
  ElementOf<Range> result{};
  const auto take_first = [&](auto filter) {
    for (auto&& item : items) {
      if (!filter(item)) continue;
      result = item;
      if constexpr (requires { result.Identity(); }) return result.Identity() != nullptr;
      return true;
    }
    return false;
  };
  if constexpr (sizeof...(Filters) == 0) {
    take_first([](const auto&) { return true; });
  } else {
    static_cast<void>((take_first(filters) || ...));
  }
  return result;
}

/// The first object that the predicate accepts, or else the first that is marked as the default, or else none.
template <class Range, class Predicate>
ElementOf<Range> IDefaultOrFirst(Range&& objects, Predicate predicate) {
  return FirstOrDefaultFiltered(objects, predicate, [](const auto& object) {
    const auto* marked = dynamic_cast<const IDefault*>(object.Identity());
    return marked && marked->IsDefault();
  });
}

/// The first object that is marked as the default, or else the first.
template <class Range>
ElementOf<Range> IDefaultOrFirst(Range&& objects) {
  const auto marked = IDefaultOrFirst(objects, [](const auto&) { return false; });
  return marked.IsEmpty() ? FirstOrDefaultFiltered(objects) : marked;
}

/// The earliest item whose value none is better than, or the default. Each item is valued once, in order.
template <class Range, class Valuer, class IsBetter>
ElementOf<Range> GetBest(Range&& items, Valuer valuer, IsBetter is_better) {
  ElementOf<Range> best{};
  std::optional<std::decay_t<std::invoke_result_t<Valuer, const ElementOf<Range>&>>> best_value;
  for (auto&& item : items) {
    auto value = valuer(item);
    if (best_value && !is_better(value, *best_value)) continue;
    best = item;
    best_value = std::move(value);
  }
  return best;
}
template <class Range, class Valuer>
ElementOf<Range> GetMin(Range&& items, Valuer valuer) {
  return GetBest(items, valuer, QMath::Less());
}
template <class Range, class Valuer>
ElementOf<Range> GetMax(Range&& items, Valuer valuer) {
  return GetBest(items, valuer, [](const auto& value, const auto& best) { return QMath::Less()(best, value); });
}

/// Ascending and stable.
template <class T, class Valuer>
void Sort(std::vector<T>& list, Valuer valuer) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const T& a, const T& b) { return QMath::Less()(valuer(a), valuer(b)); });
}

/// -1 when the value is not there.
template <class Range, class T>
int IndexOf(const Range& items, const T& value) {
  const auto found = std::find(std::begin(items), std::end(items), value);
  return found == std::end(items) ? -1 : static_cast<int>(std::distance(std::begin(items), found));
}

/// Removes only the first item that equals the value. False when there is none.
template <class List, class T>
bool RemoveFirst(List& list, const T& value) {
  const auto found = std::find(list.begin(), list.end(), value);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

/// Removes the first occurrence of each value.
template <class List, class Range>
void RemoveRange(List& list, Range&& values) {
  for (const auto& value : ToList(values)) RemoveFirst(list, value);
}

/// Removes and gives the first item that the filter accepts, or gives the default.
template <class List, class Filter>
ElementOf<List> Grab(List& list, Filter filter) {
  const auto found = std::find_if(list.begin(), list.end(), filter);
  if (found == list.end()) return {};
  ElementOf<List> item = *found;
  list.erase(found);
  return item;
}
template <class List>
ElementOf<List> Grab(List& list) {
  return Grab(list, [](const auto&) { return true; });
}

/// The value under the key, or the default.
template <class Map, class Key>
typename Map::mapped_type GetOrDefault(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

/// The first key under which the value stands, or the default.
template <class Map, class T>
typename Map::key_type GetKey(const Map& map, const T& value) {
  const auto found = std::find_if(map.begin(), map.end(), [&](const auto& pair) { return pair.second == value; });
  return found == map.end() ? typename Map::key_type{} : found->first;
}

/// A later value replaces an earlier one.
template <class Map, class Range>
void AddPairs(Map& map, Range&& pairs) {
  for (const auto& [key, value] : pairs) map.insert_or_assign(key, value);
}

/// One single cycle, so that no item of two or more keeps its place. With a key all its draws are the same one.
template <class Range>
std::vector<ElementOf<Range>> Shuffle(Range&& items, RandomSource random = {}, RandomKey key = {}) {
  auto list = ToList(items);
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
    std::iter_swap(list.begin() + i, list.begin() + random->Range(0, i - 1, key));
  }
  return list;
}

/// The default, without a draw, when there are no items.
template <class Range>
ElementOf<Range> GetRandom(Range&& items, RandomSource random = {}, RandomKey key = {}) {
  if constexpr (std::ranges::random_access_range<Range> && std::ranges::sized_range<Range>) {
    const int count = static_cast<int>(std::ranges::size(items));
    if (count == 0) return {};
    return std::ranges::begin(items)[random->Range(0, count - 1, key)];
  } else {
    return GetRandom(ToList(items), random, key);
  }
}

/// The same, and removes the first item that equals the one drawn.
template <class List>
ElementOf<List> GrabRandom(List& list, RandomSource random = {}, RandomKey key = {}) {
  ElementOf<List> item = GetRandom(list, random, key);
  RemoveFirst(list, item);
  return item;
}

namespace Enumerator {

/// From `start` to `end`, both included. Throws unless the step is positive.
inline std::vector<int> For(int start, int end, int step) {
  if (step <= 0) throw std::invalid_argument("the step must be positive");
  std::vector<int> numbers;
  for (int64_t number = start; number <= end; number += step) numbers.push_back(static_cast<int>(number));
  return numbers;
}

}  // namespace Enumerator
}  // namespace dusk::kit
