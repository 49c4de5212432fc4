#pragma once
// Tweens: a value that moves to an end over time. They run by themselves in the frame's tween phase.
//
//   Tween::To<float>([this] { return alpha_; }, [this](float alpha) { SetAlpha(alpha); }, 0, 2.0f)
//       ->SetTarget(*this).SetEase(Ease::Linear).OnComplete([this] { Hide(); });

#include <vector>

#include "engine/animation/tween/ease.h"
#include "engine/core/callback.h"
#include "engine/core/maths/scalar.h"

namespace dusk {

/// It first moves in the next tween phase, never inside the call that makes it. It ends, and tests false, once it has
/// completed or was killed. An error in one of its callbacks is logged and kills it.
class Tween : public Object {
 public:
  enum class Loop { Restart = 0, Yoyo = 1 };
  static constexpr int kForever = -1;

  /// Is given the eased progress, from 0 to 1.
  using Step = Callback<void(float)>;

  /// `begin` runs when the tween first moves: it reads the starting values and gives the step.
  static Ref<Tween> Start(float duration, Callback<Step()> begin);
  /// For a number, a vector or a colour. `get` is asked once, when the tween first moves.
  template <class T>
  static Ref<Tween> To(Callback<T()> get, Callback<void(T)> set, T end, float duration) {
    return Start(duration, [get, set, end]() -> Step {
      return [from = get(), set, end](float t) { set(t == 1 ? end : LerpUnclamped(from, end, t)); };
    });
  }
  /// Only waits.
  static Ref<Tween> Wait(float duration) { return Start(duration, {}); }
  /// Kills every tween that has this target.
  static void KillAllOf(const Object& target);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// The number of passes, or `kForever`.
  Tween& SetLoops(int passes, Loop loop = Loop::Restart);
  Tween& SetUnscaled(bool unscaled);
  /// The tween is dropped, without completing, once the target has ended: its callbacks may capture the target.
  Tween& SetTarget(const Object& target);
  Tween& OnUpdate(Action callback);
  Tween& OnComplete(Action callback);

  /// With the delay and all passes; infinite for a tween that loops for ever.
  virtual float TotalDuration() const;
  /// Stops it where it is. Its completion callback never runs.
  virtual void Kill();
  /// Jumps to the end and calls back. A tween that loops for ever is killed instead.
  void Complete();

 protected:
  explicit Tween(float duration, Callback<Step()> begin = {});

  /// Shows the state `seconds` after the delay; true when that is the end.
  virtual bool Show(double seconds);

  float delay_ = 0;

 private:
  friend class TweenRunner;
  friend class TweenSequence;

  void GoTo(double elapsed);
  bool HasLostTarget() const { return has_target_ && !target_; }

  float duration_;
  Callback<Step()> begin_;
  Step step_;
  Action on_update_;
  Action on_complete_;
  Weak<Object> target_;
  double elapsed_ = 0;
  Ease ease_ = Ease::Unset;
  Loop loop_ = Loop::Restart;
  int passes_ = 1;
  /// How many sequences lie within one another here.
  int depth_ = 0;
  bool has_target_ = false;
  bool unscaled_ = false;
  bool in_sequence_ = false;
  bool moving_ = false;
};

/// Tweens on one time line, played once. They follow its clock and are killed with it; each keeps its own ease and
/// callbacks.
class TweenSequence final : public Tween {
 public:
  static constexpr int kMaxDepth = 32;

  static Ref<TweenSequence> Start();

  /// A tween that has ended, or is in a sequence already, is passed over. One that loops for ever runs once.
  TweenSequence& Insert(float at, const Ref<Tween>& tween);
  TweenSequence& Append(const Ref<Tween>& tween) { return Insert(length_, tween); }
  TweenSequence& AppendInterval(float seconds) { return Append(Wait(seconds)); }
  TweenSequence& AppendCallback(Action callback) { return Append(Wait(0)->OnComplete(std::move(callback))); }

  float TotalDuration() const override { return delay_ + length_; }
  void Kill() override;

 private:
  struct Entry {
    float at;
    Ref<Tween> tween;
  };

  TweenSequence() : Tween(0) {}
  bool Show(double seconds) override;

  std::vector<Entry> entries_;
  float length_ = 0;
};

}  // namespace dusk
