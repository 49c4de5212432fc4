/*
 * Moves an orthographic camera after a target item, and keeps the list from which the interface's
 * camera is picked. The engine camera comes from the emitted body. Joining a space starts a
 * routine that calls Follow at each step while the item is enabled and has both target and camera;
 * leaving the space destroys it. Follow ends in SetPosition, which moves the item, then the engine
 * camera, and only then raises on_move.
 */
#include "kit/runtime/items/space_camera.h"

#include "engine/scene/loop/world.h"
#include "kit/base/util/engine_extensions.h"

namespace dusk::kit {
namespace {

// Kept per world, in the order of setting; the weak references do not keep a camera alive.
struct UICameras {
  std::vector<Weak<Camera>> cameras;
};

}  // namespace

void SetUICamera::Set(const Ref<Camera>& camera) {
  // Removing first moves a camera that is set again to the end, where Current looks, instead of
  // listing it twice.
  Remove(camera);
  if (camera) WorldLocal<UICameras>().cameras.emplace_back(camera);
}

void SetUICamera::Remove(const Ref<Camera>& camera) {
  std::erase_if(WorldLocal<UICameras>().cameras,
                [&](const Weak<Camera>& listed) { return !listed || listed == camera; });
}

Ref<Camera> SetUICamera::Current() {
  Remove({});
  const auto& cameras = WorldLocal<UICameras>().cameras;
  return cameras.empty() ? Ref<Camera>() : Ref<Camera>(cameras.back());
}

float SpaceCamera::Discretor::GetValue(float source) const {
  const float span = std::ceil(camera->ViewSizeVertical() * period);
  const float count = source == 0 ? 0 : Round(span / source);
  return count == 0 ? source : span / count;
}

void SpaceCamera::SetPosition(Vector2 position) {
  if (IsNearlyZero(position - Position())) return;
  SpacePhysicalItem::SetPosition(position);
  if (camera) camera->GetTransform().SetPosition(Vector3(position, 0));
  on_move(position);
}

float SpaceCamera::Aspect() const { return camera ? camera->Aspect() : 1; }

float SpaceCamera::ViewSizeVertical() const { return camera ? camera->orthographic_size : 1; }

void SpaceCamera::SetViewSizeVertical(float size) {
  // The negated comparison refuses NaN as well.
  if (!camera || !(size > 0) || size == ViewSizeVertical()) return;
  camera->orthographic_size = size;
  on_zoom(size);
}

bool SpaceCamera::Zoom(float size) {
  const float before = ViewSizeVertical();
  if (Enabled()) SetViewSizeVertical(size);
  return ViewSizeVertical() != before;
}

Ref<Texture> SpaceCamera::TakePicture(int width, int height) const {
  if (!camera) return {};
  const auto picture = New<RenderTexture>(width, height);
  const ScopeExit restore(
      [this, earlier = std::exchange(camera->target_texture, picture)] { camera->target_texture = earlier; });
  camera->Render();
  return picture;
}

Ref<SpaceObject> SpaceCamera::EmitBody() {
  const Ref<SpaceObject> emitted = SpacePhysicalItem::EmitBody();
  if (emitted) camera = emitted->GetComponentInChildren<Camera>(true);
  return emitted;
}

void SpaceCamera::OnAddToSpace(Space& joined) {
  SpacePhysicalItem::OnAddToSpace(joined);
  following_ = joined.scheduler->Run(Following(), CoroutineOptions::Default, CoroutineCore::Loop::Update, UPDATE_ORDER);
}

void SpaceCamera::OnRemoveFromSpace(Space& left) {
  SpacePhysicalItem::OnRemoveFromSpace(left);
  std::exchange(following_, {}).Destroy();
  camera = {};  // It went into the pool with the body.
}

void SpaceCamera::OnEnable() {
  SpacePhysicalItem::OnEnable();
  SetUICamera::Set(camera);
}

void SpaceCamera::OnDisable() {
  SpacePhysicalItem::OnDisable();
  SetUICamera::Remove(camera);
}

void SpaceCamera::OnKill() {
  SpacePhysicalItem::OnKill();
  on_zoom.Clear();
  on_move.Clear();
}

Routine SpaceCamera::Following() {
  while (IsAlive()) {
    if (Enabled() && target && camera) Follow();
    co_yield {};
  }
}

void SpaceCamera::Follow() {
  const Vector2 ahead = Rotate(forward, target->Direction());
  if (smooth <= 0) return SetPosition(target->Position() - GetOffset() - ahead);

  // With the target 10 to the right, no offset or forward, a backlash of 0.2 and Delta times
  // smooth at 0.06, the camera moves 9.8 * 0.06 = 0.588. Taking the backlash off the lag lets the
  // motion fade out at its edge instead of stopping with a jump.
  const Vector2 lag = Position() + GetOffset() - target->Position() + ahead;
  if (glm::length(lag) <= backlash) return;
  SetPosition(Position() - (lag - Normalized(lag) * backlash) * (Time()->Delta() * smooth));
}

}  // namespace dusk::kit
