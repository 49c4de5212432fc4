#pragma once
// The commands that bring things into a story, and the one that ends it. A load that fails never stops the story.

#include <array>

#include "engine/assets/asset_handle.h"
#include "engine/flowchart/commands.h"

namespace dusk::match3 {

struct FlowchartVariable {
  std::string variable_name;
  Weak<SceneObject> object;
};

/// On the root of a loadable object: parts of it that a flowchart comes to know by the names of its variables.
class FlowchartBinds final : public Component {
 public:
  std::vector<FlowchartVariable> variables;
};

/// Keeps what an object was made from loaded for as long as the object lives.
class StoryAssetClaim final : public Component {
 public:
  Ref<AssetHandle> handle;

 private:
  void OnDestroy() override;
};

/// Hands the story over to another flowchart, and destroys its own.
class CallFlowchart final : public FlowCommand {
 public:
  std::string GetSummary() const override;

  FlowText source_bundle_path;

 private:
  void OnEnter() override;
  void HandOver(const std::string& location);
};

/// Starts loading an object and continues; the object is placed when it arrives.
class LoadObjFromBundle final : public PlacingCommand, public ISkip {
 public:
  std::string GetSummary() const override;
  bool HasReference(const std::string& name) const override;
  bool Skip() override;

  void OnLoadObjComplete(AssetHandle& handle);
  /// Puts the object back, and gives up a load that is under way.
  void Clear();

  FlowText source_bundle_path;
  /// Whether it loads even when a skip passes it.
  bool is_do_at_skip = false;
  Weak<SceneObject> loaded_object;
  // Older content has these in place of the values.
  Weak<Transform> parent_transform_old;
  Vector3 spawn_position_old;
  Vector3 spawn_rotation_old;

 private:
  void OnEnable() override;
  void OnEnter() override;

  Ref<AssetHandle> handle_;
};

/// Spawns a copy, which may bring a flowchart that then runs beside this one.
class LoadObj final : public SpawnCommand {
 public:
  FlowValue<bool> spawn_in_city;
  /// The name of the scene object that is the parent when spawning in the city.
  std::string main_city_story_path;

 private:
  void OnEnter() override;
};

/// Starts loading a picture and continues. The image loses it when the command is destroyed.
class LoadSprite final : public FlowCommand {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(235, 191, 217); }

  FlowText source_bundle_path;
  Weak<UiImage> target_image;

 private:
  void OnEnter() override;
  void OnDestroy() override;

  Ref<AssetHandle> handle_;
};

/// Asks the scripts to show a screen, and waits for the player's choice in it.
class LoadUI final : public FlowCommand, public ISkip {
 public:
  std::string GetSummary() const override;
  Color GetButtonColor() const override { return ButtonColor(235, 191, 217); }
  bool HasReference(const std::string& name) const override { return ui_name.Refers(name); }
  bool Skip() override { return false; }

  /// Continues, and starts the block of that option. Any number that is no option does nothing.
  void SetIsFinished(int option);

  FlowText ui_name;
  /// The names of blocks; an empty one starts none.
  std::array<std::string, 4> option_target_blocks;

 private:
  void OnEnter() override;
};

/// Puts back what the story has loaded, and tells the scripts that it is over.
class Close final : public FlowCommand {
 public:
  std::string GetSummary() const override { return "标记剧情结束"; }

 private:
  void OnEnter() override;
};

}  // namespace dusk::match3
