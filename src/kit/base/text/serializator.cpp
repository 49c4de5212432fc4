/*
 * Stores an object as a group headed by its class name, and makes it again by resolving that name,
 * creating the class, running the setup and letting the object read its entries. Problems with the
 * class are thrown; while a `Reader` unpacks a value, it catches them. Cloning takes the same
 * route through text, without the name lookup.
 */
#include "kit/base/text/serializator.h"

#include <map>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

namespace dusk::kit {
namespace {

/// An index of the registry's markers, brought up to date as the registry grows. The later class owns an alias.
class Aliases {
 public:
  const TypeInfo* Find(std::string_view name) {
    // `indexed_` outlives the call, so each lookup adds just the types registered since the last
    // one. This relies on the registry keeping its order and appending at the end.
    for (const auto& all = Types().All(); indexed_ < all.size(); ++indexed_) Add(*all[indexed_]);
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
  }

 private:
  void Add(const TypeInfo& type) {
    // Only the class's own key counts, since an inherited one would let a derived class take over
    // its base's alias. A class with its own key is not indexed by short name as well.
    if (const auto* alias = type.FindMarker<SerializeAs>(/*inherited=*/false)) {
      types_[alias->key] = &type;
    } else if (type.FindMarker<SerializeShort>() && (type.CanCreate() || type.GetKind() == TypeInfo::Kind::Record)) {
      types_[type.ShortName()] = &type;
    }
  }

  std::map<std::string, const TypeInfo*, std::less<>> types_;
  size_t indexed_ = 0;
};

/// The class is checked before anything is made: a text must not run the constructor of just any described class.
Ref<Object> Prepare(const TypeInfo& type) {
  if (!type.IsA(TypeOf<ISerializable>())) {
    throw std::invalid_argument(Format("{0} is not described as an ISerializable", type.Name()));
  }
  return type.Create();
}

}  // namespace

void SerializablePacker::PackValue(const Object& object, Writer& writer) {
  const auto* stored = dynamic_cast<const ISerializable*>(&object);
  if (!stored) ThrowWrongClass(object, typeid(ISerializable));
  // Looked up before the group is opened, so an undescribed class throws before anything of it is
  // written. `typeid` gives the object's actual class, not `Object`.
  const std::string& name = StoredName(typeid(object));
  Writer group = writer.Subwriter(&object);
  group.Write("type", name);
  stored->Serialize(group);
}

Ref<Object> SerializablePacker::UnpackValue(const TextEntry& entry, const Callback<void(Object&)>& setup) {
  const TypeInfo& type = StoredType(entry);
  Ref<Object> prepared = Prepare(type);
  // Runs before `Deserialize`, so the object can rely on what the setup gave it while it reads its
  // entries.
  setup(*prepared);
  prepared.As<ISerializable>()->Deserialize(Reader(entry));
  // Has to follow `Deserialize`, because whatever is still unmarked at this point counts as
  // unread.
  if (StrictReading* strict = StrictReading::Current()) strict->Finish(entry, type.Name());
  return prepared;
}

const TypeInfo* SerializablePacker::FindType(std::string_view name) {
  static Aliases aliases;
  if (const TypeInfo* aliased = aliases.Find(name)) return aliased;
  // The registry also knows unmarked classes by their short names, which a new class could make ambiguous.
  const TypeInfo* type = Types().Find(name);
  // A hit counts if the name is the full one or at least has a dot. For an unmarked "Example.Box",
  // the text "Box" gives null even if the registry finds it.
  return type && (type->Name() == name || Contains(name, ".")) ? type : nullptr;
}

const TypeInfo& SerializablePacker::StoredType(const TextEntry& entry) {
  const TextEntry* name = entry.Find("type");
  if (!name || name->Text().empty()) throw std::invalid_argument("'type' parameter is empty or doesn't exist");
  const TypeInfo* type = FindType(name->Text());
  if (!type) throw std::invalid_argument(Format("Uknown type for deserialization: {0}", name->Text()));
  return *type;
}

const std::string& SerializablePacker::StoredName(const std::type_info& type) { return Types().Get(type).Name(); }

void SerializablePacker::RequireType(const TextEntry& entry, const std::type_info& type) {
  const TypeInfo& stored = StoredType(entry);
  // Compares descriptions by address, so a derived class is refused too.
  if (&stored != Types().Find(type)) {
    throw std::invalid_argument(Format("A {0} is not a {1}", stored.Name(), StoredName(type)));
  }
}

void SerializablePacker::ThrowWrongClass(const Object& object, const std::type_info& wanted) {
  const TypeInfo* described = Types().Find(wanted);
  throw std::invalid_argument(
      Format("Cast Issue:\n{0}\n{1}", described ? described->Name() : wanted.name(), object.Type().Name()));
}

void SerializablePacker::ThrowNotA(const Object& object, const std::type_info& wanted) {
  const TypeInfo* described = Types().Find(wanted);
  throw std::invalid_argument(
      Format("a {0} is not a {1}", object.Type().Name(), described ? described->Name() : wanted.name()));
}

void Serializator::FromTextData(ISerializable& target, std::string_view text) {
  // The "type" entry is not checked here and no strict `Finish` follows; an exception from
  // `Deserialize` itself reaches the caller.
  if (!text.empty()) target.Deserialize(Reader(text));
}

Ref<Object> Serializator::CloneObject(const Object& source) {
  // `Prepare` throws for a class not described as storable, before the casts below depend on it.
  // What `Serialize` leaves out keeps the value that the new object was created with.
  Ref<Object> copy = Prepare(Types().Get(typeid(source)));
  FromTextData(*copy.As<ISerializable>(), ToTextData(dynamic_cast<const ISerializable&>(source)));
  return copy;
}

}  // namespace dusk::kit
