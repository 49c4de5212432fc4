/*
 * Walks the object tree below each canvas for three jobs: arranging, hit-testing and drawing. The
 * first canvas to be enabled in a world creates the shared canvas list, which hooks into the late
 * update and starts the pointer handling. Each walk stops at inactive objects and at the next
 * canvas, which does its own walk. All three read a per-world cache that keeps the cast components
 * of each object by its id. Arranging goes from parent to child; hits are looked for from front to
 * back, drawing goes from back to front.
 */
#include "engine/ui/layer/ui_canvas.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_pointer.h"

namespace dusk {
namespace {

/// What the canvases need of one object of an interface, sorted out once and again only when its components change,
/// so that walking the tree in every frame casts and compares no types.
struct UiNode {
  struct Part {
    UiElement* element;
    UiGraphic* graphic;
    UiGroup* group;
    bool is_clip;
  };

  /// The ids of the components that it was sorted out from, to notice a change by.
  std::vector<uint64_t> seen;
  UiRect* rect = nullptr;
  bool has_canvas = false;
  /// Its elements, in the order of its components.
  std::vector<Part> parts;
  // The frame in which a walk last asked for this node.
  int visited = -1;

  // Compares ids in order, so an added, removed, replaced or reordered component makes the node
  // stale. Ids are compared and not addresses, since a new component can get the address of a
  // deleted one.
  bool IsFor(const SceneObject& object) const {
    const auto& components = object.Components();
    if (components.size() != seen.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (components[i]->InstanceId() != seen[i]) return false;
    }
    return true;
  }

  // Rebuilds everything from scratch; the pointers are plain ones, good only as long as IsFor
  // holds, so nodes are to be fetched through UiNodes::Of.
  void SortOut(const SceneObject& object) {
    seen.clear();
    parts.clear();
    rect = nullptr;
    has_canvas = false;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].Get();
      seen.push_back(component->InstanceId());
      if (!rect) rect = dynamic_cast<UiRect*>(component);
      has_canvas = has_canvas || dynamic_cast<UiCanvas*>(component);
      // The first is the transform.
      auto* element = i > 0 ? dynamic_cast<UiElement*>(component) : nullptr;
      if (element) {
        parts.push_back({element, dynamic_cast<UiGraphic*>(element), dynamic_cast<UiGroup*>(element),
                         dynamic_cast<UiClip*>(element) != nullptr});
      }
    }
  }
};

/// The objects of all interfaces, by id. Those that no canvas reached in a frame are forgotten once they are many.
struct UiNodes {
  // The reference outlasts later insertions, as an unordered map does not move its elements when
  // it grows.
  UiNode& Of(const SceneObject& object) {
    UiNode& node = nodes[object.InstanceId()];
    if (!node.IsFor(object)) node.SortOut(object);
    node.visited = Time::FrameCount();
    return node;
  }

  // With 100 nodes visited in this frame, up to 264 entries are kept, and the 265th makes all
  // unvisited ones go. The slack spares objects that are switched off and on from being sorted out
  // again each time. A forgotten node costs only that work.
  void ForgetUnvisited() {
    constexpr size_t kFew = 64;
    const int frame = Time::FrameCount();
    const auto live = static_cast<size_t>(
        std::ranges::count_if(nodes, [&](const auto& entry) { return entry.second.visited == frame; }));
    if (nodes.size() <= 2 * live + kFew) return;
    std::erase_if(nodes, [&](const auto& entry) { return entry.second.visited != frame; });
  }

  std::unordered_map<uint64_t, UiNode> nodes;
};

/// The enabled canvases.
struct Canvases final : Object {
  Canvases() {
    WorldLocal<UiPointers>();
    World::Current().On(World::Phase::LateUpdate).Add(*this, &Canvases::Arrange);
  }

  void Arrange() {
    // A copy, as arranging may switch canvases on or off; its storage is kept from frame to frame.
    arranged_.assign(enabled.begin(), enabled.end());
    // Lets go of the canvases even when the loop is left early, so that this list does not keep
    // them alive until the next frame.
    const ScopeExit forget([this] { arranged_.clear(); });
    // Each canvas is guarded by itself, so a failure in one does not keep the others from being
    // arranged.
    for (const Ref<UiCanvas>& canvas : arranged_) Guarded([&] { canvas->Arrange(); });
    WorldLocal<UiNodes>().ForgetUnvisited();
  }

  std::vector<Ref<UiCanvas>> enabled;

 private:
  std::vector<Ref<UiCanvas>> arranged_;
};

/// The parts of an object's enabled elements; none when the object belongs to another canvas or is off.
template <class F>
bool VisitElements(const SceneObject& object, const UiCanvas& canvas, F visit) {
  if (!object.ActiveSelf()) return false;
  const UiNode& node = WorldLocal<UiNodes>().Of(object);
  // The canvas being walked has a canvas on its own object too, so only other objects are turned
  // away. False tells the caller not to go on to the children.
  if (&object != &canvas.GetSceneObject() && node.has_canvas) return false;
  for (const UiNode::Part& part : node.parts) {
    if (part.element->Enabled()) visit(part);
  }
  return true;
}

void ArrangeTree(const Transform& transform, const UiCanvas& canvas) {
  const SceneObject& object = transform.GetSceneObject();
  // The rectangle comes before the elements that read its size, and a parent before its children,
  // since a stack sets the frames of its children and they must build on those.
  if (UiRect* rect = WorldLocal<UiNodes>().Of(object).rect) rect->Refresh();
  if (!VisitElements(object, canvas, [](const UiNode::Part& part) { part.element->Arrange(); })) return;
  for (const Ref<Transform>& child : transform.ChildrenView()) ArrangeTree(*child, canvas);
}

// Returns the frontmost object in this subtree that catches the ray. Children are tried before the
// object itself and the last sibling first, the reverse of the drawing order. A child may be hit
// outside its parent's rectangle, unless a clip closes the subtree.
SceneObject* HitTree(const Transform& transform, const UiCanvas& canvas, const Ray& ray) {
  bool is_open = true;
  UiElement* catcher = nullptr;
  const bool is_ours = VisitElements(transform.GetSceneObject(), canvas, [&](const UiNode::Part& part) {
    // Closes the object and everything below it, so the search goes on with what lies behind.
    if (part.group && !part.group->blocks_pointer) is_open = false;
    if (part.is_clip && !part.element->GetRect().IsHitBy(ray)) is_open = false;
    if (part.element->CatchesPointer()) catcher = part.element;
  });
  if (!is_ours || !is_open) return nullptr;
  const auto children = transform.ChildrenView();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (SceneObject* hit = HitTree(**child, canvas, ray)) return hit;
  }
  return catcher && catcher->GetRect().IsHitBy(ray) ? &transform.GetSceneObject() : nullptr;
}

// Rectangles that merely touch count as overlapping.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.Max().x && b.x <= a.Max().x && a.y <= b.Max().y && b.y <= a.Max().y;
}

/// `window` is the innermost clip in the world, to pass over what a long list does not show.
void DrawTree(const Transform& transform, const UiCanvas& canvas, DrawList& list, UiBrush brush,
              std::optional<Rect> window) {
  const SceneObject& object = transform.GetSceneObject();
  if (!object.ActiveSelf()) return;
  const UiNode& node = WorldLocal<UiNodes>().Of(object);
  if (&object != &canvas.GetSceneObject() && node.has_canvas) return;
  // Its groups tint all that it draws, whichever component comes first.
  UiClip* clip = nullptr;
  for (const UiNode::Part& part : node.parts) {
    if (!part.element->Enabled()) continue;
    if (part.is_clip) clip = static_cast<UiClip*>(part.element);
    // The brush is a copy, so the tint reaches this object and those below it but no siblings.
    // Groups multiply: 0.5 inside 0.5 gives 0.25.
    if (part.group) brush.tint.a *= Clamp01(part.group->alpha);
    if (part.group && part.group->grayscale) brush.material = &Material::Shared(Shader::kGrayscale);
  }
  // Nothing below can become visible again, as alphas are clamped to 1 and only multiply.
  if (!(brush.tint.a > 0)) return;

  list.SetTransform(transform.LocalToWorld());
  for (const UiNode::Part& part : node.parts) {
    UiGraphic* graphic = part.graphic;
    if (!graphic || !graphic->Enabled()) continue;
    // Leaves out only this graphic; the children are still walked, since they may lie inside the
    // window when their parent does not.
    if (window && graphic->StaysInside() && !Overlap(*window, graphic->GetRect().WorldRect())) continue;
    graphic->Submit(list, brush);
  }
  // Pushed after the object's own graphics, so these are not cut, and before the children set
  // their own transforms, as the rectangle is in this object's space.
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

// The smaller ratio wins, so the whole design area stays visible. A 1920 by 1080 screen with a
// design of 1000 by 1000 gives min(1.92, 1.08) = 1.08. The clamp keeps the factor above zero, as
// FitToScreen divides by it.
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

// On the screen, or without a camera, the point is passed through with its z dropped.
Vector2 UiCanvas::ScreenPoint(Vector3 world) const {
  const Ref<Camera> camera = IsOverlay() ? nullptr : ViewingCamera();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

std::optional<UiCanvas::Hit> UiCanvas::HitAny(Vector2 screen_point) {
  std::optional<Hit> front;
  // Compared from left to right: screen canvases beat those in the world, then sorting layer,
  // sorting order, the nearer one, and last the higher id, which makes ties come out the same
  // every time.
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
  // The whole tree is drawn once for each material.
  for (const Material* material : MaterialsToDraw(list)) {
    const UiBrush brush{Color::White(), material, PixelsPerUnit()};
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

// Runs on every arrange, so a changed screen size or parent scale is picked up by itself. Canvases
// in the world keep their transform.
void UiCanvas::FitToScreen() {
  if (!IsOverlay() || !IsActiveAndEnabled()) return;
  const Vector2 screen = World::Current().ScreenSize();
  Transform& transform = GetTransform();
  const Vector3 outer = transform.Parent() ? transform.Parent()->WorldScale() : Vector3(1);
  // Divides the parents' scale out again: a factor of 1.5 under a parent scaled by 2 gives a local
  // scale of 0.75. A parent scaled to zero on some axis cannot be divided out, so 1 is used.
  const Vector3 scale = outer.x * outer.y * outer.z == 0 ? Vector3(1) : ScaleFactor() / outer;
  GetRect().SetPivot(Vector2(0.5f));
  // In units of the canvas: 1920 by 1080 at a factor of 1.5 becomes 1280 by 720. With the pivot in
  // the middle, placing it at half the screen covers all of it.
  GetRect().SetSize(screen / ScaleFactor());
  // Each of these would make every transform below work itself out again.
  if (sets_scale && transform.LocalScale() != scale) transform.SetLocalScale(scale);
  if (transform.Position() != Vector3(screen / 2.0f, 0)) transform.SetPosition({screen / 2.0f, 0});
}

Ref<Camera> UiCanvas::ViewingCamera() const { return event_camera ? Ref<Camera>(event_camera) : Camera::Main(); }

// A disabled group forbids nothing, and with no groups at all interaction is allowed.
bool UiGroup::AllowsInteraction(const Transform& transform) {
  return std::ranges::all_of(transform.GetComponentsInParent<UiGroup>(true),
                             [](const Ref<UiGroup>& group) { return group->interactable || !group->Enabled(); });
}

}  // namespace dusk
