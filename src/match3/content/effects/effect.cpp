/*
 * Creates effects on a field and ties their lifetime to their providers. Emit builds the effect
 * with its template's body; once it enters a space, Living runs the Logic of each suitable
 * provider in parallel on the space's scheduler. When all have ended the effect kills itself, and
 * OnKill stops whatever still runs.
 */
#include "match3/content/effects/effect.h"

#include "kit/base/util/utils.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/field/field.h"

namespace dusk::match3 {
namespace {

struct AllLogicProviders {
  AllLogicProviders() {
    for (const TypeInfo* type : kit::Utils::FindInheritorTypes<IEffectLogicProvider>(true)) {
      if (type->CanCreate()) providers.push_back(type->Create().As<IEffectLogicProvider>());
    }
  }

  std::vector<Ref<IEffectLogicProvider>> providers;
};

}  // namespace

const std::vector<Ref<IEffectLogicProvider>>& EffectBody::GetLogicProviders() {
  if (!logic_providers_) {
    // The choice is made once per body and kept, so a component added later does not change which
    // providers run.
    logic_providers_ = kit::Where(WorldLocal<AllLogicProviders>().providers,
                                  [this](const auto& provider) { return provider->IsSuitable(*this); });
  }
  return *logic_providers_;
}

Ref<Effect> Effect::Emit(const Ref<Field>& field, std::string_view template_name, Vector2 position,
                         EffectCallbacks callbacks) {
  if (!field || template_name.empty() || !kit::AssetManager::GetPrefab<EffectBody>(template_name)) return {};
  const auto effect = NewWithBody<Effect>(std::string(template_name));
  effect->SetPosition(position);
  // Set before AddContent, because the providers look up their records in `callbacks` as soon as
  // they run.
  effect->callbacks = std::move(callbacks);
  field->AddContent(*effect);
  return effect;
}

void Effect::OnAddToSpace(Space& target) {
  LevelContent::OnAddToSpace(target);
  if (!GetEffectBody()) return Kill();
  living_ = target.scheduler->Run(Living());
}

Routine Effect::Living() {
  std::vector<Routine> logics;
  for (const auto& provider : GetEffectBody()->GetLogicProviders()) logics.push_back(provider->Logic(this));
  co_yield kit::Parallel(std::move(logics));
  Kill();
}

void Effect::OnKill() {
  // The providers must not go on with a body that is back in the pool.
  std::exchange(living_, {}).Destroy();
  LevelContent::OnKill();
  callbacks.clear();
}

}  // namespace dusk::match3
