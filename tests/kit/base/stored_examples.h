/*
 * Gives the text and storage tests small classes to write and read, and a fixture whose world has
 * them registered. Their Serialize and Deserialize use the same keys, so an object can make the
 * round trip.
 */
#pragma once
// Small stored classes, and the fixture that describes them.

#include "kit/base/kit_base.h"
#include "kit/base/text/serializator.h"
#include "support/world_test.h"

namespace dusk::kit {

struct Tag : Object, ISerializable {
  // Not 0, so that a tag nobody has read into can be told from one whose text lacks the id, which
  // reads as 0.
  int id = 10;

  explicit Tag(int id = 10) : id(id) {}
  void Serialize(Writer& writer) const override { writer.Write("id", id); }
  void Deserialize(const Reader& reader) override { reader.Read("id", id); }
};

struct PriceTag : Tag {};

struct Box : Object, ISerializable {
  int count = 0;
  std::string name;
  std::vector<int> items;
  Ref<ISerializable> inner;
  // Stays null in the round trip, where it is written as a key without a value.
  Ref<ISerializable> none;

  void Serialize(Writer& writer) const override {
    writer.Write("count", count);
    writer.Write("name", name);
    writer.Write("items", items);
    writer.Write("inner", inner);
    writer.Write("none", none);
  }
  void Deserialize(const Reader& reader) override {
    reader.Read("count", count);
    reader.Read("name", name);
    reader.ReadCollection("items", items);
    reader.Read("inner", inner);
    reader.Read("none", none);
  }
};

struct Stamp {
  int value = 0;

  void Serialize(Writer& writer) const { writer.Write("value", value); }
  void Deserialize(const Reader& reader) { reader.Read("value", value); }
};

void RegisterExampleTypes(TypeRegistry& types);

class KitTest : public WorldTest {
 protected:
  KitTest() : WorldTest({RegisterExampleTypes}) {}
};

}  // namespace dusk::kit
