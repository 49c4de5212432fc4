// The squad hero view: its bars follow the unit, a dead hero fades away and a revived or disposed one is whole again,
// patrols and texts go through it, and a carrier of team bonds shows nothing of its own.

#include "app/animation/animation_system.h"
#include "app/lua/lua_system.h"
#include "app/pool/game_object_pool.h"
#include "app/pool/spawner.h"
#include "battle/core/battle_scene.h"
#include "battle/core/config.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "battle/view/multi/hero_view_multi.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/animation/clip/animator.h"
#include "engine/assets/asset_package.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/image.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

// Asking K for an unknown name hands out the next number from 1001 on and remembers it, so each
// constant is distinct and keeps its value. Only three have fixed numbers. This script has to run
// before the rows, which read K.
constexpr std::string_view kConstants = R"(
  local last = 1000
  K = setmetatable({HP_PERCENT = 109, ATK_PERCENT = 110, DEF_PERCENT = 111}, {__index = function(known, name)
    last = last + 1; known[name] = last; return last end})
  ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = string.upper}
)";

/// A hero of 1000 hit points with an ultimate that does nothing.
constexpr std::string_view kRows = R"(
  local battle = Native.MultiBattle.Core.HeroBattleControllerMulti.Instance
  battle.BattlePropertyConfig = {{INT_CONST = K.HP_PERCENT, INT_INITIAL_VALUE = 0},
    {INT_CONST = K.ATK_PERCENT, INT_INITIAL_VALUE = 0}, {INT_CONST = K.DEF_PERCENT, INT_INITIAL_VALUE = 0}}
  battle.GameConfig = {{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 8000}, {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM,
    INT_DATA = 5}}
  battle.EnergyConfig = {{CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 120, INT_RECOVER_HIT = 60,
    INT_RECOVER_KILL = 200, INT_RECOVER_INTRELUDE = 300}}
  local ultimate = {INT_TYPE = 1, INT_CATEGORY = K.CAT_SKILL, INT_GROUP = 1, INT_SKILL_CD = 0,
    INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.NO,
    INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO, INT_SKILL_TRIGGER = K.TRI_NORMAL_NEW,
    INT_SKILL_TRIGGER_VALUE_1 = K.NULL, INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
    STR_BATTLE_BUFF_INFO = "buff", STR_BUFF_URL = "icon", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
  for slot = 1, 5 do ultimate["INT_TYPE_EFX_" .. slot] = K.NULL end
  function hero(id)
    local stats = {STR_MOD = "Knight", INT_INITIAL_ENERGY = 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
      INT_ANGLE_DISTANCE = 2000, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 3}
    return {Type = "Normal", BattleHID = id, HP = 1000, ATK = 100, DEF = 50, HeroType = 7, HeroStar = 2,
      UnitType = 1, MaxUnitCount = 10, BattleProperties = {}, HeroMainConfig = stats, HeroStarConfig = stats,
      SkillConfigs = {{Configs = {ultimate}, Level = 1}}}
  end
)";

// "Body" carries the material that the fade replaces. Triggers lead to "stun" and "idle" but not
// to "die". The binder's radius of 0.3 is the source of the collider range checked below.
constexpr std::string_view kModel = R"({"name": "Knight", "components": [
  {"type": "HeroBoneBinder", "Radius": 0.3},
  {"type": "Animator", "Controller": {"$type": "AnimatorController",
    "States": {"idle": {}, "stun": {}, "die": {}},
    "Transitions": [{"to": "stun", "trigger": "IsToStun"}, {"to": "idle", "trigger": "IsToIdle"}]}}],
  "children": [{"name": "Body", "components": [{"type": "MeshRenderer",
    "SharedMaterial": {"$type": "Material", "Textures": {"_BaseMap": {"$asset": "Skin"}}}}]}]})";

// The bars are read back by these names. The text panel serves the damage texts, the other one the
// bar over a hero's head.
constexpr std::string_view kPanels = R"({"components": {
  "Top": {"controllers": {"buff": ["0", "1", "2", "3", "4"], "PBar": ["enemy", "self"]}, "children": [
    {"is": "progress", "name": "EnergyPBar"}, {"is": "progress", "name": "HPRedPBar"},
    {"is": "progress", "name": "HPPBar"}, {"is": "progress", "name": "HPCutBar"},
    {"is": "progress", "name": "HPCutBar2"}]},
  "Text": {"controllers": {"open": ["none", "show"]}, "children": [{"is": "text", "name": "DamageText"}]}}})";

/// The ultimate's schedule: an animator state, a bullet that homes in on each target of effect 1 at 30 units a
/// second, the spark that waits for it on the target, and a spark at the centre between the hero and its enemy.
constexpr std::string_view kUltimate = R"({"skillActionViewConfigs": {
  "AnimatorActionViewConfig": {"Start": 0, "PlayAnimatorEnum": 0, "StringValue": "stun"},
  "EntityBulletViewConfigList": [{"Start": 0, "Duration": 1, "EffectName": "Bolt", "EffectIndex": 1, "MoveSpeed": 30}],
  "EffectActionViewConfigList": [
    {"Start": 0, "Duration": 1, "EffectName": "Spark", "EffectParent": 1, "EffectIndex": 1, "IsHitAsset": true},
    {"Start": 0, "Duration": 1, "EffectName": "Spark", "EffectParent": 4, "ParentBone": 5, "EffectIndex": 1}]}})";

class SquadHeroView : public WorldTest {
 protected:
  // Builds what a battle needs from the bottom up: services, then assets, then the Lua constants,
  // the battle and its rows, and last the view pools, whose prefabs must exist by then.
  SquadHeroView() : WorldTest({app::RegisterLuaTypes, RegisterMultiViewTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    const Ref<SceneObject> app = SceneObject::Create("App");
    Container& services = *app->AddComponent<Framework>()->GetContainer();
    services.Register(SceneObject::Create("Lua", app->GetTransform())->AddComponent<app::LuaServiceProvider>());
    services.Register(
        SceneObject::Create("Tweens", app->GetTransform())->AddComponent<explore::AnimationServiceProvider>());
    Write("hero/battle/knight/Knight", kModel);
    Write("SceneMain/Prefabs/HeroTopHud", R"({"components": [{"type": "WidgetPanel", "Package": "Hud",
      "Component": "Top"}, {"type": "UiBillboard"}]})");
    Write("SceneMain/Prefabs/NormalDmageTxt", R"({"components": [{"type": "WidgetPanel", "Package": "Hud",
      "Component": "Text"}, {"type": "UiBillboard"}]})");
    WriteFile(Folder() / "package/content/Skin.png", Image(1, 1).EncodePng());
    // The number 1 joins three things: the ultimate's INT_TYPE in the rows, the SkillType in this
    // list and the name of the schedule file below.
    Write("hero/battle/knight/KnightSkillConfig", R"({"SKillInfoList": [{"SkillType": 1, "Duration": 1}]})");
    Write("hero/battle/knight/1", kUltimate);
    for (const char* effect : {"Bolt", "Spark"})
      Write(Format("hero/battle/knight/{0}", effect), R"({"components": []})");
    Write("Hud", kPanels);
    WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
      return Assets::LoadAssetSync<TextAsset>("Hud")->Get<TextAsset>();
    });
    Frames();
    Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(kConstants, "constants");
    // The battle is switched on before its instance is fetched here and, by the rows, from Lua.
    HeroBattleControllerMulti::SetIsInBattle(true);
    battle_ = HeroBattleControllerMulti::Instance();
    Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(kRows, "rows");
    // Creating the pools also parks one damage text, which the test of readied sides counts from.
    presenter_.CreatePools(BattleSpawner());
  }

  /// A hero with its model, body, an empty troop and a view that the battle knows.
  Ref<HeroViewMulti> Make(int id, const std::string& model_location = "hero/battle/knight/Knight") {
    // Each call builds a fresh row with 1000 hit points, though all rows share the one ultimate
    // table.
    const Value row = Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(Format("return hero({0})", id), "row");
    const Ref<HeroNormalMulti> hero = New<HeroNormalMulti>(ConfigRow(row, "hero"));
    const Ref<SceneObject> model = BattleContainer().SpawnSync(model_location);
    const Ref<HeroEntity> body = model->AddComponent<HeroEntity>();
    body->InitMoveAgent(4);
    // The team needs the body, and the view's Init needs the team, so the three are made in this
    // order. The view gets the team as a bare pointer; the vector keeps it alive.
    teams_.push_back(New<MultiAgentTeam>(id, *body, std::vector<Ref<UnitEntity>>(), 1.0f));
    const Ref<HeroViewMulti> view = presenter_.AddView(*model).As<HeroViewMulti>();
    view->Init(*hero, battle_->HeroRoot(), teams_.back().Get());
    views_.try_emplace(hero, view);
    // Set again after every new view, so that the battle is given the latest entry as well.
    battle_->SetHeroModel2ViewMap(views_);
    return view;
  }

  // Reads the widget itself and not the view's own figures, so the tests see what is displayed, in
  // percent. LoadHeroTop must have run, since without it there is no head-up object to ask.
  static float Bar(const HeroViewMulti& view, std::string_view name) {
    const Ref<SceneObject> top = view.hero_top.object;
    return top->GetComponent<WidgetPanel>()->Ui()->GetChild<ProgressWidget>(name)->GetValue();
  }

  // Tests compare this renderer's shared material by identity: the model's own one when whole,
  // another while cloaked or fading.
  static Ref<Renderer> Body(const HeroViewMulti& view) {
    return view.GetTransform().Find("Body")->GetComponent<Renderer>();
  }

  HeroViewMultiPresenter presenter_;
  Ref<HeroBattleControllerMulti> battle_;
  // Holds the teams for as long as the fixture lives, because views refer to them by pointer.
  std::vector<Ref<MultiAgentTeam>> teams_;
  ViewMap views_;
};

TEST_F(SquadHeroView, TakesItsBodyAndSizeFromTheModel) {
  const Ref<HeroViewMulti> view = Make(101);
  const Ref<HeroBase> hero = view->hero_model;
  // Twice the binder's radius of 0.3.
  EXPECT_FLOAT_EQ(hero->collider_range, 0.6f);
  EXPECT_EQ(view->battle_hid, 101);
  EXPECT_EQ(view->GetSceneObject().Layer(), HeroViewMulti::kNormalHeroLayer);
  EXPECT_EQ(view->GetTransform().Parent(), battle_->HeroRoot());
  EXPECT_TRUE(view->animator);
  EXPECT_EQ(view->HeroModelMulti()->AgentTeam(), teams_.back());
}

// Losing health moves the main bars at once, while the cut bar trails them by 3 points for each
// OnUpdate: from 100 it takes 20 updates to reach 40.
TEST_F(SquadHeroView, TheCutBarSinksThreePointsABattleFrameAndRisesAtOnce) {
  const Ref<HeroViewMulti> view = Make(101);
  view->LoadHeroTop();
  const Ref<HeroBase> hero = view->hero_model;
  EXPECT_FLOAT_EQ(Bar(*view, "HPCutBar"), 100);
  hero->SetCurHP(400);
  EXPECT_FLOAT_EQ(Bar(*view, "HPPBar"), 40);
  EXPECT_FLOAT_EQ(Bar(*view, "HPRedPBar"), 40);
  EXPECT_FLOAT_EQ(view->hero_top.cut_target, 40);
  for (int frame = 1; frame <= 20; ++frame) {
    view->OnUpdate();
    EXPECT_FLOAT_EQ(Bar(*view, "HPCutBar"), 100 - 3.0f * static_cast<float>(frame)) << frame;
  }
  // One update more must stay at 40 and not run on to 37.
  view->OnUpdate();
  EXPECT_FLOAT_EQ(Bar(*view, "HPCutBar"), 40);

  hero->SetCurHP(1000);
  // Back at full health the cut bar jumps to 100, so the next loss starts from there: 15 updates
  // take it to 100 - 45 = 55.
  for (int frame = 0; frame < 15; ++frame) view->OnUpdate();
  hero->SetCurHP(400);
  for (int frame = 0; frame < 15; ++frame) view->OnUpdate();
  EXPECT_FLOAT_EQ(Bar(*view, "HPCutBar"), 55);
  // The new target of 70 lies above the bar's 55, so a single update lifts it all the way.
  hero->SetCurHP(700);
  view->OnUpdate();
  EXPECT_FLOAT_EQ(Bar(*view, "HPCutBar"), 70);
}

TEST_F(SquadHeroView, ADeadHeroFadesAwayAndARevivedOneIsWholeAgain) {
  const Ref<HeroViewMulti> view = Make(101);
  view->LoadHeroTop();
  const Ref<HeroBase> hero = view->hero_model;
  const Ref<Material> own = Body(*view)->SharedMaterial();
  // 2000 is more than the hero's 1000 hit points, so one blow kills.
  hero->DoTrapDamage(2000, 0, false);
  ASSERT_TRUE(hero->IsDead());
  Frames();
  EXPECT_EQ(view->animator->CurrentState(), "die");
  EXPECT_FALSE(view->hero_top.object->ActiveSelf());
  // The body lies untouched for a while before it fades: still whole after 1.4 seconds, partly
  // faded at 2.5.
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(view->CloakingValue(), 1);
  Seconds(1.1f);
  EXPECT_LT(view->CloakingValue(), 1);
  EXPECT_GT(view->CloakingValue(), 0);
  // The fade works on another material, so that the model's own one stays as it was.
  EXPECT_NE(Body(*view)->SharedMaterial(), own);

  hero->Resurrection(500);
  EXPECT_FLOAT_EQ(view->CloakingValue(), 1);
  EXPECT_EQ(Body(*view)->SharedMaterial(), own);
  // Long enough for the first fade to have ended, had it gone on. A fade left running would hide
  // the living hero here.
  Seconds(3);
  EXPECT_TRUE(view->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view->CloakingValue(), 1);

  hero->DoTrapDamage(2000, 0, false);
  Seconds(3.6f);
  // At the end of a fade the object is switched off, and its look is restored as well, so the
  // hidden model is whole when it is next shown.
  EXPECT_FALSE(view->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(view->CloakingValue(), 1);
  EXPECT_EQ(Body(*view)->SharedMaterial(), own);
}

TEST_F(SquadHeroView, AFadeThatStartsAgainGoesOnFromTheLookTheModelHas) {
  const Ref<HeroViewMulti> view = Make(101);
  const Ref<Material> own = Body(*view)->SharedMaterial();
  // The battle ends while a fallen hero fades: it does not stand whole again before it fades on.
  view->hero_model->DoTrapDamage(2000, 0, false);
  Seconds(2.5f);
  const float faded = view->CloakingValue();
  ASSERT_LT(faded, 1);
  // The end of the battle starts the fade afresh, wait included. The look reached so far is held
  // through the new wait, and only then does it fade on until the object is switched off.
  view->OnBattleOver();
  EXPECT_FLOAT_EQ(view->CloakingValue(), faded);
  EXPECT_NE(Body(*view)->SharedMaterial(), own);
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(view->CloakingValue(), faded);
  Seconds(2.2f);
  EXPECT_FALSE(view->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Body(*view)->SharedMaterial(), own);

  // A cloaked hero that falls keeps its cloak until the fade takes it from there.
  const Ref<HeroViewMulti> cloaked = Make(102);
  // Taken before the cloak is put on, since this is the material that has to come back in the end.
  const Ref<Material> cloaked_own = Body(*cloaked)->SharedMaterial();
  cloaked->SetCloakingValue(0.5f, false);
  const Ref<Material> cloak = Body(*cloaked)->SharedMaterial();
  // Death leaves the cloak alone during the wait: same value, same material. The fade then starts
  // from 0.5 and not from 1.
  cloaked->hero_model->DoTrapDamage(2000, 0, false);
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(cloaked->CloakingValue(), 0.5f);
  EXPECT_EQ(Body(*cloaked)->SharedMaterial(), cloak);
  Seconds(1);
  EXPECT_LT(cloaked->CloakingValue(), 0.5f);
  Seconds(1.2f);
  EXPECT_FALSE(cloaked->GetSceneObject().ActiveSelf());
  // What is restored is the model's own material and not the cloak that was on it when the hero
  // fell.
  EXPECT_EQ(Body(*cloaked)->SharedMaterial(), cloaked_own);
}

TEST_F(SquadHeroView, ADisposedHeroGivesBackItsMaterialsMidFade) {
  const Ref<HeroViewMulti> view = Make(101);
  // The renderer is held directly, so it can still be checked after the view is disposed of.
  const Ref<Renderer> body = Body(*view);
  const Ref<Material> own = body->SharedMaterial();
  view->hero_model->DoTrapDamage(2000, 0, false);
  Seconds(2.5f);
  ASSERT_NE(body->SharedMaterial(), own);
  view->Dispose();
  EXPECT_EQ(body->SharedMaterial(), own);
  // If the fade outlived the view, it would write its material back during these seconds.
  Seconds(3);
  EXPECT_EQ(body->SharedMaterial(), own);
}

TEST_F(SquadHeroView, TheFigureStaysSideOnWhileTheBodyTurnsToAnAngledTarget) {
  // The rig is turned by -90 degrees at rest, so a view that overwrote this rotation, and did not
  // build on it, would draw the figure the wrong way.
  Write("hero/battle/knight/Rigged", R"({"name": "Rigged", "children": [{"name": "Rig", "rotation": [0, -90, 0],
    "components": [{"type": "Animator", "Controller": {"$type": "AnimatorController", "States": {"idle": {}}}}]}]})");
  const Ref<HeroViewMulti> view = Make(101, "hero/battle/knight/Rigged");
  const Ref<HeroEntity> body = teams_.back()->Leader();
  const Ref<Transform> rig = view->GetTransform().Find("Rig");
  const Quaternion rest = rig->LocalRotation();
  // The figure should show its resting pose turned to pure left or right, whatever the body's
  // angle; the body itself should face the target exactly.
  const auto expect_drawn = [&](Vector3 side, Vector3 body_forward) {
    const Vector3 drawn = rig->Rotation() * kForward;
    const Vector3 wanted = LookRotation(side) * rest * kForward;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(drawn[axis], wanted[axis], 1e-4f) << axis;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->Forward()[axis], body_forward[axis], 1e-4f) << axis;
  };
  // The sign of the target's x picks the side, and the body's forward is the direction at length
  // one: (3, 0, 4) / 5 = (0.6, 0, 0.8). The last target has x = 0 and keeps the side of the case
  // before it, so the order of the cases matters.
  const struct {
    Vector3 target, side, body_forward;
  } cases[] = {
      {{3, 0, 4}, kRight, {0.6f, 0, 0.8f}},
      {{-3, 0, -4}, -kRight, {-0.6f, 0, -0.8f}},
      // Straight along the depth: the side it had.
      {{0, 0, 5}, -kRight, kForward},
  };
  for (const auto& step : cases) {
    // LookAt takes a point, so the body goes back to the origin to make that point a direction
    // too.
    body->SetPosition(Vector3(0));
    body->LookAt(step.target);
    Frames();
    expect_drawn(step.side, step.body_forward);
  }
  // Disposing gives the rig its resting rotation back, so the model can be used again.
  view->Dispose();
  const Quaternion back = rig->LocalRotation();
  // A quaternion and its negative are the same rotation, hence the absolute values.
  for (int axis = 0; axis < 4; ++axis) EXPECT_NEAR(std::abs(back[axis]), std::abs(rest[axis]), 1e-5f) << axis;
}

TEST_F(SquadHeroView, TwoPatrolPointsAreWalkedInTurnFromTheSecond) {
  const Ref<HeroViewMulti> view = Make(101);
  view->SetPatrolDests(Vector3(1, 0, 0), Vector3(5, 0, 0));
  // The second point is the first destination, already before the search starts.
  EXPECT_EQ(view->HeroModelMulti()->CurPatrolDest(), Vector3(5, 0, 0));
  view->StartSearching();
  EXPECT_TRUE(view->HeroModelMulti()->is_patroling);
}

TEST_F(SquadHeroView, TextsComeFromTheUnitsEventsButNotForABondCarrier) {
  const Ref<HeroViewMulti> view = Make(101);
  view->hero_model->show_hud_text("12", "", DamageType::NormalDamage);
  ASSERT_EQ(view->HPActionList().size(), 1u);
  // OnUpdate is not called here: a text runs out with the passing frames and takes itself off the
  // list.
  Seconds(2.1f);
  EXPECT_TRUE(view->HPActionList().empty());

  const Value row = Facade<app::ILuaSystem>::That()->LuaEnv()->DoString("return hero(102)", "row");
  const Ref<HeroNormalMulti> carrier = New<HeroNormalMulti>(ConfigRow(row, "hero"));
  const Ref<HeroViewMulti> empty = presenter_.AddView(*SceneObject::Create("Bond")).As<HeroViewMulti>();
  // InitEmpty is for a unit without a model. The same event that gave the hero a text must leave
  // this view's list empty, and its object stays active.
  empty->InitEmpty(*carrier);
  carrier->show_hud_text("12", "", DamageType::NormalDamage);
  EXPECT_TRUE(empty->HPActionList().empty());
  EXPECT_FALSE(empty->animator);
  EXPECT_FALSE(empty->hero_top.object);
  EXPECT_TRUE(empty->GetSceneObject().ActiveSelf());
}

TEST_F(SquadHeroView, ASideReadiedTogetherHasATextOfEachKindParkedForEachOfItsHeroes) {
  const Ref<app::GameObjectPool> texts = BattleSpawner().TryGetGameObjectPool("SceneMain/Prefabs/NormalDmageTxt");
  ASSERT_TRUE(texts);
  // Read before the heroes are readied; it is the one text parked when the pools were made.
  const int before = texts->CacheCount();
  // Three heroes and a null: the null is passed over, and the pool is filled up to three rather
  // than by three more.
  presenter_.ReadyViews({Make(101).As<UnitView>(), Make(102).As<UnitView>(), Make(103).As<UnitView>(), nullptr});
  EXPECT_EQ(before, 1);
  EXPECT_EQ(texts->CacheCount(), 3);
  // A later, smaller side takes none away.
  presenter_.ReadyViews({Make(201).As<UnitView>()});
  EXPECT_EQ(texts->CacheCount(), 3);
}

TEST_F(SquadHeroView, AnUltimatesBulletSetsOffTheSparkThatWaitsOnItsTarget) {
  const Ref<HeroViewMulti> caster = Make(101);
  const Ref<HeroViewMulti> target = Make(201);
  const Ref<HeroBaseMulti> hero = caster->HeroModelMulti();
  hero->SetPosition({0, 0, 0});
  target->hero_model->SetPosition({0, 0, 6});
  // Moving the unit does not finish the job: its view is brought along too, as the bullet and the
  // spark go by where the view stands.
  target->UpdateMoveState();
  hero->SetCurEnemyTarget(target->HeroModelMulti().Get());
  // The map lists the targets by effect index. Index 1 is the one named by the bullet and both
  // sparks in the schedule.
  caster->EnterSkillState(*hero->SkillCatEntry(), {{1, {target->hero_model}}}, {});

  // A reference, so the checks further down see the list as it is after the updates.
  const auto& actions = caster->ActionList();
  // One animator state, one bullet and two sparks, in the order of the schedule, as effect 1 has a
  // single target.
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_TRUE(actions[0].As<PlayAnimatorActionMulti>());
  const auto bullet = actions[1].As<PlayEntityBulletActionMulti>();
  const auto waiting = actions[2].As<PlaySimpleEffectActionMulti>();
  const auto centred = actions[3].As<PlaySimpleEffectActionMulti>();
  ASSERT_TRUE(bullet && waiting && centred);
  // The spark marked as a hit asset exists as an action from the start but shows nothing until the
  // bullet arrives.
  EXPECT_FALSE(waiting->Effect());
  ASSERT_TRUE(centred->Effect());
  // Half way between the hero at z = 0 and its enemy at z = 6.
  EXPECT_EQ(centred->Effect()->GetTransform().Position(), Vector3(0, 0, 3));

  // Half a unit a frame: in the eleventh the step is as long as what is left of the six units, which is a hit.
  for (int frame = 0; frame < 10; ++frame) {
    Frames();
    caster->OnUpdate();
  }
  EXPECT_FALSE(waiting->Effect());
  Frames();
  caster->OnUpdate();
  ASSERT_TRUE(waiting->Effect());
  EXPECT_EQ(waiting->Effect()->GetTransform().Position(), Vector3(0, 0, 6));
  // The view may already have dropped the finished bullet from its list, so either outcome is
  // accepted; the local Ref keeps it valid for the question.
  EXPECT_TRUE(bullet->IsFinished() || std::ranges::find(actions, bullet) == actions.end());
}

TEST_F(SquadHeroView, ASkillsStateIsNotCutShortByAnOldTriggerAndAnUltimateRunsItTwiceAsFastInThePause) {
  const Ref<HeroViewMulti> caster = Make(101);
  const Ref<HeroViewMulti> target = Make(201);
  const Ref<HeroBaseMulti> hero = caster->HeroModelMulti();
  hero->SetCurEnemyTarget(target->HeroModelMulti().Get());
  // Left from a moment before: it would take the animator back to idle in its next step.
  caster->animator->SetTrigger("IsToIdle");
  // Entering the skill has to clear the leftover trigger, or the model's transition to "idle"
  // would end "stun" at once.
  caster->EnterSkillState(*hero->SkillCatEntry(), {{1, {target->hero_model}}}, {});
  Frames();
  EXPECT_EQ(caster->animator->CurrentState(), "stun");

  // The engine's clock stands still; the battle's runs on, and the ultimate's state at twice its pace.
  battle_->SetCurTimeScale(BattleController::kPauseMarker);
  const auto step = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Frames();
      caster->OnUpdate();
    }
  };
  // 15 frames are a quarter of a second, which at twice the pace brings the state half way.
  step(15);
  EXPECT_NEAR(caster->animator->NormalizedTime(), 0.5f, 1e-3f);
  ASSERT_TRUE(caster->ActionList().front().As<PlayAnimatorActionMulti>());
  // At the pace of the battle's clock it would still be half way; the bullet and the sparks play on.
  step(20);
  ASSERT_FALSE(caster->ActionList().empty());
  for (const Ref<ActionBase>& action : caster->ActionList()) EXPECT_FALSE(action.As<PlayAnimatorActionMulti>());
  // Ends the pause, so the battle is not left standing still.
  battle_->SetCurTimeScale(100);
}

TEST_F(SquadHeroView, ACasterWithoutAnAnimatorGetsNoAnimatorAction) {
  const Value row = Facade<app::ILuaSystem>::That()->LuaEnv()->DoString("return hero(102)", "row");
  const Ref<HeroNormalMulti> carrier = New<HeroNormalMulti>(ConfigRow(row, "hero"));
  const Ref<HeroViewMulti> empty = presenter_.AddView(*SceneObject::Create("Bond")).As<HeroViewMulti>();
  // This view has no model and so no animator.
  empty->InitEmpty(*carrier);
  const Ref<HeroViewMulti> target = Make(201);
  empty->EnterSkillState(*carrier->SkillCatEntry(), {{1, {target->hero_model}}}, {});
  // The schedule is not dropped as a whole: only the animator's entry is left out, and the rest of
  // the ultimate still plays.
  ASSERT_FALSE(empty->ActionList().empty());
  for (const Ref<ActionBase>& action : empty->ActionList()) EXPECT_FALSE(action.As<PlayAnimatorActionMulti>());
}

TEST_F(SquadHeroView, AStopByTheScriptsStopsTheBattleCamera) {
  const Ref<MultiBattleCamera> camera = SceneObject::Create("Rig")->AddComponent<MultiBattleCamera>();
  camera->DoCameraMove({0, 0, 0}, {10, 0, 0}, 1, {});
  // Lets the move get under way, so that there is something to stop.
  Seconds(0.2f);
  battle_->StartBattle();
  // The flag is set as a script would set it; the camera is not called directly, and the frame
  // that follows gives the battle time to act on it.
  battle_->is_stop_battle = true;
  Frames();
  const float stopped_at = camera->Position().x;
  EXPECT_GT(stopped_at, 0);
  // The move had most of its second left, so a camera that was not stopped would be well past this
  // point by now.
  Seconds(0.5f);
  EXPECT_EQ(camera->Position().x, stopped_at);
}

TEST_F(SquadHeroView, AScriptsOwnHeadUpBarReplacesThePooledOneAndIsNeverPooledOrDestroyed) {
  const Ref<HeroViewMulti> view = Make(101);
  view->LoadHeroTop();
  const Ref<SceneObject> pooled = view->hero_top.object;
  ASSERT_TRUE(pooled);
  const Ref<SceneObject> own = SceneObject::Create("OwnTop");
  // The property is looked up by name, the way scripts reach it, so this covers the setter and not
  // just the field behind it.
  const PropertyInfo& hero_top = *view->Type().FindProperty("HeroTop");
  // The setter has two jobs: it sends the bar that was there back to its pool, which switches it
  // off, and then takes over the script's object.
  hero_top.Set(view.Get(), Value(own));
  EXPECT_FALSE(pooled->ActiveSelf()) << "the pooled bar went back";
  EXPECT_EQ(view->hero_top.object, own);

  view->Dispose();
  // A frame passes so that a destruction put off until later would show in the next check.
  Frames();
  // A Ref to a destroyed object tests false, so this holds only while the object lives. The view
  // lets go of it without destroying it, since the script owns it.
  EXPECT_TRUE(own) << "the script's object lives on";
  EXPECT_FALSE(view->hero_top.object);
}

}  // namespace
}  // namespace dusk::battle::multi
