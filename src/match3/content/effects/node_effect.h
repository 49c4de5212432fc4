#pragma once
// A small body that flies to a target and reports its arrival. Where it flies and how it moves are plugged in.

#include "match3/content/effects/effect.h"

namespace dusk::match3 {

class NodeEffectTargetProvider : public Object {
 public:
  /// Zero without a target.
  virtual Vector2 GetPosition() const = 0;
  /// May replace a target that was lost.
  virtual bool HasTarget() = 0;
};

class NodeEffectVectorProvider final : public NodeEffectTargetProvider {
 public:
  explicit NodeEffectVectorProvider(Vector2 position) : position_(position) {}

  Vector2 GetPosition() const override { return position_; }
  bool HasTarget() override { return true; }

 private:
  Vector2 position_;
};

/// Follows a `T`. Once that has ended it asks `get_new_target`, if there is one, for another.
template <class T>
class NodeEffectObjectProvider final : public NodeEffectTargetProvider {
 public:
  explicit NodeEffectObjectProvider(Weak<T> target, Callback<Ref<T>()> get_new_target = {})
      : target_(std::move(target)), get_new_target_(std::move(get_new_target)) {}

  Vector2 GetPosition() const override { return target_ ? Vector2(target_->Position()) : Vector2(); }
  bool HasTarget() override {
    if (!target_) target_ = get_new_target_();
    return bool(target_);
  }

 private:
  Weak<T> target_;
  Callback<Ref<T>()> get_new_target_;
};

using NodeEffectTransformProvider = NodeEffectObjectProvider<Transform>;
using NodeEffectItemProvider = NodeEffectObjectProvider<kit::SpacePhysicalItem>;

/// Moves by the engine's scaled time.
class NodeEffectInterpolator : public Object {
 public:
  virtual void SetInitialPosition(Vector2 position) = 0;
  /// Before each `GetNextPosition`.
  virtual void OnFrame() {}
  virtual Vector2 GetNextPosition(Vector2 current, Vector2 target) const = 0;
};

/// Straight at the target, from the lowest speed of its range on. Speeds are in units per second.
class NodeEffectLinearInterpolator final : public NodeEffectInterpolator {
 public:
  NodeEffectLinearInterpolator(kit::FloatRange speed_range, float acceleration)
      : speed_range_(speed_range), speed_(speed_range.min), acceleration_(acceleration) {}

  void SetInitialPosition(Vector2) override {}
  void OnFrame() override;
  Vector2 GetNextPosition(Vector2 current, Vector2 target) const override;

 private:
  kit::FloatRange speed_range_;
  float speed_;
  float acceleration_;
};

/// Lands after `duration` seconds, on a path that is bent by an offset of that length and that angle, in degrees.
class NodeEffectCurveInterpolator final : public NodeEffectInterpolator {
 public:
  NodeEffectCurveInterpolator(float duration, float offset, float angle);

  void SetInitialPosition(Vector2 position) override { initial_position_ = position; }
  void OnFrame() override;
  Vector2 GetNextPosition(Vector2 current, Vector2 target) const override;

 private:
  /// The share of the flight that is left.
  float time_ = 1;
  float duration_;
  Vector2 offset_;
  Vector2 initial_position_;
};

struct NodeCallback {
  Callback<void(Effect&)> on_reach_target;
  /// After the arrival, and also when the target was lost on the way.
  Action on_complete;
  Ref<NodeEffectTargetProvider> target_provider;
  Ref<NodeEffectInterpolator> interpolator;
};

/// Marks a body that flies by a `NodeCallback`.
class NodeEffectTag final : public Component {};

class NodeEffectLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  bool IsSuitable(EffectBody& body) const override { return bool(body.GetComponent<NodeEffectTag>()); }
  Routine Logic(Ref<Effect> effect) override;
};

}  // namespace dusk::match3
