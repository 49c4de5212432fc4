/*
 * Exposes the fog components, their helper classes and enums to the scripts by describing their
 * methods, properties and fields to a TypeRegistry. RegisterWorldMapFogTypes is the entry point
 * and runs the Describe functions in turn. Many entries bind a class member directly. Where a
 * script's argument can take several forms, or has to fit the fog's current size, a small adapter
 * checks and converts it before it calls the fog class. Fixed limits are declared with Domain
 * beside the argument or field they belong to, while limits that depend on the object's state are
 * tested in the adapters.
 */
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "engine/scene/loop/script_routine.h"
#include "world/lod/lod_manager.h"
#include "world/map/fog/city_fog.h"
#include "world/map/fog/dynamic_fog_system.h"
#include "world/map/fog/explore_mesh.h"
#include "world/map/fog/fog_shaders.h"
#include "world/map/fog/world_fog_system.h"
#include "world/map/map.h"

namespace dusk::world {
namespace {

/// A grid's size of cells along x and y, each from 0 to `most`.
Domain GridSize(int most) {
  // The check answers with an empty text for an acceptable value and with the complaint otherwise.
  // With `most` at 100, (0, 100) passes, and (-1, 5) is refused with "must have x and y from 0 to
  // 100, got (-1, 5)".
  return Domain::Where([most](const Value& value) -> std::string {
    const Vector2Int size = value.As<Vector2Int>();
    if (size.x >= 0 && size.y >= 0 && size.x <= most && size.y <= most) return "";
    return Format("must have x and y from 0 to {0}, got ({1}, {2})", most, size.x, size.y);
  });
}

/// The scripts hand the fog either as booleans or as words of 64 cells.
void SetFogDataFromScript(FogSystem& fog, const Table& data) {
  // The length is taken once and sizes the target vector in both forms below.
  const size_t length = data.Length();
  // The first element alone decides how the whole table is read. If<bool>() yields a pointer, so
  // this tests the element's type and not its truth: a table that opens with false is still read
  // as one boolean per cell. Anything else is read as packed words.
  if (length > 0 && data.Get(Value(1)).If<bool>()) {
    std::vector<bool> cells(length);
    // Lua lists count from 1 and the vector from 0, hence the i + 1.
    for (size_t i = 0; i < length; ++i) cells[i] = data.Get<bool>(Value(static_cast<int64_t>(i + 1)));
    fog.SetFogData(std::move(cells));
    return;
  }
  std::vector<uint64_t> words(length);
  // A word whose top bit is set reaches Lua as a negative integer: its bits are what count.
  for (size_t i = 0; i < length; ++i) {
    // The cast keeps the bit pattern: -1 from Lua becomes a word with all 64 bits set, so 64 cells
    // are marked.
    words[i] = static_cast<uint64_t>(data.Get<int64_t>(Value(static_cast<int64_t>(i + 1))));
  }
  // An empty table gives no hint of its form. It is passed on as an empty list of booleans, so the
  // overload for words is called only with at least one word.
  if (length == 0) {
    fog.SetFogData(std::vector<bool>{});
  } else {
    fog.SetFogData(std::span<const uint64_t>(words));
  }
}

/// The scripts draw into the component's own buffer; it reaches the texture with `GenMainTexureByGroupInfo`.
void UpdateMainBufferFromScript(FogSystem& fog, const std::vector<bool>& fog_data) {
  // UpdateMainBuffer below is told the fog's width but not its number of cells, so the count is
  // compared here, and it has to match exactly. A shorter list is refused just as a longer one is.
  if (std::ssize(fog_data) != fog.FogSizeSqr()) {
    throw BadValue::Must("fogData", Format("hold the fog's {0} cells", fog.FogSizeSqr()), ToText(fog_data.size()));
  }
  // std::vector<bool> packs its flags into bits and offers no array of them, so each flag is
  // widened to a byte of its own, 0 or 1.
  const std::vector<uint8_t> cells(fog_data.begin(), fog_data.end());
  FogSystem::UpdateMainBuffer(cells, fog.FogWidth(), fog.GetBuffer(), fog.TexureWidth());
}

/// `value` is a byte, or a bool for the fogged and clear flags. The texture size must be the buffer's.
void UpdateDetailBufferFromScript(FogSystem& fog, int x, int y, float scale, const Value& value, int texture_size,
                                  Channel channel) {
  // A fog without a buffer is turned away first, since the later checks compare against a texture
  // size that means nothing without one.
  if (fog.GetBuffer().empty()) throw BadValue::Must("the object", "have a fog buffer", "one without");
  if (texture_size != fog.TexureWidth()) {
    throw BadValue::Must("textureSize", Format("be the fog texture's size, {0}", fog.TexureWidth()),
                         ToText(texture_size));
  }
  // The range is written as a negated test so that NaN is refused too: every comparison with NaN
  // is false, and the negation turns that into an error. Testing for `scale <= 0` or `scale >
  // texture_size` instead would let NaN through.
  if (!(scale > 0 && scale <= static_cast<float>(texture_size))) {
    throw BadValue::Must("scale", Format("be more than 0 and at most textureSize, {0}", texture_size), ToText(scale));
  }
  // The domain has allowed a byte or a flag; nil it lets through.
  if (value.IsNil()) throw BadValue::Must("value", "be a byte from 0 to 255, true or false", "nil");
  uint8_t byte = FogSystem::NoFogFlag;
  // If<bool>() gives a pointer, so false enters this branch as well as true; the value behind the
  // pointer then picks the flag. Numbers take the other branch and are written as they are.
  if (const bool* fogged = value.If<bool>()) {
    byte = *fogged ? FogSystem::HasFogFlag : FogSystem::NoFogFlag;
  } else {
    byte = static_cast<uint8_t>(value.As<int64_t>());
  }
  FogSystem::UpdateDetailBuffer(fog.GetBuffer(), x, y, scale, byte, texture_size, channel);
}

/// The one-argument forms of the manager's calls tell a text of cell numbers, a list of points and a rectangle apart.
template <void (FogManager::*ByText)(const std::string&), void (FogManager::*ByPoints)(const std::vector<Vector2Int>&),
          void (FogManager::*ByRect)(Rect)>
void CellsFromScript(FogManager& manager, const Value& cells) {
  // The order of the tests matters. Text is recognised first, then a table that is a list or has a
  // length above 0 is read as points. Whatever is left, including a table that meets neither
  // condition, goes to the conversion to Rect, which has no test of its own here.
  if (cells.If<std::string>()) {
    (manager.*ByText)(*cells.If<std::string>());
  } else if (const Table* table = cells.If<Table>(); table && (table->IsList() || table->Length() > 0)) {
    (manager.*ByPoints)(cells.As<std::vector<Vector2Int>>());
  } else {
    (manager.*ByRect)(cells.As<Rect>());
  }
}

// Clear is overloaded. The parameter type here picks the form that takes cells, so that it can be
// registered next to the one without arguments.
void ClearFromScript(FogManager& manager, const std::vector<Vector2Int>& cells) { manager.Clear(cells); }

// Describes the basic fog component, its manager and its mesh. Calls whose arguments need sorting
// out or checking against the object go through the adapters above; most others bind to the class
// itself.
void DescribeFogSystem(TypeRegistry& types) {
  types.Enum<Channel>("World.Channel", {{"R", Channel::R}, {"G", Channel::G}, {"B", Channel::B}});
  // The description is held in a variable so that the loop can attach one marker for each shader
  // source before the methods are chained on.
  auto fog = types.Class<FogSystem, Component>("World.FogSystem");
  for (const ShaderSource& shader : FogShaders()) fog.Marker(shader);
  // Argument and Within apply to the entry just before them. Arguments are counted from 0 without
  // the object itself, so in UpdateDetailBuffer x is 0, y is 1, scale is 2 and value is 3. When a
  // parameter is added or moved, these numbers have to follow.
  fog.Method("InitFogSystem", &FogSystem::InitFogSystem)
      .Argument(0, "fogSize", Domain::Range(1, FogSystem::kMaxFogWidth))
      .Argument(1, "texureSize", Domain::Range(1, FogSystem::kMaxTextureWidth))
      .Method("SetFogData", &SetFogDataFromScript)
      .Method("GenMainTexureByGroupInfo", &FogSystem::GenMainTexureByGroupInfo)
      .Method("OnRender", &FogSystem::OnRender)
      .Method("BlurVisibility", &FogSystem::BlurVisibility)
      .Method("UpdateMainBuffer", &UpdateMainBufferFromScript)
      .Method("UpdateDetailBuffer", &UpdateDetailBufferFromScript)
      .Argument(3, "value", Domain::Where([](const Value& value) -> std::string {
                  // A boolean stands in as 0, which passes the range test, so both flags are
                  // accepted. Any other value has to yield a whole number within a byte: 255
                  // passes and 256 is refused. UpdateDetailBufferFromScript relies on this when it
                  // narrows the number to a byte.
                  const auto number = value.If<bool>() ? std::optional<int64_t>(0) : detail::WholeNumber(value);
                  return number && *number >= 0 && *number <= 255 ? "" : "must be a byte from 0 to 255, true or false";
                }))
      .Method("IsFogged", &FogSystem::IsFogged)
      .Property("FogWidth", &FogSystem::FogWidth)
      .Property("FogSizeSqr", &FogSystem::FogSizeSqr)
      .Property("TexureWidth", &FogSystem::TexureWidth)
      .Property("TextureSizeSqr", &FogSystem::TextureSizeSqr)
      .Property("MainTexture", &FogSystem::MainTexture)
      .Property("FogData", &FogSystem::FogData)
      .Property("SelectedFogData", [](FogSystem& self) { return self.SelectedFogData(); })
      .Property("IsDrawing", &FogSystem::IsDrawing)
      .Field("IsDirty", &FogSystem::is_dirty)
      .Field("MeshRenderer", &FogSystem::mesh_renderer)
      .Field("Mat", &FogSystem::mat)
      .StaticProperty("HasFogFlag", [] { return FogSystem::HasFogFlag; })
      .StaticProperty("NoFogFlag", [] { return FogSystem::NoFogFlag; })
      .StaticProperty("SelectedFlag", [] { return FogSystem::SelectedFlag; })
      .StaticProperty("SelectedAddFlag", [] { return FogSystem::SelectedAddFlag; })
      .StaticProperty("ExploreFlag", [] { return FogSystem::ExploreFlag; })
      .StaticProperty("ExploreAndFlag", [] { return FogSystem::ExploreAndFlag; });

  using Manager = FogManager;
  // CellsFromScript names the same method three times, but each template parameter has a different
  // signature, so each picks another overload: text, points or rectangle. UpdateFog is also
  // registered with two integers, which the overload on int pairs serves. The field `size` goes
  // through a getter and a setter, whereas the other fields are bound to their members directly.
  types.Class<Manager, Component>("World.FogManager")
      .Method("Clear", Overload<>(&Manager::Clear))
      .Method("Clear", &ClearFromScript)
      .Method("UpdateFog", Overload<int, int>(&Manager::UpdateFog))
      .Method("UpdateFog", &CellsFromScript<&Manager::UpdateFog, &Manager::UpdateFog, &Manager::UpdateFog>)
      .Method("SetFog", &CellsFromScript<&Manager::SetFog, &Manager::SetFog, &Manager::SetFog>)
      .Method("FullFill", &Manager::FullFill)
      .Method("RemoveFog", &Manager::RemoveFog)
      .Method("UpdateVertexFog", &Manager::UpdateVertexFog)
      .Method("GenerateMeshAsync", &Manager::GenerateMeshAsync)
      .Property("FogData", &Manager::FogData)
      .Field("fogSystem", &Manager::fog_system)
      .Field("renderers", &Manager::renderers)
      .Field("size", &Manager::Size, &Manager::SetSize)
      .Within(GridSize(FogSystem::kMaxFogWidth))
      .Field("resize", &Manager::resize)
      .Within(Domain::Range(1, FogSystem::kMaxTextureWidth))
      .Field("mask", &Manager::mask);
  types.Class<FogMesh, Component>("World.FogMesh")
      .Method("GenerateMeshNow", &FogMesh::GenerateMeshNow)
      .Method("GenerateMeshAsync", &FogMesh::GenerateMeshAsync)
      .Field("tileSize", &FogMesh::tile_size)
      .Field("tileAsset", &FogMesh::tile_asset)
      .Field("region", &FogMesh::region);
}

// Describes the fade groups and then the system that owns them and whose methods take them as
// arguments.
void DescribeWorldFog(TypeRegistry& types) {
  types.Enum<WorldFogGroupType>("World.WorldFogGroupType", {{"Selected", WorldFogGroupType::Selected},
                                                            {"MarchEvent", WorldFogGroupType::MarchEvent}});
  using Group = WorldFogFadeGroup;
  // The limits on GroupFogCount and TextureSize apply to what scripts assign. The C++ side tests
  // both again before drawing, because code can set these public members without passing through
  // here. GroupFogCount may not be 0, as the width of a cell in the picture is found by dividing
  // by it.
  types.Class<Group>("World.WorldFogFadeGroup")
      .Property("GroupType", &Group::GroupType)
      .Field("IsUsing", &Group::IsUsing)
      .Field("GroupFogCount", &Group::GroupFogCount)
      .Within(Domain::AtLeast(1))
      .Field("TextureSize", &Group::TextureSize)
      .Within(Domain::Range(1, Group::kMaxTextureSize))
      .Field("UniqueId", &Group::UniqueId)
      .Field("FadeDuration", &Group::FadeDuration)
      .Field("CurTime", &Group::CurTime)
      .Field("_indexes", &Group::indexes)
      .Field("_groupX", &Group::group_x)
      .Field("_groupY", &Group::group_y)
      .Field("_uiTexture", &Group::ui_texture)
      .Field("_uiTexture2", &Group::ui_texture2);

  using Fog = WorldFogSystem;
  // FogSystem is named as the base class. Defaults gives both callbacks of DoSelectFogEffect an
  // empty Function, which the group tests for before calling. FadeDuration has to be above 0
  // because Update divides by it.
  types.Class<Fog, FogSystem>("World.WorldFogSystem")
      .Method("DoSelectFogEffect", &Fog::DoSelectFogEffect)
      .Defaults(Function(), Function())
      .Argument(2, "groupFogCount", Domain::AtLeast(1))
      .Method("DoMarchFogEffect", &Fog::DoMarchFogEffect)
      .Argument(2, "groupFogCount", Domain::AtLeast(1))
      .Method("GetSelectGroupUIBuffer",
              [](Fog& self, const Ref<Group>& group, int x, int y, const Function& call_back) {
                // The script's function is captured by value, because it runs once the background
                // drawing is done, after this call has returned. The wrapper itself is never
                // empty, so the script's function is tested inside it.
                self.GetSelectGroupUIBuffer(group, x, y, [call_back] {
                  if (call_back) call_back();
                });
              })
      .Method("LoadMapSelectedBuffer", &Fog::LoadMapSelectedBuffer)
      .Method("TryHideSeleectGroup", &Fog::TryHideSeleectGroup)
      .Method("TryHideMarchGroup", &Fog::TryHideMarchGroup)
      .Method("ResetHoleToggle", &Fog::ResetHoleToggle)
      .Method("ResetMat", &Fog::ResetMat)
      .Method("ClearHoleData", &Fog::ClearHoleData)
      .Method("AddHole", &Fog::AddHole)
      .Method("DrawMarchHole", &Fog::DrawMarchHole)
      .Method("Gen", &Fog::Gen)
      .Property("FogUnitSize", &Fog::FogUnitSize)
      .Property("MapBeginPoint", &Fog::MapBeginPoint)
      .Property("MarchGroups", &Fog::MarchGroups)
      .Property("SelectedGroup", &Fog::SelectedGroup)
      .Property("HoleUvList", &Fog::HoleUvList)
      .Field("MapSize", &Fog::MapSize)
      .Field("CurTime", &Fog::CurTime)
      .Field("FadeDuration", &Fog::FadeDuration)
      .Within(Domain::Above(0))
      .Field("_marchSourceColor", &Fog::march_source_color)
      .Field("_marchTargetColor", &Fog::march_target_color)
      .Field("_selectedSourceColor", &Fog::selected_source_color)
      .Field("_selectedtargetColor", &Fog::selectedtarget_color);
}

// Describes the city's fog manager and two small components. Lambdas stand in for members where
// the scripts see another form than the one the manager stores.
void DescribeCityFog(TypeRegistry& types) {
  using Manager = CityFogManager;
  types.Class<Manager, Component>("World.CityFogManager")
      .StaticProperty("Instance", &Manager::Instance)
      .Method("ResetWorldPos", &Manager::ResetWorldPos)
      .Method("ResetFog", &Manager::ResetFog)
      .Method("HideEvents", &Manager::HideEvents)
      .Method("DiscoverEvent", &Manager::DiscoverEvent)
      .Method("RecoverFogState", &Manager::RecoverFogState)
      .Method("DisableFog", &Manager::DisableFog)
      .Method("EnableFog", &Manager::EnableFog)
      .Method("UnlockEvent", &Manager::UnlockEvent)
      .Method("FadeIn", &Manager::FadeIn)
      .Method("FadeOut", &Manager::FadeOut)
      .Method("HideLine", &Manager::HideLine)
      .Method("ShowLine", &Manager::ShowLine)
      .Method("RefreshScale", &Manager::RefreshScale)
      .Property("IsCityInBrokenState", &Manager::IsCityInBrokenState, &Manager::SetIsCityInBrokenState)
      .Property("IsUnlockAll", &Manager::IsUnlockAll)
      .Property("IsRefreshing", &Manager::IsRefreshing)
      .Property("UnlockedEvents",
                [](Manager& self) {
                  // Builds a new list of the ids alone. The quads stay with the manager, and a
                  // change to the list does not reach it.
                  std::vector<int> ids;
                  for (const auto& [id, quad] : self.Unlocked()) ids.push_back(id);
                  return ids;
                })
      .Field(
          "FogTextures", [](Manager& self) { return self.FogTextures; },
          [](Manager& self, const std::vector<Ref<Object>>& pictures) {
            // Picture files load as sprites: each stands for its texture, which is matched by the picture's name.
            self.FogTextures.clear();
            // The new list replaces the old one entirely. Each picture adds exactly one entry,
            // even when no texture was found for it, so positions match those in the script's
            // list.
            for (const Ref<Object>& picture : pictures) {
              const Ref<Texture> texture = TextureOf(picture.Get());
              const auto* asset = dynamic_cast<const Asset*>(picture.Get());
              // The picture's name is given only to a texture without one, so an existing name is
              // kept. An object that is not an Asset makes the dynamic_cast yield null and leaves
              // the name alone.
              if (texture && asset && texture->Name().empty()) texture->SetName(asset->Name());
              self.FogTextures.push_back(texture);
            }
          })
      .Field("renderTextureCamera", &Manager::render_texture_camera)
      .Field(
          "fogMask", [](Manager& self) { return self.fog_mask; },
          [](Manager& self, Object* picture) { self.fog_mask = TextureOf(picture); })
      .Field("MaskScale", &Manager::MaskScale)
      .Field("lineColor", &Manager::line_color)
      .Field("lineWidth", &Manager::line_width)
      .Field("lineLenMin", &Manager::line_len_min)
      .Field("lineStrength", &Manager::line_strength)
      .Field("fogDake", &Manager::fog_dake)
      .Field("fogColor", &Manager::fog_color)
      .Field("centerPos", &Manager::center_pos)
      .Field("_cameraMinY", &Manager::camera_min_y)
      .Field("_cameraMaxY", &Manager::camera_max_y);
  types.Class<NoCityFog, Component>("World.NoCityFog").Method("MaskIsWhite", &NoCityFog::MaskIsWhite);
  types.Class<CityCheck, Component>("World.CityCheck").Field("c", &CityCheck::c);
}

// SnapTexture and snapTexture are two separate entries that differ only in case: the first is a
// property that gives the texture, the second a field that holds its name. The same goes for
// AnimationTexture and animationTexture. Note that edgeWidth may be negative, while edgeSize
// starts at 0.
void DescribeDynamicFog(TypeRegistry& types) {
  using Fog = DynamicFogSystem;
  types.Class<Fog, Component>("World.DynamicFogSystem")
      .Method("UpdateFogData", &Fog::UpdateFogData)
      .Method("Test0", &Fog::Test0)
      .Method("Test1", &Fog::Test1)
      .Method("UpdateMatrix", &Fog::UpdateMatrix)
      .Method("ProcessTexture", &Fog::ProcessTexture)
      .Property("IsUpdating", &Fog::IsUpdating)
      .Property("SnapTexture", &Fog::SnapTexture)
      .Property("AnimationTexture", &Fog::AnimationTexture)
      .Field("material", &Fog::material)
      .Field("cameraMatrix", &Fog::camera_matrix)
      .Field("renderSize", &Fog::render_size)
      .Within(Domain::Range(1, Fog::kMaxSide))
      .Field("fogSize", &Fog::fog_size)
      .Within(Domain::Range(1, Fog::kMaxSide))
      .Field("edgeSize", &Fog::edge_size)
      .Within(Domain::Range(0, Fog::kMaxEdgeSize))
      .Field("edgeWidth", &Fog::edge_width)
      .Within(Domain::Range(-255, 255))
      .Field("snapTexture", &Fog::snap_texture_name)
      .Field("animationTexture", &Fog::animation_texture_name)
      .Field("matrix", &Fog::matrix)
      .Field("cameraSize", &Fog::camera_size)
      .Field("lerpTime", &Fog::lerp_time)
      .Field("elapseTime", &Fog::elapse_time)
      .Field("animationTime", &Fog::animation_time)
      .Within(Domain::Above(0));
}

// Describes the explore overlay and the boundary editor. UpdateMesh and GenerateMeshAsync may be
// called without their last list, which is then empty; ChangeMesh has no such default.
void DescribeExploreMesh(TypeRegistry& types) {
  using Overlay = ExploreMeshChange;
  types.Class<Overlay, Component>("World.ExploreMeshChange")
      .Method("UpdateMesh", &Overlay::UpdateMesh)
      .Defaults(std::vector<int>{})
      .Method("ChangeMesh", &Overlay::ChangeMesh)
      .Method("GenerateMeshAsync", &Overlay::GenerateMeshAsync)
      .Defaults(std::vector<int>{})
      .Property("Mesh", &Overlay::GetMesh)
      .Field("Angle", &Overlay::Angle)
      .Field("Width", &Overlay::Width);
  types.Class<BoundaryEditor, Component>("World.BoundaryEditor")
      .Method("SaveAndUpdateCamera", &BoundaryEditor::SaveAndUpdateCamera);
}

}  // namespace

// Includes the render, LOD and map types ahead of the fog's own. DescribeFogSystem runs before
// DescribeWorldFog, so FogSystem has been described by the time it is named as the base of
// WorldFogSystem.
void RegisterWorldMapFogTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);
  types.Include(RegisterLodTypes);
  types.Include(RegisterWorldMapTypes);
  DescribeFogSystem(types);
  DescribeWorldFog(types);
  DescribeCityFog(types);
  DescribeDynamicFog(types);
  DescribeExploreMesh(types);
}

}  // namespace dusk::world
