#pragma once
// Short-lived visuals on the board. What one does follows from the components of its template.

#include "match3/content/design/level_content.h"
#include "match3/content/effects/effect_callbacks.h"

namespace dusk::match3 {

class EffectBody;

/// Drives one kind of component. Each described class that has this interface is made once, and keeps no state.
class IEffectLogicProvider {
 public:
  virtual ~IEffectLogicProvider() = default;
  virtual bool IsSuitable(EffectBody& body) const = 0;
  /// The effect has the context, the callbacks and the body.
  virtual Routine Logic(Ref<Effect> effect) = 0;
};

class EffectBody final : public SpaceObject {
 public:
  /// Those that suit it, in the order of their description.
  const std::vector<Ref<IEffectLogicProvider>>& GetLogicProviders();

 private:
  std::optional<std::vector<Ref<IEffectLogicProvider>>> logic_providers_;
};

/// It runs its providers side by side, and dies when the last has ended.
class Effect final : public LevelContent {
 public:
  /// Empty when the field is gone, or there is no such template with an `EffectBody`.
  static Ref<Effect> Emit(const Ref<Field>& field, std::string_view template_name, Vector2 position,
                          EffectCallbacks callbacks = {});

  Ref<EffectBody> GetEffectBody() const { return body.As<EffectBody>(); }
  /// A component on the root of its body; empty when there is none, or no body any more.
  template <class T>
  Ref<T> FindOnBody() const {
    return body ? body->GetComponent<T>() : nullptr;
  }

  const TypeInfo& GetContentBaseType() const override { return TypeOf<Effect>(); }
  const TypeInfo& BodyType() const override { return TypeOf<EffectBody>(); }
  void OnAddToSpace(Space& target) override;

  EffectCallbacks callbacks;

 private:
  Routine Living();
  void OnKill() override;

  kit::RunningRoutine living_;
};

}  // namespace dusk::match3
