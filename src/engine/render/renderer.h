#pragma once
// The base of whatever is drawn, and what decides the order of drawing.
//
// A camera draws opaque materials first. The rest follow by sorting layer, sorting order, render queue, distance (far
// to near) and, last, the order in which they were made. Overlays come after all cameras, in the same order.

#include <ranges>

#include "engine/render/draw_list.h"

namespace dusk {

/// Named bands of the drawing order. "Default" has the id 0.
class SortingLayers {
 public:
  static constexpr int kMaxCount = 256;

  /// A name that is new becomes a layer in front of all others. An empty name is "Default".
  static int NameToId(std::string_view name);
  static std::string IdToName(int id);
  /// From back to front; layers that are not named stay in front of these.
  static void SetOrder(const std::vector<std::string>& names);
  /// Its place from the back; that of "Default" for an unknown id.
  static int Rank(int id);

 private:
  std::vector<std::string> names_ = {"Default"};
  std::vector<int> ranks_ = {0};
};

/// A component with a place in the drawing order.
class SortedComponent : public Component {
 public:
  int SortingLayerId() const { return layer_id_; }
  void SetSortingLayerId(int id) { layer_id_ = id; }
  std::string SortingLayerName() const { return SortingLayers::IdToName(layer_id_); }
  void SetSortingLayerName(const std::string& name) { layer_id_ = SortingLayers::NameToId(name); }
  int SortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

 private:
  int layer_id_ = 0;
  int order_ = 0;
};

/// The renderers and groups on and below its object are sorted among themselves, and take its place as one.
class SortingGroup final : public SortedComponent {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// A subclass that overrides `OnEnable` or `OnDisable` calls the base.
class Renderer : public SortedComponent {
 public:
  /// May be empty: that draws as the plain material.
  const Ref<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(Ref<Material> material);
  /// This renderer's own copy, made at the first call.
  const Ref<Material>& GetMaterial();
  /// Makes it this renderer's own, without a copy.
  void SetMaterial(Ref<Material> material);

  /// All its materials: the first is `SharedMaterial`. A mesh is drawn once with each, each in the place that its
  /// queue gives it in the drawing order (a solid body first, its blended shadow among the blended). Empty while it
  /// has none.
  std::vector<Ref<Material>> SharedMaterials() const;
  void SetSharedMaterials(std::vector<Ref<Material>> materials);
  /// The same, each copied for this renderer at the first call, as `GetMaterial` does.
  std::vector<Ref<Material>> GetMaterials();
  /// What a mesh is drawn with: at least one, the first `SharedMaterial`; null stands for the plain material.
  int MaterialCount() const { return 1 + static_cast<int>(more_materials_.size()); }
  const Material* MaterialToDraw(int index) const;
  /// Those that `Submit` draws now, into this list, in order: all, or the one whose place in the drawing order it is.
  auto MaterialsToDraw(const DrawList& list) const {
    const int slot = list.MaterialSlot();
    const int first = slot < 0 ? 0 : std::min(slot, MaterialCount());
    const int end = slot < 0 ? MaterialCount() : std::min(slot + 1, MaterialCount());
    return std::views::iota(first, end) | std::views::transform([this](int index) { return MaterialToDraw(index); });
  }

  /// Keeps a copy of the block's values, which stand in front of the material's; null or an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock* block);
  /// Replaces the block's values with those that this renderer keeps.
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  bool HasPropertyBlock() const { return property_block_.has_value(); }
  /// Null without one.
  const ShaderValues* PropertyBlock() const { return property_block_ ? &*property_block_ : nullptr; }

  /// Adds the geometry, once with each of `MaterialsToDraw(list)`. It is called for each camera that sees the object,
  /// and never while nothing is drawn, so no game state may depend on it.
  virtual void Submit(DrawList& list) = 0;
  /// An overlay is seen by no camera. It is drawn on the screen, in pixels from the bottom left.
  virtual bool IsOverlay() const { return false; }
  /// A box around the geometry, in the object's space. With one, it is skipped when out of view.
  virtual std::optional<Bounds> LocalBounds() const { return {}; }
  /// The same in the world; without one, the object's position.
  Bounds WorldBounds() const;

  /// While it lies below this transform no camera draws it: something there does, such as an interface.
  Weak<Transform> host;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Material> material_;
  bool owns_material_ = false;
  /// After the first, with whether each is this renderer's own.
  std::vector<std::pair<Ref<Material>, bool>> more_materials_;
  std::optional<ShaderValues> property_block_;
  std::optional<size_t> stage_slot_;
};

}  // namespace dusk
