// Teaches the fuzzer every component of the registry, each of its stored fields, and values that the field takes.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "fuzz/mutator/text_mutator.h"
#include "host/modules.h"

namespace dusk {
namespace {

constexpr std::string_view kValues = R"([true, false, 0, 1, 2, -1, 0.5, 1e30, 2147483647, "", "Bulb", "Lamp", "#FFCC00",
  "{0} <b>a</b>\n", [], {}, [1, 2], [0, 0, 0], [1e30, -1e30, 3], [1, 2, 3, 4], ["Bulb", ""], [{}], [{}, {}],
  [[0, 0], [1, 1], [2, 0]], [[0, 0, 0], [1, 1, 1]], {"keys": [[0, 0], [1, 1]]}])";

/// A value, and how a scene file says it.
struct Sample {
  Value value;
  std::string json;
  /// The component that `json` refers to, which must be put beside the one that has the field.
  std::string companion;
  /// That of the object in `value`, if there is one.
  const TypeInfo* type = nullptr;
};

/// A component is made on an inactive object of its own.
Ref<Object> Make(const TypeInfo& type) {
  if (!type.IsA(TypeOf<Component>())) return type.Create();
  const Ref<SceneObject> holder = SceneObject::Create();
  holder->SetActive(false);
  return holder->AddComponent(type);
}

std::vector<Sample> MakeSamples() {
  std::vector<Sample> samples;
  const Value values = ParseJson(kValues);
  for (const Value& value : values.If<Table>()->Items()) samples.push_back({value, WriteJson(value)});
  const auto add_object = [&](const Ref<Object>& object, const std::string& json, const std::string& companion = {}) {
    samples.push_back({object, json, companion, &object->Type()});
    samples.push_back({Table::List({object}), "[" + json + "]", companion, &object->Type()});
  };
  for (const char* json : {R"({"$ref": ""})", R"({"$ref": "/"})", R"({"$asset": "Lamp"})"}) {
    add_object(SceneObject::Create(), json);
  }
  add_object(SceneObject::Create()->GetTransform(), R"({"$ref": "", "component": "Transform"})");
  for (const TypeInfo* type : Types().All()) {
    if (!type->CanCreate()) continue;
    const std::string name = WriteJson(type->Name());
    Guarded([&] {
      if (!type->IsA(TypeOf<Component>())) return add_object(Make(*type), "{\"$type\": " + name + "}");
      add_object(Make(*type), R"({"$ref": "", "component": )" + name + "}", "{\"type\": " + name + "}");
    });
  }
  return samples;
}

/// Empty when the field takes the value.
std::string Refusal(Object& object, const PropertyInfo& field, const Value& value) {
  try {
    field.Set(&object, value);
    return {};
  } catch (const std::exception& error) {
    return Format("{0},", error.what());
  }
}

std::vector<Sample> SamplesFor(Object& object, const PropertyInfo& field, const std::vector<Sample>& samples) {
  // Trying every class in every field would take minutes, and a refusal names the class that is wanted.
  const std::string wanted = Refusal(object, field, true) + Refusal(object, field, Table::List({true}));
  const auto is_wanted = [&](const TypeInfo* type) { return Contains(wanted, type->ShortName() + ","); };
  std::vector<Sample> fitting;
  for (const Sample& sample : samples) {
    if (sample.type && std::ranges::none_of(sample.type->Lineage(), is_wanted)) continue;
    if (Refusal(object, field, sample.value).empty()) fitting.push_back(sample);
  }
  return fitting;
}

void Teach(TextMutator& mutator, const TypeInfo& type, const std::vector<Sample>& samples) {
  const Ref<Object> object = Make(type);
  const std::string head = "{\"type\": " + WriteJson(type.Name());
  std::vector<std::string> fields;
  std::vector<std::string> pairs;
  for (const PropertyInfo* field : type.Fields()) {
    for (const Sample& sample : SamplesFor(*object, *field, samples)) {
      const std::string entry = WriteJson(field->name) + ": " + sample.json;
      if (sample.companion.empty()) {
        fields.push_back(entry);
      } else {
        pairs.push_back(head + ", " + entry + "}, " + sample.companion);
      }
    }
  }
  if (!fields.empty()) mutator.phrases[type.Name()] = mutator.phrases[type.ShortName()] = fields;
  if (!type.IsA(TypeOf<Component>())) return;
  // Each class gets the same share, however many fields it has.
  constexpr size_t kShare = 16;
  for (size_t i = 0; i < kShare; ++i) {
    const bool is_pair = i % 2 == 0 && !pairs.empty();
    mutator.phrases["components"].push_back(is_pair ? pairs[i * pairs.size() / kShare] : head + "}");
  }
}

TextMutator MakeMutator() {
  RegisterAllTypes();
  TextMutator mutator{.words = {"true", "false", "null", R"("")", R"("..")", R"("/")", R"("Input")", R"("Lamp")"}};
  mutator.phrases["children"] = mutator.phrases["objects"] = {
      R"({"name": "Bulb", "components": []})", R"({"template": "Lamp", "components": [], "children": []})",
      R"({"active": false, "components": []})", R"({"scale": [0, 0, 0], "position": [1, 2, 3], "components": []})"};
  const World world({});
  const std::vector<Sample> samples = MakeSamples();
  for (const TypeInfo* type : Types().All()) {
    if (type->CanCreate()) Guarded([&] { Teach(mutator, *type, samples); });
  }
  return mutator;
}

}  // namespace
}  // namespace dusk

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed) {
  static const dusk::TextMutator mutator = dusk::MakeMutator();
  dusk::Object::FreeUnowned();
  return mutator.Mutate(data, size, max_size, seed);
}
