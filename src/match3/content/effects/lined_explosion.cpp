/*
 * Shows each ray of an explosion as a row of cells with a texture sweeping along it. Logic waits
 * until the emitter has filled the list of lines, takes one wave per line from
 * LinedExplosionEffect, places it, and runs all sweeps in parallel. Waves are kept on the
 * component and used again, so they are switched off before and after each run.
 */
#include "match3/content/effects/lined_explosion.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "match3/board/cells/slot.h"
#include "match3/board/outline/slot_renderer.h"

namespace dusk::match3 {
namespace {

constexpr std::string_view kMainTex = "_MainTex";
/// A texture offset at which no part of the wave shows.
constexpr float kOutOfSight = -100;

void Place(Transform& wave, const LineInfo& line) {
  wave.SetLocalPosition(Vector3(line.offset.ToVector2() * Slot::Offset, 0));
  wave.SetEulerAngles({0, 0, Sides::ToAngle(line.side)});
  // Cells on a diagonal lie further apart by the square root of two, so a slanted wave is
  // stretched by 1 / 0.707, about 1.41, along its length.
  wave.SetLocalScale({Sides::IsSlanted(line.side) ? 1 / Sides::kHalfOfSqrtOf2 : 1, 1, 1});
}

bool IsRunning(const Ref<kit::ContentAnimator>& animator) {
  return animator && animator->IsActiveAndEnabled() && animator->IsPlaying();
}

}  // namespace

// Needs a living `right_wave`, which Logic checks first. Indices should count up from 0: a
// negative one gives the template, and one past the end adds a single copy, so index 5 with one
// wave stored yields the second.
Ref<kit::ContentAnimator> LinedExplosionEffect::GetWave(int index) {
  if (waves_.empty()) waves_.push_back(right_wave);
  auto place = static_cast<size_t>(std::max(index, 0));
  if (place >= waves_.size()) {
    place = waves_.size();
    waves_.emplace_back(Instantiate(*right_wave, right_wave->GetTransform().Parent()));
  }
  const Ref<kit::ContentAnimator> wave = waves_[place];
  wave->GetTransform().ResetLocal();
  wave->GetSceneObject().SetActive(false);
  return wave;
}

void LinedExplosionEffect::Clear() {
  if (right_wave) right_wave->GetSceneObject().SetActive(false);
  for (const auto& wave : std::vector(waves_)) {
    if (wave) wave->GetSceneObject().SetActive(false);
  }
}

Routine LinedExplosionLogicProvider::Logic(Ref<Effect> effect) {
  const auto waves = effect->FindOnBody<LinedExplosionEffect>();
  if (!waves || !waves->right_wave) co_return;
  waves->Clear();
  const auto* given = FindCallback<LinedExplosionCallback>(effect->callbacks);
  if (!given || !given->lines) co_return;
  // The copy shares the list with the emitter, so lines that are added later show up here, and it
  // keeps the list alive even if the effect's callbacks are cleared.
  const LinedExplosionCallback callback = *given;
  while (callback.lines->empty() && callback.emitter) co_yield {};

  const ScopeExit hide([&] { waves->Clear(); });
  std::vector<Routine> sweeps;
  Ref<kit::ContentAnimator> wave;
  int index = 0;
  for (const LineInfo& line : *callback.lines) {
    wave = waves->GetWave(index++);
    Place(wave->GetTransform(), line);
    if (const auto renderer = wave->GetComponent<SlotRenderer>()) {
      // A size of 0 still gives one cell, and a size of 20 is cut to 12.
      sweeps.push_back(Animate(renderer, Clamp(line.size, 1, kLongestWave)));
    }
  }
  co_yield kit::Parallel(std::move(sweeps));
  while (IsRunning(wave)) co_yield {};
}

Routine LinedExplosionLogicProvider::Animate(Ref<SlotRenderer> renderer, int length) {
  renderer->GetSceneObject().SetActive(true);
  const Ref<Material> material = renderer->InstanceMaterial();
  // The width of the picture in cells: a texture scale of 0.5 makes it 2. The floor of 0.01
  // prevents a division by zero.
  const float width = 1 / std::max(material->GetTextureScale(kMainTex).x, 0.01f);
  const float offset_y = material->GetTextureOffset(kMainTex).y;
  const auto animator = renderer->GetComponent<kit::ContentAnimator>();
  if (animator) animator->Play("Awake");

  std::vector<int2> cells;
  for (int x = 0; x < length; ++x) cells.emplace_back(x, 0);
  renderer->RebuildImmediate(std::move(cells));

  // `t` counts cells. It runs past the length by one width so that the tail leaves too: 5 cells
  // and a width of 2 take 7 * 0.05 = 0.35 seconds.
  for (float t = 0; t < width + static_cast<float>(length); t += Time::UnscaledDeltaTime() / kSecondsPerCell) {
    material->SetTextureOffset(kMainTex, {1 - t / width, offset_y});
    co_yield {};
  }
  while (IsRunning(animator)) co_yield {};
  renderer->Clear();
  // The material stays with the wave, so its texture is parked out of sight for the next use.
  material->SetTextureOffset(kMainTex, {kOutOfSight, offset_y});
}

}  // namespace dusk::match3
