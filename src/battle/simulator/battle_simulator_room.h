#pragma once
// Stages single-line battles against successive enemy waves in a room: every hero gets a column and a row, the
// attackers wait on a line, both sides walk to their battle lines, and the battle starts; a win brings the next wave.
// The scripts make the heroes and the waves, and hand each battle's result back through `BattleOverCallBack`.

#include <map>

#include "app/base/singleton.h"
#include "battle/core/battle_controller.h"
#include "engine/core/callback.h"

namespace dusk::battle::simulator {

class BattleSimulatorRoom final : public app::MonoSingleton<BattleSimulatorRoom> {
 public:
  /// Scene units between rows.
  static constexpr float kRowSpacing = 0.75f;
  /// The waiting line starts this far right of its base, and each column stands this much further left.
  static constexpr float kStayLineOffset = 3.5f;
  static constexpr float kStayColumnStep = 0.7f;
  /// The attackers come in from this far left of the battle centre.
  static constexpr float kEntryOffset = 9;
  /// Each side's line is centred this far from the battle centre.
  static constexpr float kHalfLine = 4.5f;
  /// A later wave comes in from this many line widths right of its line.
  static constexpr float kLaterWaves = 1.5f;
  /// The only way the heroes enter: walking to the room's destination.
  static constexpr int kDestination = 1;
  static constexpr Vector3 kCameraPosition{8.69f, 1.73f, -13.52f};

  /// The next enemy wave, with its team-bond carrier when it has one; the wave waits hidden in its line.
  void AddMonsterHero(const ViewList& heroViews, const Ref<UnitView>& fetterHero);
  /// The attackers' waiting points, one for each, in the order of their placement.
  void InitAtkStayPos();
  /// Moves the camera, walks everybody into the first battle and starts it.
  void StartBattle();
  /// Each battle's result: a win with a wave left walks on to the next battle.
  void BattleOverCallBack(BattleResult result);
  /// The line placement of the battle: past five heroes, those without a row keep theirs, and an error is logged.
  static ViewList SetHeroStayPosIndex(Vector3 center, const ViewList& heroes, float PosZDis);
  /// Ends the whole series and leaves the room ready for another.
  void DisposeBattle();

  /// Walks the living attackers and the current wave to their lines; `callBack` runs once all have arrived. Without
  /// attackers or without the current wave nobody moves, and the error is logged.
  void MoveToBattlePos(int enterRoomState, Action callBack);
  /// Hands the current wave to the controller and starts the battle.
  void DoBattle();
  /// Seconds to walk between the two points' x at the controller's speed, times `scale`.
  static float GetMoveTime(Vector3 start, Vector3 end, float scale);

  int BattleWaveCount() const { return _battleWaveCount; }
  int ArrivedCount() const { return _arrivedCount; }

  /// Each wave, a list of enemy views; the views are the battle's.
  std::vector<ViewList> HeroViewList;
  std::vector<Vector3> StayPoints;
  /// Wave index to the wave's team-bond carrier.
  std::map<int, Ref<UnitView>> FetterViewDic;

 private:
  /// The named child's position, or that of "StayPoint" when it has none; the room's own without either.
  Vector3 PointOr(std::string_view name) const;
  /// True when the current wave is one of `HeroViewList`; otherwise the error is logged.
  bool LogPastTheWaves() const;

  int _battleWaveCount = 0;
  /// Arrivals of the current walk only.
  int _arrivedCount = 0;
  /// Numbers the walks, so that an arrival counts only into its own.
  uint32_t walk_ = 0;
};

}  // namespace dusk::battle::simulator
