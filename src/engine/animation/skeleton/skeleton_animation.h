#pragma once
// A skeleton in a scene: the component that plays it, and the renderer that draws it.

#include "engine/animation/animated_component.h"
#include "engine/animation/skeleton/skeleton.h"
#include "engine/render/renderers.h"

namespace dusk {

/// Plays a skeleton, and leaves open where it is drawn.
class SkeletonPlayer : public AnimatedComponent {
 public:
  const Ref<SkeletonData>& Data() const { return data_; }
  /// Drops the figure of the data before, with its tracks and listeners.
  void SetData(Ref<SkeletonData> data);
  /// Builds the figure, in its starting skin and animation, unless it is there. Waking does this too.
  void Initialize(bool rebuild = false);
  /// Throws when there is no data.
  Skeleton& GetSkeleton();

  /// What track 0 plays or, before the figure is built, will play. Setting it starts that animation unless it is
  /// playing in the same way already; an empty name clears the track.
  std::string AnimationName() const;
  void SetAnimationName(const std::string& name);

  /// Adds the figure under the list's transform, tinted.
  void Draw(DrawList& list, const Material* material, Color tint = Color::White()) const;

  std::string starting_skin;
  bool loop = false;
  float time_scale = 1;

 protected:
  SkeletonPlayer() = default;
  void Awake() override { Initialize(); }
  void OnDestroy() override { DropSkeleton(); }

 private:
  void Animate(float seconds) override;
  void DropSkeleton();

  Ref<SkeletonData> data_;
  Ref<Skeleton> skeleton_;
  std::string starting_animation_;
};

/// It gives its object a `SkeletonMeshRenderer` when there is none.
class SkeletonAnimation final : public SkeletonPlayer {
 private:
  void Awake() override;
};

class SkeletonMeshRenderer final : public MeshRenderer {
 public:
  void Submit(DrawList& list) override;
  std::optional<Bounds> LocalBounds() const override { return {}; }

  /// What it draws with in place of a shared material, each of its materials in turn.
  OrderedMap<Ref<Material>, Ref<Material>> material_overrides;

 private:
  const Material* Replaced(const Material* material) const;
};

}  // namespace dusk
