/*
 * Ties each widget to one scene object and keeps the tree of widgets and the tree of transforms in
 * step. Pointer calls come in through the link on the object and become one event, which climbs
 * from link to link until a handler stops it or the stage gets it. Positions count from the upper
 * left with y down, and are turned into anchors and pivots whose y goes up. Handlers may move or
 * dispose widgets during a walk, so the walks over children use copies and check the parent again.
 */
#include "engine/ui/toolkit/widget.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/layers.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk {
namespace {

/// Keeps the scene objects of the widgets that have no parent. It has no canvas, so they are not drawn.
struct Shelf {
  // Made on first use and made again once the old one is gone or dying, so the reference is not
  // for keeping.
  static Transform& Get() {
    Weak<SceneObject>& object = WorldLocal<Shelf>().object;
    if (!object || object->IsDying())
      object = SceneObject::CreateIn(SceneManager::PersistentScene(), "Detached Widgets");
    return object->GetTransform();
  }

  Weak<SceneObject> object;
};

/// The toolkit's event for the pointer event that is rising through the links, so that all of them see the same one.
struct RisingEvent {
  Weak<WidgetEvent> event;
  const WidgetDispatcher* next = nullptr;
  std::pair<int, int> frame_and_finger;
};

struct Anchors {
  Vector2 min{0, 1};
  Vector2 max{0, 1};
};

// The first word on an axis replaces the default of left or top, and further words widen the span:
// "left right" gives x from 0 to 1 and leaves y at 1, a line along the top. "fill" counts only
// when it stands alone.
Anchors AnchorsOf(std::string_view pin) {
  if (pin == "fill") return {{0, 0}, {1, 1}};
  struct Word {
    std::string_view name;
    int axis;
    float anchor;
  };
  static constexpr Word kWords[] = {{"left", 0, 0},   {"center", 0, 0.5f}, {"right", 0, 1},
                                    {"bottom", 1, 0}, {"middle", 1, 0.5f}, {"top", 1, 1}};
  Anchors anchors;
  bool named[2] = {};
  for (const std::string& name : Split(pin, ' ')) {
    if (name.empty()) continue;
    const Word* word = std::ranges::find(kWords, name, &Word::name);
    if (word == std::end(kWords)) throw BadValue("left, center, right, top, middle, bottom or fill", name);
    const bool is_first = !std::exchange(named[word->axis], true);
    anchors.min[word->axis] = is_first ? word->anchor : std::min(anchors.min[word->axis], word->anchor);
    anchors.max[word->axis] = is_first ? word->anchor : std::max(anchors.max[word->axis], word->anchor);
  }
  return anchors;
}

}  // namespace

bool WidgetLink::CatchesPointer() const {
  return widget_ && (widget_->opaque || (widget_->Inner().empty() && widget_->HasListener("Click")));
}

void WidgetLink::OnPointerDown(PointerEvent& event) {
  Roll(true);
  Send("TouchBegin", event);
}

void WidgetLink::OnPointerUp(PointerEvent& event) {
  Send("TouchEnd", event);
  Roll(false);
}

void WidgetLink::OnPointerClick(PointerEvent& event) {
  if (widget_ && !widget_->OnClicked(event)) event.used = true;
  if (!event.used) Send("Click", event);
}

void WidgetLink::OnDisable() {
  if (std::exchange(over_, false) && widget_) widget_->OnPressChanged(false);
}

// Disposal destroys the object and destruction disposes the widget; emptying `widget_` first and
// the disposed flag keep the two from going round in circles.
void WidgetLink::OnDestroy() {
  if (const Ref<Widget> widget = std::exchange(widget_, {})) widget->Dispose();
}

void WidgetLink::Send(std::string_view name, const PointerEvent& pointer) {
  if (!widget_) return;
  RisingEvent& rising = WorldLocal<RisingEvent>();
  const std::pair moment(Time::FrameCount(), pointer.finger);
  // The links above send in turn, and share the event only while frame, finger, name and the
  // expected parent all agree. For a click on a label in a button, the label's link makes the
  // event and the button's link finds it waiting, with the label still as initiator. The exchange
  // stands first so that the moment is stored whatever the rest says.
  if (std::exchange(rising.frame_and_finger, moment) != moment || rising.next != widget_.Get() || !rising.event ||
      rising.event->name != name) {
    rising.event = New<WidgetEvent>();
    rising.event->name = name;
    rising.event->initiator = widget_;
    rising.event->position = FlipScreenPoint(pointer.position);
    rising.event->data = name == "MouseWheel" ? Value(pointer.scroll) : Value(pointer.finger);
  }
  const Ref<WidgetEvent> event = rising.event;
  const Ref<Widget> widget = widget_;
  // The way up is settled before any handler runs, since one may move or dispose the widget.
  const bool is_top = !widget->Parent() && widget->OnStage();
  rising.next = widget->Parent().Get();
  if (!event->stopped) widget->Deliver(*event);
  if (!event->stopped && is_top) WidgetStage::Instance().Deliver(*event);
}

void WidgetLink::Roll(bool over) {
  if (std::exchange(over_, over) == over || !widget_) return;
  const Ref<Widget> widget = widget_;
  widget->OnPressChanged(over);
  widget->Dispatch(over ? "RollOver" : "RollOut");
}

Widget::Widget()
    : object_(SceneObject::CreateIn(SceneManager::PersistentScene(), "")),
      rect_(object_->AddComponent<UiRect>()),
      link_(object_->AddComponent<WidgetLink>()) {
  link_->widget_ = this;
  object_->SetLayer(Layers::kUI);
  object_->GetTransform().SetParent(Shelf::Get(), false);
  SetPin({});
  SetPosition({});
}

void Widget::Center() {
  SetPin("center middle");
  // A parent of 800 by 600 puts a widget of 200 by 100 at 300, 250.
  if (const Ref<UiRect> parent = rect_->ParentRect()) SetPosition((parent->Size() - Size()) / 2.0f);
}

void Widget::SetPin(std::string pin) {
  // Parsed first, so a bad pin throws before anything has changed.
  const Anchors anchors = AnchorsOf(pin);
  pin_ = std::move(pin);
  if (pin_ == "fill" && rect_->ParentRect()) return rect_->Stretch();
  rect_->Reanchor(anchors.min, anchors.max);
}

void Widget::SetPivot(Vector2 pivot) {
  const Rect frame = Frame();
  rect_->SetPivot({pivot.x, 1 - pivot.y});
  SetFrame(frame);
}

void Widget::SetGrayed(bool grayed) {
  link_->interactable = !grayed;
  link_->grayscale = grayed;
}

Vector2 Widget::LocalToGlobal(Vector2 point) const {
  const Rect area = rect_->LocalRect();
  // The rectangle counts y upwards from the pivot: with an area from -50 to 50 both ways, the
  // point 10, 20 becomes -40, 30.
  const Vector3 world = GetTransform().TransformPoint({area.x + point.x, area.Max().y - point.y, 0});
  const Ref<UiCanvas> canvas = object_->GetComponentInParent<UiCanvas>(true);
  return canvas ? FlipScreenPoint(canvas->ScreenPoint(world)) : Vector2(world.x, -world.y);
}

Vector2 Widget::GlobalToLocal(Vector2 point) const {
  const Rect area = rect_->LocalRect();
  const Ref<UiCanvas> canvas = object_->GetComponentInParent<UiCanvas>(true);
  const std::optional<Ray> ray = canvas ? canvas->RayAt(FlipScreenPoint(point)) : Ray{{point.x, -point.y, -1}};
  const Vector2 local = ray ? rect_->LocalPoint(*ray).value_or(Vector2()) : Vector2();
  return {local.x - area.x, area.Max().y - local.y};
}

// A root has no parent and is left as it is. A widget under disposal skips the shelf, as its
// object is about to be destroyed.
void Widget::RemoveFromParent() {
  if (parent_.IsEmpty()) return;
  std::erase(std::exchange(parent_, {})->inner_, this);
  if (!disposed_) HangUnder(Shelf::Get());
  SetOnStage(false);
}

void Widget::Dispose() {
  if (std::exchange(disposed_, true)) return;
  const Ref<Widget> self = this;
  RemoveFromParent();
  // RemoveFromParent does nothing for a root, which still has to leave the stage.
  SetOnStage(false);
  Guarded([this] { WorldLocal<WidgetHooks>().on_dispose(*this); });
  Guarded([this] { OnDispose(); });
  for (const Ref<Widget>& child : std::vector(inner_)) {
    if (child->parent_ == this) child->Dispose();
  }
  data = {};
  EndDispatcher();
  object_->DestroyImmediate();
}

void Widget::DisposeDetached() {
  if (const Weak<SceneObject> shelf = WorldLocal<Shelf>().object) shelf->DestroyImmediate();
}

void Widget::Adopt(Widget& child, size_t index) {
  if (disposed_) throw BadValue::Must("the object", "be a widget that is not disposed of", "one that is");
  if (child.disposed_) {
    throw BadValue::Must("child", "be a widget that is not disposed of", Format("\"{0}\", which is", child.Name()));
  }
  if (child.on_stage_ && !child.parent_) {
    throw BadValue::Must("child", "not be the root of a stage or a panel", Format("\"{0}\", which is", child.Name()));
  }
  for (const Widget* above = this; above; above = above->parent_.Get()) {
    if (above == &child) {
      throw BadValue::Must("child", "be neither this widget nor one that holds it", Format("\"{0}\"", child.Name()));
    }
  }
  // Taken out before the index is clamped, as that may shorten this very list: the first of three
  // children moved to index 3 ends up at 2.
  if (!child.parent_.IsEmpty()) std::erase(child.parent_->inner_, &child);
  index = std::min(index, inner_.size());
  inner_.emplace(inner_.begin() + static_cast<ptrdiff_t>(index), child);
  child.parent_ = this;
  child.HangUnder(Content());
  if (child.parent_ == this && child.GetTransform().Parent() != &Content()) {
    // The scene has refused it, as too deep or as being destroyed.
    child.RemoveFromParent();
    throw BadValue::Must("child", Format("be a widget that the scene lets \"{0}\" hold", Name()),
                         Format("\"{0}\"", child.Name()));
  }
  child.GetTransform().SetSiblingIndex(index + 1 < inner_.size() ? static_cast<int>(index) : -1);
  child.SetOnStage(child.parent_ && child.parent_->on_stage_);
}

WidgetDispatcher* Widget::Above() const {
  if (parent_) return parent_.Get();
  return on_stage_ ? &WidgetStage::Instance() : nullptr;
}

void Widget::Turn(Vector2 rotation) {
  rotation_ = rotation;
  GetTransform().SetLocalEulerAngles({0, rotation.y, -rotation.x});
}

void Widget::HangUnder(Transform& parent) {
  // Read before the move and set again after it, so the widget keeps its place and size in the new
  // parent, unless it is pinned to fill.
  const Rect frame = Frame();
  const Ref<UiRect> area = parent.GetComponent<UiRect>();
  if (area && parent.GetSceneObject().Layer() != object_->Layer()) {
    object_->SetLayerOfTree(parent.GetSceneObject().Layer());
  }
  GetTransform().SetParent(parent, false);
  if (pin_ == "fill" && area) return rect_->Stretch();
  SetFrame(frame);
}

void Widget::SetOnStage(bool on_stage) {
  if (std::exchange(on_stage_, on_stage) == on_stage) return;
  OnStageChanged();
  Dispatch(on_stage ? "AddedToStage" : "RemovedFromStage");
  for (const Ref<Widget>& child : std::vector(inner_)) {
    // Passes on the state as it is now, which a handler may have changed since the call.
    if (child->parent_ == this) child->SetOnStage(on_stage_);
  }
}

}  // namespace dusk
