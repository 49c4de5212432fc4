#pragma once
// The companion of the hook object, for a game whose scripts decide about failures and draw their own effects.

#include "engine/scene/scene_object.h"

namespace dusk::match3 {

class HitContext;

/// On the object of `MatchThree`. It vetoes every failure, makes dialogues wait for `TapToContinue`, reports each hit
/// to the hook `OnHit`, and flies a marker to each bonus bomb. The level is destroyed with it.
class Match3Debug final : public Component {
 public:
  static constexpr int kAddedMovements = 10;

  struct Point {
    /// In the world of the stage camera.
    float x = 0;
    float y = 0;
    /// The colour of the chip there.
    std::string type;
  };
  /// What `OnHit` is given, as JSON.
  struct HitInfo {
    std::string reason;
    std::string mix_name;
    std::vector<Point> points = {};
    int count = 0;
  };

  /// The marker, and where it starts.
  Ref<SceneObject> fly_template;
  Vector3 world_position;
  /// Seconds of flight, and between two bonus bombs.
  float interval = 0.3f;

 private:
  static void ReportHit(const HitContext& hit);
  void FlyTo(Vector3 cell) const;

  void Awake() override;
  void OnApplicationQuit() override { is_quiting_ = true; }
  void OnDestroy() override;

  bool is_quiting_ = false;
};

}  // namespace dusk::match3
