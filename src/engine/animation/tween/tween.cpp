/*
 * Runs all tweens of a world from one runner, which each tween joins when it is constructed. Once
 * a frame the runner calls `GoTo` on those that stand alone, and `GoTo` calls `Show`, the part
 * that differs between a plain tween and a sequence. A sequence moves its own members through the
 * same `GoTo`. Ending always goes through `Kill`, which drops the callbacks and whatever they
 * captured.
 */
#include "engine/animation/tween/tween.h"

#include <algorithm>

#include "engine/animation/animated_component.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {

// Holds a reference to each tween, so a caller need not keep one. Ended tweens stay in the list
// until the end of `Run`; `KillIf` may be called from a callback in the middle of that loop, and
// so must not shift the entries.
class TweenRunner final : public Object {
 public:
  TweenRunner() {
    World::Current().On(World::Phase::Tweens).Add(*this, &TweenRunner::Run);
    World::Current().on_closing.Add(*this, [this] { KillIf([](const Tween&) { return true; }); });
  }

  void Add(Tween& tween) { tweens_.emplace_back(tween); }

  template <class Predicate>
  void KillIf(Predicate killed) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
      if (tweens_[i] && killed(*tweens_[i])) tweens_[i]->Kill();
    }
  }

 private:
  /// Tweens that a callback starts wait for the next frame, so a tween that restarts itself cannot hold up this one.
  void Run() {
    // The count is taken once and entries are found by index, because a callback may add tweens
    // and make the vector move its storage.
    for (size_t i = 0, count = tweens_.size(); i < count; ++i) {
      Tween& tween = *tweens_[i];
      if (tween.in_sequence_) continue;
      tween.GoTo(tween.elapsed_ + (tween.unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()));
    }
    std::erase_if(tweens_, [](const Ref<Tween>& tween) { return !tween; });
  }

  std::vector<Ref<Tween>> tweens_;
};

Tween::Tween(float duration, Callback<Step()> begin) : duration_(SaneStep(duration)), begin_(std::move(begin)) {
  WorldLocal<TweenRunner>().Add(*this);
}

Ref<Tween> Tween::Start(float duration, Callback<Step()> begin) { return new Tween(duration, std::move(begin)); }

void Tween::KillAllOf(const Object& target) {
  WorldLocal<TweenRunner>().KillIf([&](const Tween& tween) { return tween.target_ == &target; });
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = SaneStep(seconds);
  return *this;
}

Tween& Tween::SetLoops(int passes, Loop loop) {
  // Any negative number means for ever, and 0 counts as one pass.
  passes_ = passes < 0 ? kForever : std::max(passes, 1);
  loop_ = loop;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  target_ = AsObject(&target);
  has_target_ = true;
  return *this;
}

Tween& Tween::OnUpdate(Action callback) {
  // An ended tween takes no callback, since nothing would release it or its captures again.
  if (!IsEnded()) on_update_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Action callback) {
  if (!IsEnded()) on_complete_ = std::move(callback);
  return *this;
}

// The delay counts once, not once a pass.
float Tween::TotalDuration() const {
  return passes_ == kForever ? kInfinity : delay_ + duration_ * static_cast<float>(passes_);
}

void Tween::Kill() {
  MarkEnded();
  begin_ = {};
  step_ = {};
  on_update_ = {};
  on_complete_ = {};
}

void Tween::Complete() {
  if (passes_ == kForever) return Kill();
  GoTo(kInfinity);
}

void Tween::GoTo(double elapsed) {
  // `moving_` stops a callback that moves its own tween, for instance through `Complete`, from
  // entering again.
  if (IsEnded() || moving_) return;
  if (HasLostTarget()) return Kill();
  elapsed_ = elapsed;
  if (elapsed < delay_) return;

  moving_ = true;
  bool finished = false;
  const bool sound = Guarded([&] {
    finished = Show(elapsed - delay_);
    // The step may have ended the target, which the update callback may have captured, so this is
    // checked again.
    if (!HasLostTarget()) on_update_();
  });
  moving_ = false;
  if (!sound || HasLostTarget()) return Kill();
  if (!finished) return;
  // Copied because `Kill` clears the member. If a callback has already killed the tween the copy
  // is empty, so completion is not told.
  const Action completed = on_complete_;
  Kill();
  Guarded(completed);
}

// With a duration of 2, three yoyo passes and 2.5 seconds, `passes` is 1.25: pass 1 at progress
// 0.25, run backwards, so 0.75 is eased. A finished tween shows the end of its last pass, which
// after two yoyo passes is the starting value.
bool Tween::Show(double seconds) {
  if (begin_) {
    // Emptied before it is called, so it runs once. It may kill the tween, and then the step is
    // not kept.
    const Step step = std::exchange(begin_, {})();
    if (!IsEnded()) step_ = step;
  }
  // A duration of 0 counts as finished at once, even when looping for ever.
  const double passes = duration_ > 0 ? seconds / duration_ : kInfinity;
  const bool finished = std::isinf(passes) || (passes_ != kForever && passes >= passes_);
  const double pass = finished ? std::max(passes_, 1) - 1 : std::floor(passes);
  const float progress = finished ? 1 : static_cast<float>(passes - pass);
  const bool backwards = loop_ == Loop::Yoyo && std::fmod(pass, 2) == 1;
  step_(Eased(ease_, backwards ? 1 - progress : progress));
  return finished;
}

Ref<TweenSequence> TweenSequence::Start() { return new TweenSequence(); }

TweenSequence& TweenSequence::Insert(float at, const Ref<Tween>& tween) {
  // A sequence that is inside another takes no more, so none can come to hold itself.
  if (IsEnded() || in_sequence_ || !tween || tween->in_sequence_ || tween == this) return *this;
  if (tween->depth_ >= kMaxDepth) throw std::length_error("tween sequences are nested too deeply");
  depth_ = std::max(depth_, tween->depth_ + 1);
  tween->in_sequence_ = true;
  // An endless member would make the sequence's length infinite.
  if (tween->passes_ == kForever) tween->passes_ = 1;
  at = SaneStep(at);
  // Members with the same start keep the order in which they were inserted.
  entries_.insert(std::ranges::upper_bound(entries_, at, {}, &Entry::at), {at, tween});
  length_ = std::max(length_, at + tween->TotalDuration());
  return *this;
}

void TweenSequence::Kill() {
  Tween::Kill();
  // The list is emptied first, so a nested call to `Kill` finds nothing left to do.
  for (const Entry& entry : std::exchange(entries_, {})) entry.tween->Kill();
}

bool TweenSequence::Show(double seconds) {
  const bool finished = seconds >= length_;
  for (size_t i = 0; i < entries_.size() && entries_[i].at <= seconds; ++i) {
    // A copy, looked up by index, because a member's callback can kill this sequence and empty the
    // list during the loop.
    const Entry entry = entries_[i];
    // A member at 1 that lasts 2 seconds is moved to 1.5 when the sequence is at 2.5, and
    // completed from 3 on. Completing it again later does nothing, as `GoTo` returns for an ended
    // tween.
    const bool over = finished || seconds >= entry.at + entry.tween->TotalDuration();
    if (over) {
      entry.tween->Complete();
    } else {
      entry.tween->GoTo(seconds - entry.at);
    }
  }
  return finished;
}

}  // namespace dusk
