/*
 * Describes the scene classes and the engine's static functions to a `TypeRegistry`, so that they
 * can be reached by name. `RegisterSceneTypes` is the way in and runs four steps, each of which
 * fills in one group. What scene objects and components have in common goes through
 * `DescribeShared`, so both offer the same search and destroy methods. Entries point straight at
 * C++ functions where they can; a lambda stands in where an overload must be picked, an argument
 * fixed or the current world looked up.
 */
#include "engine/core/types/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/scene/loop/script_routine.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/preferences.h"
#include "engine/scene/scene.h"

namespace dusk {
namespace {

using Scope = ComponentQuery::Scope;

// Serves both kinds of start: a component answers `GetSceneObject` with its object, a scene object
// with itself. The scope is a template argument, so that each scope gives a plain function whose
// address `DescribeShared` can register.
template <class T, Scope kScope>
Object* FindFirst(T& start, const TypeInfo& type, bool include_inactive) {
  return ComponentQuery{kScope, include_inactive, nullptr, &type}.First(start.GetSceneObject());
}

// Builds the same query as `FindFirst` but asks for all matches, so a change to the query's fields
// has to be made in both.
template <class T, Scope kScope>
std::vector<Object*> FindAll(T& start, const TypeInfo& type, bool include_inactive) {
  return ComponentQuery{kScope, include_inactive, nullptr, &type}.All(start.GetSceneObject());
}

template <class T>
void DescribeShared(Description<T>& type) {
  // A modifier such as `Defaults` or `EvenWhenEnded` belongs to the entry just before it; an entry
  // put in between would take it over.
  type.Property("Transform", &T::GetTransform).Method("DestroyImmediate", &T::DestroyImmediate).EvenWhenEnded();
  // Repeats the default of `Destroy(float delay = 0)`, because a function pointer carries no
  // default arguments. The two have to be kept in step by hand.
  type.Method("Destroy", &T::Destroy).Defaults(0).EvenWhenEnded();
  // The default is for `include_inactive`: true when looking at the object's own components, false
  // for the searches through children and parents. So a plain `GetComponent` also works on an
  // inactive object.
  type.Method("GetComponent", &FindFirst<T, Scope::Own>).Defaults(true);
  type.Method("GetComponentInChildren", &FindFirst<T, Scope::Children>).Defaults(false);
  type.Method("GetComponentInParent", &FindFirst<T, Scope::Parents>).Defaults(false);
  type.Method("GetComponents", &FindAll<T, Scope::Own>).Defaults(true);
  type.Method("GetComponentsInChildren", &FindAll<T, Scope::Children>).Defaults(false);
  type.Method("GetComponentsInParent", &FindAll<T, Scope::Parents>).Defaults(false);
}

void DescribeObjects(TypeRegistry& types) {
  // `Create` stands in as the constructor, so an object made through the registry joins the
  // hierarchy as one made in C++ does. `ActiveSelf` has no setter; `SetActive` changes it.
  // `AddComponent` needs a lambda because the name is shared with a template, and its bare address
  // would not say which one is meant.
  DescribeShared(
      types.Class<SceneObject>("Engine.SceneObject")
          .Constructor(&SceneObject::Create)
          .Defaults("", nullptr)
          .Static("Find", &SceneObject::Find)
          .Static("FindWithTag", &SceneObject::FindWithTag)
          .Static("Instantiate", [](SceneObject& original, Transform* parent) { return Instantiate(original, parent); })
          .Property("Name", &SceneObject::Name, &SceneObject::SetName)
          .Property("Tag", &SceneObject::Tag, &SceneObject::SetTag)
          .Property("Layer", &SceneObject::Layer, &SceneObject::SetLayer)
          .Property("Scene", &SceneObject::GetScene)
          .Property("ActiveSelf", &SceneObject::ActiveSelf)
          .Property("ActiveInHierarchy", &SceneObject::ActiveInHierarchy)
          .Method("SetActive", &SceneObject::SetActive)
          .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
          .Method("AddComponent", [](SceneObject& object, const TypeInfo& type) { return object.AddComponent(type); }));

  DescribeShared(types.Class<Component>("Engine.Component")
                     .Field("Enabled", &Component::Enabled, &Component::SetEnabled)
                     .Property("Name", &Component::Name)
                     .Property("SceneObject", &Component::GetSceneObject)
                     .Property("IsActiveAndEnabled", &Component::IsActiveAndEnabled));

  types.Class<ScriptRoutine>("Engine.Routine")
      .Property("IsDone", &ScriptRoutine::IsDone)
      .Method("StartOn", &ScriptRoutine::StartOn)
      .Method("Step", &ScriptRoutine::Step)
      .Method("Stop", &ScriptRoutine::Stop);
}

void DescribeTransform(TypeRegistry& types) {
  // With `Component` named as the base, the shared entries are not listed again. The stored parts
  // of the local pose are fields; values worked out from them, such as `Position`, are properties.
  // Assigning `Parent` leaves `keep_world_pose` at its default of true: a transform at x = 5 put
  // under an unrotated, unscaled parent at x = 2 gets a local x of 3. Only the `SetParent` method
  // lets a caller keep the local pose instead.
  types.Class<Transform, Component>("Engine.Transform")
      .Field("LocalPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Field("LocalRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      .Field("LocalScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Property("LocalEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("Position", &Transform::Position, &Transform::SetPosition)
      .Property("Rotation", &Transform::Rotation, &Transform::SetRotation)
      .Property("EulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
      .Property("WorldScale", &Transform::WorldScale)
      .Property("Right", &Transform::Right)
      .Property("Up", &Transform::Up)
      .Property("Forward", &Transform::Forward)
      .Property("Parent", &Transform::Parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
      .Property("Root", &Transform::Root)
      .Property("ChildCount", &Transform::ChildCount)
      .Property("Children", &Transform::Children)
      .Property("SiblingIndex", &Transform::SiblingIndex, &Transform::SetSiblingIndex)
      .Property("Path", &Transform::Path)
      .Method("SetParent", &Transform::SetParent)
      .Defaults(true)
      .Method("GetChild", &Transform::GetChild)
      .Method("IsChildOf", &Transform::IsChildOf)
      .Method("Find", &Transform::Find)
      .Method("Rotate", &Transform::Rotate)
      .Method("LookAt", &Transform::LookAt)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint);
}

void DescribeScenes(TypeRegistry& types) {
  types.Enum<LoadSceneMode>("Engine.LoadSceneMode",
                            {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
  types.Class<Scene>("Engine.Scene").Property("Name", &Scene::Name).Property("RootObjects", &Scene::RootObjects);
  // `ActiveScene` can only be read as a property; changing it goes through the `SetActiveScene`
  // function.
  types.Statics("Engine.SceneManager")
      .StaticProperty("ActiveScene", &SceneManager::ActiveScene)
      .StaticProperty("LoadedScenes", &SceneManager::LoadedScenes)
      .Static("SetActiveScene", &SceneManager::SetActiveScene)
      .Static("FindScene", &SceneManager::FindScene)
      .Static("FindComponents",
              [](const TypeInfo& type, bool include_inactive) {
                // The scope is fixed to `Children`, and the fields follow the same order as in
                // `FindFirst`. The query holds only the address of `type`, which outlives this
                // call.
                return SceneManager::Search({Scope::Children, include_inactive, nullptr, &type});
              })
      .Defaults(false);
  types.Statics("Engine.Layers")
      .Static("NameToLayer", &Layers::NameToLayer)
      .Static("LayerToName", &Layers::LayerToName)
      .Static("MaskOf", &Layers::MaskOf);
}

void DescribeWorld(TypeRegistry& types) {
  // `TimeScale` is the one value here with a setter; the others are read-only.
  types.Statics("Engine.Time")
      .StaticProperty("Now", &Time::Now)
      .StaticProperty("UnscaledNow", &Time::UnscaledNow)
      .StaticProperty("RealtimeSinceStartup", &Time::RealtimeSinceStartup)
      .StaticProperty("DeltaTime", &Time::DeltaTime)
      .StaticProperty("UnscaledDeltaTime", &Time::UnscaledDeltaTime)
      .StaticProperty("FrameCount", &Time::FrameCount)
      .StaticProperty("TimeScale", &Time::TimeScale, &Time::SetTimeScale);
  // The lambdas ask for `World::Current()` on each call, not while registering. Registration
  // therefore needs no world, and a later change of world is followed.
  types.Statics("Engine.Application")
      .StaticProperty("DataFolder", [] { return World::Current().DataFolder(); })
      .StaticProperty("PackageFolder", [] { return World::Current().PackageFolder(); })
      .StaticProperty("ScreenSize", [] { return World::Current().ScreenSize(); })
      .StaticProperty(
          "TargetFrameRate", [] { return World::Current().target_frame_rate; },
          [](int rate) { World::Current().target_frame_rate = rate; })
      .Static("Quit", [] { World::Current().RequestQuit(); });
  // Each getter has its own `Defaults`, which fills in the last argument when a caller leaves it
  // out.
  types.Statics("Engine.Preferences")
      .Static("GetInt", &Preferences::GetInt)
      .Defaults(0)
      .Static("GetFloat", &Preferences::GetFloat)
      .Defaults(0)
      .Static("GetString", &Preferences::GetString)
      .Defaults("")
      .Static("SetInt", &Preferences::SetInt)
      .Static("SetFloat", &Preferences::SetFloat)
      .Static("SetString", &Preferences::SetString)
      .Static("HasKey", &Preferences::HasKey)
      .Static("DeleteKey", &Preferences::DeleteKey)
      .Static("DeleteAll", &Preferences::DeleteAll)
      .Static("Save", &Preferences::Save);
}

}  // namespace

void RegisterSceneTypes(TypeRegistry& types) {
  // Goes first, so that `Component` is already described when `DescribeTransform` names it as a
  // base.
  DescribeObjects(types);
  DescribeTransform(types);
  DescribeScenes(types);
  DescribeWorld(types);
}

}  // namespace dusk
