#pragma once
// The component that owns the container: it boots it, steps its services each frame, and terminates it.

#include "engine/container/container.h"
#include "engine/scene/component.h"

namespace dusk {

class IBootstrap {
 public:
  virtual ~IBootstrap() = default;
  virtual void Bootstrap(Container& container) = 0;
};

class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void OnUpdate() = 0;
};

class Framework : public Component {
 public:
  /// The newest one; it tests false once that is destroyed.
  static Ref<Framework> Instance();

  const Ref<Container>& GetContainer() const { return container_; }
  /// Steps the service once a frame, in the order added.
  void AddUpdate(const Ref<IUpdate>& service);
  /// From here on no service is stepped.
  virtual void OnBeforeDestroy() { updates_.clear(); }

  DebugLevel debug_level = DebugLevel::Production;
  bool is_in_game = true;

 protected:
  /// The bootstrap components on this object, in their order.
  virtual std::vector<Ref<IBootstrap>> GetBootstraps();
  virtual void OnStartCompleted(Container& /*container*/) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<Container> container_;
  std::vector<Ref<IUpdate>> updates_;
};

}  // namespace dusk
