#pragma once
// Draws the rays of a lined bomb or a line mix: for each, a row of cells that a texture sweeps along.

#include "match3/content/effects/effect.h"

namespace dusk::match3 {

class SlotRenderer;

/// One ray.
struct LineInfo {
  /// `offset_count` cells to the left of the ray that leaves the emitter on that side.
  LineInfo(Side direction, int offset_count)
      : offset(Sides::ToInt2(Sides::Rotate(direction, 2)) * offset_count), side(direction) {}
  bool Equal(Side direction, int offset_count) const {
    return side == direction && offset == LineInfo(direction, offset_count).offset;
  }

  /// Where it starts, in cells from the effect.
  int2 offset;
  /// In cells.
  int size = 0;
  Side side;
};

struct LinedExplosionCallback {
  /// The emitter may fill it after the effect has started.
  std::shared_ptr<const std::vector<LineInfo>> lines;
  /// The effect waits for lines only while this lives.
  Weak<Object> emitter;
};

class LinedExplosionEffect final : public kit::BaseBehaviour {
 public:
  /// Switched off and at the origin of its parent. Those after the template are copies, made on demand and kept.
  Ref<kit::ContentAnimator> GetWave(int index);
  void Clear();

  /// The template wave. It points along x, and has a `SlotRenderer`.
  Weak<kit::ContentAnimator> right_wave;

 private:
  std::vector<Weak<kit::ContentAnimator>> waves_;
};

class LinedExplosionLogicProvider final : public Object, public IEffectLogicProvider {
 public:
  static constexpr int kLongestWave = 12;
  /// Real seconds, whatever the time scale.
  static constexpr float kSecondsPerCell = 0.05f;

  bool IsSuitable(EffectBody& body) const override { return bool(body.GetComponent<LinedExplosionEffect>()); }
  Routine Logic(Ref<Effect> effect) override;

 private:
  static Routine Animate(Ref<SlotRenderer> renderer, int length);
};

}  // namespace dusk::match3
