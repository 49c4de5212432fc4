#pragma once
// The replay player: shows a recorded battle as a short film in a replay room. It builds the room and the heroes,
// lets them walk in while the camera glides to its place, then applies the record's entries as its own clock passes
// them, and tells the scripts when one side has fallen or everything has been played.

#include <array>
#include <functional>
#include <memory>

#include "battle/core/battle_record.h"
#include "battle/core/config.h"
#include "battle/replay/replay_hero.h"
#include "engine/core/routine.h"
#include "engine/core/types/value.h"

namespace dusk::battle::replay {

class ReplayBunker;
class RoomReplay;

class ReplayBattleController final : public Component {
 public:
  /// One for each event list that the clock walks, in the order of their cursors.
  enum Cursor {
    kText,
    kSkill,
    kStun,
    kIdle,
    kRun,
    kHP,
    kEnergy,
    kFear,
    kBunker,
    kBuff,
    kAnimator,
    kMove,
    kStop,
    kEndSkill,
    kCursorCount
  };

  static constexpr std::string_view kBundleName = "sceneexplore/common";
  static constexpr std::string_view kAssetNameWild = "Room_Replay_Wild";
  static constexpr std::string_view kAssetNameRuins = "Room_Replay_Ruins";
  /// Width to height of the screen that the rooms were laid out for.
  static constexpr float kScreenRatio = 1.77f;
  static constexpr int kNormalHeroLayer = 10;
  static constexpr int kCatSkilLayer = 26;
  static constexpr int kAttackFetterHID = BattleRecord::kAttackFetterHID;
  static constexpr int kDefendFetterHID = BattleRecord::kDefendFetterHID;

  /// Made on first use, in the scene object "BattleReplayRoot".
  static Ref<ReplayBattleController> Instance();
  /// Null while there is none.
  static ReplayBattleController* Current();
  /// "BattleReplayRoot"; empty before the first player.
  static Ref<Transform> SceneBattleReplayRoot();

  /// The scripts' entry, with the bytes that the server sent. `self_is_attacker` holds when the record names neither
  /// side's role ids. Throws `InvalidRecord`, with nothing built, for bytes that are not a record.
  void StartReplay(const std::string& record_buffer, int64_t self_rid, bool self_is_attacker);
  /// The developers' entry: the JSON text, seen from the attacking side.
  void StartReplay(const std::string& json);
  /// Builds the replay from JSON text, without saving the battle's centre points first.
  void DoReplay(const std::string& record_info, int64_t self_rid);
  static std::string DeCompressRecord(const std::string& record_buffer) {
    return BattleRecord::Decompress(record_buffer);
  }
  /// The same record again from its start; nothing without one.
  void RestartReplay();
  /// Stops and clears the replay and its room. The record stays.
  void Reset();

  /// Rows of "CONST_TYPE" and "INT_UNITS_TYPE"; a later row of a type replaces an earlier one.
  void SetUnitConfig(const Value& rows);
  const Value& UnitConfig() const { return unit_config_; }
  ConfigMap<UnitConfigItem>& UnitConfigMap() { return tables_.unit_config_map; }
  std::optional<int> GetUnitsType(int unit_const_type) const;

  /// 1001 and 1002 are the sides' carriers of team bonds, made when first named.
  Ref<ReplayHero> GetHeroViewByHID(int battle_hid);
  Ref<ReplayHero> CreateFetterHero(int battle_hid);
  void ShowSkillMask(ReplayHero& hero);
  void HideSkillMask();
  /// A new tag on each call.
  std::string GetBattleSoundTag() { return std::to_string(battle_sound_tag_++); }
  void CheckReplayEnd();
  /// Waits two seconds, puts the survivors at rest and tells the scripts.
  Routine DoReplayEnd();
  /// Runs `DoReplayEnd` in place of one still waiting. A start, a restart and a reset cancel it.
  void StartReplayEnd();
  /// The buff effects on a hero that dies go with it.
  void OnHeroDead(const IHeroView& hero_view);

  /// The record shown; null before the first.
  const BattleRecord* Record() const { return replay_record_.get(); }
  int CursorIndex(int cursor) const { return record_replay_cur_index.at(static_cast<size_t>(cursor)); }
  bool CursorEnded(int cursor) const { return record_replay_list_end.at(static_cast<size_t>(cursor)); }
  Ref<ReplayBunker> BunkerTower() const;
  Ref<RoomReplay> Room() const;

  Event<> on_replay_end;
  /// When a hero ends its entry walk, and when the camera ends its move.
  Event<> on_move_end;
  Weak<SceneObject> skill_mask;
  std::vector<Ref<ReplayHero>> created_hero_list;
  /// The viewer's side, and the other.
  std::vector<Ref<ReplayHero>> atk_hero_list;
  std::vector<Ref<ReplayHero>> def_hero_list;
  Weak<Transform> camera_transform;
  Weak<Transform> hero_top_ui;
  /// Seconds since every hero walked in.
  float replay_time = 0;
  bool replay_started = false;
  bool is_replay_end = true;
  bool camera_move_end = false;
  bool self_is_attacker = true;
  /// What the battle's centre points were before the replay; they get them back on reset.
  Vector3 battle_center_pos;
  Vector3 battle_center_out_pos;
  Vector3 battle_center_int_pos;
  std::array<int, kCursorCount> record_replay_cur_index{};
  std::array<bool, kCursorCount> record_replay_list_end{};
  struct MaskRecord {
    float time;
    Ref<ReplayHero> hero;
  };
  std::vector<MaskRecord> show_mask_record;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The record in `text`, or `InvalidRecord`, logged.
  static std::shared_ptr<const BattleRecord> Read(std::string_view member, const std::function<std::string()>& text);
  void Begin(bool self_is_attacker);
  void DoReplay(std::shared_ptr<const BattleRecord> record, int64_t self_rid);
  void BuildRoom(int record_type);
  void MoveCameraToStart();
  void MoveCamera();
  void CreateHeroes(const std::vector<HeroInfo>& heroes);
  void OnHeroStartMoveEnd();
  /// Starts the clock once every hero is in, or is no more, and the camera has arrived.
  void StartClockWhenAllIn();
  /// Every created hero that lives stops its actions, all of them when forced, and goes idle; then all are given up.
  void DisposeHeroes(bool force_stop);
  void RecycleHeroes();
  /// Puts every hero shown over the mask back on its normal layer.
  void ReleaseMaskedHeroes();
  /// Stops the replay and gives its heroes up: the start of a restart and of a reset.
  void Rewind();
  void RewindCursors();
  void CancelEnd();
  /// A hero that is not dead.
  static std::vector<Ref<ReplayHero>> Living(const std::vector<Ref<ReplayHero>>& heroes);
  template <class Visit>
  void ForEachHeroAndFetter(Visit visit);

  void ApplyDueEntries(const BattleRecord& record);
  template <class Entry, class Apply>
  void Walk(Cursor cursor, const std::vector<Entry>& entries, Apply apply);
  void ApplySkill(const SkillRecord& entry);
  void ApplyEndSkill(const EndSkillRecord& entry);

  std::shared_ptr<const BattleRecord> replay_record_;
  Weak<ReplayHero> fetter_hero_atk_;
  Weak<ReplayHero> fetter_hero_def_;
  Weak<Transform> hero_root_;
  Weak<Transform> effect_global_root_;
  Weak<ReplayBunker> bunker_tower_;
  Weak<RoomReplay> room_replay_;
  Value unit_config_;
  BattleTables tables_;
  Routine end_routine_;
  int battle_sound_tag_ = 0;
  /// Counts the starts and rewinds: what an entry sets off may start another record, or this one again, while the
  /// lists are walked, and the rest of that walk must leave the new cursors alone.
  uint32_t generation_ = 0;
  uint32_t walked_generation_ = 0;
  /// From a start or restart until the clock runs. A hero whose object a script destroyed never arrives, so the walk-in
  /// is looked at every frame as well.
  bool walking_in_ = false;
};

void RegisterReplayTypes(TypeRegistry& types);

}  // namespace dusk::battle::replay
