#pragma once
// The detail levels: after every zoom of the world camera, two records say where the zoom is and which level it left
// and entered, and two dispatchers call who listens. Scripts reach it as the service `ILodSystem`.

#include "engine/container/container.h"
#include "engine/core/maths/math.h"
#include "engine/core/types/value.h"
#include "engine/scene/component.h"

namespace dusk::world {

/// Where the zoom is. `distance` is the DxF, whatever the name says.
struct LodUpdate {
  float distance = 0;
  /// From the camera to its view centre.
  float camera_distance = 0;
  /// Along the whole table of levels, and along the current segment.
  float percent = 0;
  float seg_percent = 0;
};

struct LodChange {
  int prev_lod_level = 0;
  int current_lod_level = 0;
};

/// Parameterless handlers, each at most once, which are called the moment they are added. A handler belongs to an
/// owner and goes with it.
class EventDispatcher final : public Object {
 public:
  /// Keyed by the method and its object, so that adding the same one twice keeps it once.
  template <auto Method, class T>
  void AddHandler(T& owner) {
    Add(&owner, KeyOf<Method>(), [&owner] { (owner.*Method)(); });
  }
  template <auto Method, class T>
  void RemoveHandler(T& owner) {
    Remove(&owner, KeyOf<Method>());
  }
  /// A script's function, keyed by its identity.
  void AddHandler(const Function& handler);
  void RemoveHandler(const Function& handler);

  /// Calls the handlers there are now, in the order they were added. One that throws ends the dispatch.
  void Dispatch();
  void Clear();
  int Count() const { return static_cast<int>(handlers_.size()); }

 private:
  struct Handler {
    Weak<Object> owner;
    const void* owner_key;
    const void* method;
    Action call;
  };

  template <auto Method>
  static const void* KeyOf() {
    static const char key = 0;
    return &key;
  }
  void Add(const Object* owner, const void* method, Action call);
  void Remove(const void* owner, const void* method);

  std::vector<Handler> handlers_;
};

/// What the service offers.
class ILodSystem {
 public:
  virtual ~ILodSystem() = default;
  virtual world::LodUpdate LodUpdate() const = 0;
  virtual world::LodChange LodChange() const = 0;
  virtual EventDispatcher& LodUpdateDispatcher() const = 0;
  virtual EventDispatcher& LodChangeDispatcher() const = 0;
  /// Reads the world camera, which must exist, and tells the dispatchers.
  virtual void UpdateLod() = 0;
};

/// One for the world. It keeps its records and handlers across scenes.
class LodManager final : public Object, public ILodSystem {
 public:
  LodManager();
  static LodManager& Instance();

  world::LodUpdate LodUpdate() const override { return lod_update_; }
  world::LodChange LodChange() const override { return lod_change_; }
  EventDispatcher& LodUpdateDispatcher() const override { return *update_dispatcher_; }
  EventDispatcher& LodChangeDispatcher() const override { return *change_dispatcher_; }
  void UpdateLod() override;

 private:
  Ref<EventDispatcher> update_dispatcher_ = New<EventDispatcher>();
  Ref<EventDispatcher> change_dispatcher_ = New<EventDispatcher>();
  world::LodUpdate lod_update_;
  world::LodChange lod_change_;
  int prev_lod_level_ = -1;
};

/// The service: everything is the manager's.
class LodSystem final : public Service, public ILodSystem {
 public:
  /// The manager starts with the service, so that the camera's first zoom already reaches it.
  LodSystem() { LodManager::Instance(); }
  world::LodUpdate LodUpdate() const override { return LodManager::Instance().LodUpdate(); }
  world::LodChange LodChange() const override { return LodManager::Instance().LodChange(); }
  EventDispatcher& LodUpdateDispatcher() const override { return LodManager::Instance().LodUpdateDispatcher(); }
  EventDispatcher& LodChangeDispatcher() const override { return LodManager::Instance().LodChangeDispatcher(); }
  void UpdateLod() override { LodManager::Instance().UpdateLod(); }
};

class LodServiceProvider final : public Component, public IServiceProvider {
 public:
  /// Releasing the service empties both dispatchers.
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<ILodSystem>(); }
};

/// Level ranges that the scripts keep in a scene.
class LodSetting final : public Component {
 public:
  Vector2Int decorator_range;
  Vector2Int detail_range;
  Vector2Int icon_range;
  Vector2Int third_range;
};

/// A DxF range that the scripts keep in a scene.
class LodDxfConfig final : public Component {
 public:
  Vector2 dxf_range;
};

void RegisterLodTypes(TypeRegistry& types);

}  // namespace dusk::world
