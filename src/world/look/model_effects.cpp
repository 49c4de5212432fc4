/*
 * Writes computed values into meshes, materials and lines, so that shaders and renderers can show
 * effects on authored objects. Work that is done once sits in `Awake` or `Start`: marking covered
 * vertices, fetching a material, starting a tween. Work that follows moving things sits in
 * `Update`: the shadow values, the curve and the camera position are worked out afresh from the
 * current transforms. References to scene objects are weak and are turned into a `Ref` before use,
 * so one that is unset or gone makes a step do nothing or keep its last value.
 */
#include "world/look/model_effects.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "world/camera/world_camera.h"

namespace dusk::world {

// Collects the world boxes first, then tests each vertex of the body against them. Vertices are
// placed by the renderer's transform alone, without the pose of the bones, so the boxes must fit
// the body as its mesh is stored. The cut boxes are switched off even when there is no body to
// mark.
void SkinnedMeshVertexCull::Awake() {
  std::vector<Bounds> boxes;
  for (const Ref<MeshRenderer>& part : GetComponentsInChildren<MeshRenderer>(/*include_inactive=*/true)) {
    SceneObject& box = part->GetSceneObject();
    if (box.Name().find("CutBox") == std::string::npos) continue;
    Ref<BoxCollider> collider = box.GetComponent<BoxCollider>();
    if (!collider) {
      // A box made here covers the cut box's mesh, as an authored one would.
      collider = box.AddComponent<BoxCollider>();
      const Ref<MeshFilter> filter = box.GetComponent<MeshFilter>();
      if (filter && filter->mesh) {
        collider->center = filter->mesh->GetBounds().center;
        collider->size = filter->mesh->GetBounds().size;
      }
    }
    boxes.push_back(collider->WorldBounds());
    box.SetActive(false);
  }
  const Ref<SkinnedMeshRenderer> skin = body;
  if (!skin || !skin->SharedMesh()) return;
  const Mesh& shared = *skin->SharedMesh();
  const Transform& place = skin->GetTransform();
  std::vector<Vector2> marks;
  marks.reserve(shared.Vertices().size());
  for (const Vector3& vertex : shared.Vertices()) {
    const Vector3 world = place.TransformPoint(vertex);
    // A point on a face counts as inside, and one box that holds it is enough.
    const bool covered = std::ranges::any_of(boxes, [&](const Bounds& bounds) {
      const Vector3 low = bounds.Min();
      const Vector3 high = bounds.Max();
      return glm::all(glm::greaterThanEqual(world, low)) && glm::all(glm::lessThanEqual(world, high));
    });
    marks.emplace_back(covered ? Vector2(1, 1) : Vector2(0, 0));
  }
  // Other bodies may use the shared mesh, so the marks go into a copy.
  const Ref<Mesh> copy = New<Mesh>(shared);
  copy->SetUvs(2, std::move(marks));
  skin->SetSharedMesh(copy);
}

// Runs one leg of the pulse and, when it completes, calls itself with the ends swapped: 1 to 0 is
// followed by 0 to 1. Red, green and blue are read at the start of each leg and held through it.
// If the renderer or its material is missing at that moment, no further leg starts.
void FadeColor::FadeTo(float from, float to) {
  const Ref<Renderer> renderer = mesh_renderer;
  if (!renderer || !renderer->SharedMaterial()) return;
  const Ref<Material> material = renderer->SharedMaterial();
  const Color start = material->GetColor("_Color");
  // The tween's callbacks run after this call has returned, so they share the colour on the heap.
  const auto color = std::make_shared<Color>(start.r, start.g, start.b, from);
  material->SetColor("_Color", *color);
  Tween::To<float>([color] { return color->a; }, [color](float alpha) { color->a = alpha; }, to, duration)
      ->SetTarget(*this)
      .OnUpdate([material, color] { material->SetColor("_Color", *color); })
      .OnComplete([this, from, to] { FadeTo(to, from); });
}

// Without a plane the two matrices keep the defaults of `PlanarShadowValues`; the height, light
// and colour are still filled in.
std::optional<PlanarShadowValues> PlanarShadowBase::Values() const {
  const Ref<Light> light = light_direction;
  if (!light) return {};
  PlanarShadowValues values;
  if (const Ref<Transform> ground = plane) {
    values.ground_to_world = ground->LocalToWorld();
    values.world_to_ground = glm::inverse(values.ground_to_world);
  }
  values.plane_height = plane_height;
  values.intensity = intensity;
  values.light_direction = light->GetTransform().Forward();
  values.light_position = light->GetTransform().Position();
  values.shadow_color = shadow_color;
  return values;
}

void PlanarShadowBase::Update() {
  if (const auto values = Values()) values->WriteTo(Shader::Globals());
}

void PlanarShadow::Awake() {
  renderer_ = GetComponent<Renderer>();
  if (const Ref<Renderer> renderer = renderer_) material = renderer->GetMaterial();
}

// Replaces the base's update, so this component does not write the shader globals.
void PlanarShadow::Update() {
  if (!material) return;
  if (const auto values = Values()) values->WriteTo(*material);
}

void TileEffect::Start() {
  const Ref<SceneObject> object = test_obj;
  const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer) return;
  mat = renderer->GetMaterial();
  if (!mat) return;
  const Ref<Material> material = mat;
  Tween::To<Color>([material] { return material->MainColor(); },
                   [material](Color color) { material->SetMainColor(color); }, Color(1, 1, 1, 0.4f), 1)
      ->SetTarget(*this)
      .SetEase(Ease::InOutCirc)
      .SetLoops(Tween::kForever, Tween::Loop::Yoyo);
}

// Each cell has four vertices of its own, so neighbours can show different halves of the texture
// although their corners coincide. The grid lies in the x-y plane, with rows going up y. The
// filter's mesh is rewritten in place: a size of 0 leaves it empty, a negative one leaves it as it
// was.
void TileEffect::GenerateEffect(int size, const std::vector<int>& red_indexes) {
  const Ref<SceneObject> object = test_obj;
  if (!object || size < 0) return;
  const Ref<MeshFilter> filter = object->GetComponent<MeshFilter>();
  if (!filter) return;
  if (!filter->mesh) filter->mesh = New<Mesh>();
  Mesh& mesh = *filter->mesh;
  mesh.Clear();
  const auto cells = static_cast<size_t>(size) * static_cast<size_t>(size);
  // The red cells looked up once, not searched for at every cell; those outside the grid mark nothing.
  std::vector<bool> red_cells(cells);
  for (const int cell : red_indexes) {
    if (cell >= 0 && static_cast<size_t>(cell) < cells) red_cells[static_cast<size_t>(cell)] = true;
  }
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  vertices.reserve(cells * 4);
  uvs.reserve(cells * 4);
  triangles.reserve(cells * 6);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const int cell = column + size * row;
      const auto x = static_cast<float>(column);
      const auto z = static_cast<float>(row);
      vertices.insert(vertices.end(), {{x, z, 0}, {x + 1, z, 0}, {x + 1, z + 1, 0}, {x, z + 1, 0}});
      const bool red = red_cells[static_cast<size_t>(cell)];
      const float u0 = red ? 0.5f : 0;
      const float u1 = red ? 1 : 0.5f;
      uvs.insert(uvs.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
      // In a grid of size 3, column 1 of row 2 is cell 7: its vertices are 28 to 31, its triangles
      // 30, 28, 29 and 31, 28, 30.
      const int first = cell * 4;
      triangles.insert(triangles.end(), {first + 2, first, first + 1, first + 3, first, first + 2});
    }
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetUvs(0, std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
  mesh.RecalculateNormals();
}

void VFX_BezierRender::Start() {
  time_now = time + 3;
  line_renderer = GetComponent<LineRenderer>();
  if (!line_renderer) line_renderer = GetSceneObject().AddComponent<LineRenderer>();
  // A negative count would turn into a huge `size_t`, so it is raised to 0.
  pos.assign(static_cast<size_t>(std::max(time_now, 0)), Vector3());
  // The first drawing uses the points as they stood.
  Draw();
  ReadPoints();
}

// At t = 0.5 the curve is a/4 + b2/2 + c/4, which this `b2` makes equal to `b`. The points must
// therefore be read before it is worked out, and the line drawn after.
void VFX_BezierRender::Update() {
  ReadPoints();
  // The control point that makes the curve pass through `b` halfway along.
  b2 = 2.0f * b - (a + c) / 2.0f;
  Draw();
}

// A transform that is unset or gone leaves its point where it last was.
void VFX_BezierRender::ReadPoints() {
  if (const Ref<Transform> point = ta) a = point->Position();
  if (const Ref<Transform> point = tb) b = point->Position();
  if (const Ref<Transform> point = tc) c = point->Position();
}

void VFX_BezierRender::Draw() {
  // A change of `time` is picked up here, at the next drawing.
  if (time_now != time + 3) {
    time_now = time + 3;
    pos.assign(static_cast<size_t>(std::max(time_now, 0)), Vector3());
  }
  // The last index is `time` + 2, so this step brings t to 1 there: with `time` 0 the three points
  // lie at t = 0, 0.5 and 1.
  y = 1.0f / static_cast<float>(time + 2);
  for (size_t k = 0; k < pos.size(); ++k) {
    t = static_cast<float>(k) * y;
    ot = 1 - t;
    pos[k] = ot * ot * a + 2 * t * ot * b2 + t * t * c;
  }
  if (const Ref<LineRenderer> line = line_renderer) {
    line->SetPositionCount(static_cast<int>(pos.size()));
    line->positions = pos;
  }
}

// The world camera must exist by now: its transform is fetched only here, and `Update` does
// nothing without it.
void WorldCameraView::Awake() {
  camera_pos_id_ = Shader::PropertyToID("_CameraPos");
  if (const Ref<WorldCamera> camera = WorldCamera::Instance()) world_camera_trans_ = &camera->GetTransform();
  if (const Ref<MeshRenderer> renderer = ground) mat_ = renderer->GetMaterial();
}

void WorldCameraView::Update() {
  const Ref<WorldCamera> camera = WorldCamera::Instance();
  const Ref<Transform> view = world_camera_trans_;
  if (!camera || !view || !mat_) return;
  // With the view centre at the origin, a camera looking along (0, -1, 0) and a distance of 300,
  // this gives (0, 300, 0).
  const Vector3 behind = camera->ViewCenter() - view->Forward() * distance;
  mat_->SetVector(Shader::PropertyName(camera_pos_id_), Vector4(behind, 0));
}

}  // namespace dusk::world
