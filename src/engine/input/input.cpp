/*
 * Collects what the platform feeds and shows it to the game one frame at a time. Feeding writes
 * only to a queue of finger steps and to the controls of the next frame; reading sees the touches
 * and the controls of the present one. Every access goes through State, which first moves on to
 * the current frame if that has not happened yet. The state belongs to the current world, so
 * worlds do not share input.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

using KeySet = std::set<std::string, std::less<>>;

bool IsFinite(Vector2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

/// The steps that fingers have made and frames have not yet shown.
class TouchQueue {
 public:
  // Only new fingers are subject to the limits. The lift of a finger that is down is queued even
  // when the queue is full, so what has begun can also end.
  void Feed(int finger_id, Vector2 position, bool down) {
    const bool was_down = down_.contains(finger_id);
    if (was_down && down) return Move(finger_id, position);
    if (was_down) {
      down_.erase(finger_id);
      steps_.push_back({finger_id, TouchPhase::Ended, position});
    } else if (down && down_.size() < Input::kMaxTouches && steps_.size() < kMaxSteps) {
      down_.insert(finger_id);
      steps_.push_back({finger_id, TouchPhase::Began, position});
    }
  }

  void CancelAll() {
    // No position is needed, since Apply leaves a cancelled touch where it was.
    for (const int finger_id : std::exchange(down_, {})) steps_.push_back({finger_id, TouchPhase::Canceled, {}});
  }

  /// Moves `touches` on by one frame.
  void Advance(std::vector<Touch>& touches) {
    std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : touches) {
      touch.phase = TouchPhase::Stationary;
      touch.delta = {};
    }
    std::set<int> stepped;
    // The queue is emptied before the loop, so second steps can go back into it in their order. A
    // press and release between two frames thus shows as Began in one frame and Ended in the next.
    for (const Step& step : std::exchange(steps_, {})) {
      if (stepped.insert(step.finger_id).second) {
        Apply(step, touches);
      } else {
        steps_.push_back(step);
      }
    }
  }

 private:
  static constexpr size_t kMaxSteps = 256;

  struct Step {
    int finger_id;
    TouchPhase phase;
    Vector2 position;
  };

  // Joins moves that follow each other: a press, a move to 10 and one to 20 become two steps,
  // Began and a single Moved to 20. The search runs from the back, so a move is never joined to
  // one from before a lift.
  void Move(int finger_id, Vector2 position) {
    const auto last = std::ranges::find(steps_.rbegin(), steps_.rend(), finger_id, &Step::finger_id);
    if (last != steps_.rend() && last->phase == TouchPhase::Moved) {
      last->position = position;
    } else if (last == steps_.rend() || last->position != position) {
      steps_.push_back({finger_id, TouchPhase::Moved, position});
    }
  }

  static void Apply(const Step& step, std::vector<Touch>& touches) {
    if (step.phase == TouchPhase::Began) {
      return touches.push_back({step.finger_id, step.phase, step.position, {}, step.position});
    }
    // The touch is sure to be found: any other step is queued only for a finger whose Began came
    // earlier, and a touch leaves the list only after it has ended.
    Touch& touch = *std::ranges::find(touches, step.finger_id, &Touch::finger_id);
    if (step.phase != TouchPhase::Canceled) touch.delta = step.position - std::exchange(touch.position, step.position);
    // A move that comes back to the same place leaves the touch Stationary.
    if (step.phase != TouchPhase::Moved || touch.delta != Vector2()) touch.phase = step.phase;
  }

  std::vector<Step> steps_;
  /// The fingers that are down once all steps are shown.
  std::set<int> down_;
};

/// All but the touches, for one frame.
struct Controls {
  Vector2 pointer;
  float wheel = 0;
  KeySet held, went_down, went_up;
  std::vector<Keystroke> keystrokes;
};

struct InterfaceTest {
  Weak<Object> owner;
  Callback<bool(Vector2)> covers;
};

struct InputState final : Object {
  InputState() { World::Current().On(World::Phase::Input).Add(*this, &InputState::CatchUp); }

  /// Every access does this too, so that those who joined the input phase earlier see the new frame.
  void CatchUp() {
    // The stored frame number makes every later access in the same frame return here, so the queue
    // advances once.
    if (std::exchange(frame, Time::FrameCount()) == Time::FrameCount()) return;
    queue.Advance(touches);
    // The pointer and the held keys carry over; the wheel, the key changes and the keystrokes
    // start empty.
    now = std::exchange(next, {.pointer = next.pointer, .held = next.held});
  }

  int frame = Time::FrameCount();
  TouchQueue queue;
  std::vector<Touch> touches;
  // Readers use the first, feeders fill the second.
  Controls now, next;
  std::vector<InterfaceTest> interface_tests;
  bool wants_text = false;
};

InputState& State() {
  auto& state = WorldLocal<InputState>();
  state.CatchUp();
  return state;
}

}  // namespace

std::span<const Touch> Input::Touches() { return State().touches; }

// Points into the list of this frame, so it must not be kept for the next.
const Touch* Input::FindTouch(int finger_id) {
  const auto touches = Touches();
  const auto found = std::ranges::find(touches, finger_id, &Touch::finger_id);
  return found == touches.end() ? nullptr : &*found;
}

Vector2 Input::PointerPosition() { return State().now.pointer; }
float Input::Wheel() { return State().now.wheel; }

bool Input::IsKeyHeld(std::string_view key) { return State().now.held.contains(ToLower(key)); }
bool Input::KeyWentDown(std::string_view key) { return State().now.went_down.contains(ToLower(key)); }
bool Input::KeyWentUp(std::string_view key) { return State().now.went_up.contains(ToLower(key)); }
bool Input::IsAnyKeyHeld() {
  const Controls& now = State().now;
  // A key pressed and released between two frames is no longer held, but still counts through
  // went_down.
  return !now.held.empty() || !now.went_down.empty();
}
std::span<const Keystroke> Input::Keystrokes() { return State().now.keystrokes; }

std::string Input::TypedText() {
  std::string text;
  for (const Keystroke& keystroke : Keystrokes()) text += keystroke.text;
  return text;
}

bool Input::WantsText() { return State().wants_text; }
void Input::SetWantsText(bool wanted) { State().wants_text = wanted; }

void Input::AddInterfaceTest(const Object& owner, Callback<bool(Vector2)> covers) {
  auto& tests = State().interface_tests;
  // Tests whose owner is gone are dropped here, when the next one is added; until then
  // IsOverInterface skips them.
  std::erase_if(tests, [](const InterfaceTest& test) { return !test.owner; });
  tests.push_back({AsObject(&owner), std::move(covers)});
}

bool Input::IsOverInterface(Vector2 point) {
  // Runs on a copy, so a test that adds another one does not upset the loop.
  return std::ranges::any_of(std::vector(State().interface_tests),
                             [point](const InterfaceTest& test) { return test.owner && test.covers(point); });
}

bool Input::IsTouchOverInterface() {
  if (Touches().empty()) return IsOverInterface(PointerPosition());
  return std::ranges::any_of(Touches(), [](const Touch& touch) { return IsOverInterface(touch.position); });
}

void Input::FeedTouch(int finger_id, Vector2 position, bool down) {
  if (!IsFinite(position)) return;
  State().queue.Feed(finger_id, position, down);
  FeedPointer(position);
}

void Input::FeedPointer(Vector2 position) {
  if (IsFinite(position)) State().next.pointer = position;
}

void Input::FeedWheel(float notches) {
  if (std::isfinite(notches)) State().next.wheel += notches;
}

void Input::FeedKey(std::string_view key, bool down) {
  Controls& next = State().next;
  const std::string name = ToLower(key);
  if (down) {
    // A repeat finds the key already held: it adds a keystroke below but no second went_down.
    if (next.held.insert(name).second) next.went_down.insert(name);
    // Looks at the keys held so far for the next frame, this one included, so pressing a Ctrl key
    // itself counts as a command.
    const bool command = std::ranges::any_of(std::array{"left ctrl", "right ctrl", "left gui", "right gui"},
                                             [&](const char* held) { return next.held.contains(held); });
    next.keystrokes.push_back({.key = name, .command = command});
  } else if (next.held.erase(name) > 0) {
    next.went_up.insert(name);
  }
}

void Input::FeedText(std::string_view text) {
  if (!text.empty()) State().next.keystrokes.push_back({.text = std::string(text)});
}

void Input::FeedFocusLost() {
  InputState& state = State();
  state.queue.CancelAll();
  // All held keys are reported as released, and none stays stuck when its real release goes to
  // another window.
  state.next.went_up.merge(std::exchange(state.next.held, {}));
}

}  // namespace dusk
