/*
 * Describes the input types to a registry under "Engine." names: the gesture components, the touch
 * record with its phases, and static access to input and clipboard. RegisterInputTypes is the
 * entry point; it includes the scene types first and leaves the gestures to DescribeGestures at
 * the end. Nothing is kept here between calls, as everything goes into the registry passed in.
 */
#include "engine/core/types/describe.h"
#include "engine/input/clipboard.h"
#include "engine/input/gestures.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

// The second template argument names the base, and each gesture comes after the one it derives
// from. TravelLimit is therefore listed once, on StillGesture, and not again on TapGesture or
// PressGesture.
void DescribeGestures(TypeRegistry& types) {
  types.Class<Gesture, Component>("Engine.Gesture")
      .Property("ActivePointers", &Gesture::ActivePointers)
      .Property("PointerCount", &Gesture::PointerCount)
      .Property("ScreenPosition", &Gesture::ScreenPosition);
  types.Class<StillGesture, Gesture>("Engine.StillGesture").Field("TravelLimit", &StillGesture::travel_limit);
  types.Class<TapGesture, StillGesture>("Engine.TapGesture")
      .Field("TimeLimit", &TapGesture::time_limit)
      .Property("OnTapped", &TapGesture::on_tapped);
  types.Class<PressGesture, StillGesture>("Engine.PressGesture")
      .Field("LongPressTime", &PressGesture::long_press_time)
      .Property("OnPressed", &PressGesture::on_pressed)
      .Property("OnLongPressed", &PressGesture::on_long_pressed)
      .Property("OnReleased", &PressGesture::on_released);
  // Derives from Gesture directly, so it has no TravelLimit; its own StartThreshold stands beside
  // the pointer limits instead.
  types
      .Class<DragPinchGesture, Gesture>("Engine.DragPinchGesture")
      // A gesture of more pointers than there are touches, or of none, never starts.
      .Field("MinPointers", &DragPinchGesture::min_pointers)
      .Within(Domain::Range(0, Input::kMaxTouches))
      .Field("MaxPointers", &DragPinchGesture::max_pointers)
      .Within(Domain::Range(1, Input::kMaxTouches))
      .Field("StartThreshold", &DragPinchGesture::start_threshold)
      .Property("DeltaPosition", &DragPinchGesture::DeltaPosition)
      .Property("DeltaScale", &DragPinchGesture::DeltaScale)
      .Property("DeltaRotation", &DragPinchGesture::DeltaRotation)
      .Property("OnStarted", &DragPinchGesture::on_started)
      .Property("OnTransformed", &DragPinchGesture::on_transformed)
      .Property("OnCompleted", &DragPinchGesture::on_completed);
}

}  // namespace

void RegisterInputTypes(TypeRegistry& types) {
  // Handed over as a function, not called here, so running it is left to the registry.
  types.Include(RegisterSceneTypes);

  types.Enum<TouchPhase>("Engine.TouchPhase", {{"Began", TouchPhase::Began},
                                               {"Moved", TouchPhase::Moved},
                                               {"Stationary", TouchPhase::Stationary},
                                               {"Ended", TouchPhase::Ended},
                                               {"Canceled", TouchPhase::Canceled}});
  types.Record<Touch>("Engine.Touch")
      .Field("FingerId", &Touch::finger_id)
      .Field("Phase", &Touch::phase)
      .Field("Position", &Touch::position)
      .Field("Delta", &Touch::delta)
      .Field("StartPosition", &Touch::start_position);

  // Touches goes through a lambda that copies the range into a vector, so a reader holds a list of
  // its own that later input does not change. These properties are given a getter alone.
  types.Statics("Engine.Input")
      .StaticProperty("Touches", [] { return std::vector<Touch>(Input::Touches().begin(), Input::Touches().end()); })
      .StaticProperty("TouchCount", &Input::TouchCount)
      .StaticProperty("PointerPosition", &Input::PointerPosition)
      .StaticProperty("Wheel", &Input::Wheel)
      .StaticProperty("TypedText", &Input::TypedText)
      .StaticProperty("IsTouchOverInterface", &Input::IsTouchOverInterface)
      .StaticProperty("IsAnyKeyHeld", &Input::IsAnyKeyHeld)
      .Static("IsOverInterface", &Input::IsOverInterface)
      .Static("IsKeyHeld", &Input::IsKeyHeld)
      .Static("KeyWentDown", &Input::KeyWentDown)
      .Static("KeyWentUp", &Input::KeyWentUp);
  // The second function is the setter, which makes this the one static property here that can also
  // be written.
  types.Statics("Engine.Clipboard").StaticProperty("Text", &Clipboard::Text, &Clipboard::SetText);

  DescribeGestures(types);
}

}  // namespace dusk
