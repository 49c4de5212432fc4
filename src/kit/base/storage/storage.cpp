/*
 * Loads a list of objects from a text asset on first use, and can turn the list back into text.
 * Look-ups call Apply, which runs LoadFast unless a load has begun; that drives Load, which gets
 * the text from GetSource and has the serializer fill this object through Deserialize. The loaded
 * flag, the items and the world's key are the state behind all this.
 */
#include "kit/base/storage/storage.h"

#include <algorithm>

#include "engine/core/types/value.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/routines.h"
#include "kit/base/util/utils.h"

namespace dusk::kit {
namespace {

/// A strict reading refuses an item whose ID an earlier one has, as a search by ID never finds it.
void RefuseRepeatedID(const std::vector<Ref<Object>>& items, const TextEntry& entry, const Object& item) {
  // Outside a strict reading repeats are kept without a word, and items with an empty ID may
  // repeat in either case.
  StrictReading* strict = StrictReading::Current();
  const auto* identified = dynamic_cast<const ISerializableID*>(&item);
  if (!strict || !identified || identified->ID().empty()) return;
  const std::string& id = identified->ID();
  const auto has_id = [&](const Ref<Object>& earlier) {
    const auto* other = dynamic_cast<const ISerializableID*>(earlier.Get());
    return other && other->ID() == id;
  };
  if (std::ranges::any_of(items, has_id)) {
    strict->Refuse(entry, Format("another item also has the ID \"{0}\", and only the first is found", id));
  }
}

constexpr std::string_view kItemsKey = "items";

// Kept per world through WorldLocal; the key made here holds until SetPassPhrase replaces it.
struct Settings {
  CryptKey key = CryptKey::Get("t7Kq2WzR9mXb4LcV6nYd");
};

}  // namespace

StorageBase::StorageBase(std::string_view name, TextCatalog catalog, bool encrypted)
    : encrypted_(encrypted), file_name_(std::string(name).append(Serializator::FileExtension)), catalog_(catalog) {}

const CryptKey& StorageBase::Key() { return WorldLocal<Settings>().key; }
// Call this before the first look-up in an encrypted storage, as a storage that has been loaded is
// not read again by Apply.
void StorageBase::SetPassPhrase(std::string_view phrase) { WorldLocal<Settings>().key = CryptKey::Get(phrase); }

Routine StorageBase::OnLaunch() {
  // LoadFast logs a failed load instead of passing it on, so the storages after it still get their
  // turn.
  for (const auto& [type, marker] : Utils::GetAllMembersWithAttribute<PreloadStorage>()) marker->storage().Apply();
  co_return;
}

Routine StorageBase::Load() {
  // Set before any work, because an item that looks into this storage while it is being read calls
  // Apply, which would otherwise start the load again.
  is_loaded_ = true;
  // Shared with the callback, which thus stays valid however long GetSource keeps it.
  const auto source = std::make_shared<std::string>();
  co_yield GetSource([source](const std::string& text) { *source = text; });
  const TextSource named(Format("Match3/{0}", file_name_));
  Serializator::FromTextData(*this, *source);
}

Routine StorageBase::GetSource(Callback<void(const std::string&)> get_result) {
  const auto text = TextData::LoadText(file_name_, TextCatalog::BundleFolder);
  if (!text)
    throw BadValue::Must("the storage", "have its text asset", Format("\"Match3/{0}\", which is missing", file_name_));
  // An empty file has no cipher text to undo, so it skips decryption.
  get_result(encrypted_ && !text->empty() ? CryptUtils::Decrypt(*text, Key()) : *text);
  co_return;
}

void StorageBase::LoadFast() {
  try {
    Complete(Load()).Step();
  } catch (const std::exception& error) {
    Log::Error(Format("The storage {0} could not be loaded: {1}", file_name_, error.what()));
  }
}

void StorageBase::Apply() {
  if (!is_loaded_) LoadFast();
}

std::string StorageBase::ToTextData() {
  Apply();
  std::string text;
  {
    // The block destroys the writers, the inner one first, before the text is returned.
    Writer root(text);
    Writer group = root.Subwriter(this);
    group.Write("type", Format("{0}<{1}>", TypeOf<StorageBase>().Name(), ItemType().Name()));
    Serialize(group);
  }
  return text;
}

void StorageBase::Serialize(Writer& writer) const { writer.Write(kItemsKey, items_); }

void StorageBase::Deserialize(const Reader& reader) {
  // Also set here, so that items read from some other text are not replaced by a later Apply.
  is_loaded_ = true;
  items_.clear();
  const TextEntry* list = reader.FindEntry(kItemsKey);
  if (!list) return;
  for (const TextEntry& entry : list->childs) {
    const Ref<Object> item = Reader(entry).ReadSerializable();
    // Empty items and those the filter turns down are dropped silently; a strict reading objects
    // only to an item of the wrong type.
    if (item && Accepts(*item)) {
      RefuseRepeatedID(items_, entry, *item);
      items_.push_back(item);
    } else if (StrictReading* strict = StrictReading::Current(); strict && item && !item->Type().IsA(ItemType())) {
      strict->Refuse(entry, Format("a {0} is not a {1}", item->Type().Name(), ItemType().Name()));
    }
  }
}

bool StorageBase::HasID(const Object& item, std::string_view id) {
  const auto* identified = dynamic_cast<const ISerializableID*>(&item);
  return identified && identified->ID() == id;
}

bool StorageBase::IsDefaultElement(const Object& item) {
  const auto* flagged = dynamic_cast<const IStorageElementExtraData*>(&item);
  return flagged && ContainsFlag(flagged->GetStorageElementFlags(), StorageElementFlags::DefaultElement);
}

}  // namespace dusk::kit
