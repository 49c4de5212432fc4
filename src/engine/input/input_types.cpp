#include "engine/core/describe.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace dusk {

void RegisterInputTypes(TypeRegistry& types) {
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

  types.Statics("Engine.Input")
      .StaticProperty("Touches", [] { return std::vector<Touch>(Input::Touches().begin(), Input::Touches().end()); })
      .StaticProperty("TouchCount", &Input::TouchCount)
      .StaticProperty("PointerPosition", &Input::PointerPosition)
      .StaticProperty("Wheel", &Input::Wheel)
      .StaticProperty("TypedText", &Input::TypedText)
      .StaticProperty("IsTouchOverInterface", &Input::IsTouchOverInterface)
      .Static("IsOverInterface", &Input::IsOverInterface)
      .Static("IsKeyHeld", &Input::IsKeyHeld)
      .Static("KeyWentDown", &Input::KeyWentDown)
      .Static("KeyWentUp", &Input::KeyWentUp);
}

}  // namespace dusk
