#pragma once
// The map of one world: locations stacked upwards from y = 0, of which only those in the camera's view exist.

#include "kit/base/storage/storage.h"
#include "kit/runtime/controls/camera_operator.h"
#include "match3/content/map/level_button.h"
#include "match3/content/map/location_body.h"

namespace dusk::kit {
class QLine2D;
}

namespace dusk::match3 {

/// Its buttons are killed with it. The edges need its body.
class LevelMapLocation final : public kit::SpacePhysicalItem {
 public:
  /// Empty when its template is no location.
  Ref<LevelMapLocationBody> Body() const { return body.As<LevelMapLocationBody>(); }
  Ref<LevelMapPointsProvider> PointsProvider() const;

  // From its origin.
  float TopEdge() const { return Body()->Edges().max; }
  float BottomEdge() const { return Body()->Edges().min; }
  // On the map.
  float TopPosition() const { return Position().y + TopEdge(); }
  float BottomPosition() const { return Position().y + BottomEdge(); }
  float TopVisible() const { return Position().y + Body()->VisibleEdges().max; }
  float BottomVisible() const { return Position().y + Body()->VisibleEdges().min; }

  const TypeInfo& BodyType() const override { return TypeOf<LevelMapLocationBody>(); }
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  std::vector<Ref<LevelButton>> buttons;
};

/// An item of the storage "LevelMaps". A clone of it is added to a `LevelMapSpace`.
class LevelMap final : public kit::GameEntity, public kit::ISerializableID {
 public:
  struct LocationInfo {
    /// Also sets `visible`. Edges that only touch count.
    bool IsVisible(const kit::SpaceCamera& camera);
    /// Creates the location, with its buttons, as it comes into view, and removes it as it leaves.
    void OnCameraMove(const kit::SpaceCamera& camera);
    void Create();
    void Remove();

    Weak<LevelMap> map;
    Ref<LevelMapLocationBody> prefab;
    /// Only while it is visible.
    Ref<LevelMapLocation> location = {};
    /// Its place in `locations`, and that of its first level in the world.
    int index = 0;
    int first_level = 0;
    /// On the map.
    float bottom = 0, top = 0;
    float bottom_visible = 0, top_visible = 0;
    bool visible = false;
  };

  /// Keeps the camera on the strip, which fills the width of its view.
  /// Shows a location's whole width, and in a window wider than 3 by 4 at least the height that such a one shows, so
  /// that the map does not become two huge buttons.
  class CameraLimiter final : public kit::CameraOperatorLimiter {
   public:
    static constexpr float kLeastViewHeight = LevelMapLocationBody::kWidth * 4 / 3;

    explicit CameraLimiter(const LevelMap& map);

    bool CropPosition(Vector2 position, Vector2& cropped, Vector2 view_size, float allowed_offset) override;
    Vector2 GetOffset(Vector2 /*position*/, Vector2 /*view_size*/) override { return {}; }
    float CropZoom(float zoom) override { return zoom; }
    float GetZoomTarget(float zoom) override { return zoom; }
    void SetupCamera(kit::SpaceCamera& camera) override;

    Rect edges;
  };

  static kit::Storage<LevelMap>& GetStorage() { return kit::SharedStorage<LevelMap>("LevelMaps"); }
  /// The order of the level that the player has reached; higher ones are locked. It is 1 unless the scripts, which
  /// keep the progress, set it. A map shows a change when it is next enabled.
  static int CurrentOrder();
  static void SetCurrentOrder(int order);

  /// Empty when there is none of its name.
  Ref<LevelWorld> GetWorld();
  /// A name without a template is logged, and has none.
  const std::vector<LocationInfo>& LocationInfos() const { return location_infos_; }
  /// A map marks none.
  Ref<LevelScriptOrdered> GetCurrentLevel() const { return {}; }
  void ShowCurrentLevel();
  /// As a level of its world is launched.
  void SetupField(Space& /*field_space*/) const { ApplyAccent(); }
  void ApplyAccent() const;

  const std::string& ID() const override { return id_; }
  void SetID(std::string id) override { id_ = std::move(id); }
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string world_name;
  // The names of templates. The locations are listed from the bottom.
  std::string level_button_name;
  std::string level_line_name;
  std::vector<std::string> locations;
  /// Only stored.
  Color field_color = Color::White();
  /// The height at which the camera starts: that of the current level when the map was added.
  float current_level_position = 0;
  /// Through the buttons that exist.
  Weak<kit::QLine2D> line;

 private:
  void StackLocations();
  /// Of the point that the level of this order takes; 0 when the map has too few.
  float HeightOfLevel(int order) const;
  void OnMove();
  void OnScreenResize();
  void FillButtons(const LocationInfo& info);
  void BuildLine() const;
  void OnEnable() override;

  std::string id_;
  Ref<LevelWorld> world_;
  std::vector<LocationInfo> location_infos_;
  Weak<kit::SpaceCamera> camera_;
  Weak<kit::CameraOperator> camera_operator_;
};

}  // namespace dusk::match3
