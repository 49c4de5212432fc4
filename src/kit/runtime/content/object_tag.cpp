/*
 * Lists tag components by tag, per world, through weak handles that do not keep them alive.
 * `registered_tag_` remembers the key a component was listed under, as the public `tag` may change
 * at any time.
 */
#include "kit/runtime/content/object_tag.h"

#include <map>

#include "engine/scene/loop/world.h"
#include "kit/base/util/collections.h"

namespace dusk::kit {
namespace {

struct TagRegistry {
  std::map<std::string, std::vector<Weak<ObjectTag>>, std::less<>> tags;
};

auto& Tags() { return WorldLocal<TagRegistry>().tags; }

}  // namespace

void ObjectTag::Initialize(const SceneObject& host) {
  Tags().clear();
  for (const Ref<ObjectTag>& found : host.GetComponentsInChildren<ObjectTag>(true)) found->Add();
}

std::vector<Ref<SceneObject>> ObjectTag::GetAll(std::string_view tag) {
  std::vector<Ref<SceneObject>> objects;
  const auto listed = Tags().find(tag);
  if (listed == Tags().end()) return objects;
  for (const Weak<ObjectTag>& component : listed->second) {
    if (component) objects.emplace_back(component->GetSceneObject());
  }
  return objects;
}

Ref<SceneObject> ObjectTag::Get(std::string_view tag) {
  const auto objects = GetAll(tag);
  return objects.empty() ? nullptr : objects.front();
}

// Qualified, because the member function of the same name hides the free one.
Ref<SceneObject> ObjectTag::GetRandom(std::string_view tag) { return kit::GetRandom(GetAll(tag)); }

void ObjectTag::Add() {
  // After `tag` changes from "door" to "gate", look-ups still use "door" until `Add` runs and
  // moves the entry.
  if (registered_tag_ != tag) Remove();
  registered_tag_ = tag;
  if (tag.empty()) return;
  auto& listed = Tags()[tag];
  // `Initialize` and waking both lead here, so a component already listed is not added twice.
  if (std::ranges::find(listed, this, &Weak<ObjectTag>::Get) == listed.end()) listed.emplace_back(this);
}

void ObjectTag::Remove() {
  const auto listed = Tags().find(registered_tag_);
  if (listed == Tags().end()) return;
  std::erase(listed->second, this);
  if (listed->second.empty()) Tags().erase(listed);
}

}  // namespace dusk::kit
