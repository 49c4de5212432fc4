#pragma once
// Marches and other movements on the world map, shown as lines. A line's speed is no motion of its own: it reaches the
// shader, which runs the line's texture along it.

#include <string>
#include <string_view>
#include <vector>

#include "app/base/singleton.h"
#include "engine/animation/sequence/sequence.h"
#include "engine/core/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"

namespace dusk::world {

/// A march path through several points: a ribbon, with a trigger box along each segment so that a tap on the path
/// can be found. Its end point carries a marker in the line's colour.
class MapMarchLine final : public Component {
 public:
  /// The most points of a path: each segment has a box of its own.
  static constexpr size_t kMostPoints = 4096;

  /// The ribbon's start and end colours and the marker become the colour, opaque: the alpha is the speed's.
  void ModifyLineColor(Color color);
  /// The ribbon's alpha becomes speed / 100, clamped to 0 to 1; the shader reads it as the speed.
  void ModifyLineSpeed(float speed);
  void ModifyLineScale(float scale) { SetScale(std::max(scale, 0.0f)); }
  /// The local scale of the ribbon's object and of the end point, on all three axes.
  float Scale() const;
  void SetScale(float scale);
  /// Runs the ribbon through the points, moves the end point to the last, and lays a box along each segment. Boxes
  /// are kept for later paths: those past the last segment are only hidden. Raises for no points.
  void SetLineData(const std::vector<Vector3>& pos_array, Color color, float speed);

  const std::vector<Ref<BoxCollider>>& ColliderList() const { return collider_list; }
  /// The end point's own copy of its material, taken when the line wakes.
  const Ref<Material>& EndPointMaterial() const { return material_; }

  Color line_color = Color::White();
  Weak<Transform> start_point;
  /// Its renderer's material shows the line's colour.
  Weak<Transform> end_point;
  /// Found below the line when not set.
  Weak<LineRenderer> line;
  /// The template of one segment's box.
  Weak<SceneObject> box;
  /// The parent of the boxes: the child "ColliderRoot", unless set.
  Weak<Transform> root;
  std::vector<Ref<BoxCollider>> collider_list;

 private:
  void Awake() override;

  /// The end point's own copy of its material.
  Ref<Material> material_;
};

/// A straight line between two points: a bar stretched between them with a piece at each end. Its body is its first
/// child, whose first child "MarchLine" is the bar and whose next two are the end pieces; the body's children
/// "LineStartPoint" and "LineEndPoint" mark its ends. Colour, speed and texture reach the bar as the body's first
/// child, its length by its name. It can also stand alone and follow two points of its own.
class LineObject final : public Component {
 public:
  /// Throws `BadValue` unless the object is laid out as a line: a body (its first child) that holds the bar
  /// "MarchLine", which colour and speed reach as the body's first child; the refusal names the line `parameter`.
  static void CheckShape(const SceneObject& line, std::string_view parameter);
  /// Lays the line from `start` to `end`, in the colour, with the speed for the shader.
  void Modify(Vector3 start, Vector3 end, Color color, float speed);
  /// Colours every vertex of the bar (its own copy of the mesh) and the materials of the end pieces.
  void ModifyLineColor(Color color);
  /// Gives every vertex of the bar the second texture coordinates (texture repeats, speed).
  void ModifyLineSpeed(float speed);
  /// The texture scale of the bar's first material becomes (1, scale_y).
  void ModifyLineScaleY(float scale_y);
  /// How often the texture repeats along the bar of that line: the bar's length over `y_scale`.
  float GetYScale(const Transform& line_transform) const;

  /// The bar length that one repeat of the texture covers.
  float y_scale = 1;
  bool modified = false;
  /// Lays itself between its own two points, and goes back to them after any other `Modify`.
  bool standalone = false;
  Color line_color = Color::White();
  float line_speed = 0;
  Weak<Transform> start_point;
  Weak<Transform> end_point;

 private:
  void Start() override;
  void Update() override;
  void FollowOwnPoints();
  Transform& Body() const;
  Transform& Bar() const;
  /// The bar's mesh, copied for this line at the first change.
  Mesh* BarMesh();

  Ref<Mesh> bar_mesh_;
};

/// Draws the scripts' march paths, by the ids they choose, from a pool of lines.
class MarchLineManager final : public app::MonoSingleton<MarchLineManager> {
 public:
  /// At most this many lines wait in the pool; more are destroyed.
  static constexpr size_t kMaxIdle = 25;

  /// The line of that id, or one from the pool under it, through the points.
  Ref<MapMarchLine> DrawLine(const std::string& eid, const std::vector<Vector3>& array_list, Color color, float speed);
  // These do nothing for an id that is not drawn.
  void ModifyLine(const std::string& eid, const std::vector<Vector3>& array_list, Color color, float speed);
  void ModifyLineColor(const std::string& eid, Color color);
  void ModifyLineSpeed(const std::string& eid, float speed);
  void BackLine(const std::string& eid);
  /// Every drawn line's scale, at least 0.
  void ModifyLineScale(float scale);
  /// "-1" for a line that is not drawn.
  std::string GetLineId(const MapMarchLine* line) const;
  Ref<SceneObject> GetLineObject(const std::string& eid) const;

  size_t IdleCount() const { return line_pool_.size(); }

  Ref<MapMarchLine> line_template;

 private:
  Ref<MapMarchLine> Find(const std::string& eid) const;

  std::vector<Ref<MapMarchLine>> line_pool_;
  OrderedMap<std::string, Ref<MapMarchLine>> draw_lines_;
};

/// Draws straight lines for the scripts, by handles that it gives out, from a pool of lines.
class LineManager final : public app::MonoSingleton<LineManager> {
 public:
  /// At most this many lines wait in the pool; more are destroyed.
  static constexpr size_t kMaxIdle = 24;
  /// Where a line waits in the pool, still active.
  static constexpr Vector3 kParked{1000, 1000, 1000};

  /// A new handle, from 1 up, never given twice while the manager lives.
  int DrawLine(Vector3 start, Vector3 end, Color color, float speed);
  // These do nothing for a handle that is not drawn.
  void ModifyLine(int line_id, Vector3 start, Vector3 end, Color color, float speed);
  void ModifyLineColor(int line_id, Color color);
  void ModifyLineSpeed(int line_id, float speed);
  void ModifyLineScaleY(int line_id, float scale_y);
  void BackLine(int handle);
  /// −1 for a line that is not drawn.
  int GetLineId(const LineObject* line) const;
  Ref<SceneObject> GetLineObject(int handle) const;

  size_t IdleCount() const { return line_pool_.size(); }

  Ref<LineObject> line_template;

 private:
  Ref<LineObject> Find(int handle) const;

  std::vector<Ref<LineObject>> line_pool_;
  OrderedMap<int, Ref<LineObject>> draw_lines_;
  int index_ = 0;
};

/// A clip of authored sequences that lays a line between two objects of the scene when it starts. Its three names
/// are among the director's references.
class LineObjectAsset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  std::string control_line;
  std::string start_point;
  std::string end_point;
};

class LineObjectClipBehaviour final : public SequenceBehaviour {
 public:
  LineObjectClipBehaviour(Weak<LineObject> line_object, Weak<Transform> start, Weak<Transform> end)
      : line_object_(std::move(line_object)), start_(std::move(start)), end_(std::move(end)) {}

  void OnPlay() override;

 private:
  Weak<LineObject> line_object_;
  Weak<Transform> start_;
  Weak<Transform> end_;
};

}  // namespace dusk::world
