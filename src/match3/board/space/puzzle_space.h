#pragma once
// The space that hosts one level, and the ways into it and out of it. There is one at most.

#include "match3/names.h"

namespace dusk::match3 {

class LevelScriptEvents;
class LevelScriptOrdered;

class PuzzleSpace final : public Space {
 public:
  /// The open one; empty when there is none.
  static Ref<PuzzleSpace> Current() { return Find<PuzzleSpace>(); }

  /// Replaces the open level. Without a script that is logged, and the open one stays.
  static void Start(const Ref<LevelScriptBase>& script);
  static void TryToStart(const Ref<LevelScriptBase>& script) { Start(script); }
  // These three take some frames, on the global scheduler.
  static void Restart();
  static void Close(Action on_closed = {});
  static void NextLevel();

  /// The level after the open one in its world; empty when there is none.
  static Ref<LevelScriptOrdered> GetNextLevel();
  static bool HasNextLevel() { return !GetNextLevel().IsEmpty(); }
  /// The question before a level is given up. It always passes.
  static Routine LoseLifeWarrning(Callback<void(bool)> on_answer);

  /// The one that it runs, or is about to.
  const Ref<LevelScriptBase>& Script() const { return script_; }
  /// Empty while it has none.
  Ref<Field> GetField() const;
  void Destroy() override;

  /// From the launch on.
  Ref<LevelScriptEvents> script_events;

 private:
  void Initialize() override;
  Routine Complete() override;
  Routine Launch();
  void AddCamera();
  void OnLaunch(LevelScriptBase& script);

  Ref<LevelScriptBase> script_;
};

}  // namespace dusk::match3
