// Squad battles with nothing drawn: every hero leads a troop whose soldiers walk one navigation mesh. A battle frame is
// weighed against the library's crowd update of the same soldiers alone.

#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"
#include "measure.h"

namespace dusk::battle::multi {
namespace {

// The simulated length of a frame, shared by the closing in and both benchmarks, so that their
// frames are comparable.
constexpr float kFrame = 1.0f / 60;
constexpr int kHeroesASide = 5;

/// Constants by name, the tables, and rows of heroes that fight with a normal attack and hold out for minutes.
constexpr std::string_view kRows = R"(
  local last = 1000
  K = setmetatable({HP_PERCENT = 109, ATK_PERCENT = 110, DEF_PERCENT = 111}, {__index = function(known, name)
    last = last + 1; known[name] = last; return last end})
  ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = string.upper}
  local battle = Native.MultiBattle.Core.HeroBattleControllerMulti.Instance
  battle.BattlePropertyConfig = {{INT_CONST = K.HP_PERCENT, INT_INITIAL_VALUE = 0},
    {INT_CONST = K.ATK_PERCENT, INT_INITIAL_VALUE = 0}, {INT_CONST = K.DEF_PERCENT, INT_INITIAL_VALUE = 0}}
  battle.GameConfig = {{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 80000},
    {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 5}}
  battle.EnergyConfig = {{CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 10, INT_RECOVER_HIT = 5,
    INT_RECOVER_KILL = 0, INT_RECOVER_INTRELUDE = 0}}
  battle.SkilltargetConfig = {{INT_TARGET_ID = 1, CONST_TARGET_TEAM_SIDE = K.TARGET_ENEMY_ANGLE,
    CONST_TARGET_TYPE = K.TARGET_ALL, INT_RANGE_TYPE = K.NULL, INT_TARGET_NUM = 1, CONST_TARGET_ATTR = K.NULL,
    CONST_TARGET_ATTR_STANDARD = K.MIN, CONST_TARGET_EXCEPT = K.NO, INT_EFX_1_ARG = 0, INT_EFX_2_ARG = 0,
    INT_EFX_3_ARG = 0, INT_EFX_4_ARG = 0, INT_EFX_5_ARG = 0}}
  local function skill(id, category, trigger, effect)
    local row = {INT_TYPE = id, INT_CATEGORY = K[category], INT_GROUP = id, INT_SKILL_CD = 1000,
      INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.YES,
      INT_RECOVER_HIT_TRI = K.YES, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO,
      INT_SKILL_TRIGGER = K[trigger], INT_SKILL_TRIGGER_VALUE_1 = K.NULL, INT_SKILL_TRIGGER_VALUE_2 = K.NULL,
      INT_SKILL_TRIGGER_VALUE_3 = K.NULL, STR_BATTLE_BUFF_INFO = "", STR_BUFF_URL = "", INT_BUFF_INFO = K.NULL}
    for slot = 1, 5 do row["INT_TYPE_EFX_" .. slot] = K.NULL end
    if effect then
      row.INT_TYPE_EFX_1, row.INT_EFX_TARGET_ANGLE_1, row.INT_EFX_RANDOM_1 = K[effect], 1, 10000
      row.INT_EFX_RANDOM_GROW_1, row.INT_EFX_1_CONDITION1, row.INT_EFX_1_CONDITION2 = 0, 0, 0
      row.INT_EFX_1_ARG_1 = 100
    end
    return row
  end
  local function stats()
    return {STR_MOD = "Knight", INT_INITIAL_ENERGY = 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
      INT_ANGLE_DISTANCE = 1500, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 1}
  end
  function squad_row(id, is_hero)
    local skills = {{Configs = {skill(id * 10 + 1, "CAT_NORMAL", "NULL", "EFFECT_NORMAL_DAMAGE")}, Level = 1},
      {Configs = {skill(id * 10 + 2, "CAT_SKILL", "TRI_NORMAL_NEW")}, Level = 1}}
    if is_hero then
      return {Type = "Normal", BattleHID = id, HP = 100000000, ATK = 100, DEF = 50, HeroType = 7, HeroStar = 1,
        UnitType = 1, MaxUnitCount = 10, BattleProperties = {}, HeroMainConfig = stats(), HeroStarConfig = stats(),
        SkillConfigs = skills}
    end
    local config = stats()
    config.INT_ATK, config.INT_DEF, config.INT_TROOP_MAX, config.INT_DISPLAY_HERO_TYPE = 100, 50, 10, 8
    config.INT_STAR, config.INT_LEVEL, config.INT_UNIT_TYPE = 1, 1, 1
    config.INT_BATTLE_PROPERTY_109, config.INT_BATTLE_PROPERTY_110, config.INT_BATTLE_PROPERTY_111 = 0, 0, 0
    return {Type = "Monster", BattleHID = id, HP = 100000000, MonsterConfig = config, MonsterMainConfig = stats(),
      SkillConfigs = skills}
  end
)";

/// Two sides of five heroes, each with `soldiers` soldiers, that face each other across a field.
class SquadField {
 public:
  // The order matters. The types and the Lua provider are registered before the interpreter is
  // fetched, the script runs before Side calls the `squad_row` it defines, and the battle starts
  // once both sides are in.
  SquadField(int soldiers) {
    Types().Include(app::RegisterLuaTypes);
    Types().Include(RegisterMultiBattleTypes);
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    const Ref<SceneObject> app = SceneObject::Create("App");
    app->AddComponent<Framework>()->GetContainer()->Register(
        SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
    surface_ = SceneObject::Create("Field")->AddComponent<NavMeshSurface>();
    // The floor reaches from -40 to 40 and from -20 to 20. Side places heroes at 10 either way
    // along x and up to 12 along z, so they start well inside it.
    surface_->SetNavMesh(NavMesh::Build(test::Ground().Floor({-40, -20}, {40, 20}).Geometry()));
    HeroBattleControllerMulti::SetIsInBattle(true);
    battle_ = HeroBattleControllerMulti::Instance();
    scripts_ = Facade<app::ILuaSystem>::That()->LuaEnv();
    // In the script, `K` numbers a name when it is first asked for, beginning at 1001, and
    // remembers it, so the tables and GetConst agree on each constant. Three names are fixed at
    // 109, 110 and 111 because the monster rows spell those numbers out in their field names, such
    // as INT_BATTLE_PROPERTY_109.
    scripts_->DoString(kRows, "squad");
    battle_->AddAtkHeroes(Side(true, soldiers));
    battle_->AddEnemyHeros(1, Side(false, soldiers));
    // Passes the very views that the line above created, since `make` is false. Called before that
    // line, it would pass an empty list.
    battle_->AddDefHeroes(Side(false, soldiers, false), nullptr);
    battle_->StartBattle();
  }

  /// The library's crowd of the same soldiers, where they stand now and going where they go.
  std::unique_ptr<NavCrowd> CrowdAlone() const { return surface_->Crowd()->Copy(); }
  // Counted from the agents on the surface, not computed from the constructor's argument.
  int Soldiers() const { return surface_->AgentCount(); }
  bool IsRunning() const { return battle_->IsBattleState(); }

  // Runs while the members still exist, so the battle is reset before its teams and surface are
  // released. The controller is reached through Instance() and the flag is static, so both must be
  // put back before Scale sets up its next field.
  ~SquadField() {
    battle_->Reset();
    HeroBattleControllerMulti::SetIsInBattle(false);
  }

 private:
  // Builds one side, hero by hero: row, body, leader, soldiers, team, view. The defenders' views
  // are kept, and `make` = false returns them without creating anything.
  ViewList Side(bool attackers, int soldiers, bool make = true) {
    if (!make) return defenders_;
    ViewList views;
    for (int place = 0; place < kHeroesASide; ++place) {
      // Attackers are 100 to 104 and defenders 200 to 204.
      const int id = (attackers ? 100 : 200) + place;
      const ConfigRow row(
          scripts_->DoString(Format("return squad_row({0}, {1})", id, attackers ? "true" : "false"), "squad"), "hero");
      // The class has to suit the row: `squad_row` gives a "Normal" row for true and a "Monster"
      // row with other fields for false. The cast gives both branches of the conditional a common
      // type.
      const Ref<HeroBaseMulti> hero =
          attackers ? Ref<HeroBaseMulti>(New<HeroNormalMulti>(row)) : New<HeroMonsterMulti>(row);
      const Ref<SceneObject> body = SceneObject::Create(Format("Hero{0}", id));
      const Ref<HeroEntity> leader = body->AddComponent<HeroEntity>();
      leader->InitMoveAgent(3);
      std::vector<Ref<UnitEntity>> army;
      for (int i = 0; i < soldiers; ++i) {
        const Ref<UnitEntity> soldier = SceneObject::Create("Soldier")->AddComponent<UnitEntity>();
        // Soldier ids are built from the hero's: hero 103 leads 10300, 10301 and so on. They stay
        // distinct up to 100 soldiers a hero. The detection range is far larger than the field, so
        // distance keeps no enemy out of sight.
        soldier->Init(body->GetTransform(),
                      UnitData{.move_speed = 3,
                               .attack_cd = 0.3f,
                               .attack_distance = 1.2f,
                               .detect_range = 99999,
                               .camp = attackers ? HeroCamp::Atk : HeroCamp::Def},
                      id * 100 + i);
        army.push_back(soldier);
      }
      // The army is moved into the team and must not be used afterwards. The team is stored first
      // because the lines below reach it through `teams_.back()`.
      teams_.push_back(New<MultiAgentTeam>(id, *leader, std::move(army), 1));
      const Ref<UnitViewMulti> view = body->AddComponent<UnitViewMulti>();
      view->Init(*hero, battle_->HeroRoot(), teams_.back().Get());
      // Places 0 to 4 give z of -12, -6, 0, 6 and 12. The sides stand 20 apart along x, each
      // facing the other.
      const float z = static_cast<float>(place - 2) * 6;
      hero->InitPos({attackers ? -10.0f : 10.0f, 0, z}, {attackers ? 1.0f : -1.0f, 0, 0});
      teams_.back()->SetUnitFree(true);
      views.push_back(view);
    }
    if (!attackers) defenders_ = views;
    return views;
  }

  Ref<NavMeshSurface> surface_;
  Ref<HeroBattleControllerMulti> battle_;
  // Weak, so the field does not keep the interpreter alive. It is needed only while the
  // constructor runs.
  Weak<Interpreter> scripts_;
  std::vector<Ref<MultiAgentTeam>> teams_;
  // Empty until Side has built the defenders.
  ViewList defenders_;
};

/// Plays the first seconds of the battle, in which the two sides close in and the soldiers meet.
void CloseIn(BenchWorld& world) {
  // 120 frames of 1/60 are two simulated seconds.
  for (int frame = 0; frame < 120; ++frame) world.Frame(kFrame);
}

void Play(benchmark::State& state) {
  BenchWorld world;
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  // Five heroes a side with 10 soldiers each make 100 soldiers. The field is declared after the
  // world, so it is torn down while the world still exists.
  SquadField field(10);
  CloseIn(world);
  if (!field.IsRunning()) state.SkipWithError("the battle ended before it was weighed");
  // Copied after the closing in, so both sides of the comparison start from the same positions.
  // From then on they run apart: the copy is stepped by the library alone and takes in nothing
  // that the battle decides later.
  std::unique_ptr<NavCrowd> alone = field.CrowdAlone();
  double played = 0;
  Compare(
      state,
      [&] {
        world.Frame(kFrame);
        played += kFrame;
      },
      [&] { alone->StepLibraryOnly(kFrame); });
  state.counters["soldiers"] = field.Soldiers();
  // Simulated milliseconds over measured ones: a frame of 16.7 ms computed in 2 ms gives about
  // 8.3. It reads `ours_ms`, so it has to follow Compare.
  state.counters["realtime"] = 1000 * kFrame / state.counters["ours_ms"];
}
BENCHMARK(Play)->Name("Squad/Play")->Iterations(300)->Unit(benchmark::kMillisecond);

/// The best time of a frame of a battle in which every hero leads this many soldiers.
double FrameSeconds(int soldiers, int frames) {
  // Each call gets a world and a battle of its own, so the sizes do not influence each other.
  // Setting up and closing in happen before the first stopwatch starts. With `frames` at 0 the
  // result would be infinity.
  BenchWorld world;
  SquadField field(soldiers);
  CloseIn(world);
  double best = kInfinity;
  for (int frame = 0; frame < frames; ++frame) {
    const Stopwatch watch;
    world.Frame(kFrame);
    best = std::min(best, watch.Seconds());
  }
  return best;
}

void Scale(benchmark::State& state) {
  SetLogToConsole(false);
  const ScopeExit restore([] { SetLogToConsole(true); });
  double base = 0, scaled = 0;
  for (auto _ : state) {
    // 100 soldiers against 400. A ratio near 4 means that a frame's cost grows in proportion to
    // the soldiers, while 16 would mean that it grows with their square.
    base = FrameSeconds(10, 120);
    scaled = FrameSeconds(40, 120);
  }
  state.counters["frame_ms"] = base * 1000;
  state.counters["frame_4x_ms"] = scaled * 1000;
  state.counters["ratio"] = scaled / base;
}
// The time that the library reports here includes building both battles, so the counters are the
// figures to read. One iteration is enough, as FrameSeconds already takes the best of 120 frames,
// and a further one would overwrite `base` and `scaled`.
BENCHMARK(Scale)->Name("Squad/Scale")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk::battle::multi
