#pragma once
// The picture of a map location, shown behind the field.

#include "kit/runtime/items/space_camera.h"
#include "match3/content/design/level_content.h"

namespace dusk::match3 {

class LevelMapLocationBody;

/// It follows the camera and spans the width of its view.
class LevelBackground final : public LevelContent {
 public:
  struct Info {
    /// The template of the location.
    std::string name;
    /// The height of the level's button within it.
    float offset = 0;
  };

  const TypeInfo& GetContentBaseType() const override { return TypeOf<LevelBackground>(); }
  const TypeInfo& BodyType() const override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  Info info;
  /// How far below the camera it stands.
  float offset = 0;

 private:
  void Follow(kit::SpaceCamera& camera);
  void OnCameraMove(Vector2 camera_position);
  void OnCameraZoom();
  /// Keeps the view covered vertically. A picture that is too short covers its top.
  void Crop();

  Weak<kit::SpaceCamera> camera_;
  Weak<LevelMapLocationBody> location_body_;
};

}  // namespace dusk::match3
