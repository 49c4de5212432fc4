#pragma once
// Catalogues of stored objects, each read once from "Match3/<name>.qs" in the asset packages, when first asked.
//
//   Storage<Page>& Page::GetStorage() { return SharedStorage<Page>("Pages"); }

#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "kit/base/storage/crypt_utils.h"
#include "kit/base/storage/text_data.h"
#include "kit/base/text/serializable.h"
#include "kit/base/util/collections.h"

namespace dusk::kit {

/// The part of a storage that does not depend on the class of its items.
class StorageBase : public Object, public ISerializable {
 public:
  /// The key of encrypted files. Its phrase is a setting, and must be the one with which those were made.
  static const CryptKey& Key();
  static void SetPassPhrase(std::string_view phrase);
  /// The launch step that loads the storages named by `PreloadStorage` markers.
  static Routine OnLaunch();

  const std::string& FileName() const { return file_name_; }
  /// Only a record of where the file belongs: it is always read from the asset packages.
  TextCatalog Catalog() const { return catalog_; }
  /// True from the start of a load, also when that fails.
  bool IsLoaded() const { return is_loaded_; }

  /// Fails when the file is missing or cannot be decrypted. An empty file changes nothing.
  virtual Routine Load();
  /// The decrypted text of the file, within the first step.
  Routine GetSource(Callback<void(const std::string&)> get_result);
  /// Loads at once, and logs a failure.
  void LoadFast();
  /// Loads unless that has been done.
  void Apply();

  /// The unencrypted text of a file that holds these items.
  std::string ToTextData();
  void Serialize(Writer& writer) const override;
  /// Replaces the items, one by one, so that an item which looks into the storage finds those before it.
  void Deserialize(const Reader& reader) override;

 protected:
  StorageBase(std::string_view name, TextCatalog catalog, bool encrypted);

  virtual const TypeInfo& ItemType() const = 0;
  virtual bool Accepts(Object& item) const = 0;

  static bool HasID(const Object& item, std::string_view id);
  static bool IsDefaultElement(const Object& item);

  std::vector<Ref<Object>> items_;

 private:
  bool is_loaded_ = false;
  bool encrypted_;
  std::string file_name_;
  TextCatalog catalog_;
};

/// Every look-up loads the storage first. `T` is `S` or a class derived from it; the order is that of the file.
template <class S>
class Storage : public StorageBase {
 public:
  explicit Storage(std::string_view name, TextCatalog catalog = TextCatalog::BundleFolder, bool encrypted = false)
      : StorageBase(name, catalog, encrypted) {}

  template <class T = S>
  std::vector<Ref<T>> Items() {
    Apply();
    return CastIfPossible<T>(items_);
  }

  /// The first `T` that passes `test`, which takes a `T&`; empty when there is none.
  template <class T = S, class Test>
  Ref<T> GetItem(Test test) {
    Apply();
    for (size_t i = 0; i < items_.size(); ++i) {
      T* item = dynamic_cast<T*>(items_[i].Get());
      if (item && test(*item)) return item;
    }
    return {};
  }
  template <class T = S>
  Ref<T> GetItem() {
    return GetItem<T>([](const T&) { return true; });
  }

  /// Only finds items that are an `ISerializableID`.
  template <class T = S>
  Ref<T> GetItemByID(std::string_view id) {
    return GetItem<T>([id](T& item) { return HasID(*AsObject(&item), id); });
  }

  /// The first `T` that is flagged as the default, or else the first `T`.
  template <class T = S>
  Ref<T> GetDefault() {
    const Ref<T> flagged = GetItem<T>([](T& item) { return IsDefaultElement(*AsObject(&item)); });
    return flagged.IsEmpty() ? GetItem<T>() : flagged;
  }

  /// Appends to what was loaded.
  void Add(const Ref<S>& item) {
    Apply();
    items_.emplace_back(AsObject(&*item));
  }

  /// When set, a load keeps only the items that it accepts.
  Callback<bool(S&)> filter;

 private:
  const TypeInfo& ItemType() const override { return TypeOf<S>(); }
  bool Accepts(Object& item) const override {
    S* typed = dynamic_cast<S*>(&item);
    return typed && (!filter || filter(*typed));
  }
};

/// The world's one storage of `S`, made by the first call.
template <class S>
Storage<S>& SharedStorage(std::string_view name) {
  struct Slot {
    Ref<Storage<S>> storage;
  };
  Ref<Storage<S>>& storage = WorldLocal<Slot>().storage;
  if (!storage) storage = New<Storage<S>>(name);
  return *storage;
}

/// Marks a description: this storage is loaded at launch.
struct PreloadStorage {
  StorageBase& (*storage)();
};

}  // namespace dusk::kit
