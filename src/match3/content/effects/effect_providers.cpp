/*
 * Holds the providers that play a clip, a sound, particles, a repaint, a cell highlight or a
 * flight on an effect's body. IsSuitable tests a body for the component in question, and that
 * choice is kept per body; Logic then runs per effect and looks its component up again. Values
 * that differ from one emission to the next come from the effect's callback records. The providers
 * keep no state of their own: a running Logic holds it in its locals, and highlights share their
 * list of lit cells through the field's context.
 */
#include "match3/content/effects/effect_providers.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/core/maths/random.h"
#include "kit/base/util/engine_extensions.h"
#include "match3/board/cells/slot.h"
#include "match3/board/outline/slot_renderer.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/design/colors.h"
#include "match3/content/pieces/set_sprite_repaint.h"

namespace dusk::match3 {
namespace {

constexpr std::string_view kAwakeClip = "Awake";

void RepaintBody(const Effect& effect, ItemColorInfo color) {
  if (const auto palette = effect.Context()->Get<ItemColorPalette>()) {
    palette->Repaint(effect.body->GetSceneObject(), color);
  }
}

Ref<SlotHighlighterLogicProvider::Highlighted> HighlightedOf(LiveContext& context) {
  using Highlighted = SlotHighlighterLogicProvider::Highlighted;
  // Made on the first request, so that later highlights in the same context add to one shared
  // list.
  if (!context.GetArgument<Highlighted>()) context.SetArgument<Highlighted>(New<Highlighted>());
  return context.GetArgument<Highlighted>();
}

}  // namespace

bool AnimationEffectLogicProvider::IsSuitable(EffectBody& body) const {
  const auto animator = body.GetComponent<kit::ContentAnimator>();
  return animator && animator->HasClip(kAwakeClip);
}

Routine AnimationEffectLogicProvider::Logic(Ref<Effect> effect) {
  if (const auto animator = effect->FindOnBody<kit::ContentAnimator>()) co_yield animator->PlayAndWait(kAwakeClip);
}

bool SoundEffectLogicProvider::IsSuitable(EffectBody& body) const {
  return bool(body.GetComponent<kit::ContentSound>());
}

Routine SoundEffectLogicProvider::Logic(Ref<Effect> effect) {
  if (const auto sound = effect->FindOnBody<kit::ContentSound>()) sound->Play(kAwakeClip);
  co_return;
}

bool ParticlesEffectLogicProvider::IsSuitable(EffectBody& body) const {
  return bool(body.GetComponentInChildren<ParticleSystem>(true));
}

Routine ParticlesEffectLogicProvider::Logic(Ref<Effect> effect) {
  if (!effect->body) co_return;
  const auto systems = effect->body->GetComponentsInChildren<ParticleSystem>(true);
  for (const Ref<ParticleSystem>& system : systems) {
    system->emission_enabled = true;
    // The seed is changed while the system stands still; one that already plays keeps the seed it
    // has.
    if (!system->IsPlaying()) system->SetRandomSeed(Random::Bits());
    // `systems` already holds the nested ones, so each is played by itself and not a second time
    // through its parent.
    system->Play(/*with_children=*/false);
  }
  // One that is switched off is not stepped, and would never run out.
  const auto runs = [](const auto& system) { return system && system->IsActiveAndEnabled() && system->IsAlive(false); };
  while (std::ranges::any_of(systems, runs)) co_yield {};
  for (const Ref<ParticleSystem>& system : systems) system->Clear(/*with_children=*/false);
}

bool RepaintEffectLogicProvider::IsSuitable(EffectBody& body) const {
  return bool(body.GetComponentInChildren<kit::Repaint>(true));
}

Routine RepaintEffectLogicProvider::Logic(Ref<Effect> effect) {
  const auto* callback = FindCallback<RepaintCallback>(effect->callbacks);
  if (!callback || !effect->body) co_return;
  RepaintBody(*effect, callback->color_info);
  SetSpriteRepaint::Repaint(effect->body->GetSceneObject(), callback->color_info.id);
}

bool SlotHighlighterLogicProvider::IsSuitable(EffectBody& body) const {
  return bool(body.GetComponent<SlotHighlighterEffectTag>());
}

Routine SlotHighlighterLogicProvider::Logic(Ref<Effect> effect) {
  const auto* callback = FindCallback<SlotHighlighterCallback>(effect->callbacks);
  Ref<SlotRenderer> renderer;
  if (!kit::SetupChildComponent(effect->body, renderer) || !callback || !callback->center) co_return;

  const auto highlighted = HighlightedOf(*effect->Context());
  const auto cells = kit::NotNull(callback->slots);
  // Claims the cells that no running highlight has recorded yet. With A and B recorded and B and C
  // wanted, it claims C, and its release later takes out C alone, leaving B to the highlight that
  // recorded it.
  const auto claimed = kit::Exclude(cells, highlighted->slots);
  highlighted->slots.insert(highlighted->slots.end(), claimed.begin(), claimed.end());
  // Also runs when the effect is killed in mid-fade and this routine is destroyed; otherwise the
  // claimed cells would stay recorded as lit.
  const ScopeExit release([&] {
    if (renderer) renderer->Clear();
    kit::RemoveRange(highlighted->slots, claimed);
  });

  // Without a known colour in the record, the highlight takes the current colour of the centre
  // slot.
  RepaintBody(*effect, callback->color_info.IsKnown() ? callback->color_info : callback->center->GetCurrentColor());
  std::vector<int2> offsets;
  // The renderer gets cells relative to the centre: a cell at (4, 5) around a centre at (3, 5)
  // becomes (1, 0).
  for (const Ref<Slot>& cell : cells) offsets.push_back(cell->coordinate - callback->center->coordinate);
  renderer->RebuildImmediate(std::move(offsets));

  const Ref<Material> material = renderer->InstanceMaterial();
  const Ref<kit::SpaceTime> time = effect->Time();
  const Ref<MatchingPool> pool = MatchingPool::Get(*effect->Context());
  // The ticket is a local, so it is held until the fade ends or the routine is destroyed. With a
  // closed pool it stays empty.
  const MatchingPool::Ticket ticket = pool->IsOpen() ? pool->Use() : MatchingPool::Ticket();
  for (float t = 0; t < 1; t += time->Delta() / kDuration) {
    // The texture scale falls from 1 / 0.01 = 100 to 1 / 2 = 0.5, so the picture grows from a
    // hundredth of its size to double. Starting the Lerp at 0.01 keeps the division away from
    // zero.
    material->SetTextureScale("_MainTex", Vector2(1 / Lerp(0.01f, 2.0f, t)));
    material->SetColor("_TintColor", Color::White().WithAlpha(kit::EasingFunctions::OutCubic(1 - t)));
    co_yield {};
  }
}

bool TransitionEffectLogicProvider::IsSuitable(EffectBody& body) const {
  return bool(body.GetComponent<TransitionEffectInfo>());
}

Routine TransitionEffectLogicProvider::Logic(Ref<Effect> effect) {
  const auto info = effect->FindOnBody<TransitionEffectInfo>();
  if (!info) co_return;
  const auto* given = FindCallback<TransitionCallback>(effect->callbacks);
  const TransitionCallback callback = given ? *given : TransitionCallback();
  const Ref<kit::SpaceTime> time = effect->Time();
  callback.setup_body(*effect->GetEffectBody());

  const Vector2 start = effect->Position();
  const Vector2 destination = callback.destination_point;
  const float angle = effect->Random().Range(info->offset_angle);
  const Vector2 offset = kit::Rotate({1, 0}, angle) * effect->Random().Range(info->offset_distace);
  const float speed = effect->Random().Range(info->speed);
  // Fixed for the whole flight, as the measure that turns speed into progress: a distance of 6
  // with an offset of 2 at speed 4 takes 8 / 4 = 2 seconds.
  const float length = glm::distance(start, destination) + glm::length(offset);

  for (float t = 0; t < 1;) {
    const Vector2 before = effect->Position();
    const float eased = kit::EasingFunctions::Evaluate(info->easing, t);
    // The offset is weighted by 1 - t and so vanishes on arrival. With linear easing, t = 0.5
    // gives the midpoint plus a quarter of the offset.
    effect->SetPosition(Lerp(start, destination + offset * (1 - t), eased));
    effect->SetSize(info->scale.Evaluate(eased));
    if (info->rotate) effect->SetDirection(kit::Angle(effect->Position() - before));
    co_yield {};
    // A zero speed or length ends the loop after one frame instead of dividing by zero or never
    // arriving.
    t = speed > 0 && length > 0 ? t + time->Delta() * (speed / length) : 1;
  }

  // The loop stops once t reaches 1 without drawing that state, so the exact end position and size
  // are set here, before on_complete hears of the arrival.
  effect->SetPosition(destination);
  effect->SetSize(info->scale.Evaluate(1));
  callback.on_complete();
  if (const auto sound = effect->FindOnBody<kit::ContentSound>()) sound->Play("Hit");
}

}  // namespace dusk::match3
