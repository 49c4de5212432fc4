#pragma once
// Scene objects that change with the zoom of the world map: shown only in some levels, with materials, colours,
// scales and shader values that follow the zoom. Each is a `LodBase`, which listens to the detail levels while it is
// enabled and hears the present state the moment it is enabled.

#include "engine/animation/clip/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers.h"
#include "engine/scene/transform.h"
#include "engine/ui/toolkit/component_widget.h"
#include "world/camera/world_camera.h"
#include "world/lod/group_manager.h"
#include "world/lod/lod_manager.h"

namespace dusk::world {

enum class SetMethod { SetActive = 0, SetPosition = 1 };
/// Bits: which way past the range a hide waits.
enum class HideType { None = 0, Up = 1, Down = 2, Both = 3 };

/// Shows `hides` while the level is within `range`, and hides them otherwise.
class LodBase : public Component {
 public:
  /// On every zoom change.
  virtual void UpdateLod() {}
  /// When the level changes.
  virtual void OnLodChange();

  /// Seconds of game time before a show.
  float delay = 0;
  /// Seconds before a hide towards `to_layer`, from a level within the range.
  float hide_delay = 0;
  int to_layer = 0;
  /// Restarted when a delayed hide begins.
  Ref<SceneObject> transition;
  Vector2Int range;
  std::vector<Ref<SceneObject>> hides;
  SetMethod hides_setting_method = SetMethod::SetActive;

 protected:
  static LodManager& Lod() { return LodManager::Instance(); }
  static int Level() { return Lod().LodChange().current_lod_level; }
  static int PrevLevel() { return Lod().LodChange().prev_lod_level; }
  static float Dxf() { return Lod().LodUpdate().distance; }
  static float SegPercent() { return Lod().LodUpdate().seg_percent; }
  bool InRange(int level) const { return range.x <= level && level <= range.y; }
  /// Where the camera's DxF lies in `range`, from 0 to 1; 0 without a camera.
  float PercentInRange() const;

  virtual void OnHandlerAdd() {}
  virtual void OnHandlerRemove() {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Stops what waits, and shows.
  void Show();
  /// Shows, leaving what waits alone.
  void ShowObjects();
  void Hide();
  /// Stops what waits, and starts a wait that ends in a show or a hide.
  void ShowAfter(float seconds);
  void HideAfter(float seconds);

 private:
  Routine Later(float seconds, bool show);

  std::vector<Vector3> origin_position_;
  Vector3 invalid_pos_{-10000, -10000, 0};
};

/// Shows within a DxF range and hides outside it, acting only when the DxF crosses an edge.
class LodDxf final : public LodBase {
 public:
  void UpdateLod() override;
  void OnLodChange() override {}

  Vector2 dxf_range;
  HideType hide_type = HideType::None;

 private:
  bool trigger_hide_ = false;
  bool trigger_show_ = false;
};

/// Writes "_Extend" and "_Range" of one material from a list of levels, blended along the segment.
class LodEdge final : public LodBase {
 public:
  void UpdateLod() override;

  Ref<Material> material;
  /// One for each level: x, y, z the range, w the extend.
  std::vector<Vector4> levels;
};

/// Fades the sprites of a troop formation in and out over `delay`.
class LodFormation final : public LodBase {
 public:
  void OnLodChange() override;

  /// For the scripts.
  Ref<Object> formation;

 private:
  void Awake() override;
  Routine FadeIn();
  Routine FadeOut();
  void Paint(float t, bool in);

  std::vector<Ref<SpriteRenderer>> sprites_;
  std::vector<Color> colors_;
  std::vector<Color> fade_out_colors_;
};

/// Fades a global shader value to 1 on entering the range and to 0 on leaving it.
class LodShaderParamAnimation final : public LodBase {
 public:
  void OnLodChange() override;

  std::string property_name;
  float duration = 1;

 private:
  Routine Fade(bool up);
};

/// Picks the material of the first entry whose DxF range holds the DxF.
class LodMaterialDxf final : public LodBase {
 public:
  struct Entry {
    Vector2 range;
    Ref<Material> material;
  };

  void UpdateLod() override;
  void OnLodChange() override {}

  std::vector<Entry> materials;
  /// The renderer's slot; a slot that it does not have is left alone.
  int index = 0;
  /// Leaves the renderer to whoever hears `on_material_change`.
  bool manual_set_mat = false;
  Event<Ref<Material>> on_material_change;

 private:
  void Awake() override;

  Ref<Renderer> renderer_;
};

/// Drives the decluttering of its object's `GroupManager` from the zoom within `range`.
class LodGroup final : public LodBase {
 public:
  void UpdateLod() override;
  void OnLodChange() override;
  void Reset();
  void UpdateGroup();

  float max_scale = 7;

 private:
  void Awake() override;
  void OnDestroy() override;
  float Scale() const { return Clamp01(PercentInRange()) * (max_scale - 1) + 1; }

  Ref<GroupManager> group_;
};

/// Tints materials from `start` to `end` across a DxF range, fading to black with the distance of the view from the
/// nearest view range of the map that may be entered.
class LodTintColorDxf final : public LodBase {
 public:
  void UpdateLod() override;

  Color start = Color::White();
  Color end = Color::White();
  Vector2 dxf_range;
  std::string color_property_name = "_Color";
  std::vector<Ref<Material>> materials;
  /// Beyond a range's view circle the tint falls to nothing over this distance; 0 or less keeps it whole.
  float affect_distance = 0;

 private:
  /// Taken up by the next `UpdateLod`.
  void Update() override;

  float ratio_ = 1;
};

class LodAA final : public LodBase {
 public:
  Vector2Int aa_range;
};

/// Sets an animator value to the zoom within the range.
class LodAnimator final : public LodBase {
 public:
  void UpdateLod() override;

  std::string var_name;
  Ref<Animator> animator;
};

/// Clears only depth above level 1, so that what is drawn before shows through.
class LodCamera final : public LodBase {
 public:
  void OnLodChange() override;

  /// The camera of its object, taken when it wakes.
  Ref<Camera> world_camera;

 private:
  void Awake() override;
};

/// Asks the render pipeline for a camera depth texture only within the range, and gives the asset back its own
/// setting when it goes.
class LodDepthCapture final : public LodBase {
 public:
  void OnLodChange() override;

  Ref<RenderPipelineAsset> render_pipeline_asset;

 private:
  void Awake() override;
  void OnDestroy() override;

  /// The asset's setting when this was made, if it had an asset then.
  std::optional<bool> supports_camera_depth_texture_;
};

/// Keeps the world camera on its object from zooming closer than the view ranges of the map ask while the view is
/// near one that may be entered: from a range's own `additionDistance` within its focus circle to this component's at
/// its camera circle. The last limit stays when the view leaves them all.
class FocusIn final : public Component {
 public:
  float addition_distance = 0;

 private:
  void Awake() override { world_camera_ = GetComponent<WorldCamera>(); }
  void Update() override;

  Weak<WorldCamera> world_camera_;
};

/// What a `LodDistance` scales.
class IScaler {
 public:
  virtual ~IScaler() = default;
  virtual void SetScale(Vector3 scale) = 0;
};

/// Scales with the DxF or the camera's distance: max(z + x·(a + powFactor)^pow + a·y, 0), times `mask`.
class LodDistance final : public LodBase, public IScaler {
 public:
  void UpdateLod() override;
  void SetFactor(float x, float y, float z, float pow, float pow_factor);
  float FactorY() const { return factor_.y; }
  void SetFactorY(float value) { SetFactor(0, value, 0, 1, 0); }
  Vector3 Scale() const { return GetTransform().LocalScale(); }
  void SetScale(Vector3 scale) override { GetTransform().SetLocalScale(scale); }

  Vector3 mask{1, 1, 1};
  bool use_camera_distance = false;
  /// Itself when none.
  Ref<IScaler> scaler;

 private:
  Vector3 factor_;
  float pow_ = 1;
  float pow_factor_ = 0;
};

/// Coarser ground texture as the camera rises.
class LodGround final : public LodBase {
 public:
  void OnLodChange() override;

  Ref<SceneObject> ground;
};

/// A material for each level.
class LodMaterial final : public LodBase {
 public:
  void OnLodChange() override;

  std::vector<Ref<Material>> materials;

 private:
  void Awake() override;

  Ref<Renderer> renderer_;
};

/// Sets a global shader value along the segment within the range, and `invalid` outside.
class LodShaderParam : public LodBase {
 public:
  void UpdateLod() override;

  /// The shader's id of `property_name`.
  int PropertyId() const;

  Vector2 param_range{0, 1};
  std::string property_name;
  float invalid = 1;

 protected:
  float Value() const;
};

/// The same on one material.
class LodMaterialParam final : public LodShaderParam {
 public:
  void UpdateLod() override;

  Ref<Material> material;
};

/// Its settings are kept; nothing is applied.
class LodPostExposure final : public LodBase {
 public:
  Vector2 dxf_range;
  float origin = 0;
  float exposure_length = 1;
};

/// Scales transforms from `start` to `end` across a DxF range.
class LodScaleDxf final : public LodBase {
 public:
  void UpdateLod() override;

  std::vector<Ref<Transform>> transforms;
  Vector2 dxf_range;
  Vector3 start;
  Vector3 end;
};

/// Texture tiling along the segment, within the range.
class LodTiling final : public LodBase {
 public:
  void UpdateLod() override;

  Vector2Int tiling_range;
  std::vector<Ref<Renderer>> mesh_renderers;
};

/// Tints materials: `start` below the range, along the segment within it, `end` above.
class LodTintColor final : public LodBase {
 public:
  void UpdateLod() override;

  Color start = Color::White();
  Color end = Color::White();
  std::string color_property_name = "_Color";
  std::vector<Ref<Material>> materials;
};

/// Switches the interface component's "fadeanim" controller to "in" within a DxF range and "out" outside it.
class LodUiController final : public LodBase {
 public:
  static constexpr const char* Controller = "fadeanim";
  static constexpr const char* In = "in";
  static constexpr const char* Out = "out";
  static constexpr const char* None = "none";

  void UpdateLod() override;
  void OnLodChange() override {}
  void SetComponent(const Ref<ComponentWidget>& component);
  void SetDxf(float min, float max);

  Vector2 dxf_range;

 private:
  void OnHandlerRemove() override;

  Ref<ComponentWidget> component_;
  Ref<WidgetController> controller_;
};

}  // namespace dusk::world
