#pragma once
// Decoration of a building that belongs to no room: pooled objects spawned when the level is enabled and given back
// when it is recycled, and the editing aids that describe them.

#include "engine/core/maths/math.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace dusk::explore {

/// One pooled object, and where it goes.
struct ExResource {
  /// Parents below the list's object, joined with "/"; those that are missing are made.
  std::string root_name;
  std::string bundle_name;
  std::string asset_name;
  /// In the world.
  Vector3 pos;
  Vector3 scale{1};
  /// Local Euler angles in degrees.
  Vector3 rotation;
  bool active = true;
};

class ExResourceList final : public Component {
 public:
  /// Every source is made when the list wakes, in one frame: a level's extras are a few dozen at most.
  static constexpr size_t kMostSources = 256;

  void CreateSceneObjectByResourceData(const ExResource& source);
  void RecordCreatedObj(const std::string& bundle_name, const std::string& asset_name, const Ref<SceneObject>& obj);
  /// Gives every object back to its pool. The list stays created, so enabling it again makes nothing.
  void RecycleSceneObjects();

  std::vector<ExResource> ex_sources;
  bool obj_created = false;
  std::vector<Ref<SceneObject>> created_obj_list;
  /// Kept for the scripts.
  OrderedMap<std::string, Weak<SceneObject>> ex_source_objs;

 private:
  void OnEnable() override;
  void OnDestroy() override { obj_created = false; }
  Ref<Transform> FindOrMakeParent(const std::string& root_name);
};

/// Marks an object as such a resource, to make its record from.
class ExResourceTag final : public Component {
 public:
  /// The names of its ancestors below the level object, down to its parent, joined with "/".
  std::string GetPath() const;

  std::string asset_name;
  std::string bundle_name;
  bool active = true;
};

/// Asset references kept on a room for its authors.
class RoomResourceList final : public Component {
 public:
  std::vector<std::string> objects;
};

/// A follow target kept for the scripts.
class CameraFollow final : public Component {
 public:
  Weak<Transform> follow_pos;
};

}  // namespace dusk::explore
