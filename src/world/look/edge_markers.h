#pragma once
// Where a marker for something off screen is pinned to the screen's edge, clear of the interface's edge panels.

#include "engine/render/camera.h"
#include "engine/ui/toolkit/component_widget.h"
#include "engine/ui/toolkit/picture_widgets.h"

namespace dusk::world {

/// Projects a target's ground point, finds where the line from the screen's centre towards it leaves the screen, and
/// pushes that point, in the layout's coordinates, out of the layout's graphs named "Edge..." along the same line.
/// Screen points are pixels from the bottom left; layout points are the layout's own, y down.
class EdgeFix final : public Component {
 public:
  /// Collects the layout's edge panels again.
  Ref<ComponentWidget> MainCom() const { return main_com_; }
  void SetMainCom(ComponentWidget* main_com);
  void SetCamera(Camera* camera) { camera_ = camera; }
  /// True with the marker's place when the target is off screen; false with (0, 0, 0) when it is on screen.
  std::pair<bool, Vector3> GetPos(Vector3 home);

  /// Where two segments cross, by their x and y; false with (0, 0, 0) when they do not, or are both upright or both
  /// level.
  static std::pair<bool, Vector3> GetIntersection(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1);
  /// Whether (x, y) lies within the segment's box, bounds included.
  static bool IsInsideLine(Vector3 start, Vector3 end, float x, float y);

 private:
  void CollectEdges(const ComponentWidget& widget);
  Vector3 GetPosFromEdge(Vector3 origin);
  Vector2 ToLayout(Vector2 global) const;

  Weak<ComponentWidget> main_com_;
  Weak<Camera> camera_;
  std::vector<Weak<GraphWidget>> edge_list_;
  std::vector<Vector3> points_;
  std::vector<Rect> rects_;
};

/// Which margins of the screen a screen point lies in.
class EdgeDetection final : public Component {
 public:
  /// 1 for the top margin, 2 the bottom, 4 the left, 8 the right; 0 inside all.
  int GetEdgeDetectResult(Vector3 screen_pos) const;

  float edge_up = 0;
  float edge_down = 0;
  float edge_left = 0;
  float edge_right = 0;
};

}  // namespace dusk::world
