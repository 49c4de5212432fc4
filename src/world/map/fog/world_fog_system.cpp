/*
 * Highlights squares of fog cells on the world map, one for the selection and several for marches,
 * and fades their colours back and forth. A WorldFogFadeGroup covers one square: showing it sets
 * flags in the owner's shared selection grid, starts a background drawing of the square's picture
 * and repaints the square in the map's buffer; hiding it masks the flags again. WorldFogSystem
 * owns the groups, reuses hidden march groups, and drives the material's colours and holes. The
 * selection grid has to be set up before a group is shown.
 */
#include "world/map/fog/world_fog_system.h"

#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_components.h"

namespace dusk::world {
namespace {

// Alpha 0 makes this the invisible end of the march fade; the constructor derives the visible end
// with alpha 0.5. The blue part lies above 1, so the colour cannot be stored in bytes without
// clipping.
constexpr Color kMarchColor{0.6078431f, 0.8980392f, 1.0488889f, 0};
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kWorldUvScale = "_WorldUV_Scale";
// Carries the colour of the march squares, while _TintColor carries that of the selected square.
// Both are looked up by text, so the spelling has to match the shader's.
constexpr const char* kExploreColor = "_ExploreColor";
constexpr const char* kTintColor = "_TintColor";
constexpr const char* kToggle1 = "_MarchToggle1";
constexpr const char* kToggle2 = "_MarchToggle2";

Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

/// The toggles' lit components for the holes that one vector of four covers.
Vector4 Toggles(int lit) {
  // Lights the first `lit` components: 0 gives all zeros, 3 gives (1, 1, 1, 0), and 4 or more
  // gives all ones.
  return {lit > 0 ? 1.0f : 0.0f, lit > 1 ? 1.0f : 0.0f, lit > 2 ? 1.0f : 0.0f, lit > 3 ? 1.0f : 0.0f};
}

}  // namespace

// Picks the fade colours by type and, when the system has an effect template, makes an inactive
// copy of it under the effect root. Without a template `effect` stays empty, which is why
// DoFadeEfect tests it.
WorldFogFadeGroup::WorldFogFadeGroup(WorldFogSystem& owner, WorldFogGroupType type, int texture_size)
    : TextureSize(texture_size), owner_(owner), type_(type) {
  const bool march = type == WorldFogGroupType::MarchEvent;
  source_color_ = march ? kMarchColor : WithAlpha(Color::White(), 0);
  target_color_ = march ? WithAlpha(kMarchColor, 0.5f) : WithAlpha(Color::White(), 0.3f);
  if (const Ref<SceneObject>& effect_template = owner.EffectTemplate()) {
    effect = Instantiate(*effect_template, owner.EffectRoot());
    effect->SetActive(false);
  }
}

// Gives the first and last cell of a square along one axis, clipped to the map. With GroupFogCount
// 5 and a width of 12, square 1 gives 5 to 9, square 2 gives 10 to 11, and square 3 gives 12 to
// 11. A last cell below the first means an empty range, and the callers' loops then do not run.
std::pair<int, int> WorldFogFadeGroup::Cells(int group, int fog_width) const {
  // In 64 bits, since a square far off the map may lie beyond what an int can count; such a square has no cells.
  const int64_t n = GroupFogCount;
  const int64_t first = std::clamp<int64_t>(n * group, 0, fog_width);
  const int64_t last = std::min<int64_t>(n * (int64_t{group} + 1), fog_width) - 1;
  // Raising the last cell to -1 keeps it within an int for squares far on the negative side. The
  // first cell is 0 there, so the range stays empty.
  return {static_cast<int>(first), static_cast<int>(std::max<int64_t>(last, -1))};
}

// Shows the group on the square of n by n cells that holds cell (x, y). The checks come before the
// first change, so a refused call leaves the group as it was.
void WorldFogFadeGroup::DoFadeEfect(int x, int y, int n, const std::string& unique_id, const Function& call_back,
                                    const Function& call_back2) {
  if (n < 1) throw BadValue(Format("groupFogCount must be at least 1, got {0}", n));
  if (TextureSize < 1 || TextureSize > kMaxTextureSize) {
    throw BadValue(Format("TextureSize must lie from 1 to {0}, got {1}", kMaxTextureSize, TextureSize));
  }
  WorldFogSystem& owner = *owner_;
  // A copy of a fog system holds its fog but not the grid of selections that setting it up makes.
  if (std::ssize(owner.SelectedFogData()) != owner.FogSizeSqr()) {
    throw BadValue::Must("the object", "have a fog grid that InitFogSystem has set up", "one without");
  }
  UniqueId = unique_id;
  IsUsing = true;
  // The buffer is blanked at once, because the new picture arrives only when the background
  // drawing is done.
  FadeBuffer.assign(static_cast<size_t>(TextureSize) * static_cast<size_t>(TextureSize), Pixel{});
  fade_side = TextureSize;
  GroupFogCount = n;
  indexes.clear();
  if (effect) effect->SetActive(false);
  // Whole division turns the cell into the number of its square: with n at 5, cell (12, 4) lies in
  // square (2, 0), which spans columns 10 to 14 and rows 0 to 4. The calls below take square
  // numbers, not cells.
  group_x = x / n;
  group_y = y / n;

  const int width = owner.FogWidth();
  const auto [row_first, row_last] = Cells(group_y, width);
  const auto [column_first, column_last] = Cells(group_x, width);
  const uint8_t flag = type_ == WorldFogGroupType::Selected ? FogSystem::SelectedFlag : FogSystem::ExploreFlag;
  std::vector<uint8_t>& selected = owner.SelectedFogData();
  for (int i = row_first; i <= row_last; ++i) {
    for (int j = column_first; j <= column_last; ++j) {
      const int k = i * width + j;
      // Cells without fog are neither flagged nor noted. `indexes` holds just the flagged cells,
      // so TryHideEffect can find them again.
      if (!owner.IsFogged(k)) continue;
      indexes.push_back(k);
      // The flag is added with OR, so a cell that lies in both a selected and a march square keeps
      // both flags.
      selected.at(static_cast<size_t>(k)) |= flag;
    }
  }
  // The callback holds this reference, which keeps the group alive until the background drawing
  // has finished.
  const Ref<WorldFogFadeGroup> self(this);
  if (call_back || call_back2) {
    owner.GetSelectGroupUIBuffer(self, group_x, group_y,
                                 [self, call_back, call_back2] { self->OnPicture(call_back, call_back2); });
  } else {
    owner.GetSelectGroupUIBuffer(self, group_x, group_y, {});
  }
  // Reads the flags set in the loop above, so it has to come after it. The call that follows
  // brings the repainted buffer to the texture.
  owner.LoadMapSelectedBuffer(self, group_x, group_y);
  owner.GenMainTexureByGroupInfo();
}

// Frees the group for reuse, masks the flags of the cells it noted and repaints the square it was
// last shown on. Pass false for `load_buffer` when the caller updates the texture itself.
void WorldFogFadeGroup::TryHideEffect(bool load_buffer) {
  WorldFogSystem& owner = *owner_;
  IsUsing = false;
  const uint8_t keep = type_ == WorldFogGroupType::Selected ? FogSystem::SelectedAddFlag : FogSystem::ExploreAndFlag;
  std::vector<uint8_t>& selected = owner.SelectedFogData();
  // Cells of a grid that has been set up again since are no longer this group's.
  for (const int k : indexes) {
    if (k < std::ssize(selected)) selected[static_cast<size_t>(k)] &= keep;
  }
  owner.LoadMapSelectedBuffer(Ref<WorldFogFadeGroup>(this), group_x, group_y);
  if (load_buffer) owner.GenMainTexureByGroupInfo();
}

// Turns the drawn buffer into a picture with one colour for the fogged cells. The texture is made
// on first use and refilled later, so whoever holds it sees the new picture.
void WorldFogFadeGroup::MakePicture(Ref<Texture>& picture, Pixel fogged) {
  // At the side the buffer was drawn at: `TextureSize` may have changed since the drawing started.
  const int side = fade_side;
  // Before a drawing exists, or when the buffer does not fit the side, the picture stays as it
  // was.
  if (side < 1 || FadeBuffer.size() != static_cast<size_t>(side) * static_cast<size_t>(side)) return;
  if (!picture) picture = New<Texture>(side, side);
  Image image(side, side);
  for (int v = 0; v < side; ++v) {
    for (int u = 0; u < side; ++u) {
      if (FadeBuffer[GridIndex(u, v, side)][2] == 255) image.At(u, v) = fogged;
    }
  }
  // Clamp keeps the opposite edge from bleeding in, and point filtering keeps the borders between
  // cells sharp.
  picture->wrap = TextureWrap::Clamp;
  picture->filter_mode = FilterMode::Point;
  picture->SetImage(std::move(image));
}

// Runs when the background drawing has arrived. The first picture shows fogged cells in opaque
// light grey, the second in black at alpha 76, about 30 percent. The second is made only if both
// callbacks are given.
void WorldFogFadeGroup::OnPicture(const Function& call_back, const Function& call_back2) {
  if (!call_back) return;
  MakePicture(ui_texture, {205, 205, 205, 255});
  call_back(ui_texture);
  if (!call_back2) return;
  MakePicture(ui_texture2, {0, 0, 0, 76});
  call_back2(ui_texture2);
}

void WorldFogSystem::Awake() {
  FogSystem::Awake();
  Transform& transform = GetTransform();
  // The effect root is placed beside this object and not under it, so child 0 below is still the
  // object's own first child.
  world_fog_effect_root_ =
      Ref<Transform>(SceneObject::Create("_worldFogEffectRoot", transform.Parent())->GetTransform());
  world_fog_effect_root_->SetLocalPosition(transform.LocalPosition());
  if (transform.ChildCount() > 0) {
    effect_template_ = Ref<SceneObject>(transform.GetChild(0).GetSceneObject());
    effect_template_->SetActive(false);
  }
  if (const Ref<LodMaterialDxf> lod = GetComponent<LodMaterialDxf>()) {
    lod_material_dxf_ = lod;
    // From here on a change of material in the LOD component leads to ResetMat. Setting
    // manual_set_mat makes ResetMat copy the UV scale instead of setting the main texture.
    lod->on_material_change.Add(*this, [this](Ref<Material> material) { ResetMat(material); });
    lod->manual_set_mat = true;
  }
}

// The groups make their UI textures on demand, so each one is tested before it is destroyed.
void WorldFogSystem::OnDestroy() {
  FogSystem::OnDestroy();
  for (const Ref<WorldFogFadeGroup>& group : march_group_list_) {
    if (group->ui_texture) group->ui_texture->Destroy();
    if (group->ui_texture2) group->ui_texture2->Destroy();
  }
  if (selected_fog_group_) {
    if (selected_fog_group_->ui_texture) selected_fog_group_->ui_texture->Destroy();
    if (selected_fog_group_->ui_texture2) selected_fog_group_->ui_texture2->Destroy();
  }
}

void WorldFogSystem::DoSelectFogEffect(int x, int y, int group_fog_count, const Function& call_back,
                                       const Function& call_back2) {
  if (group_fog_count < 1) throw BadValue(Format("groupFogCount must be at least 1, got {0}", group_fog_count));
  if (!selected_fog_group_) {
    selected_fog_group_ = New<WorldFogFadeGroup>(*this, WorldFogGroupType::Selected, kPictureSize);
  }
  selected_fog_group_->DoFadeEfect(x, y, group_fog_count, {}, call_back, call_back2);
}

// Shows a march square under `unique_id`. A group in use with that id is moved; failing that, a
// hidden group is reused, and a new one is added only when none is free.
void WorldFogSystem::DoMarchFogEffect(int x, int y, int group_fog_count, const std::string& unique_id) {
  if (group_fog_count < 1) throw BadValue(Format("groupFogCount must be at least 1, got {0}", group_fog_count));
  if (!IsActive()) return;
  for (const Ref<WorldFogFadeGroup>& group : march_group_list_) {
    if (group->IsUsing && group->UniqueId == unique_id) {
      // Hiding comes first because DoFadeEfect empties `indexes`, after which the old square's
      // flags could no longer be found. The texture update is skipped here, since DoFadeEfect ends
      // with one.
      group->TryHideEffect(false);
      group->DoFadeEfect(x, y, group_fog_count, unique_id, {}, {});
      return;
    }
  }
  Ref<WorldFogFadeGroup> group;
  for (const Ref<WorldFogFadeGroup>& each : march_group_list_) {
    if (!each->IsUsing) {
      group = each;
      break;
    }
  }
  if (!group) {
    group = New<WorldFogFadeGroup>(*this, WorldFogGroupType::MarchEvent, kPictureSize);
    march_group_list_.push_back(group);
  }
  group->DoFadeEfect(x, y, group_fog_count, unique_id, {}, {});
}

void WorldFogSystem::TryHideSeleectGroup() {
  if (selected_fog_group_) selected_fog_group_->TryHideEffect(true);
}

void WorldFogSystem::TryHideMarchGroup(const std::string& unique_id) {
  if (!IsActive()) return;
  for (const Ref<WorldFogFadeGroup>& group : march_group_list_) {
    if (group->IsUsing && group->UniqueId == unique_id) group->TryHideEffect(true);
  }
}

// Draws the picture of one square in the background and then stores it in the group. If the system
// is inactive or the group is empty, it returns without calling `call_back`.
void WorldFogSystem::GetSelectGroupUIBuffer(const Ref<WorldFogFadeGroup>& group, int group_x, int group_y,
                                            Action call_back) {
  if (!IsActive() || !group) return;
  const int n = group->GroupFogCount;
  const int side = group->TextureSize;
  if (n < 1) throw BadValue(Format("GroupFogCount must be at least 1, got {0}", n));
  if (side < 1 || side > WorldFogFadeGroup::kMaxTextureSize) {
    throw BadValue(Format("TextureSize must lie from 1 to {0}, got {1}", WorldFogFadeGroup::kMaxTextureSize, side));
  }
  const int width = FogWidth();
  // The worker gets, as values, the square's cells that lie on the grid, by their place in the square; the rest of
  // the square is clear.
  struct Cell {
    int column, row;
    bool fogged;
  };
  std::vector<Cell> cells;
  const auto [row_first, row_last] = group->Cells(group_y, width);
  const auto [column_first, column_last] = group->Cells(group_x, width);
  for (int i = row_first; i <= row_last; ++i) {
    for (int j = column_first; j <= column_last; ++j) {
      // Positions are stored relative to the square: with n at 5 and square 2, column 12 becomes
      // 2.
      cells.push_back({j - n * group_x, i - n * group_y, IsFogged(i * width + j)});
    }
  }
  World::Current().RunInBackground(
      [cells = std::move(cells), n, side] {
        Buffer picture(static_cast<size_t>(side) * static_cast<size_t>(side));
        // The number of pixels per cell along one side: a side of 100 with n at 5 gives 20.
        const float scale = static_cast<float>(side) / static_cast<float>(n);
        for (const Cell& cell : cells) {
          UpdateDetailBuffer(picture, cell.column, cell.row, scale, cell.fogged, side, Channel::B);
        }
        return picture;
      },
      [self = Weak<WorldFogSystem>(this), group, generation = Generation(), side, call_back](Buffer picture) {
        // The picture is dropped, and `call_back` not called, if the system is gone or its
        // generation has changed since the drawing began.
        if (!self || self->Generation() != generation) return;
        group->FadeBuffer = std::move(picture);
        group->fade_side = side;
        if (call_back) call_back();
      });
}

// Repaints one square of the map's buffer from the selection grid. March squares use channel B and
// selected ones channel G, so repainting one kind leaves the other's channel alone.
void WorldFogSystem::LoadMapSelectedBuffer(const Ref<WorldFogFadeGroup>& group, int group_x, int group_y) {
  if (!group || GetBuffer().empty()) return;
  const int width = FogWidth();
  const bool march = group->GroupType() == WorldFogGroupType::MarchEvent;
  const auto [row_first, row_last] = group->Cells(group_y, width);
  const auto [column_first, column_last] = group->Cells(group_x, width);
  for (int i = row_first; i <= row_last; ++i) {
    for (int j = column_first; j <= column_last; ++j) {
      const uint8_t v = SelectedFogData().at(GridIndex(j, i, width));
      // The grid value combines both flags. A cell holding 3 lies in both kinds of square and
      // counts as selected, not as march.
      const bool lit = march ? v == 1 : (v == 2 || v == 3);
      UpdateDetailBuffer(GetBuffer(), j, i, Scale(), lit, TexureWidth(), march ? Channel::B : Channel::G);
    }
  }
}

void WorldFogSystem::OnRender() {
  if (mat) mat->SetTexture(kMainTex, MainTexture());
}

// With the LOD component in manual mode, only the UV scale is taken over from the new material;
// otherwise the main texture is set again.
void WorldFogSystem::ResetMat(const Ref<Material>& material) {
  if (!mesh_renderer || !mat) return;
  const Ref<LodMaterialDxf> lod = lod_material_dxf_;
  if (!lod || !lod->manual_set_mat) {
    OnRender();
  } else if (material) {
    mat->SetFloat(kWorldUvScale, material->GetFloat(kWorldUvScale));
  }
}

// Moves both colours between their source and target ends, turning round after each FadeDuration.
// With a duration of 2, a CurTime of 0.5 gives t = 0.25. At LOD level 0, or without a camera or
// material, time stands still and the fade later resumes where it stopped.
void WorldFogSystem::Update() {
  const Ref<WorldCamera> camera = WorldCamera::Leveled();
  if (!camera || camera->CurrentLodLevel() == 0 || !mat) return;
  const float t = CurTime / FadeDuration;
  if (!is_ping_) {
    mat->SetColor(kExploreColor, Lerp(march_target_color, march_source_color, t));
    mat->SetColor(kTintColor, Lerp(selectedtarget_color, selected_source_color, t));
  } else {
    mat->SetColor(kExploreColor, Lerp(march_source_color, march_target_color, t));
    mat->SetColor(kTintColor, Lerp(selected_source_color, selectedtarget_color, t));
  }
  CurTime += Time::DeltaTime();
  if (CurTime >= FadeDuration) {
    CurTime = 0;
    is_ping_ = !is_ping_;
  }
}

// Darkens the holes on the material only. The gathered points stay, so DrawMarchHole can light
// them again.
void WorldFogSystem::ResetHoleToggle() {
  if (!mat) return;
  mat->SetVector(kToggle1, {});
  mat->SetVector(kToggle2, {});
}

// A hole's number is its place in the order of adding, starting from 1.
void WorldFogSystem::AddHole(float uv_x, float uv_y, int /*index*/) { hole_uv_list_.emplace_back(uv_x, uv_y); }

// Sends the gathered holes to the material: a position for each, and toggles that light the first
// four through one vector and the next four through the other. Six holes give (1, 1, 1, 1) and (1,
// 1, 0, 0). An empty list leaves the material unchanged.
void WorldFogSystem::DrawMarchHole(float /*uv_x*/, float /*uv_y*/) {
  const int m = static_cast<int>(hole_uv_list_.size());
  if (m == 0 || !mat) return;
  for (int e = 1; e <= m; ++e) {
    const Vector2 uv = hole_uv_list_[static_cast<size_t>(e - 1)];
    mat->SetVector(Format("_MarchUV{0}", e), {uv.x, uv.y, 0, 0});
  }
  // Clears the second vector so that holes 5 to 8, lit by an earlier and longer list, go dark.
  if (m <= 4) mat->SetVector(kToggle2, {});
  if (m >= 5) mat->SetVector(kToggle1, Toggles(4));
  if (m <= 4) {
    mat->SetVector(kToggle1, Toggles(m));
  } else if (m <= 8) {
    mat->SetVector(kToggle2, Toggles(m - 4));
  }
}

}  // namespace dusk::world
