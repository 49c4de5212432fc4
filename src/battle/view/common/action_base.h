#pragma once
// A timed piece of presentation with a clock of its own, and the lists in which views keep them.

#include "app/pool/spawner.h"
#include "battle/view/common/hero_bone_binder.h"

namespace dusk {
class Animator;
}

namespace dusk::battle {

class BattleService;

/// A view as its actions see it.
class IHeroView {
 public:
  virtual ~IHeroView() = default;

  /// May be empty.
  virtual Ref<Animator> GetAnimator() const = 0;
  /// The folder of the model's assets.
  virtual std::string GetBundleName() const = 0;
  virtual Transform& FindBone(BoneEnum bone) = 0;
  virtual Transform& GetHeroTransform() const = 0;
  /// Starts the effects of this skill and effect index that wait for a hit on `target`.
  virtual void DoHitEffectAction(int skill_type, int effect_index, IHeroView* target) = 0;
  /// The battle whose clock, centre points and texts its actions use.
  virtual BattleService& Battle() const = 0;
};

/// What all actions of one use of a skill share.
struct ActionCue {
  Weak<IHeroView> owner;
  int skill_type = -1;
  bool is_cat_skill = false;
  /// Seconds on top of the action's own start.
  float delay = 0;
  /// The rate of the action's clock.
  float speed_percent = 1;

  ActionCue After(float seconds) const { return {owner, skill_type, is_cat_skill, seconds, speed_percent}; }
};

/// It comes from a class pool, is initialised by its kind, shows from its start to its end, and goes back to the pool
/// in `OnRemoved`.
class ActionBase : public Object, public app::IFromSpawner {
 public:
  int SkillType() const { return cue_.skill_type; }
  int EffectIndex() const { return effect_index_; }
  bool IsCatSkill() const { return cue_.is_cat_skill; }
  bool IsFinished() const { return is_finished_; }
  bool CantBreak() const { return cant_break_; }
  /// It starts only with `StartDoAction`.
  bool IsHitEffectAction() const { return is_hit_effect_action_; }
  /// The view that an effect sits on.
  const Weak<IHeroView>& ReferHeroView() const { return refer_hero_view_; }
  float CurrentTime() const { return current_time_; }
  /// Changes whenever it goes back to its pool, and so tells one use of it from the next.
  uint32_t UseNumber() const { return use_number_; }

  /// A replay knows no pause, and runs on the engine's time.
  virtual void OnUpdate(bool is_replay);
  /// Starts its clock over, with only the delay left to wait.
  void StartDoAction();
  void TryDoAction();
  void TryUnDoAction();
  /// Ends it, and gives back what it shows.
  virtual void UnDoAction() { is_finished_ = true; }
  /// For whoever took it out of their list. An override calls this one last.
  virtual void OnRemoved();
  virtual bool IsOnHero(const IHeroView& view) const { return cue_.owner == &view; }

 protected:
  /// An action that is due starts, and may even end, in here. A negative duration means a second.
  void OnInit(const ActionCue& cue, float start, float duration, int effect_index = 0, bool waits_for_hit = false);
  virtual void DoAction() = 0;

  /// Null once that view is gone.
  IHeroView* Owner() const { return cue_.owner.Live(); }
  float SpeedPercent() const { return cue_.speed_percent; }
  /// This frame on the battle's clock.
  float BattleDeltaTime(bool is_replay) const;

  Weak<IHeroView> refer_hero_view_;
  bool cant_break_ = false;

 private:
  ActionCue cue_;
  int effect_index_ = 0;
  float start_time_ = 0;
  float duration_ = 0;
  float end_time_ = 0;
  float current_time_ = 0;
  uint32_t use_number_ = 0;
  bool is_hit_effect_action_ = false;
  bool is_executed_ = false;
  bool is_finished_ = false;
};

/// Owns running actions, oldest first. What an action sets off may change the list in the middle of any walk.
class RunningActions {
 public:
  const std::vector<Ref<ActionBase>>& All() const { return actions_; }
  void Add(ActionBase& action) { actions_.emplace_back(action); }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (size_t i = 0; i < actions_.size(); ++i) visit(*actions_[i]);
  }

  /// Steps them all, then releases those that have finished.
  void Advance(bool is_replay = false);
  /// For a dead unit: the unbreakable ones play to their end.
  void AdvanceUnbreakable(bool is_replay = false);
  void StopBreakable();
  void StopAll();
  /// Starts those of this skill and effect that wait for a hit on `target`.
  void StartHitEffects(int skill_type, int effect_index, const IHeroView* target);
  /// Undoes and releases, from the last to the first, each for which `stops` holds.
  template <class Predicate>
  void Stop(Predicate stops) {
    Sweep([&](ActionBase& action) {
      if (!stops(action)) return false;
      action.UnDoAction();
      return true;
    });
  }

 private:
  /// From the last to the first; releases each for which `leaves` holds.
  template <class Predicate>
  void Sweep(Predicate leaves) {
    for (size_t left = actions_.size(); left > 0; left = std::min(left - 1, actions_.size())) {
      const Ref<ActionBase> action = actions_[left - 1];
      if (leaves(*action) && std::erase(actions_, action) > 0) action->OnRemoved();
    }
  }

  std::vector<Ref<ActionBase>> actions_;
};

}  // namespace dusk::battle
