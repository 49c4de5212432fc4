#pragma once
// The lists through which the frame loop reaches components. Internal to this module.

#include "engine/scene/component.h"

namespace dusk {

class ComponentLoop {
 public:
  void Enlist(Component& component);
  void Delist(Component& component);
  /// The component's class has no such update.
  void Exempt(Component& component, UpdateKind kind);
  /// A scene object or a component.
  void DestroyLater(Object& doomed, float delay);

  void RunStarts();
  void Run(UpdateKind kind);
  void RunDestructions();

  static void NotifyPause(bool paused);
  static void NotifyQuit();

 private:
  struct Destruction {
    Weak<Object> doomed;
    double time;
  };

  void Delist(Component& component, size_t list);
  void CloseGaps(size_t list);

  /// In the order of enabling. Leaving puts a null in the list, so that a running pass keeps its place.
  std::array<std::vector<Component*>, 3> lists_;
  std::array<bool, 3> has_gaps_{};
  std::vector<Ref<Component>> starts_;
  std::vector<Destruction> destructions_;
};

}  // namespace dusk
