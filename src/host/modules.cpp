#include "host/modules.h"

#include "app/timer/timer_system.h"
#include "engine/assets/asset.h"
#include "engine/core/type_info.h"

namespace dusk {

void RegisterAllTypes() {
  TypeRegistry& types = Types();
  types.Include(RegisterAssetTypes);

  types.Include(app::RegisterTimerTypes);
}

}  // namespace dusk
