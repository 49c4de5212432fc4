/*
 * Keeps what decides how and when things are drawn: layer ranks, materials, property values, and
 * the stage's records of enabled renderers and groups. A layer's id is a fixed index into both
 * names and ranks, so reordering changes ranks and leaves stored ids valid. Materials are shared
 * until a caller asks for an own one, which copies them once. Renderers and groups enter the
 * current stage when enabled and leave it when disabled.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/text.h"
#include "engine/render/stage.h"

namespace dusk {

int SortingLayers::NameToId(std::string_view name) {
  if (name.empty()) return 0;
  auto& self = WorldLocal<SortingLayers>();
  // Without a match this equals the number of names, which is the id that the new layer takes.
  const int id = static_cast<int>(std::ranges::find(self.names_, name) - self.names_.begin());
  if (id < std::ssize(self.names_)) return id;
  if (id == kMaxCount) throw std::length_error(Format("there is no room for the sorting layer \"{0}\"", name));
  self.names_.emplace_back(name);
  self.ranks_.push_back(std::ranges::max(self.ranks_) + 1);
  return id;
}

std::string SortingLayers::IdToName(int id) {
  const auto& names = WorldLocal<SortingLayers>().names_;
  return id >= 0 && id < std::ssize(names) ? names[id] : names[0];
}

void SortingLayers::SetOrder(const std::vector<std::string>& names) {
  auto& ranks = WorldLocal<SortingLayers>().ranks_;
  // Each name moves to rank 0 and those behind it shift up by one, so going backwards leaves the
  // first name at the back. With Default 0, A 1, B 2, the order {B, A} gives first A 0, Default 1,
  // B 2, then B 0, A 1, Default 2.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const int id = NameToId(*name);
    const int old_rank = ranks[id];
    for (int& rank : ranks) rank += rank < old_rank ? 1 : 0;
    ranks[id] = 0;
  }
}

int SortingLayers::Rank(int id) {
  const auto& ranks = WorldLocal<SortingLayers>().ranks_;
  return id >= 0 && id < std::ssize(ranks) ? ranks[id] : ranks[0];
}

void SortingGroup::OnEnable() { Stage::Current().groups.emplace(&GetTransform(), this); }

void SortingGroup::OnDisable() {
  auto& groups = Stage::Current().groups;
  // The entry may belong to another group on the same transform, which must keep it.
  if (const auto found = groups.find(&GetTransform()); found != groups.end() && found->second == this) {
    groups.erase(found);
  }
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
  material_ = std::move(material);
  owns_material_ = false;
}

const Ref<Material>& Renderer::GetMaterial() {
  if (!owns_material_ || !material_) SetMaterial(material_ ? material_->Copy() : New<Material>());
  return material_;
}

void Renderer::SetMaterial(Ref<Material> material) {
  material_ = std::move(material);
  owns_material_ = true;
}

std::vector<Ref<Material>> Renderer::SharedMaterials() const {
  std::vector<Ref<Material>> materials;
  // An empty first material still takes its place when others follow, so positions match
  // `MaterialToDraw`.
  if (material_ || !more_materials_.empty()) materials.push_back(material_);
  for (const auto& [material, owned] : more_materials_) materials.push_back(material);
  return materials;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
  SetSharedMaterial(materials.empty() ? nullptr : materials.front());
  more_materials_.clear();
  for (size_t i = 1; i < materials.size(); ++i) more_materials_.emplace_back(std::move(materials[i]), false);
}

std::vector<Ref<Material>> Renderer::GetMaterials() {
  std::vector<Ref<Material>> materials;
  if (material_ || !more_materials_.empty()) materials.push_back(GetMaterial());
  for (auto& [material, owned] : more_materials_) {
    if (!owned || !material) material = material ? material->Copy() : New<Material>();
    owned = true;
    materials.push_back(material);
  }
  return materials;
}

const Material* Renderer::MaterialToDraw(int index) const {
  if (index == 0) return material_.Live();
  const size_t more = static_cast<size_t>(index - 1);
  return index > 0 && more < more_materials_.size() ? more_materials_[more].first.Live() : nullptr;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  if (block && !block->IsEmpty()) {
    property_block_ = static_cast<const ShaderValues&>(*block);
  } else {
    property_block_.reset();
  }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  static_cast<ShaderValues&>(block) = property_block_.value_or(ShaderValues());
}

Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds().value_or(Bounds());
  const Matrix4& matrix = GetTransform().LocalToWorld();
  Bounds world{MultiplyPoint(matrix, local.center)};
  // Absolute values keep the turned axes from cancelling out. A size of (2, 4, 0) turned 90
  // degrees about z adds (0, 2, 0) and (4, 0, 0), giving (4, 2, 0).
  for (int axis = 0; axis < 3; ++axis) world.size += glm::abs(Vector3(matrix[axis]) * local.size[axis]);
  return world;
}

void Renderer::OnEnable() {
  if (stage_slot_) return;
  auto& renderers = Stage::Current().renderers;
  stage_slot_ = renderers.size();
  renderers.emplace_back(this);
}

void Renderer::OnDisable() {
  if (!stage_slot_) return;
  auto& renderers = Stage::Current().renderers;
  // The last renderer fills the gap, so it must learn its new slot before the swap. If this is the
  // last one, the slot stays the same until the reset below.
  renderers.back()->stage_slot_ = stage_slot_;
  std::swap(renderers[*stage_slot_], renderers.back());
  renderers.pop_back();
  stage_slot_.reset();
}

}  // namespace dusk
