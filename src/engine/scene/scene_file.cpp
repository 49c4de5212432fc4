/*
 * Turns JSON tables into scene objects or single objects. For trees it works in two passes:
 * `ReadSceneObject` builds objects and components among the templates and queues each component
 * with its table, then `Fill` sets the queued fields and resolves assets, links and nested
 * objects. A `Reader` serves one call and owns the roots it builds until `ReadRoots` hands them
 * over. `LoadScene` passes the finished roots to `SceneManager::Open`, which wakes them.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"

namespace dusk {
namespace {

/// Runs `read`, and puts `place` in front of its error.
template <class F>
auto Within(std::string_view place, F read) {
  // Nested calls build up the place from the outside in: a bad layer on the object "Lamp" reads
  // "Lamp: layer: ...". Any standard exception comes out as a `BadValue`.
  try {
    return read();
  } catch (const std::exception& error) {
    throw BadValue(Format("{0}: {1}", place, error.what()));
  }
}

int LayerFrom(const Value& value) {
  // A string must name a known layer. A number is passed on as it is, and `SetLayer` checks its
  // range.
  const auto* name = value.If<std::string>();
  if (name && Layers::NameToLayer(*name) < 0) throw BadValue("the name of a layer", value);
  return name ? Layers::NameToLayer(*name) : value.As<int>();
}

/// Builds all objects first and fills the fields afterwards, so that a reference may point forward.
class Reader {
 public:
  explicit Reader(AssetResolver assets) : assets_(std::move(assets)) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() {
    // Roots are still here only when reading failed before they were handed over. Their children
    // go with them.
    for (const auto& root : roots_) root->DestroyImmediate();
  }

  std::vector<Ref<SceneObject>> ReadRoots(const std::vector<Value>& objects, bool is_template) {
    is_template_ = is_template;
    for (const Value& object : objects) ReadSceneObject(detail::ToTable(object), nullptr, false);
    for (const auto& [component, fields] : unfilled_) {
      // Links in the fields start from this object, including those inside a nested "$type"
      // object, so it must be set before `Fill`.
      holder_ = component->GetTransform();
      Within(holder_->Path() + ": " + component->Type().ShortName(), [&] { Fill(*component, fields); });
    }
    // Emptying the list passes the objects to the caller; otherwise the destructor would destroy
    // them.
    return std::exchange(roots_, {});
  }

  Ref<Object> Make(const TypeInfo& type, const Table& fields) {
    // A component needs an object to sit on, so it can be made only through `AddComponent`.
    if (type.IsA(TypeOf<Component>())) throw BadValue("a class that is no component", type);
    const Ref<Object> object = type.Create();
    Fill(*object, fields);
    return object;
  }

  void Fill(Object& object, const Table& fields) {
    for (const auto& [key, value] : fields.Entries()) {
      const std::string name = ToText(key);
      // These keys choose the class and were used before this point: "type" in a component or a
      // described object, "$type" in a nested value.
      if (name == "type" || name == "$type") continue;
      const PropertyInfo* field = object.Type().FindProperty(name);
      if (!field || !field->is_stored) throw BadValue(Format("there is no field \"{0}\"", name));
      Within(name, [&] { field->Set(&object, Resolve(value)); });
    }
  }

 private:
  void ReadSceneObject(const Table& json, const Ref<Transform>& parent, bool in_clone) {
    const NestingGuard guard;
    const std::string name = json.GetOr<std::string>("name", "");
    Within(name, [&] {
      // Inside a clone, a child is first looked up by name and changed if found. One without a
      // name, or with a new one, is added.
      const Ref<Transform> existing = in_clone && !name.empty() ? parent->Find(name) : nullptr;
      const Ref<SceneObject> object = existing ? existing->GetSceneObject() : *Begin(json, parent);
      // This is handed down to components and children, so the entries below a cloned or matched
      // object are matched against what is there too.
      const bool is_clone = existing || !json.Get("template").IsNil();
      for (const auto& [key, value] : json.Entries()) {
        Within(ToText(key), [&] { Apply(*object, ToText(key), value, is_clone); });
      }
    });
  }

  Ref<SceneObject> Begin(const Table& json, const Ref<Transform>& parent) {
    const Value address = json.Get("template");
    // Objects start among the templates, where nothing is active, so no component wakes before its
    // fields are filled.
    const Ref<SceneObject> object = address.IsNil() ? SceneObject::CreateIn(SceneManager::Templates(), "")
                                                    : CloneAsTemplate(Asset(address).As<SceneObject>());
    object->GetTransform().SetParent(parent, false);
    // Only the top of each tree is recorded; a child is reached, and destroyed, through its root.
    if (!object->GetTransform().Parent()) roots_.push_back(object);
    return object;
  }

  void Apply(SceneObject& object, std::string_view key, const Value& value, bool is_clone) {
    Transform& transform = object.GetTransform();
    if (key == "name") return object.SetName(value.As<std::string>());
    if (key == "tag") return object.SetTag(value.As<std::string>());
    if (key == "layer") return object.SetLayer(LayerFrom(value));
    if (key == "active") return object.SetActive(value.As<bool>());
    if (key == "position") return transform.SetLocalPosition(value.As<Vector3>());
    if (key == "rotation") return transform.SetLocalEulerAngles(value.As<Vector3>());
    if (key == "scale") return transform.SetLocalScale(value.As<Vector3>());
    if (key == "components") {
      for (const Value& item : detail::ToTable(value).Items()) ReadComponent(object, detail::ToTable(item), is_clone);
    } else if (key == "children") {
      for (const Value& item : detail::ToTable(value).Items())
        ReadSceneObject(detail::ToTable(item), transform, is_clone);
    } else if (key != "template") {
      throw BadValue("an object has no such key");
    }
  }

  void ReadComponent(SceneObject& object, const Table& json, bool is_clone) {
    const TypeInfo& type = json.Get("type").As<TypeInfo>();
    // In a clone, an entry changes the first component of its type, so two entries of one type
    // both fill that same component. Outside a clone each entry adds its own.
    const Ref<Component> existing = is_clone ? ComponentOf(object, type) : nullptr;
    // Filling waits until all objects exist, because a "$ref" may name one that comes later in the
    // JSON.
    unfilled_.emplace_back(existing ? existing : object.AddComponent(type), json);
  }

  Value Resolve(const Value& value) {
    const NestingGuard guard;
    const auto* table = value.If<Table>();
    if (!table) return value;
    if (const Value address = table->Get("$asset"); !address.IsNil()) return Asset(address);
    if (const Value type = table->Get("$type"); !type.IsNil()) return Make(type.As<TypeInfo>(), *table);
    // An empty path is not nil, so {"$ref": ""} is still a link and not a plain table.
    if (const Value path = table->Get("$ref"); !path.IsNil())
      return Link(path.As<std::string>(), table->Get("component"));
    // Any other table is rebuilt item by item, so that markers are replaced at any depth, in lists
    // as well as in maps.
    const Table resolved = table->IsList() ? Table::List() : Table::Map();
    for (const auto& [key, item] : table->Entries()) resolved.Set(key, Resolve(item));
    return resolved;
  }

  Value Asset(const Value& address) const {
    const Ref<Object> asset = assets_(address.As<std::string>());
    if (!asset) throw BadValue(Format("there is no asset \"{0}\"", address));
    return asset;
  }

  Value Link(const std::string& path, const Value& component_type) const {
    const Ref<Transform> target = Find(path);
    if (!target) throw BadValue(Format("there is no object \"{0}\"", path));
    if (component_type.IsNil()) return Ref<SceneObject>(target->GetSceneObject());
    const Ref<Component> component = ComponentOf(target->GetSceneObject(), component_type.As<TypeInfo>());
    if (!component) throw BadValue(Format("\"{0}\" has no {1}", target->Path(), component_type));
    return component;
  }

  Ref<Transform> Find(std::string_view path) const {
    // Only `ReadRoots` sets a holder, so a "$ref" read through `ReadObject` or `ReadFields` fails
    // as an object that is not there.
    if (!holder_) return nullptr;
    if (!path.starts_with('/')) return holder_->Find(path);
    path.remove_prefix(1);
    // A template has a single root, so the path starts below it and does not name it.
    if (is_template_) return holder_->Root().Find(path);
    // In a scene the first part names the root: "/Lamp/Shade" has become "Lamp/Shade", the slash
    // is at 4, and "Shade" is looked up below "Lamp". For "/Lamp" the missing slash counts as 4,
    // the length, and the rest is empty. The bounds keep `substr` from throwing.
    const size_t slash = std::min(path.find('/'), path.size());
    const auto root = std::ranges::find(roots_, path.substr(0, slash), [](const auto& each) { return each->Name(); });
    return root == roots_.end() ? nullptr : (*root)->GetTransform().Find(path.substr(std::min(slash + 1, path.size())));
  }

  static Ref<Component> ComponentOf(const SceneObject& object, const TypeInfo& type) {
    return static_cast<Component*>(ComponentQuery{.scope = ComponentQuery::Scope::Own, .type = &type}.First(object));
  }

  AssetResolver assets_;
  std::vector<Ref<SceneObject>> roots_;
  std::vector<std::pair<Ref<Component>, Table>> unfilled_;
  Ref<Transform> holder_;
  bool is_template_ = false;
};

}  // namespace

Ref<SceneObject> ReadTemplate(const Value& json, const AssetResolver& assets) {
  return Reader(assets).ReadRoots({json}, true).front();
}

std::vector<Ref<SceneObject>> ReadSceneObjects(const Value& json, const AssetResolver& assets) {
  return Reader(assets).ReadRoots(detail::ToTable(json).Get<std::vector<Value>>("objects"), false);
}

Ref<Scene> LoadScene(std::string name, const Value& json, LoadSceneMode mode, const AssetResolver& assets) {
  // All reading, and so any error in the JSON, comes before `Open` touches the loaded scenes.
  const auto roots = ReadSceneObjects(json, assets);
  return SceneManager::Open(std::move(name), mode, roots);
}

Ref<Object> ReadObject(const Value& json, const AssetResolver& assets) {
  const Table& fields = detail::ToTable(json);
  return Reader(assets).Make(fields.Get("type").As<TypeInfo>(), fields);
}

void ReadFields(Object& object, const Table& fields, const AssetResolver& assets) {
  Reader(assets).Fill(object, fields);
}

}  // namespace dusk
