#pragma once
// Objects to kit text and back. This is the one header that the source file of a stored class needs.
//
//   void Box::Serialize(Writer& writer) const {      void Box::Deserialize(const Reader& reader) {
//     writer.Write("count", count_);                   reader.Read("count", count_);
//     writer.Write("lid", lid_);  // a Ref             lid_ = reader.Read<Ref<Lid>>("lid", [&](Lid& lid) { ... });
//     writer.Write("items", items_);                   reader.ReadCollection("items", items_);
//     writer.Write("prices", prices_);                 reader.ReadDictionary("prices", prices_);
//   }                                                }
//
//   types.Class<Box, Object, ISerializable>("Example.Box").Marker(SerializeShort());
//
// The packer is chosen by the static type, so a value that cannot be stored does not compile.

#include "kit/base/text/packers.h"

namespace dusk::kit {
namespace Serializator {

inline constexpr std::string_view FileExtension = ".qs";

/// Throws when the value is missing.
template <class T>
std::string ToTextData(const T& value) {
  if (IsMissing(value)) throw std::invalid_argument("obj");
  std::string text;
  Writer(text).Write({}, value);
  return text;
}

/// Fills `target`, whatever class the text names. An empty text does nothing.
void FromTextData(ISerializable& target, std::string_view text);

/// The object that the text describes; empty when it describes none or could not be read. Throws when it is no `S`.
template <class S, SetupFor<Ref<S>> Setup = NoSetup>
Ref<S> FromTextData(std::string_view text, const Setup& setup = {}) {
  const Ref<Object> object = Reader(text).ReadSerializable([&setup](Object& made) {
    if (S* wanted = dynamic_cast<S*>(&made)) setup(*wanted);
  });
  const Ref<S> typed = object.As<S>();
  if (typed.IsEmpty() && !object.IsEmpty()) SerializablePacker::ThrowWrongClass(*object, typeid(S));
  return typed;
}

Ref<Object> CloneObject(const Object& source);

/// A new object of the same class with the same stored entries; empty for an empty reference.
template <class T, class Base>
Ref<T> Clone(const dusk::detail::Handle<T, Base>& source) {
  return source.IsEmpty() ? Ref<T>() : Serializator::CloneObject(*source.Identity()).template As<T>();
}
template <std::derived_from<ISerializable> T>
Ref<T> Clone(const T& source) {
  return Serializator::CloneObject(dynamic_cast<const Object&>(source)).template As<T>();
}

}  // namespace Serializator

using Serializator::Clone;

}  // namespace dusk::kit
