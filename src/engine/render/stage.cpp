#include "engine/render/stage.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace dusk {
namespace {

struct SortKey {
  bool is_blended;
  int layer;
  int order;
  int queue;
  float nearness;
  uint64_t age;
  int material;

  auto operator<=>(const SortKey&) const = default;
};

/// Sorts renderers within their groups, and the groups within theirs.
class Sorter {
 public:
  Sorter(const Stage& stage, const Camera* camera) : stage_(stage) {
    if (camera) view_ = camera->GetTransform().Forward();
  }

  void Add(Renderer& renderer) {
    const int count = renderer.MaterialCount();
    const size_t list = ListAround(&renderer.GetTransform());
    for (int i = 0; i < count; ++i) {
      const int slot = count == 1 ? -1 : i;
      const Material* material = renderer.MaterialToDraw(i);
      const int queue = material ? material->RenderQueue() : Material::kTransparentQueue;
      lists_[list].push_back({KeyOf(renderer, queue, slot), {&renderer, slot}});
    }
  }

  void Flatten(std::vector<StagedRenderer>& sorted, size_t list = 0) {
    std::ranges::sort(lists_[list], {}, &Entry::key);
    for (const Entry& entry : lists_[list]) {
      entry.staged.renderer ? sorted.push_back(entry.staged) : Flatten(sorted, entry.members);
    }
  }

 private:
  /// A renderer, or a group with the list of its members.
  struct Entry {
    SortKey key;
    StagedRenderer staged{nullptr};
    size_t members = 0;
  };

  SortKey KeyOf(const SortedComponent& sorted, int queue, int material = -1) const {
    const bool is_blended = queue > Material::kLastOpaqueQueue;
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
    if (const auto known = list_of_.find(&group); known != list_of_.end()) return known->second;
    const size_t outer = ListAround(group.GetTransform().Parent().Get());
    const size_t list = lists_.size();
    lists_.emplace_back();
    lists_[outer].push_back({KeyOf(group, Material::kTransparentQueue), {nullptr}, list});
    return list_of_[&group] = list;
  }

  const Stage& stage_;
  Vector3 view_;
  std::vector<std::vector<Entry>> lists_{1};
  std::unordered_map<const SortingGroup*, size_t> list_of_;
};

/// The four sides of a camera's view.
class Frustum {
 public:
  explicit Frustum(const Camera& camera) {
    const Matrix4 rows = glm::transpose(camera.ProjectionMatrix() * camera.ViewMatrix());
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]};
  }

  bool Touches(const Bounds& box) const {
    return std::ranges::none_of(planes_, [&](Vector4 plane) {
      return glm::dot(plane, Vector4(box.center, 1)) + glm::dot(glm::abs(Vector3(plane)), box.size) / 2 < 0;
    });
  }

 private:
  std::array<Vector4, 4> planes_;
};

}  // namespace

std::vector<StagedRenderer> Stage::InDrawingOrder(const Camera* camera) const {
  const std::optional<Frustum> frustum = camera ? std::optional(Frustum(*camera)) : std::nullopt;
  const auto is_seen = [&](const Renderer& renderer) {
    if (renderer.host && renderer.GetTransform().IsChildOf(*renderer.host)) return false;
    if (!camera || renderer.IsOverlay()) return !camera && renderer.IsOverlay();
    return (camera->culling_mask & Layers::MaskOf(renderer.GetSceneObject().Layer())) != 0 &&
           (!renderer.LocalBounds() || frustum->Touches(renderer.WorldBounds()));
  };
  Sorter sorter(*this, camera);
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer && is_seen(*renderer)) sorter.Add(*renderer);
  }
  std::vector<StagedRenderer> sorted;
  sorter.Flatten(sorted);
  return sorted;
}

}  // namespace dusk
