#pragma once
// The touch service: which of the registered scene objects a ray hits. Only each touchable's own test is asked.

#include "app/base/singleton.h"
#include "engine/container/container.h"
#include "engine/physics/collider.h"

namespace dusk::app {

class ITouchable {
 public:
  virtual ~ITouchable() = default;
  /// The distance at which the ray touches it.
  virtual std::optional<float> IsTouched(const Ray& ray) const = 0;
  /// "Enabled" to the scripts.
  virtual bool IsTouchEnabled() const = 0;
  virtual void SetTouchEnabled(bool enabled) = 0;
  virtual SceneObject& TouchObject() const = 0;
};

/// Registered for as long as the component is enabled. It can be touched while its collider is.
class TouchableMono final : public Component, public ITouchable {
 public:
  std::optional<float> IsTouched(const Ray& ray) const override;
  bool IsTouchEnabled() const override { return touch_collider && touch_collider->Enabled(); }
  void SetTouchEnabled(bool enabled) override;
  SceneObject& TouchObject() const override { return GetSceneObject(); }

  /// For the scripts' own use.
  int64_t data = 0;
  /// Left empty, it is the object's own.
  Ref<Collider> touch_collider;
  /// Lets the object win or lose against others wherever it stands.
  bool is_override_distance = false;
  float override_distance = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

class TouchManager final : public Object, public Singleton<TouchManager> {
 public:
  void AddTouchAble(ITouchable& touchable);
  void RemoveTouchAble(const Ref<ITouchable>& touchable) { std::erase(touchable_list_, touchable); }
  void Clear() { touchable_list_.clear(); }

  /// The nearest; of equally near ones, the one registered last.
  Ref<ITouchable> RayCast(const Ray& ray) const;
  /// The touchable need not be registered.
  bool IsCast(const Ray& ray, const ITouchable& touchable) const;

 private:
  std::vector<Ref<ITouchable>> touchable_list_;
};

class ITouchSystem {
 public:
  virtual ~ITouchSystem() = default;
  virtual void AddTouchAble(ITouchable& touchable) = 0;
  virtual void RemoveTouchAble(const Ref<ITouchable>& touchable) = 0;
  virtual Ref<ITouchable> RayCast(const Ray& ray) const = 0;
  virtual bool IsCast(const Ray& ray, const ITouchable& touchable) const = 0;
};

class TouchSystem final : public Service, public ITouchSystem {
 public:
  void AddTouchAble(ITouchable& touchable) override { TouchManager::Instance().AddTouchAble(touchable); }
  void RemoveTouchAble(const Ref<ITouchable>& touchable) override {
    TouchManager::Instance().RemoveTouchAble(touchable);
  }
  Ref<ITouchable> RayCast(const Ray& ray) const override { return TouchManager::Instance().RayCast(ray); }
  bool IsCast(const Ray& ray, const ITouchable& touchable) const override {
    return TouchManager::Instance().IsCast(ray, touchable);
  }
};

class TouchServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<ITouchSystem>(); }
};

void RegisterTouchTypes(TypeRegistry& types);

}  // namespace dusk::app
