#pragma once
// A fading ribbon, in the x-y plane, along the way that its object has just come.
//
//   {"type": "TrailRenderer", "Time": 0.2, "StartWidth": 0.15, "EndWidth": 0, "StartColor": "#FFFFFF"}

#include <deque>

#include "engine/render/renderer.h"

namespace dusk {

/// It forgets its way when it is disabled. The material's texture runs along it, with u = 0 at the object.
class TrailRenderer final : public Renderer {
 public:
  static constexpr size_t kMostPoints = 256;

  void Submit(DrawList& list) override;
  void Clear() { points_.clear(); }
  int PointCount() const { return static_cast<int>(points_.size()); }

  /// Seconds of scaled time for which a point stays.
  float time = 0.5f;
  /// The object leaves a point once it is that far from the last one.
  float min_distance = 0.02f;
  /// At the object, and where the ribbon runs out.
  float start_width = 0.1f;
  float end_width = 0;
  Color start_color = Color::White();
  Color end_color{1, 1, 1, 0};

 private:
  struct Point {
    /// In the world.
    Vector3 position;
    float left_at = 0;
  };

  void LateUpdate() override;
  void OnDisable() override;

  /// The newest first.
  std::deque<Point> points_;
};

}  // namespace dusk
