#pragma once
// Entities that have a place in their space, and the pooled scene bodies that show them.

#include "kit/runtime/content/behaviour.h"
#include "kit/runtime/spaces/space.h"

namespace dusk::kit {

class SpacePhysicalItemBase;

/// The component on the root of a body's template.
class SpaceObject : public ContextedBehaviour, public IReserved {
 public:
  static constexpr std::string_view kColorBlindTag = "ColorBlind";

  void Rollout() override {}

  /// What it shows; empty in the pool.
  Weak<SpacePhysicalItemBase> item;

 protected:
  void OnKill() override;
};

/// A component anywhere in a body that wants to know its item.
class IOnEmitBodyHandler {
 public:
  virtual ~IOnEmitBodyHandler() = default;
  virtual void OnEmitBody(SpacePhysicalItemBase& item) = 0;
};

class IBody {
 public:
  virtual ~IBody() = default;
  /// The class of component that a template of its body must have.
  virtual const TypeInfo& BodyType() const = 0;
};

/// Marks a 2D item that is told when it comes into the camera's view and when it leaves it.
class IVisibilitySpecified {
 public:
  virtual ~IVisibilitySpecified() = default;
};

/// Its handlers run once, at the next raise.
template <class... Args>
class SingleCallEvent : public Event<Args...> {
 public:
  void operator()(Args... arguments) { std::exchange<Event<Args...>>(*this, {})(arguments...); }
};

class SpacePhysicalItemBase : public GameEntity, public IBody {
 public:
  template <class T>
  static Ref<T> NewWithBody(std::string name_of_body) {
    const Ref<T> item = New<T>();
    item->body_name = std::move(name_of_body);
    return item;
  }

  const TypeInfo& BodyType() const override;
  float Size() const { return size_; }
  virtual void SetSize(float size);

  /// Takes the template `body_name` from the content manager, under the root of the space. Empty when there is none.
  virtual Ref<SpaceObject> EmitBody();
  virtual void ApplyTransform(Transform& transform) const;
  void ApplyTransform() const;

  virtual float GetVisibleSize() const { return size_; }
  virtual void OnVisible() { is_visible = true; }
  virtual void OnInvisible() { is_visible = false; }

  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Without one the item has no body.
  std::string body_name;
  /// From joining a space until leaving it; active while the item is enabled.
  Ref<SpaceObject> body;
  SingleCallEvent<SpaceObject&> on_emit_body;
  bool is_visible = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnKill() override;

 private:
  void KillBody();

  float size_ = 1;
};

/// While it has a body, every loop moves it by its velocity and copies its place to the body.
class SpacePhysicalItem : public SpacePhysicalItemBase, public virtual IPositioned {
 public:
  Vector2 Position() const override { return position_; }
  /// A move of less than 0.00001 is ignored.
  virtual void SetPosition(Vector2 position);
  Vector2 Velocity() const { return velocity_; }
  virtual void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  /// Degrees, counter-clockwise.
  float Direction() const { return direction_; }
  virtual void SetDirection(float direction) { direction_ = direction; }

  using SpacePhysicalItemBase::ApplyTransform;
  void ApplyTransform(Transform& transform) const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Event<SpacePhysicalItem&> on_change_position;

 protected:
  static bool IsNearlyZero(Vector2 vector) { return glm::dot(vector, vector) < 1e-10f; }
  void OnKill() override;

 private:
  Vector2 position_;
  Vector2 velocity_;
  float direction_ = 0;
};

/// Goes wherever another item goes.
class SpacePhysicalItemLinked : public SpacePhysicalItem, public ISelfUpdate {
 public:
  void Link(const Ref<SpacePhysicalItem>& item) { link = item; }
  void UpdateFrame(Updater& updater) override;

  Weak<SpacePhysicalItem> link;
};

class SpacePhysicalItem3D : public SpacePhysicalItemBase {
 public:
  using SpacePhysicalItemBase::ApplyTransform;
  void ApplyTransform(Transform& transform) const override;

  Vector3 position;
  Vector3 velocity;
  Quaternion rotation;
};

}  // namespace dusk::kit
