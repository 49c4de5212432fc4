/*
 * Follows each finger from press to release and tells the handlers on the hit object and its
 * parents. A press that hits something is stored with two lists: the chain, which may be offered a
 * drag, and those pressed, which get moves, the release and perhaps a click. Input is read once in
 * each input phase, and handlers are called under a guard, so one that fails does not stop the
 * rest. The wheel uses the same aiming but stores nothing.
 */
#include "engine/ui/layer/ui_pointer.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/layer/ui_canvas.h"

namespace dusk {

UiPointers::UiPointers() {
  World::Current().On(World::Phase::Input).Add(*this, &UiPointers::ReadInput);
  Input::AddInterfaceTest(*this, &UiPointers::IsOverInterface);
}

bool UiPointers::IsOverInterface(Vector2 screen_point) { return UiCanvas::HitAny(screen_point).has_value(); }

// A finger that went down on nothing does not count.
bool UiPointers::IsPressed() { return !WorldLocal<UiPointers>().presses_.empty(); }

void UiPointers::ReadInput() {
  const auto touches = Input::Touches();
  // Works on a copy, since handlers run inside the loop.
  for (const Touch& touch : std::vector(touches.begin(), touches.end())) {
    if (touch.phase == TouchPhase::Began) Begin(touch.finger_id, touch.position);
    const auto press =
        std::ranges::find(presses_, touch.finger_id, [](const Press& each) { return each.event.finger; });
    if (press == presses_.end()) continue;
    if (touch.position != press->event.position) Move(*press, touch.position);
    // Down, move and release are handled in this order, so a touch that begins and ends within one
    // frame still gets its whole sequence.
    if (touch.IsDown()) continue;
    End(*press, touch.phase == TouchPhase::Canceled);
    presses_.erase(press);
  }
  if (Input::Wheel() != 0) Scroll(Input::PointerPosition(), Input::Wheel());
}

std::optional<UiPointers::Press> UiPointers::Aim(int finger, Vector2 position) const {
  const std::optional<UiCanvas::Hit> hit = UiCanvas::HitAny(position);
  if (!hit) return std::nullopt;
  Press press{.event = {.finger = finger, .position = position, .press_position = position, .target = hit->object},
              .canvas = hit->canvas};
  press.event.ray = hit->canvas->RayAt(position).value_or(Ray());
  for (const Ref<IPointerHandler>& handler : hit->object->GetComponentsInParent<IPointerHandler>()) {
    press.chain.push_back({handler.As<Component>(), handler.Get()});
  }
  return press;
}

void UiPointers::Begin(int finger, Vector2 position) {
  std::optional<Press> press = Aim(finger, position);
  // Raised for every press, with null when nothing was hit, so listeners also learn of presses
  // beside the interface.
  on_press.RaiseGuarded(press ? press->event.target.Live() : nullptr);
  if (!press) return;
  for (const Receiver& receiver : press->chain) {
    Send(receiver, &IPointerHandler::OnPointerDown, press->event);
    press->pressed.push_back(receiver);
    // A handler that marks the event as used keeps it from those after it, yet is itself among the
    // pressed. The mark is taken back so that later events of this press start fresh.
    if (std::exchange(press->event.used, false)) break;
  }
  presses_.push_back(std::move(*press));
}

void UiPointers::Move(Press& press, Vector2 position) {
  PointerEvent& event = press.event;
  event.delta = position - std::exchange(event.position, position);
  // Keeps the last ray when the canvas has none at the moment.
  if (press.canvas) event.ray = press.canvas->RayAt(position).value_or(event.ray);
  // Comes before the loop below, since a taken drag removes receivers from the pressed list.
  if (!press.drag_offered && glm::distance(position, event.press_position) >= kDragThreshold) OfferDrag(press);

  const std::optional<UiCanvas::Hit> hit = UiCanvas::HitAny(position);
  for (Receiver& receiver : press.pressed) {
    if (!receiver.IsListening()) continue;
    // A finger that has hardly moved still counts as on it, even if the object shrank under the press.
    const bool inside =
        !press.drag_offered || (hit && hit->object->GetTransform().IsChildOf(receiver.component->GetTransform()));
    if (std::exchange(receiver.inside, inside) != inside) {
      Send(receiver, inside ? &IPointerHandler::OnPointerEnter : &IPointerHandler::OnPointerExit, event);
    }
    Send(receiver, &IPointerHandler::OnPointerMove, event);
  }
  if (press.dragger) Send(*press.dragger, &IPointerHandler::OnDrag, event);
}

void UiPointers::OfferDrag(Press& press) {
  // Set before asking, so a drag is offered once in a press even if nobody takes it.
  press.drag_offered = true;
  for (const Receiver& receiver : press.chain) {
    bool taken = false;
    // A handler that throws leaves this false, and the next one is asked.
    if (receiver.IsListening()) Guarded([&] { taken = receiver.handler->OnBeginDrag(press.event); });
    if (!taken) continue;
    press.dragger = receiver;
    break;
  }
  if (!press.dragger) return;
  // What lies inside the dragged object has lost the finger; the object and those around it still have it.
  const Transform& dragged = press.dragger->component->GetTransform();
  for (const Receiver& receiver : std::exchange(press.pressed, {})) {
    // Keeps receivers on the dragged object or above it. The others get their release here and
    // leave the list, so End does not send it to them again.
    if (receiver.component && dragged.IsChildOf(receiver.component->GetTransform())) {
      press.pressed.push_back(receiver);
    } else {
      Send(receiver, &IPointerHandler::OnPointerUp, press.event);
    }
  }
}

void UiPointers::End(Press& press, bool cancelled) {
  for (const Receiver& receiver : press.pressed) Send(receiver, &IPointerHandler::OnPointerUp, press.event);
  // A press that became a drag ends without a click.
  if (press.dragger) return Send(*press.dragger, &IPointerHandler::OnEndDrag, press.event);
  // A cancelled touch counts as already used, so nobody is clicked. Otherwise clicks go along the
  // pressed receivers still under the finger until one uses the event.
  press.event.used = cancelled;
  for (const Receiver& receiver : press.pressed) {
    if (receiver.inside && !press.event.used) Send(receiver, &IPointerHandler::OnPointerClick, press.event);
  }
}

void UiPointers::Scroll(Vector2 position, float notches) {
  // This press is never stored, so scrolling neither raises on_press nor makes IsPressed true.
  std::optional<Press> press = Aim(Input::kMouseFinger, position);
  if (!press) return;
  press->event.scroll = notches;
  for (const Receiver& receiver : press->chain) {
    if (!press->event.used) Send(receiver, &IPointerHandler::OnScroll, press->event);
  }
}

void UiPointers::Send(const Receiver& receiver, Notice notice, PointerEvent& event) {
  if (receiver.IsListening()) Guarded([&] { (receiver.handler->*notice)(event); });
}

}  // namespace dusk
