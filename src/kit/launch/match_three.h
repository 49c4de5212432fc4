#pragma once
// The object that anchors the kit in the scene, and through which a match-three level reports to the scripts.

#include "app/base/singleton.h"

namespace dusk::kit {

/// Its callbacks stay assigned from one level to the next.
class MatchThree final : public app::MonoSingleton<MatchThree> {
 public:
  static constexpr int kFrameRate = 60;

  /// Calls a hook, if the object and the hook are there: `MatchThree::Notify(&MatchThree::on_end)`. An error in it is
  /// logged. The hook may have closed the level by the time this returns.
  template <class... Params, class... Args>
  static void Notify(Callback<void(Params...)> MatchThree::* hook, const Args&... arguments) {
    if (const Ref<MatchThree> host = Instance()) Guarded([&] { ((*host).*hook)(arguments...); });
  }
  /// False only when `should_fail` says so.
  static bool ConfirmsFailure();
  /// True without an object.
  static bool AllowsSwaps();

  Action on_move_change;
  Action on_complete;
  Action on_end;
  Action on_fail;
  Action on_all_goals_are_reached;
  /// The veto on a level that is lost by its goals or its limits.
  Callback<bool()> should_fail = [] { return true; };
  /// No move was left, and no shuffle gave one.
  Action on_shuffle;
  /// Takes a JSON report.
  Callback<void(const std::string&)> on_hit;
  Action on_match_end;
  Action on_before_hide;
  /// Takes the board position of a bonus bomb.
  Callback<void(Vector3)> bonus;
  bool swap_enabled = true;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  int old_frame_ = 0;
};

}  // namespace dusk::kit
