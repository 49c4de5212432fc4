#pragma once
// The picture of one stretch of the level map, which also stands behind the levels that lie in it, and its parts.

#include "kit/base/values/easing.h"
#include "kit/runtime/items/space_camera.h"
#include "match3/names.h"

namespace dusk::match3 {

/// A component under a location that wants to know the context in which it is shown.
class ILevelMapLocationComponent {
 public:
  virtual ~ILevelMapLocationComponent() = default;
  virtual void Initialize(LiveContext& context) = 0;
};

/// The places of the level buttons of a location, in the order of the levels.
class LevelMapPointsProvider final : public kit::UIBehaviour {
 public:
  /// In the world; zero for an index that it does not have.
  Vector2 GetPoint(int index) const;
  std::vector<Vector2> GetPoints() const;
  Vector3 TransformPoint(Vector2 local) const { return GetTransform().TransformPoint(Vector3(local, 0)); }
  Vector2 InverseTransformPoint(Vector3 world) const { return Vector2(GetTransform().InverseTransformPoint(world)); }

  /// In the space of its object.
  std::vector<Vector2> points;
};

/// Heights are measured from its origin.
class LevelMapLocationBody final : public SpaceObject {
 public:
  static constexpr float kWidth = 10;

  kit::FloatRange Edges() const { return {bottom, top}; }
  kit::FloatRange VisibleEdges() const { return {bottom - MarginBelow(), top + MarginAbove()}; }
  float Length() const { return top - bottom; }
  float MarginAbove() const { return std::max(visibility_offset_top, 0.0f); }
  float MarginBelow() const { return std::max(visibility_offset_bottom, 0.0f); }
  int PointCount() const { return points_provider ? static_cast<int>(points_provider->points.size()) : 0; }
  void InitializeComponents(LiveContext& context);

  Weak<LevelMapPointsProvider> points_provider;
  float top = 5;
  float bottom = 0;
  /// How far beyond its edges it counts as visible. A negative one counts as 0.
  float visibility_offset_top = 0;
  float visibility_offset_bottom = 0;
  /// A designer's note: every location is shown `kWidth` wide.
  float width = 0;
};

/// Blends its object between two looks by how high on the screen its pivot stands.
class ParallaxTweenAnimator final : public kit::BaseBehaviour, public ILevelMapLocationComponent {
 public:
  void Initialize(LiveContext& context) override;

  // For editing a template. They touch the place, the turn and the scale, where those are animated.
  void ApplyTop() { Apply(top_position, top_rotation, top_scale); }
  void ApplyBottom() { Apply(bottom_position, bottom_rotation, bottom_scale); }
  void SetTopFromCurrent() { Capture(top_position, top_rotation, top_scale); }
  void SetBottomFromCurrent() { Capture(bottom_position, bottom_rotation, bottom_scale); }
  void Inverse();

  /// Its own transform unless set.
  Weak<Transform> pivot;
  /// Where the two looks hold: 0 is the bottom of the screen, and 1 its top.
  float top = 1;
  float bottom = 0;
  bool clamped = true;
  kit::Easing easing = kit::Easing::Linear;

  // What is animated, and between which local values. Turns are in degrees about z.
  bool position = false;
  Vector3 top_position, bottom_position;
  bool rotation = false;
  float top_rotation = 0, bottom_rotation = 0;
  bool scale = false;
  Vector3 top_scale{1}, bottom_scale{1};
  /// That of the sprite renderer of its object.
  bool color = false;
  Color top_color = Color::Clear(), bottom_color = Color::Clear();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnCameraMove();
  void Apply(Vector3 place, float turn, Vector3 size) const;
  void Capture(Vector3& place, float& turn, Vector3& size) const;

  Weak<kit::SpaceCamera> space_camera_;
};

}  // namespace dusk::match3
