#include "app/touch/lock_input.h"
#include "app/touch/touch_system.h"
#include "engine/core/describe.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace dusk::app {

void RegisterTouchTypes(TypeRegistry& types) {
  types.Include(RegisterContainerTypes);
  types.Include(RegisterInputTypes);
  types.Include(RegisterPhysicsTypes);

  types.Interface<ITouchableListener>("Tessal.Services.TouchService.Api.ITouchableListener");
  types.Statics("Tessal.Services.TouchService.Api.LockInput")
      .StaticProperty("Touchable", &LockInput::Touchable, &LockInput::SetTouchable)
      .Static("Add", &LockInput::Add)
      .Static("Remove", &LockInput::Remove);
}

}  // namespace dusk::app
