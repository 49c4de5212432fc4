#include "match3/content/design/level_background.h"

#include <algorithm>

#include "kit/launch/app.h"
#include "match3/content/map/level_map.h"
#include "match3/content/map/location_body.h"

namespace dusk::match3 {

const TypeInfo& LevelBackground::BodyType() const { return TypeOf<LevelMapLocationBody>(); }

void LevelBackground::OnAddToSpace(Space& target) {
  body_name = info.name;
  LevelContent::OnAddToSpace(target);
  location_body_ = body.As<LevelMapLocationBody>();
  if (!location_body_) return;
  location_body_->InitializeComponents(*Context());
  target.BlindCatch<kit::SpaceCamera>(*this, [this](kit::SpaceCamera& camera) { Follow(camera); });
}

void LevelBackground::OnRemoveFromSpace(Space& target) {
  kit::App::OnScreenResize().Remove(*this);
  LevelContent::OnRemoveFromSpace(target);
  location_body_ = {};
  if (!camera_) return;
  camera_->on_move.Remove(*this);
  camera_->on_zoom.Remove(*this);
}

void LevelBackground::Follow(kit::SpaceCamera& camera) {
  camera_ = camera;
  camera.on_move.Add(*this, &LevelBackground::OnCameraMove);
  camera.on_zoom.Add(*this, [this](float) { OnCameraZoom(); });
  kit::App::OnScreenResize().Add(*this, &LevelBackground::OnCameraZoom);
  OnCameraMove(camera.Position());
}

void LevelBackground::OnCameraMove(Vector2 camera_position) {
  SetPosition(camera_position - Vector2(0, offset));
  OnCameraZoom();
}

void LevelBackground::OnCameraZoom() {
  if (!camera_ || !location_body_) return;
  // The location is drawn at the map's own size: across the view, but in a view wider than 3 by 4 only as wide as
  // the map's least height leaves it, so that a wide window does not magnify it behind the board.
  const float least_height = LevelMap::CameraLimiter::kLeastViewHeight;
  const float across = std::min(camera_->ViewSizeHorizontal(),
                                camera_->ViewSizeVertical() * LevelMapLocationBody::kWidth / least_height);
  SetSize(2 * across / LevelMapLocationBody::kWidth);
  Crop();
}

void LevelBackground::Crop() {
  Vector2 position = Position();
  position.y -= std::max(0.0f, position.y + location_body_->bottom * Size() - camera_->Bottom());
  position.y += std::max(0.0f, camera_->Top() - (position.y + location_body_->top * Size()));
  SetPosition(position);
  ApplyTransform();
}

}  // namespace dusk::match3
