#pragma once
// The world map's fog of war, with a highlighted square for the player's selection and squares around marching troops.

#include "engine/core/types/value.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {

class LodMaterialDxf;
class WorldFogSystem;

enum class WorldFogGroupType { Selected = 0, MarchEvent = 1 };

/// One square of cells, n to a side, lit in the fog texture: green for the selection, blue for a march. It remembers
/// the fogged cells that it marked, so that taking it away clears only its own bits.
class WorldFogFadeGroup final : public Object {
 public:
  WorldFogFadeGroup(WorldFogSystem& owner, WorldFogGroupType type, int texture_size);

  /// Marks the fogged cells of the square that holds cell (x, y), and starts the square's pictures when there are
  /// callbacks. Throws, before anything changes, for a size below 1 or a `TextureSize` outside 1 to
  /// `kMaxTextureSize`.
  void DoFadeEfect(int x, int y, int n, const std::string& unique_id, const Function& call_back,
                   const Function& call_back2);
  /// Clears this group's bits; `load_buffer` also uploads the change.
  void TryHideEffect(bool load_buffer);
  /// The picture callback: pictures of the square's fog for the interface.
  void OnPicture(const Function& call_back, const Function& call_back2);

  WorldFogGroupType GroupType() const { return type_; }
  /// The first and last row or column (both included) of the square along one side, clipped to the grid.
  std::pair<int, int> Cells(int group, int fog_width) const;

  /// The largest side of a group's pictures.
  static constexpr int kMaxTextureSize = 1024;

  bool IsUsing = false;
  int GroupFogCount = 1;
  /// The side of the next pictures; those drawn already keep theirs, in `fade_side`.
  int TextureSize = 64;
  std::string UniqueId;
  float FadeDuration = 1;
  float CurTime = 0;
  FogSystem::Buffer FadeBuffer;
  /// The side that `FadeBuffer` was drawn at.
  int fade_side = 0;
  std::vector<int> indexes;
  int group_x = 0;
  int group_y = 0;
  Ref<Texture> ui_texture;
  Ref<Texture> ui_texture2;
  Ref<SceneObject> effect;

 private:
  void MakePicture(Ref<Texture>& picture, Pixel fogged);

  Weak<WorldFogSystem> owner_;
  WorldFogGroupType type_;
  bool is_ping_ = true;
  Color source_color_;
  Color target_color_;
};

/// A fog system over the world map, `MapSize` units wide, whose texture also carries the highlights: green bytes
/// for the selected square and blue for the squares around marches (a cell in both shows green). Their shader
/// colours pulse while the camera is away from the nearest level, and up to eight march positions reach the shader
/// as holes.
class WorldFogSystem final : public FogSystem {
 public:
  void DoSelectFogEffect(int x, int y, int group_fog_count, const Function& call_back, const Function& call_back2);
  /// Moves the march's square when one with that id is lit; otherwise lights a free or a new group. Nothing while
  /// the object is inactive.
  void DoMarchFogEffect(int x, int y, int group_fog_count, const std::string& unique_id);
  void TryHideSeleectGroup();
  void TryHideMarchGroup(const std::string& unique_id);
  /// Draws the square's fog into the group's picture buffer on a worker; `call_back` follows on the main thread.
  void GetSelectGroupUIBuffer(const Ref<WorldFogFadeGroup>& group, int group_x, int group_y, Action call_back);
  /// Rewrites the group's highlight channel over its square in the buffer.
  void LoadMapSelectedBuffer(const Ref<WorldFogFadeGroup>& group, int group_x, int group_y);
  void OnRender() override;
  void ResetHoleToggle();
  void ResetMat(const Ref<Material>& material);
  void ClearHoleData() { hole_uv_list_.clear(); }
  void AddHole(float uv_x, float uv_y, int index);
  void DrawMarchHole(float uv_x, float uv_y);
  void Gen() {}

  int FogUnitSize() const { return MapSize / FogWidth(); }
  Vector2Int MapBeginPoint() const { return {-MapSize / 2, MapSize / 2}; }
  const std::vector<Ref<WorldFogFadeGroup>>& MarchGroups() const { return march_group_list_; }
  const Ref<WorldFogFadeGroup>& SelectedGroup() const { return selected_fog_group_; }
  const std::vector<Vector2>& HoleUvList() const { return hole_uv_list_; }
  const Ref<SceneObject>& EffectTemplate() const { return effect_template_; }
  const Ref<Transform>& EffectRoot() const { return world_fog_effect_root_; }
  bool IsActive() const { return GetSceneObject().ActiveInHierarchy(); }

  int MapSize = 2200;
  float CurTime = 0;
  float FadeDuration = 0.75f;
  Color march_source_color{0.6078431f, 0.8980392f, 1.0488889f, 0.3f};
  Color march_target_color{0.6078431f, 0.8980392f, 1.0488889f, 0.75f};
  Color selected_source_color{1, 1, 1, 0.1f};
  Color selectedtarget_color{1, 1, 1, 0.4f};

 private:
  friend class WorldFogFadeGroup;
  static constexpr int kPictureSize = 64;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  Ref<SceneObject> effect_template_;
  Ref<Transform> world_fog_effect_root_;
  std::vector<Ref<WorldFogFadeGroup>> march_group_list_;
  Ref<WorldFogFadeGroup> selected_fog_group_;
  std::vector<Vector2> hole_uv_list_;
  Weak<LodMaterialDxf> lod_material_dxf_;
  bool is_ping_ = false;
};

}  // namespace dusk::world
