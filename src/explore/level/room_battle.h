#pragma once
// A room guarded by waves of monsters. Entering it lines both sides up, the attackers by the door they came through
// and the wave in the far half; each battle's result brings in the next wave or ends the encounter.

#include <map>

#include "explore/level/room_base.h"

namespace dusk {
class Domain;
}

namespace dusk::explore {

class RoomBattle final : public RoomBase {
 public:
  /// Each wave makes its monsters' views at once, so a room is given no more than a long encounter holds.
  static constexpr size_t kMostWaves = 16;
  /// What a configuration of waves may hold, as `InitRoom` and `LevelManager::InitRooms` are given it.
  static const Domain& Waves();

  /// Side lines stand this far from the centre of a room without doors.
  static constexpr float kNoDoorReach = 9;
  /// A later wave starts this many line widths behind the centre of the far half.
  static constexpr float kBehindLines = 1.5f;

  /// Rooms with monsters always break the path.
  bool CanBreakPath() const override { return has_monster || can_break_path; }
  /// Makes the views of every wave, keyed by number in rising order; the first shows in the room.
  void InitRoom(const Value& config) override;
  void OnRoomUnlock() override;
  void OnEnter(EnterRoomState state, float scale) override;
  void OnArrived() override { SetIsFinishTasks(true); }
  void RecycleRoomObj() override;

  /// The first wave runs for a door; when all are there, the battle ends as an escape.
  void MonsterEscapeToDoor();
  void StartBattle();
  void BattleOverCallBack(battle::BattleResult result);
  /// Walks the living attackers and the present wave into their lines.
  void MoveToBattlePos(EnterRoomState state, Action call_back);

  int WaveCount() const { return static_cast<int>(hero_view_list.size()); }

  std::vector<battle::ViewList> hero_view_list;
  std::map<int, Ref<battle::UnitView>> fetter_view_dic;
  std::vector<Value> formation_configs;
  int battle_wave_count = 0;
  int max_battle_wave_count = 0;
  bool has_monster = true;

 private:
  void OnDestroy() override;
  void DisposeWaves();
  void SetUpWave(int key, const Table& wave);
  void PlaceFirstWave(const battle::ViewList& wave);
  void CountBattleArrival(Action call_back);

  float pos_z_offset_ = 0.75f;
  bool hero_list_show_ = false;
};

}  // namespace dusk::explore
