#pragma once
// What a stored class declares. Its source file includes serializator.h, which shows how to write and read.

#include <string>

#include "kit/base/values/flags.h"

namespace dusk::kit {

class Reader;
class Writer;

/// An `Object` that is stored as kit text. Only a class that is described, with this interface among those of itself
/// or a base, and that has a public default constructor can be made from a text.
///
/// A plain struct needs no base: with these two methods and a `Record` description it is stored in the same form.
class ISerializable {
 public:
  virtual ~ISerializable() = default;
  virtual void Serialize(Writer& writer) const = 0;
  virtual void Deserialize(const Reader& reader) = 0;
};

/// A stored object that a storage finds by its text identifier.
class ISerializableID {
 public:
  virtual ~ISerializableID() = default;
  virtual const std::string& ID() const = 0;
  virtual void SetID(std::string id) = 0;
};

/// Marks a description: texts may name the class, and those derived from it, without the namespace.
struct SerializeShort {};

/// Marks a description: texts may name the class by this key.
struct SerializeAs {
  std::string key;
};

enum class StorageElementFlags { DefaultElement = 2, WorkInProgress = 4, DebugOnly = 8, ReleaseOnly = 16 };
DUSK_FLAGS(StorageElementFlags);

/// A stored object that has a role in its storage.
class IStorageElementExtraData {
 public:
  virtual ~IStorageElementExtraData() = default;
  virtual StorageElementFlags GetStorageElementFlags() const = 0;
  virtual void SetStorageElementFlags(StorageElementFlags flags) = 0;
};

}  // namespace dusk::kit
