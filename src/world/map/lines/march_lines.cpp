/*
 * Lays out march ribbons and straight bars, and lends them out from two pools. A manager's draw
 * call takes an idle line or clones the template, has the line lay itself out, and records it
 * under an id or handle; later changes look it up there, and giving it back moves it to the pool
 * or destroys it. Colour and speed share the ribbon's vertex colour, while a bar carries them in
 * the vertices of its own mesh, so the order of the steps matters in both. A sequence clip can
 * also lay a straight line without a manager.
 */
#include "world/map/lines/march_lines.h"

#include <stdexcept>

#include "engine/animation/sequence/sequence_director.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {

// March paths.

void MapMarchLine::Awake() {
  // References that were set beforehand win over the search. The marker's material is fetched only
  // here, so `end_point` has to be set before the line wakes for the marker to take the line's
  // colour.
  if (!line) line = GetComponentInChildren<LineRenderer>(true);
  if (!root) root = GetTransform().Find("ColliderRoot");
  if (end_point) {
    if (const Ref<Renderer> marker = end_point->GetComponent<Renderer>()) material_ = marker->GetMaterial();
  }
}

void MapMarchLine::ModifyLineColor(Color color) {
  const Color opaque = color.WithAlpha(1);
  if (line) line->start_color = line->end_color = opaque;
  if (material_) material_->SetMainColor(opaque);
}

void MapMarchLine::ModifyLineSpeed(float speed) {
  if (!line) return;
  // 100 is full speed: 25 gives an alpha of 0.25, 250 gives 1 and a negative speed gives 0. The
  // end colour is rebuilt from the start colour, so both ends stay equal.
  line->start_color = line->end_color = line->start_color.WithAlpha(Clamp01(speed / 100));
}

float MapMarchLine::Scale() const { return line ? line->GetTransform().LocalScale().x : 1; }

void MapMarchLine::SetScale(float scale) {
  if (line) line->GetTransform().SetLocalScale(Vector3(scale));
  if (end_point) end_point->SetLocalScale(Vector3(scale));
}

void MapMarchLine::SetLineData(const std::vector<Vector3>& pos_array, Color color, float speed) {
  if (pos_array.empty()) throw BadValue::Must("posArray", "hold one point at least", "an empty list");
  if (line) line->positions = pos_array;
  // Colour comes before speed, because `ModifyLineColor` resets the alpha to 1 and would wipe out
  // a speed already stored there.
  ModifyLineColor(color);
  ModifyLineSpeed(speed);
  if (end_point) end_point->SetPosition(pos_array.back());

  // The check for an empty list above keeps this unsigned subtraction from wrapping round. A
  // single point gives 0 segments, so every box is hidden below.
  const size_t segments = pos_array.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    // The list grows by one box at a time and never shrinks, so `i` cannot pass its size. Without
    // a template or a parent the ribbon is still drawn, but no further boxes are made.
    if (i == collider_list.size()) {
      if (!box || !root) break;
      const Ref<SceneObject> clone = Instantiate(*box, Ref<Transform>(root.Get()));
      clone->SetName("MarchLine");
      collider_list.push_back(clone->GetComponent<BoxCollider>());
    }
    // Taken after the `push_back` above, which may move the elements and would leave an earlier
    // reference dangling.
    const Ref<BoxCollider>& collider = collider_list[i];
    if (!collider) continue;
    SceneObject& object = collider->GetSceneObject();
    if (!object.ActiveSelf()) object.SetActive(true);
    // The box is centred on the segment, turned along it and stretched on z, so the template
    // should be one unit long on that axis. From (0, 0, 0) to (6, 0, 8) the centre is (3, 0, 4)
    // and the z scale 10.
    const Vector3 along = pos_array[i + 1] - pos_array[i];
    Transform& place = object.GetTransform();
    place.SetPosition((pos_array[i] + pos_array[i + 1]) * 0.5f);
    place.SetRotation(LookRotation(along));
    place.SetLocalScale({1, 1, glm::length(along)});
  }
  // After a path of 6 points, one of 4 uses boxes 0 to 2 and hides boxes 3 and 4.
  for (size_t i = segments; i < collider_list.size(); ++i) {
    if (collider_list[i] && collider_list[i]->GetSceneObject().ActiveSelf()) {
      collider_list[i]->GetSceneObject().SetActive(false);
    }
  }
}

// Straight lines.

void LineObject::CheckShape(const SceneObject& line, std::string_view parameter) {
  const Transform& own = line.GetTransform();
  const Transform* body = own.ChildCount() > 0 ? &own.GetChild(0) : nullptr;
  // The child counts are tested first, so that neither `GetChild(0)` nor `Find` runs on a body
  // that is not there.
  if (!body || body->ChildCount() == 0 || !body->Find("MarchLine")) {
    throw BadValue::Must(parameter, "have a body, its first child, with the bar \"MarchLine\" first among its own",
                         Format("\"{0}\" without one", line.Name()));
  }
}

Transform& LineObject::Body() const {
  // Checked on each call, since the children can change after the line was made. `Bar` relies on
  // this when it dereferences the result of `Find`.
  CheckShape(GetSceneObject(), "the line");
  return GetTransform().GetChild(0);
}

Transform& LineObject::Bar() const { return *Body().Find("MarchLine"); }

Mesh* LineObject::BarMesh() {
  const Ref<MeshFilter> filter = Body().GetChild(0).GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return nullptr;
  // Writing to the shared mesh would recolour other lines that use it. The comparison also notices
  // when the filter has been given another mesh since, which is then copied afresh. Callers get
  // null when there is no mesh and skip their change.
  if (filter->mesh != bar_mesh_) {
    const Mesh& shared = *filter->mesh;
    bar_mesh_ = New<Mesh>();
    bar_mesh_->SetVertices(shared.Vertices());
    bar_mesh_->SetNormals(shared.Normals());
    bar_mesh_->SetColors(shared.Colors());
    for (int set = 0; set < Mesh::kUvSets; ++set) bar_mesh_->SetUvs(set, shared.Uvs(set));
    bar_mesh_->SetTriangles(shared.Triangles());
    filter->mesh = bar_mesh_;
  }
  return bar_mesh_.Get();
}

void LineObject::Modify(Vector3 start, Vector3 end, Color color, float speed) {
  // Fetched first, so that a badly laid out line throws before its colour or place has changed.
  Transform& bar = Bar();
  ModifyLineColor(color);

  GetTransform().SetPosition((start + end) * 0.5f);
  GetTransform().SetLocalRotation(LookRotation(Normalized(end - start)));

  // Only the bar's y scale takes the length; x and z keep its thickness. For a length of 10 the
  // end marks sit at −5 and 5 on the body's y axis.
  const float length = glm::length(end - start);
  const Vector3 scale = bar.LocalScale();
  bar.SetLocalScale({scale.x, length, scale.z});
  if (const Ref<Transform> mark = Body().Find("LineStartPoint")) mark->SetLocalPosition({0, -length / 2, 0});
  if (const Ref<Transform> mark = Body().Find("LineEndPoint")) mark->SetLocalPosition({0, length / 2, 0});

  // Has to follow the scaling above, because the repeats are worked out from the bar's new y
  // scale.
  ModifyLineSpeed(speed);
  modified = true;
}

void LineObject::ModifyLineColor(Color color) {
  if (Mesh* mesh = BarMesh()) mesh->SetColors(std::vector<Color>(size_t(mesh->VertexCount()), color));
  Transform& body = Body();
  // Child 0 is the bar, coloured through its vertices above. A body with fewer than two end pieces
  // is accepted.
  for (int piece = 1; piece <= 2 && piece < body.ChildCount(); ++piece) {
    if (const Ref<Renderer> renderer = body.GetChild(piece).GetComponent<Renderer>()) {
      renderer->GetMaterial()->SetMainColor(color);
    }
  }
}

void LineObject::ModifyLineSpeed(float speed) {
  Mesh* mesh = BarMesh();
  if (!mesh) return;
  // Each vertex gets the same pair, so the shader reads a constant across the bar. A bar of length
  // 10 with a `y_scale` of 2 and a speed of 30 stores (5, 30).
  mesh->SetUvs(1, std::vector<Vector2>(size_t(mesh->VertexCount()), Vector2(GetYScale(GetTransform()), speed)));
}

void LineObject::ModifyLineScaleY(float scale_y) {
  if (const Ref<Renderer> renderer = Body().GetChild(0).GetComponent<Renderer>()) {
    renderer->GetMaterial()->SetTextureScale("_MainTex", {1, scale_y});
  }
}

float LineObject::GetYScale(const Transform& line_transform) const {
  // The length comes from the line passed in, but the divisor is this object's own `y_scale`,
  // which must not be 0. The bar is read by position, so it must stay the body's first child to
  // match the one that `Modify` scales by name.
  return line_transform.GetChild(0).GetChild(0).LocalScale().y / y_scale;
}

void LineObject::FollowOwnPoints() {
  if (!start_point || !end_point) return;
  Modify(start_point->Position(), end_point->Position(), line_color, line_speed);
  // `Modify` has just raised the flag; left up, it would make `Update` lay the line again every
  // frame. Moving the two points does not raise it.
  modified = false;
}

void LineObject::Start() {
  if (standalone) FollowOwnPoints();
}

void LineObject::Update() {
  if (standalone && modified) FollowOwnPoints();
}

// The pools.

namespace {

/// Takes the newest line from the pool, or clones the template under the manager when the pool is empty.
template <class Line>
Ref<Line> TakeLine(std::vector<Ref<Line>>& pool, const Ref<Line>& line_template, Transform& parent) {
  // Entries that have become null while waiting are dropped on the way.
  while (!pool.empty()) {
    Ref<Line> line = std::move(pool.back());
    pool.pop_back();
    if (line) return line;
  }
  if (!line_template) throw BadValue::Must("lineTemplate", "be a line to copy", Value(line_template).Description());
  return Instantiate(*line_template, Ref<Transform>(&parent));
}

/// Keeps the line for later unless the pool is full, when it is destroyed.
template <class Line, class Park>
void ReturnLine(std::vector<Ref<Line>>& pool, const Ref<Line>& line, size_t max_idle, const Park& park) {
  // `line` must not be null. `park` is how the caller puts an idle line out of sight: march lines
  // are deactivated, straight lines are moved away and stay active.
  if (pool.size() >= max_idle) {
    line->GetSceneObject().Destroy();
    return;
  }
  park(*line);
  pool.push_back(line);
}

}  // namespace

Ref<MapMarchLine> MarchLineManager::Find(const std::string& eid) const {
  const Ref<MapMarchLine>* line = draw_lines_.Find(eid);
  return line ? *line : nullptr;
}

Ref<MapMarchLine> MarchLineManager::DrawLine(const std::string& eid, const std::vector<Vector3>& array_list,
                                             Color color, float speed) {
  // Refused before a line is taken, so that no empty line stays drawn under the id.
  if (array_list.empty()) throw BadValue::Must("arrayList", "hold one point at least", "an empty list");
  // An id that is already drawn keeps its line and only gets the new path, so one id never holds
  // two lines.
  Ref<MapMarchLine> line = Find(eid);
  if (!line) {
    line = TakeLine(line_pool_, line_template, GetTransform());
    draw_lines_[eid] = line;
  }
  // A line from the pool comes back inactive.
  line->GetSceneObject().SetActive(true);
  line->SetLineData(array_list, color, speed);
  return line;
}

void MarchLineManager::ModifyLine(const std::string& eid, const std::vector<Vector3>& array_list, Color color,
                                  float speed) {
  if (const Ref<MapMarchLine> line = Find(eid)) line->SetLineData(array_list, color, speed);
}

void MarchLineManager::ModifyLineColor(const std::string& eid, Color color) {
  if (const Ref<MapMarchLine> line = Find(eid)) line->ModifyLineColor(color);
}

void MarchLineManager::ModifyLineSpeed(const std::string& eid, float speed) {
  if (const Ref<MapMarchLine> line = Find(eid)) line->ModifyLineSpeed(speed);
}

void MarchLineManager::ModifyLineScale(float scale) {
  for (const auto& [eid, line] : draw_lines_) {
    if (line) line->ModifyLineScale(scale);
  }
}

void MarchLineManager::BackLine(const std::string& eid) {
  // This reference keeps hold of the line while its entry is erased. A second call for the same id
  // finds no entry and returns, so a line cannot enter the pool twice.
  const Ref<MapMarchLine> line = Find(eid);
  if (!draw_lines_.erase(eid) || !line) return;
  ReturnLine(line_pool_, line, kMaxIdle, [](MapMarchLine& idle) { idle.GetSceneObject().SetActive(false); });
}

std::string MarchLineManager::GetLineId(const MapMarchLine* line) const {
  for (const auto& [eid, drawn] : draw_lines_) {
    // The null test keeps a null argument from matching an entry whose line is null.
    if (line && drawn.Get() == line) return eid;
  }
  return "-1";
}

Ref<SceneObject> MarchLineManager::GetLineObject(const std::string& eid) const {
  const Ref<MapMarchLine> line = Find(eid);
  return line ? Ref<SceneObject>(&line->GetSceneObject()) : nullptr;
}

Ref<LineObject> LineManager::Find(int handle) const {
  const Ref<LineObject>* line = draw_lines_.Find(handle);
  return line ? *line : nullptr;
}

int LineManager::DrawLine(Vector3 start, Vector3 end, Color color, float speed) {
  // A template that cannot be laid out is refused before it is cloned.
  if (line_pool_.empty() && line_template) LineObject::CheckShape(line_template->GetSceneObject(), "lineTemplate");
  const Ref<LineObject> line = TakeLine(line_pool_, line_template, GetTransform());
  try {
    line->Modify(start, end, color, speed);
  } catch (...) {
    // The line goes back to the pool, as a line that was given back does, rather than stray unregistered.
    ReturnLine(line_pool_, line, kMaxIdle, [](LineObject& idle) { idle.GetTransform().SetLocalPosition(kParked); });
    throw;
  }
  // Counted up only once the line is laid, so a failed draw uses up no handle. The first handle is
  // 1, which leaves −1 free to mean "not drawn" in `GetLineId`.
  draw_lines_[++index_] = line;
  return index_;
}

void LineManager::ModifyLine(int line_id, Vector3 start, Vector3 end, Color color, float speed) {
  if (const Ref<LineObject> line = Find(line_id)) line->Modify(start, end, color, speed);
}

void LineManager::ModifyLineColor(int line_id, Color color) {
  if (const Ref<LineObject> line = Find(line_id)) line->ModifyLineColor(color);
}

void LineManager::ModifyLineSpeed(int line_id, float speed) {
  if (const Ref<LineObject> line = Find(line_id)) line->ModifyLineSpeed(speed);
}

void LineManager::ModifyLineScaleY(int line_id, float scale_y) {
  if (const Ref<LineObject> line = Find(line_id)) line->ModifyLineScaleY(scale_y);
}

void LineManager::BackLine(int handle) {
  const Ref<LineObject> line = Find(handle);
  if (!draw_lines_.erase(handle) || !line) return;
  ReturnLine(line_pool_, line, kMaxIdle, [](LineObject& idle) { idle.GetTransform().SetLocalPosition(kParked); });
}

int LineManager::GetLineId(const LineObject* line) const {
  for (const auto& [handle, drawn] : draw_lines_) {
    if (line && drawn.Get() == line) return handle;
  }
  return -1;
}

Ref<SceneObject> LineManager::GetLineObject(int handle) const {
  const Ref<LineObject> line = Find(handle);
  return line ? Ref<SceneObject>(&line->GetSceneObject()) : nullptr;
}

// The sequence clip.

Ref<SequenceBehaviour> LineObjectAsset::CreateBehaviour(SequenceDirector& director,
                                                        const Ref<SceneObject>& /*target*/) const {
  // A name that the director cannot resolve becomes a null reference, and `OnPlay` then does
  // nothing.
  const Ref<SceneObject> line = director.GetReference(control_line);
  const Ref<SceneObject> start = director.GetReference(start_point);
  const Ref<SceneObject> end = director.GetReference(end_point);
  return New<LineObjectClipBehaviour>(line ? line->GetComponent<LineObject>() : nullptr,
                                      start ? Ref<Transform>(&start->GetTransform()) : nullptr,
                                      end ? Ref<Transform>(&end->GetTransform()) : nullptr);
}

void LineObjectClipBehaviour::OnPlay() {
  // The references are weak, so each may have gone since the clip was set up. The end positions
  // are read now and not followed afterwards; colour and speed are the line's own fields.
  if (!line_object_ || !start_ || !end_) return;
  line_object_->Modify(start_->Position(), end_->Position(), line_object_->line_color, line_object_->line_speed);
}

}  // namespace dusk::world
