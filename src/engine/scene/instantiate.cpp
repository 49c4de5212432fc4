/*
 * Cloning takes two passes: `CopyObjects` builds the whole tree and records which clone stands for
 * which original, and only then does `CopyFields` fill in the components. With the map complete, a
 * reference to anything inside the original finds its counterpart, wherever that lies in the tree.
 * The clone is made among the templates and `Place` moves it out last, so its fields and pose are
 * set before it can wake.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

const TypeInfo& ExactType(const Object& object) {
  // Looked up by the dynamic type, so that an undescribed subclass is refused instead of being
  // cloned as its described base.
  if (const TypeInfo* type = Types().Find(typeid(object))) return *type;
  throw BadValue(Format("a {0} cannot be cloned: it has no description", typeid(object).name()));
}

class Cloner {
 public:
  void CopyTree(const SceneObject& original, SceneObject& clone) {
    CopyObjects(original, clone);
    for (const auto& [from, to] : components_) CopyFields(*from, *to);
  }

  Ref<Object> CopyOwned(Object& original) {
    const Ref<Object> clone = ExactType(original).Create();
    // Recorded before the fields are copied, so that a field leading back to this object finds the
    // clone instead of copying without end.
    clones_[&original] = clone;
    CopyFields(original, *clone);
    return clone;
  }

 private:
  void CopyObjects(const SceneObject& original, SceneObject& clone) {
    clones_[&original] = clone;
    clone.SetTag(original.Tag());
    clone.SetLayer(original.Layer());
    clone.SetActive(original.ActiveSelf());
    for (const Ref<Component>& component : original.Components()) {
      // The clone has its transform from the moment it is created, so this one is paired up, not
      // added.
      const bool is_transform = component == &original.GetTransform();
      const Ref<Component> copy = is_transform ? clone.GetTransform() : *clone.AddComponent(ExactType(*component));
      clones_[component.Get()] = copy;
      components_.emplace_back(component, copy);
    }
    for (const Ref<Transform>& child : original.GetTransform().ChildrenView()) {
      CopyObjects(child->GetSceneObject(), *SceneObject::Create(child->Name(), clone.GetTransform()));
    }
  }

  void CopyFields(Object& original, Object& clone) {
    for (const PropertyInfo* field : original.Type().Fields()) field->Set(&clone, Remap(field->Get(&original)));
  }

  Value Remap(const Value& value) {
    const NestingGuard guard;
    if (const auto* object = value.If<Ref<Object>>()) {
      if (const auto clone = clones_.find(object->Get()); clone != clones_.end()) return clone->second;
      // An object outside the tree is shared unless its class is marked. A marked one that several
      // fields hold is copied once, as `CopyOwned` records it.
      return (*object)->Type().FindMarker<CopiedWithOwner>() ? CopyOwned(**object) : *object;
    }
    const auto* table = value.If<Table>();
    if (!table) return value;
    // Tables are not recorded, so two fields that hold the same table get a copy each.
    const Table copy = table->IsList() ? Table::List() : Table::Map();
    for (const auto& [key, item] : table->Entries()) copy.Set(Remap(key), Remap(item));
    return copy;
  }

  std::unordered_map<const Object*, Ref<Object>> clones_;
  std::vector<std::pair<Ref<Component>, Ref<Component>>> components_;
};

Ref<SceneObject> Place(const Ref<SceneObject>& clone, const Ref<Transform>& parent) {
  clone->SetName(clone->Name() + "(Clone)");
  clone->GetTransform().SetParent(parent, false);
  if (clone && !parent) clone->MoveToScene(SceneManager::ActiveScene());
  // A parent that is on its way out takes no children; the clone then shares its fate.
  if (parent && parent->GetSceneObject().IsDying()) clone->DestroyImmediate();
  return clone;
}

}  // namespace

Ref<SceneObject> Instantiate(const SceneObject& original, const Ref<Transform>& parent) {
  return Place(CloneAsTemplate(original), parent);
}

Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
  const Ref<SceneObject> clone = CloneAsTemplate(original);
  clone->GetTransform().SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
  // With a parent turned by 90 degrees and 120 wanted about the same axis, the local rotation is
  // 30.
  clone->GetTransform().SetLocalRotation(parent ? Inverse(parent->Rotation()) * rotation : rotation);
  return Place(clone, parent);
}

Ref<SceneObject> CloneAsTemplate(const SceneObject& original) {
  if (original.IsEnded()) {
    throw BadValue::Must("original", "be a live object", Format("the destroyed \"{0}\"", original.Name()));
  }
  const Ref<SceneObject> clone = SceneObject::CreateIn(SceneManager::Templates(), original.Name());
  try {
    Cloner().CopyTree(original, *clone);
  } catch (const std::exception&) {
    // Otherwise the half-made tree would stay behind among the templates.
    clone->DestroyImmediate();
    throw;
  }
  return clone;
}

Ref<Object> CloneObject(Object& original) { return Cloner().CopyOwned(original); }

}  // namespace dusk
