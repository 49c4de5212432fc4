/*
 * Turns the ground position of a target outside the view into a marker position, and tells which
 * screen margins a point falls in. SetMainCom walks the layout and stores its edge panels; GetPos
 * then projects through the camera given to SetCamera, cuts the line from the screen's centre with
 * the four borders and hands the cut to GetPosFromEdge, which moves it off the panels. Both
 * setters come before GetPos: without a camera it gives false, and without a layout points stay in
 * global coordinates. The scratch lists points_ and rects_ are refilled by each GetPosFromEdge
 * call.
 */
#include "world/look/edge_markers.h"

#include <algorithm>
#include <array>

#include "engine/scene/loop/world.h"
#include "world/camera/camera_lod_setting.h"

namespace dusk::world {
namespace {

Vector2 ScreenSize() { return Vector2(World::Current().ScreenSize()); }

}  // namespace

void EdgeFix::SetMainCom(ComponentWidget* main_com) {
  main_com_ = main_com;
  // Cleared before the null test, so a null layout leaves no panels and setting the same layout
  // again does not list them twice.
  edge_list_.clear();
  if (main_com) CollectEdges(*main_com);
}

void EdgeFix::CollectEdges(const ComponentWidget& widget) {
  for (const Ref<Widget>& child : widget.Children()) {
    // The name is tested first: a component named "Edge..." that is not a graph is neither kept
    // nor searched.
    if (child->Name().starts_with("Edge")) {
      if (const Ref<GraphWidget> graph = child.As<GraphWidget>()) edge_list_.emplace_back(graph);
    } else if (const Ref<ComponentWidget> inner = child.As<ComponentWidget>()) {
      CollectEdges(*inner);
    }
  }
}

Vector2 EdgeFix::ToLayout(Vector2 global) const {
  const Ref<ComponentWidget> main = main_com_;
  return main ? main->GlobalToLocal(global) : global;
}

std::pair<bool, Vector3> EdgeFix::GetPos(Vector3 home) {
  const Ref<Camera> camera = camera_;
  if (!camera) return {false, {}};
  const Vector2 size = ScreenSize();
  Vector3 screen = camera->WorldToScreenPoint({home.x, 0, home.z});
  if (screen.x > 0 && screen.x < size.x && screen.y > 0 && screen.y < size.y) return {false, {}};
  const Vector3 centre(size.x / 2, size.y / 2, 0);
  // Behind the camera the projection mirrors about the screen's origin.
  if (screen.z < 0) screen = -screen;

  // Bottom, left, top and right, y up. On a 1920 x 1080 screen a target at (2880, 1080) is cut at
  // (1920, 810) by the right border, and the flip below makes that y 270.
  const std::array<std::pair<Vector3, Vector3>, 4> edges = {{{{0, 0, 0}, {size.x, 0, 0}},
                                                             {{0, 0, 0}, {0, size.y, 0}},
                                                             {{0, size.y, 0}, {size.x, size.y, 0}},
                                                             {{size.x, 0, 0}, {size.x, size.y, 0}}}};
  for (const auto& [from, to] : edges) {
    const auto [crosses, point] = GetIntersection(centre, screen, from, to);
    if (!crosses) continue;
    const Vector2 local = ToLayout({point.x, size.y - point.y});
    return {true, GetPosFromEdge({local.x, local.y, 0})};
  }
  return {false, {}};
}

Vector3 EdgeFix::GetPosFromEdge(Vector3 origin) {
  points_.clear();
  rects_.clear();
  const Vector2 middle = ToLayout(ScreenSize() / 2.0f);
  const Vector3 centre(middle.x, middle.y, 0);
  const Ref<ComponentWidget> main = main_com_;
  for (const Weak<GraphWidget>& edge : edge_list_) {
    const Ref<GraphWidget> panel = edge;
    if (!panel || panel->Grayed() || !panel->GetSceneObject().ActiveInHierarchy()) continue;
    const Vector2 a = ToLayout(panel->LocalToGlobal({0, 0}));
    const Vector2 b = ToLayout(panel->LocalToGlobal(panel->Size()));
    const Rect area = Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    if (area.Contains({origin.x, origin.y})) rects_.push_back(area);
  }
  for (const Rect& area : rects_) {
    const Vector2 low = area.Min();
    const Vector2 high = area.Max();
    const std::array<std::pair<Vector3, Vector3>, 4> sides = {{{{low.x, low.y, 0}, {high.x, low.y, 0}},
                                                               {{low.x, low.y, 0}, {low.x, high.y, 0}},
                                                               {{high.x, low.y, 0}, {high.x, high.y, 0}},
                                                               {{low.x, high.y, 0}, {high.x, high.y, 0}}}};
    for (const auto& [from, to] : sides) {
      if (const auto [crosses, point] = GetIntersection(origin, centre, from, to); crosses) {
        points_.push_back(point);
        break;
      }
    }
  }
  // Squared distances that differ by less than 1 count as equal.
  const auto away = [&](Vector3 point) { return glm::dot(point - centre, point - centre); };
  std::ranges::stable_sort(points_, [&](Vector3 a, Vector3 b) { return Truncate<int>(away(a) - away(b)) < 0; });
  // The point stays put when no visible panel holds it or none of their sides is crossed.
  return points_.empty() ? origin : points_.front();
}

std::pair<bool, Vector3> EdgeFix::GetIntersection(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
  const bool a_upright = WithinEpsilon(a0.x, a1.x);
  const bool b_upright = WithinEpsilon(b0.x, b1.x);
  if ((a_upright && b_upright) || (WithinEpsilon(a0.y, a1.y) && WithinEpsilon(b0.y, b1.y))) return {false, {}};
  float x = 0;
  float y = 0;
  if (a_upright) {
    const float kb = (b1.y - b0.y) / (b1.x - b0.x);
    x = a0.x;
    y = kb * x + (b0.y - b0.x * kb);
  } else {
    const float ka = (a1.y - a0.y) / (a1.x - a0.x);
    const float ca = a0.y - a0.x * ka;
    if (b_upright) {
      x = b0.x;
      y = ka * x + ca;
    } else {
      const float kb = (b1.y - b0.y) / (b1.x - b0.x);
      const float cb = b0.y - b0.x * kb;
      // Equal slopes divide by zero here; the infinite or NaN result then fails the box test
      // below.
      x = (ca - cb) / (kb - ka);
      // Taken from b's line, a level b gives back exactly its own y, which its box of no height
      // demands.
      y = kb * x + cb;
    }
  }
  if (!IsInsideLine(a0, a1, x, y) || !IsInsideLine(b0, b1, x, y)) return {false, {}};
  return {true, {x, y, 0}};
}

bool EdgeFix::IsInsideLine(Vector3 start, Vector3 end, float x, float y) {
  return x >= std::min(start.x, end.x) && x <= std::max(start.x, end.x) && y >= std::min(start.y, end.y) &&
         y <= std::max(start.y, end.y);
}

// The bits add up in a corner: on 1920 x 1080 with edge_up and edge_right at 50, (1900, 1060)
// gives 1 + 8 = 9. A point exactly on a margin's bound is outside that margin.
int EdgeDetection::GetEdgeDetectResult(Vector3 screen_pos) const {
  const Vector2 size = ScreenSize();
  int result = 0;
  if (screen_pos.y > size.y - edge_up) result |= 1;
  if (screen_pos.y < edge_down) result |= 2;
  if (screen_pos.x < edge_left) result |= 4;
  if (screen_pos.x > size.x - edge_right) result |= 8;
  return result;
}

}  // namespace dusk::world
