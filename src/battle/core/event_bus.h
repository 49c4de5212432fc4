#pragma once
// The synchronous, re-entrant event bus of a battle.

#include <array>
#include <variant>

#include "app/base/singleton.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle {

class StateBase;

enum class GameEventType {
  BATTLE_ON_STATE_ENTER = 0,   ///< With the state that was entered.
  BATTLE_TRIGGER_TIME = 1,     ///< Once a battle frame, with nothing.
  BATTLE_BEGIN_USE_SKILL = 2,  ///< With the skill.
  BATTLE_TRIGGER = 3,          ///< With `SkillTriggerArgs`.
};

/// A moment of the battle to which skills can react. The pointers hold for the length of the dispatch, and may be null.
struct SkillTriggerArgs {
  /// The value of a "TRI_" constant.
  int triger_type = 0;
  EffectBase* trigger_effect = nullptr;
  HeroBase* trigger_hero = nullptr;
  SkillBase* skill_base = nullptr;
  int dmage_type = 0;
};

using EventPayload = std::variant<std::monostate, StateBase*, SkillBase*, SkillTriggerArgs>;

/// Any object can be a listener. It is held weakly, and its registrations go with it.
using IEventListener = Object;

class EventDispatchManger final : public app::MonoSingleton<EventDispatchManger> {
 public:
  using Handler = Callback<void(const EventPayload&)>;

  /// Made on first use.
  static EventDispatchManger& Instance();
  /// Empty while there is none: for taking registrations back, which needs no new bus.
  static Ref<EventDispatchManger> Existing() { return MonoSingleton::Instance(); }

  /// A second registration of one listener for one kind is ignored.
  void RegisterHander(GameEventType kind, const IEventListener& listener, Handler handler);
  void UnRegiseter(GameEventType kind, const IEventListener& listener) { Handlers(kind).Remove(listener); }
  /// Calls those that were registered when it began, in the order of registration.
  void DispatchEvent(GameEventType kind, const EventPayload& payload = {}) { Handlers(kind)(payload); }
  void Release();

 private:
  Event<const EventPayload&>& Handlers(GameEventType kind) { return handler_map_.at(static_cast<size_t>(kind)); }
  void OnDestroy() override { Release(); }

  std::array<Event<const EventPayload&>, 4> handler_map_;
};

inline void RaiseTrigger(const SkillTriggerArgs& trigger) {
  EventDispatchManger::Instance().DispatchEvent(GameEventType::BATTLE_TRIGGER, trigger);
}

/// Makes `listener.SkillTriggerCallBack` hear every trigger.
template <class T>
void ListenToTriggers(T& listener) {
  EventDispatchManger::Instance().RegisterHander(GameEventType::BATTLE_TRIGGER, listener,
                                                 [&listener](const EventPayload& payload) {
                                                   if (const auto* trigger = std::get_if<SkillTriggerArgs>(&payload))
                                                     listener.SkillTriggerCallBack(*trigger);
                                                 });
}

void StopListeningToTriggers(const IEventListener& listener);

}  // namespace dusk::battle
