#pragma once
// How entities, spaces and behaviours reach the interface refresh list, which stands above this module.

#include "engine/core/event.h"

namespace dusk::kit {

/// Shows numbers or states, and shows them anew when asked.
class IUIRefresh {
 public:
  virtual ~IUIRefresh() = default;
  virtual bool Visible() const = 0;
  virtual void Refresh() = 0;
};

/// The refresh list listens to both events. An item may leave without having joined.
struct RefreshHooks {
  static RefreshHooks& Instance();
  /// These do nothing for an object that is no `IUIRefresh`.
  static void Join(Object& object);
  static void Leave(Object& object);

  Event<IUIRefresh&> on_join;
  Event<IUIRefresh&> on_leave;
};

}  // namespace dusk::kit
