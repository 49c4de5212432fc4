#pragma once
// The camera of a space: a physical item whose body carries an orthographic engine camera.

#include "engine/render/camera.h"
#include "kit/runtime/items/item_jobs.h"

namespace dusk::kit {

/// The camera through which the kit's interface is seen.
struct SetUICamera {
  static void Set(const Ref<Camera>& camera);
  static void Remove(const Ref<Camera>& camera);
  /// The one set last that is still there; empty when there is none.
  static Ref<Camera> Current();
};

/// View sizes are measured from the middle of the view to its edge, in world units.
class SpaceCamera : public SpacePhysicalItem, public IVisibilitySpecifiedCamera {
 public:
  static constexpr int UPDATE_ORDER = -1000;

  /// Rounds a length so that a whole number of them fills a period that grows with the view.
  struct Discretor {
    float GetValue(float source) const;

    Weak<SpaceCamera> camera;
    float period = 1;
  };

  SpaceCamera() { body_name = "SpaceCamera"; }

  void SetPosition(Vector2 position) override;
  float ViewSizeVertical() const;
  /// Sizes that are not above 0 are ignored.
  void SetViewSizeVertical(float size);
  float ViewSizeHorizontal() const { return ViewSizeVertical() * Aspect(); }
  void SetViewSizeHorizontal(float size) { SetViewSizeVertical(size / Aspect()); }
  Vector2 ViewSize() const { return {ViewSizeHorizontal(), ViewSizeVertical()}; }
  float ViewReach() const override { return std::max(ViewSizeHorizontal(), ViewSizeVertical()); }
  /// Sets the vertical size while it is enabled; true when that changed it.
  bool Zoom(float size);

  // The edges of the view. Setting one moves the camera.
  float Top() const { return Position().y + ViewSizeVertical(); }
  float Bottom() const { return Position().y - ViewSizeVertical(); }
  float Right() const { return Position().x + ViewSizeHorizontal(); }
  float Left() const { return Position().x - ViewSizeHorizontal(); }
  void SetTop(float y) { SetPosition({Position().x, y - ViewSizeVertical()}); }
  void SetBottom(float y) { SetPosition({Position().x, y + ViewSizeVertical()}); }
  void SetRight(float x) { SetPosition({x - ViewSizeHorizontal(), Position().y}); }
  void SetLeft(float x) { SetPosition({x + ViewSizeHorizontal(), Position().y}); }

  virtual Vector2 GetOffset() const { return offset; }
  Discretor GetDiscretor(float period) { return {this, period}; }
  /// What it sees now; empty without an engine camera.
  Ref<Texture> TakePicture(int width, int height) const;

  Ref<SpaceObject> EmitBody() override;
  void OnAddToSpace(Space& joined) override;
  void OnRemoveFromSpace(Space& left) override;

  /// It settles at the target less `offset`, and less `forward` turned by the target's direction.
  Weak<SpacePhysicalItem> target;
  Vector2 offset;
  Vector2 forward;
  /// How far it may trail before it moves.
  float backlash = 0.2f;
  /// The share of the distance that it makes up in a second; 0 keeps it on the target.
  float smooth = 3;
  Event<float> on_zoom;
  Event<Vector2> on_move;
  /// On its body.
  Weak<Camera> camera;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnKill() override;

 private:
  float Aspect() const;
  Routine Following();
  void Follow();

  RunningRoutine following_;
};

}  // namespace dusk::kit
