/*
 * Creates, finds, moves, switches and destroys trees of scene objects. An object is active when
 * its own switch is on, it is not dying, and its parent is active or, for a root, its scene is not
 * the one for templates. A change of activity takes two steps: `UpdateActivity` sets the flags of
 * the whole tree and gathers the components concerned, then `SyncAll` lets them react. `Relink`
 * changes links alone, so its callers must update the activity afterwards.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/layers.h"
#include "engine/scene/loop/component_loop.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

/// Lists of the components whose activity changed, kept for the next change so that switching an object allocates
/// nothing; a callback may switch another object while a list is in use, and takes one of its own.
std::vector<std::vector<Ref<Component>>>& SpareLists() {
  thread_local std::vector<std::vector<Ref<Component>>> spare;
  return spare;
}

std::vector<Ref<Component>> TakeList() {
  std::vector<std::vector<Ref<Component>>>& spare = SpareLists();
  if (spare.empty()) return {};
  // The list leaves the pool while in use, so a nested switch takes another one or starts an empty
  // one.
  std::vector<Ref<Component>> list = std::move(spare.back());
  spare.pop_back();
  return list;
}

void GiveBack(std::vector<Ref<Component>> list) {
  // The list of a whole scene switched at once is not kept.
  constexpr size_t kKeptCapacity = 1024;
  if (list.capacity() > kKeptCapacity) return;
  // Clearing drops the references, so the pool keeps no component alive, while the capacity stays
  // for the next use.
  list.clear();
  SpareLists().push_back(std::move(list));
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(New<Transform>()) {
  // A transform has no callbacks, so it never joins the frame loop.
  transform_->enabled_ = false;
  // The transform is attached first and so stays at index 0, which `UpdateActivity` relies on to
  // skip it.
  Attach(*transform_);
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
  const Ref<SceneObject> object = CreateIn(SceneManager::ActiveScene(), std::move(name));
  object->GetTransform().SetParent(parent, false);
  return object;
}

Ref<SceneObject> SceneObject::CreateIn(Scene& scene, std::string name) {
  // `MoveToScene` quietly ignores an ended scene, which would leave the new object in no scene at
  // all.
  if (scene.IsEnded()) throw BadValue::Must("scene", "be loaded", Format("\"{0}\", which is unloaded", scene.Name()));
  const Ref<SceneObject> object = new SceneObject(std::move(name));
  object->MoveToScene(scene);
  return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
  const bool from_root = path.starts_with('/');
  // The flag counts as 1 or 0, so just a leading slash is cut off.
  path.remove_prefix(from_root);
  // For "Lamp/Shade" the slash is at 4: each active "Lamp" is a possible start, and "Shade" is
  // looked up below it. Without a slash the whole path is the start's name and the rest is empty.
  const size_t slash = std::min(path.find('/'), path.size());
  Ref<SceneObject> found;
  SceneManager::SearchFirst(ComponentQuery::For<Transform>(ComponentQuery::Scope::Children, false), [&](Object& each) {
    const auto& start = static_cast<Transform&>(each);
    if (start.Name() != path.substr(0, slash) || (from_root && start.Parent())) return false;
    const Ref<Transform> end = start.Find(path.substr(std::min(slash + 1, path.size())));
    // The search skips inactive starts, but the end of the path may still be inactive. It then
    // does not count, and the search goes on to the next start of that name.
    if (end && end->GetSceneObject().active_) found = end->GetSceneObject();
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Ref<SceneObject>> SceneObject::FindWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found;
  for (const Ref<Transform>& transform : SceneManager::FindComponents<Transform>()) {
    if (transform->GetSceneObject().tag_ == tag) found.emplace_back(transform->GetSceneObject());
  }
  return found;
}

void SceneObject::SetLayer(int layer) {
  if (!Layers::IsValid(layer)) throw BadValue("a layer from 0 to 31", layer);
  layer_ = layer;
}

void SceneObject::SetLayerOfTree(int layer) {
  SetLayer(layer);
  for (const Ref<Transform>& child : transform_->ChildrenView()) child->GetSceneObject().SetLayerOfTree(layer);
}

Ref<Scene> SceneObject::GetScene() const {
  // Only a root's `scene_` is kept up to date, since `Relink` leaves it unchanged under a parent.
  // The answer therefore has to come from the root.
  return IsEnded() ? nullptr : Ref<Scene>(transform_->Root().GetSceneObject().scene_);
}

void SceneObject::MoveToScene(Scene& scene) {
  if (dying_ || scene.IsEnded() || scene_ == &scene) return;
  Relink(nullptr, scene);
  RefreshActivity();
}

void SceneObject::KeepAcrossScenes() {
  if (GetScene() == &SceneManager::Templates() || dying_) return;
  // The whole tree moves, because a scene lists only roots and a child has to follow its own.
  transform_->Root().GetSceneObject().MoveToScene(SceneManager::PersistentScene());
}

void SceneObject::SetActive(bool active) {
  // On a dying object the switch is still stored, but no component reacts to it.
  if (std::exchange(active_self_, active) != active && !dying_) RefreshActivity();
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
  // Each object gets its one transform from the constructor.
  if (!type.IsA(TypeOf<Component>()) || &type == &TypeOf<Transform>()) {
    throw BadValue("a component class other than Transform", type);
  }
  const Ref<Component> component = type.Create().As<Component>();
  Attach(*component);
  return component;
}

void SceneObject::Destroy(float delay) {
  if (!dying_) WorldLocal<ComponentLoop>().DestroyLater(*this, delay);
}

void SceneObject::DestroyImmediate() {
  if (dying_) return;
  // Once they are marked, no callback can move these objects or add to them.
  std::vector<Ref<SceneObject>> objects;
  // Parents are marked before their children, and that order is used again below.
  MarkDying(objects);
  std::vector<Ref<Component>> components;
  for (const auto& object : objects) {
    components.insert(components.end(), object->components_.begin(), object->components_.end());
  }

  // Dying objects count as inactive, so this switches the whole tree off before any component is
  // told of its destruction.
  RefreshActivity();
  for (const auto& component : components) component->NotifyDestroy();

  // Nothing ends until all components have been notified, so that each can still reach the others
  // in its callback.
  for (const auto& component : components) component->End();
  // Going backwards takes children before parents: for A with the children B and C the order is C,
  // B, A.
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    (*object)->transform_->Unlink();
    (*object)->components_.clear();
    (*object)->MarkEnded();
  }
}

void SceneObject::Attach(Component& component) {
  if (dying_)
    throw BadValue::Must("the object", "be live to take a component", Format("\"{0}\", which is destroyed", name_));
  component.object_ = this;
  component.kept_object_ = this;
  components_.emplace_back(component);
  // The component is linked to its object and listed there before it reacts, so its callbacks find
  // both in place.
  component.Sync();
}

void SceneObject::Relink(Transform* parent, const Ref<Scene>& scene) {
  transform_->Unlink();
  transform_->parent_ = parent;
  // A root without a given scene goes to the active one. Under a parent the scene is not used.
  if (!parent) scene_ = scene ? *scene : SceneManager::ActiveScene();
  auto& siblings = transform_->Siblings();
  // The slot is the index in the siblings' list, so it is read before the push: with three
  // siblings present it is 3.
  transform_->sibling_slot_ = siblings.size();
  siblings.push_back(transform_);
  transform_->Invalidate();
}

void SceneObject::RefreshActivity() {
  const Ref<Transform> parent = transform_->Parent();
  // All flags are set before any callback runs, so that every callback sees the final state.
  std::vector<Ref<Component>> affected = TakeList();
  // A root has no parent to follow, so it counts as below an active one unless it is among the
  // templates.
  UpdateActivity(parent ? parent->GetSceneObject().active_ : scene_ != &SceneManager::Templates(), affected);
  SyncAll(affected);
  GiveBack(std::move(affected));
}

void SceneObject::MoveAllToScene(std::span<const Ref<SceneObject>> roots, Scene& scene) {
  std::vector<Ref<Component>> affected;
  for (const Ref<SceneObject>& root : roots) {
    // The scene may have been unloaded before the objects arrive. They are then destroyed, as they
    // would otherwise stay behind in their former scene.
    if (scene.IsEnded()) root->DestroyImmediate();
    if (root->dying_) continue;
    root->Relink(nullptr, scene);
    root->UpdateActivity(true, affected);
  }
  // Components react once all roots are in place, so the first to wake can already find objects
  // from the last root.
  SyncAll(affected);
}

void SceneObject::SyncAll(const std::vector<Ref<Component>>& components) {
  for (const Ref<Component>& component : components) {
    // Routines stop when the object itself is inactive; a component on an active object keeps its
    // routines here.
    if (component && !component->GetSceneObject().active_) component->StopAllRoutines();
    component->Sync();
  }
}

void SceneObject::UpdateActivity(bool parent_active, std::vector<Ref<Component>>& affected) {
  const bool active = parent_active && active_self_ && !dying_;
  // When this flag stays the same, nothing below can change either, so the walk stops. A child
  // switched off itself thus stays untouched when its parent is switched on.
  if (std::exchange(active_, active) == active) return;
  // One allocation for a small object and its children, rather than one for each doubling; none when nothing changes.
  if (affected.capacity() == 0) affected.reserve(16);
  affected.insert(affected.end(), components_.begin() + 1, components_.end());
  for (const Ref<Transform>& child : transform_->children_) child->GetSceneObject().UpdateActivity(active, affected);
}

void SceneObject::MarkDying(std::vector<Ref<SceneObject>>& marked) {
  // Whatever is dying already was marked together with its children, so its tree is left to the
  // call that marked it.
  if (std::exchange(dying_, true)) return;
  marked.emplace_back(this);
  for (const Ref<Transform>& child : transform_->children_) child->GetSceneObject().MarkDying(marked);
}

}  // namespace dusk
