#include "engine/ui/layer/ui_canvas.h"

#include <algorithm>

#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_pointer.h"

namespace dusk {
namespace {

/// How finely glyphs and edges are made in the world, where the size on the screen changes all the time.
constexpr float kWorldPixelsPerUnit = 2;

/// The enabled canvases.
struct Canvases final : Object {
  Canvases() {
    WorldLocal<UiPointers>();
    World::Current().On(World::Phase::LateUpdate).Add(*this, &Canvases::Arrange);
  }

  void Arrange() {
    // A copy, as arranging may switch canvases on or off; its storage is kept from frame to frame.
    arranged_.assign(enabled.begin(), enabled.end());
    const ScopeExit forget([this] { arranged_.clear(); });
    for (const Ref<UiCanvas>& canvas : arranged_) Guarded([&] { canvas->Arrange(); });
  }

  std::vector<Ref<UiCanvas>> enabled;

 private:
  std::vector<Ref<UiCanvas>> arranged_;
};

/// Calls `visit` with each enabled element of an object. False when the object belongs to another canvas, or is off.
template <class F>
bool VisitElements(const SceneObject& object, const UiCanvas& canvas, F visit) {
  if (!object.ActiveSelf()) return false;
  const auto& components = object.Components();
  const auto is_canvas = [](const Ref<Component>& component) { return dynamic_cast<UiCanvas*>(component.Get()); };
  if (&object != &canvas.GetSceneObject() && std::ranges::any_of(components, is_canvas)) return false;
  // By index: an element may add the rectangle that it lacks.
  for (size_t i = 1; i < components.size(); ++i) {
    auto* element = dynamic_cast<UiElement*>(components[i].Get());
    if (element && element->Enabled()) visit(*element);
  }
  return true;
}

void ArrangeTree(const Transform& transform, const UiCanvas& canvas) {
  const SceneObject& object = transform.GetSceneObject();
  if (const Ref<UiRect> rect = object.GetComponent<UiRect>()) rect->Refresh();
  if (!VisitElements(object, canvas, [](UiElement& element) { element.Arrange(); })) return;
  for (const Ref<Transform>& child : transform.ChildrenView()) ArrangeTree(*child, canvas);
}

SceneObject* HitTree(const Transform& transform, const UiCanvas& canvas, const Ray& ray) {
  bool is_open = true;
  UiElement* catcher = nullptr;
  const bool is_ours = VisitElements(transform.GetSceneObject(), canvas, [&](UiElement& element) {
    const auto* group = dynamic_cast<UiGroup*>(&element);
    if (group && !group->blocks_pointer) is_open = false;
    if (dynamic_cast<UiClip*>(&element) && !element.GetRect().IsHitBy(ray)) is_open = false;
    if (element.CatchesPointer()) catcher = &element;
  });
  if (!is_ours || !is_open) return nullptr;
  const auto children = transform.ChildrenView();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (SceneObject* hit = HitTree(**child, canvas, ray)) return hit;
  }
  return catcher && catcher->GetRect().IsHitBy(ray) ? &transform.GetSceneObject() : nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.Max().x && b.x <= a.Max().x && a.y <= b.Max().y && b.y <= a.Max().y;
}

/// `window` is the innermost clip in the world, to pass over what a long list does not show.
void DrawTree(const Transform& transform, const UiCanvas& canvas, DrawList& list, UiBrush brush,
              std::optional<Rect> window) {
  const SceneObject& object = transform.GetSceneObject();
  UiClip* clip = nullptr;
  const bool is_ours = VisitElements(object, canvas, [&](UiElement& element) {
    if (auto* found = dynamic_cast<UiClip*>(&element)) clip = found;
    const auto* group = dynamic_cast<UiGroup*>(&element);
    if (group) brush.tint.a *= Clamp01(group->alpha);
    if (group && group->grayscale) brush.material = &Material::Shared(Shader::kGrayscale);
  });
  if (!is_ours || !(brush.tint.a > 0)) return;

  list.SetTransform(transform.LocalToWorld());
  VisitElements(object, canvas, [&](UiElement& element) {
    auto* graphic = dynamic_cast<UiGraphic*>(&element);
    if (!graphic || (window && graphic->StaysInside() && !Overlap(*window, graphic->GetRect().WorldRect()))) return;
    graphic->Submit(list, brush);
  });
  if (clip) list.PushClip(clip->GetRect().LocalRect());
  if (clip && canvas.IsOverlay()) window = clip->GetRect().WorldRect();
  for (const Ref<Transform>& child : transform.ChildrenView()) DrawTree(*child, canvas, list, brush, window);
  if (clip) list.PopClip();
}

}  // namespace

void UiCanvas::SetSpace(Space space) {
  space_ = space;
  FitToScreen();
}

void UiCanvas::SetDesignResolution(Vector2 resolution) {
  design_resolution_ = resolution;
  FitToScreen();
}

float UiCanvas::ScaleFactor() const {
  if (!IsOverlay() || design_resolution_.x <= 0 || design_resolution_.y <= 0) return 1;
  const Vector2 fit = Vector2(World::Current().ScreenSize()) / design_resolution_;
  return Clamp(std::min(fit.x, fit.y), 0.001f, 1000.0f);
}

void UiCanvas::Arrange() {
  FitToScreen();
  ArrangeTree(GetTransform(), *this);
}

std::optional<Ray> UiCanvas::RayAt(Vector2 screen_point) const {
  constexpr float kInFront = -10000;
  if (IsOverlay()) return Ray{{screen_point, kInFront}};
  const Ref<Camera> camera = ViewingCamera();
  if (!camera || (camera->culling_mask & Layers::MaskOf(GetSceneObject().Layer())) == 0) return std::nullopt;
  return camera->ScreenPointToRay(screen_point);
}

Vector2 UiCanvas::ScreenPoint(Vector3 world) const {
  const Ref<Camera> camera = IsOverlay() ? nullptr : ViewingCamera();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

std::optional<UiCanvas::Hit> UiCanvas::HitAny(Vector2 screen_point) {
  std::optional<Hit> front;
  std::tuple<bool, int, int, float, uint64_t> front_rank;
  for (const Ref<UiCanvas>& canvas : WorldLocal<Canvases>().enabled) {
    const std::optional<Ray> ray = canvas->receives_pointer ? canvas->RayAt(screen_point) : std::nullopt;
    if (!ray) continue;
    SceneObject* object = HitTree(canvas->GetTransform(), *canvas, *ray);
    if (!object) continue;
    const float distance = glm::dot(canvas->GetTransform().Position() - ray->origin, ray->direction);
    const std::tuple rank(canvas->IsOverlay(), SortingLayers::Rank(canvas->SortingLayerId()), canvas->SortingOrder(),
                          -distance, canvas->InstanceId());
    if (front && rank < front_rank) continue;
    front = {canvas, object};
    front_rank = rank;
  }
  return front;
}

void UiCanvas::Submit(DrawList& list) {
  for (const Material* material : MaterialsToDraw(list)) {
    const UiBrush brush{Color::White(), material, IsOverlay() ? ScaleFactor() : kWorldPixelsPerUnit};
    DrawTree(GetTransform(), *this, list, brush, std::nullopt);
  }
}

void UiCanvas::OnEnable() {
  Renderer::OnEnable();
  WorldLocal<Canvases>().enabled.emplace_back(this);
  GetRect();
  FitToScreen();
}

void UiCanvas::OnDisable() {
  Renderer::OnDisable();
  std::erase(WorldLocal<Canvases>().enabled, this);
}

void UiCanvas::FitToScreen() {
  if (!IsOverlay() || !IsActiveAndEnabled()) return;
  const Vector2 screen = World::Current().ScreenSize();
  Transform& transform = GetTransform();
  const Vector3 outer = transform.Parent() ? transform.Parent()->WorldScale() : Vector3(1);
  const Vector3 scale = outer.x * outer.y * outer.z == 0 ? Vector3(1) : ScaleFactor() / outer;
  GetRect().SetPivot(Vector2(0.5f));
  GetRect().SetSize(screen / ScaleFactor());
  // Each of these would make every transform below work itself out again.
  if (sets_scale && transform.LocalScale() != scale) transform.SetLocalScale(scale);
  if (transform.Position() != Vector3(screen / 2.0f, 0)) transform.SetPosition({screen / 2.0f, 0});
}

Ref<Camera> UiCanvas::ViewingCamera() const { return event_camera ? Ref<Camera>(event_camera) : Camera::Main(); }

bool UiGroup::AllowsInteraction(const Transform& transform) {
  return std::ranges::all_of(transform.GetComponentsInParent<UiGroup>(true),
                             [](const Ref<UiGroup>& group) { return group->interactable || !group->Enabled(); });
}

}  // namespace dusk
