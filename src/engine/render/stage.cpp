/*
 * Picks the renderers that a camera sees, or the overlays, and puts them in drawing order. Each
 * material becomes an entry in the list of the nearest sorting group, and each group an entry in
 * the list around it; flattening then sorts the lists and unfolds groups where they stand. The
 * lists are shared working space of the stage, so a new call overwrites the last result.
 */
#include "engine/render/stage.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace dusk {
namespace {

using SortKey = DrawingOrder::Key;
using Entry = DrawingOrder::Entry;

/// Sorts renderers within their groups, and the groups within theirs.
class Sorter {
 public:
  Sorter(const Stage& stage, const Camera* camera, DrawingOrder& order) : stage_(stage), order_(order) {
    if (camera) view_ = camera->GetTransform().Forward();
    order_.list_of.clear();
    order_.list_count = 0;
    // List 0 takes whatever has no group around it, so it must exist before the first `Add`.
    NewList();
  }

  void Add(Renderer& renderer) {
    const int count = renderer.MaterialCount();
    const size_t list = ListAround(&renderer.GetTransform());
    for (int i = 0; i < count; ++i) {
      const int slot = count == 1 ? -1 : i;
      const Material* material = renderer.MaterialToDraw(i);
      const int queue = material ? material->RenderQueue() : Material::kTransparentQueue;
      order_.lists[list].push_back({KeyOf(renderer, queue, slot), {&renderer, slot}});
    }
  }

  void Flatten(std::vector<StagedRenderer>& sorted, size_t list = 0) {
    std::ranges::sort(order_.lists[list], {}, &Entry::key);
    for (const Entry& entry : order_.lists[list]) {
      // No renderer marks a group, whose members go in together, so that nothing from outside
      // comes between them.
      entry.staged.renderer ? sorted.push_back(entry.staged) : Flatten(sorted, entry.members);
    }
  }

 private:
  size_t NewList() {
    // Growing may move the lists, so callers keep indices, not references.
    if (order_.list_count == order_.lists.size()) order_.lists.emplace_back();
    order_.lists[order_.list_count].clear();
    return order_.list_count++;
  }

  // Fields compare from first to last, so opaque entries precede blended ones whatever their
  // layer. The instance id settles ties that an unstable sort could order differently each frame.
  SortKey KeyOf(const SortedComponent& sorted, int queue, int material = -1) const {
    const bool is_blended = queue > Material::kLastOpaqueQueue;
    // Depth along the view; leaving out the camera's own position shifts all alike. At depths 3
    // and 8, opaque entries draw 3 first, while blended ones, negated, draw 8 first.
    const float distance = Sortable(glm::dot(sorted.GetTransform().Position(), view_));
    return {is_blended,
            SortingLayers::Rank(sorted.SortingLayerId()),
            sorted.SortingOrder(),
            queue,
            is_blended ? -distance : distance,
            sorted.InstanceId(),
            material};
  }

  /// The list of the nearest group at or above a transform.
  size_t ListAround(const Transform* transform) {
    if (stage_.groups.empty()) return 0;
    for (; transform; transform = transform->Parent().Get()) {
      if (const auto group = stage_.groups.find(transform); group != stage_.groups.end()) return ListOf(*group->second);
    }
    return 0;
  }

  size_t ListOf(const SortingGroup& group) {
    const auto place = [&] {
      return std::ranges::lower_bound(order_.list_of, &group, std::less<>(),
                                      &std::pair<const SortingGroup*, size_t>::first);
    };
    if (const auto known = place(); known != order_.list_of.end() && known->first == &group) return known->second;
    // Starts at the parent, as the group's own transform would find this group again without end.
    const size_t outer = ListAround(group.GetTransform().Parent().Get());
    const size_t list = NewList();
    order_.lists[outer].push_back({KeyOf(group, Material::kTransparentQueue), {nullptr}, list});
    // The outer groups were placed meanwhile.
    order_.list_of.emplace(place(), &group, list);
    return list;
  }

  const Stage& stage_;
  DrawingOrder& order_;
  Vector3 view_;
};

/// The four sides of a camera's view.
class Frustum {
 public:
  // A point is inside where -w <= x <= w and -w <= y <= w in clip space, which gives one plane for
  // each side. Near and far are not tested.
  explicit Frustum(const Camera& camera) {
    const Matrix4 rows = glm::transpose(camera.ProjectionMatrix() * camera.ViewMatrix());
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]};
  }

  bool Touches(const Bounds& box) const {
    return std::ranges::none_of(planes_, [&](Vector4 plane) {
      // The centre's distance plus the box's reach towards the plane; below zero, the whole box is
      // outside. Only the sign counts, so the planes need no unit length.
      return glm::dot(plane, Vector4(box.center, 1)) + glm::dot(glm::abs(Vector3(plane)), box.size) / 2 < 0;
    });
  }

 private:
  std::array<Vector4, 4> planes_;
};

}  // namespace

const std::vector<StagedRenderer>& Stage::InDrawingOrder(const Camera* camera) const {
  const std::optional<Frustum> frustum = camera ? std::optional(Frustum(*camera)) : std::nullopt;
  const auto is_seen = [&](const Renderer& renderer) {
    if (renderer.host && renderer.GetTransform().IsChildOf(*renderer.host)) return false;
    // Without a camera only overlays pass, so `frustum` is read below only when it is set.
    if (!camera || renderer.IsOverlay()) return !camera && renderer.IsOverlay();
    return (camera->culling_mask & Layers::MaskOf(renderer.GetSceneObject().Layer())) != 0 &&
           (!renderer.LocalBounds() || frustum->Touches(renderer.WorldBounds()));
  };
  Sorter sorter(*this, camera, order_);
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer && is_seen(*renderer)) sorter.Add(*renderer);
  }
  order_.sorted.clear();
  sorter.Flatten(order_.sorted);
  return order_.sorted;
}

}  // namespace dusk
