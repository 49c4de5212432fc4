#pragma once
// What is enabled and could be drawn. Private to this module.

#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop/world.h"

namespace dusk {

/// A renderer in the drawing order, with the one of its materials that it draws there.
struct StagedRenderer {
  Renderer* renderer;
  /// An index for `Renderer::MaterialToDraw`, or -1 for all of them.
  int material = -1;
};

/// What a sort into drawing order works in, kept from sort to sort so that a frame like the last allocates nothing.
struct DrawingOrder {
  struct Key {
    bool is_blended;
    int layer;
    int order;
    int queue;
    float nearness;
    uint64_t age;
    int material;

    auto operator<=>(const Key&) const = default;
  };
  /// A renderer, or a sorting group with the list of its members.
  struct Entry {
    Key key;
    StagedRenderer staged{nullptr};
    size_t members = 0;
  };

  /// The first `list_count` are in use, the first of them the outermost.
  std::vector<std::vector<Entry>> lists;
  size_t list_count = 0;
  /// Each sorting group met, with its list, in the order of their addresses.
  std::vector<std::pair<const SortingGroup*, size_t>> list_of;
  std::vector<StagedRenderer> sorted;
};

/// Components list themselves from `OnEnable` to `OnDisable`.
struct Stage {
  static Stage& Current() { return WorldLocal<Stage>(); }

  /// The renderers that the camera sees or, without one, the overlays, in drawing order. A renderer with more than
  /// one material takes a place for each, by that material's queue. It holds until the next call.
  const std::vector<StagedRenderer>& InDrawingOrder(const Camera* camera) const;

  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  /// In no order.
  std::vector<Ref<Renderer>> renderers;
  std::unordered_map<const Transform*, SortingGroup*> groups;

 private:
  mutable DrawingOrder order_;
};

/// Not-a-number would break a sort.
inline float Sortable(float key) { return std::isnan(key) ? 0 : key; }

}  // namespace dusk
