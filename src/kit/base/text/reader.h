#pragma once
// Reads the entries of one group of kit text by key.

#include <memory>

#include "kit/base/text/entry.h"
#include "kit/base/text/reading.h"
#include "kit/base/text/value_packer.h"
#include "kit/base/util/log.h"

namespace dusk::kit {

/// Bad data never throws: it is logged and reads as the zero value. So does, without a word, a missing key or an empty
/// entry. A `setup` is given each new object before that object reads its own entries. Under a `StrictReading`, what
/// would be logged is kept there instead.
class Reader {
 public:
  using Entry = TextEntry;

  explicit Reader(std::string_view text)
      : parsed_(std::make_shared<const Entry>(ParseKitText(text))), data_(parsed_.get()) {}
  /// The entry must outlive the reader.
  explicit Reader(const Entry& entry) : data_(&entry) {}
  explicit Reader(Entry&&) = delete;

  const Entry& Data() const { return *data_; }
  const Entry* FindEntry(std::string_view key) const {
    const Entry* found = data_->Find(key);
    if (found && StrictReading::Current()) StrictReading::Current()->MarkRead(*found);
    return found;
  }

  /// Always assigns `value`. False when the key is missing or its entry could not be read.
  template <class T, SetupFor<T> Setup = NoSetup>
  bool Read(std::string_view key, T& value, const Setup& setup = {}) const {
    if (const Entry* entry = FindEntry(key)) return Unpack(*entry, value, setup);
    value = ZeroValue<T>();
    return false;
  }
  template <class T, SetupFor<T> Setup = NoSetup>
  T Read(std::string_view key, const Setup& setup = {}) const {
    T value;
    Read(key, value, setup);
    return value;
  }

  /// An item that could not be read is skipped; an empty one is the zero value.
  template <class T, SetupFor<T> Setup = NoSetup>
  std::vector<T> ReadCollection(std::string_view key, const Setup& setup = {}) const {
    std::vector<T> items;
    for (const Entry& child : ChildrenOf(key)) {
      if (T item; Unpack(child, item, setup)) items.push_back(std::move(item));
    }
    return items;
  }
  /// Replaces the list.
  template <class T, SetupFor<T> Setup = NoSetup>
  void ReadCollection(std::string_view key, std::vector<T>& items, const Setup& setup = {}) const {
    items = ReadCollection<T>(key, setup);
  }

  /// The same with each item's key, which is empty where it has none. Keys may repeat.
  template <class T, SetupFor<T> Setup = NoSetup>
  std::vector<std::pair<std::string, T>> ReadDictionary(std::string_view key, const Setup& setup = {}) const {
    std::vector<std::pair<std::string, T>> pairs;
    for (const Entry& child : ChildrenOf(key)) {
      if (T item; Unpack(child, item, setup)) pairs.emplace_back(child.key.value_or(""), std::move(item));
    }
    return pairs;
  }
  /// Replaces the map. A repeated key keeps its last value.
  template <class Map, class T = typename Map::mapped_type>
  void ReadDictionary(std::string_view key, Map& map) const {
    map.clear();
    for (auto& [name, item] : ReadDictionary<T>(key)) map.insert_or_assign(name, std::move(item));
  }

  /// The object that this group itself describes; empty when it is none, or no `T`.
  template <class T = Object, SetupFor<Ref<T>> Setup = NoSetup>
  Ref<T> ReadSerializable(const Setup& setup = {}) const {
    Ref<T> object;
    Unpack(*data_, object, setup);
    return object;
  }

  template <class T, SetupFor<T> Setup = NoSetup>
  static bool Unpack(const Entry& entry, T& value, const Setup& setup = {}) {
    value = ZeroValue<T>();
    if (entry.IsEmpty()) return true;
    try {
      if constexpr (std::is_same_v<Setup, NoSetup>) {
        value = ValuePacker<T>::UnpackValue(entry);
      } else {
        value = ValuePacker<T>::UnpackValue(entry, setup);
      }
      return !IsMissing(value);
    } catch (const std::exception& error) {
      Failed(entry, error);
      return false;
    }
  }

 private:
  static void Failed(const Entry& entry, const std::exception& error);

  const std::vector<Entry>& ChildrenOf(std::string_view key) const {
    static const std::vector<Entry> none;
    const Entry* group = FindEntry(key);
    if (group && group->childs.empty() && !group->Text().empty()) NotAList(*group);
    return group ? group->childs : none;
  }
  static void NotAList(const Entry& entry);

  std::shared_ptr<const Entry> parsed_;
  const Entry* data_;
};

}  // namespace dusk::kit
