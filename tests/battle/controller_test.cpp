// The course of a battle, its pauses, and what it tells views, sound and scripts.

#include "app/audio/audio_api.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"
#include "battle/line/battle_util.h"
#include "battle/line/hero_battle_controller.h"
#include "battle_test.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

using testing::HasSubstr;

// Turns what the battle tells a view into words in `notes`, in order of arrival, so that comparing
// one string checks both the calls and their sequence.
struct NotingView final : UnitView {
  bool IsPlayingActions() const override { return is_busy; }
  void LoadHeroTop() override { notes += "top "; }
  void EnterIdleState() override { notes += "idle "; }
  void EnterMoveState() override { notes += "move "; }
  void EnterStunState() override { notes += "stun "; }
  void EnterSkillState(SkillBase& skill, const TargetMap& targets, const DelayMap&) override {
    // Needs at least one unit under key 1. A skill of type 1 aimed at unit 201 is noted as
    // "skill1>201 ".
    notes += Format("skill{0}>{1} ", skill.SkillType(), targets.at(1).front()->battle_hid);
  }
  void RecoverDoneEffectUnDoAction(int type) override { notes += Format("end{0} ", type); }
  void SetCloakingValue(float value, bool) override { notes += Format("{0} ", value); }

  std::string notes;
  bool is_busy = false;
};

struct NotingPresenter final : Object, IHeroPresenter {
  void CreatePools(app::Spawner&) override {}
  Ref<UnitView> AddView(SceneObject& object) override { return object.AddComponent<NotingView>(); }
};

void RegisterNotingViews(TypeRegistry& types) {
  // Take empties the notes as it returns them, so each check sees only what came since the one
  // before.
  types.Class<NotingView, UnitView>("Test.NotingView")
      .Method("Take", [](NotingView& view) { return std::exchange(view.notes, {}); })
      .Property("IsBusy", &NotingView::is_busy);
  types.Class<NotingPresenter, Object, IHeroPresenter>("Test.NotingPresenter");
}

struct NotingAudio final : Service, app::IAudioSystem {
  Ref<app::AudioMixerAsset> GetAudioMixerAsset() const override { return nullptr; }
  void PushArg(const std::string&) override {}
  void PushInt(int) override {}
  void PushFloat(float number) override { notes += Format("{0:F2}", number); }
  void PushArg(bool) override {}
  void PushArg(const Ref<SceneObject>&) override {}
  // The number is pushed before its event is posted, so 2 followed by "ChangeBattleSountPitch"
  // reads "2.00>SountPitch ". A key without "ChangeBattle" is noted as it is.
  void PostEvent(const std::string& key) override { notes += Replace(key, "ChangeBattle", ">") + " "; }

  std::string notes;
};

using Battles = BattleTest;

class ShownBattles : public BattleTest {
 protected:
  ShownBattles() {
    Types().Include(RegisterNotingViews);
    WriteFile(Folder() / "package/content/hero/battle/knight/Knight.json", R"({"name": "Knight", "components": []})");
    WriteFile(Folder() / "package/content/effectcommon/Glow.json", R"({"name": "Glow", "components": []})");
    // Without this global, fight() sets the battle's presenter to nil, and its units would not get
    // the noting views.
    Play("shown = true");
  }
};

TEST_F(Battles, TheControllerExistsOnlyInBattle) {
  // The battle is running as soon as it is configured, but is in its battle state only after
  // StartBattle. The sound tag counts its calls: 0, then 1, joined to "01".
  Play(R"(
    eq(Native.HeroBattleController.Instance, nil)
    battle = rows.configure()
    assert(battle:IsBattleRunning() and not battle:IsBattleState())
    eq(battle:GetBattleSoundTag() .. battle:GetBattleSoundTag(), "01")
    for _, path in ipairs{"TEMP/HeroBattleController", "TEMP/HeroRoot", "Root/BattleHUD/HeroTopHud"} do
      assert(Native.SceneObject.Find("/BattleRoot/" .. path), path)
    end
    battle:BattleTimeOut(); assert(not battle:IsBattleRunning()))");
}

TEST_F(Battles, EndOnceWithTheResultOfTheirLines) {
  // Result 1 means that only attackers are left, 2 that no attacker is left or the battle was
  // stopped, and 3 that time ran out. When both sides die in the same frame, 2 wins. The callback
  // with `seen` checks the order at the end: callbacks still find the defender's view in the list,
  // which is emptied afterwards, and a nested BattleTimeOut adds no second result.
  Play(R"(
    local function result() frames(3); eq(#results, 1); return table.remove(results) end
    fight({}, {{}}); eq(result(), 2)
    fight({{}}, {}); eq(result(), 1)
    fight({{}}, {{}}); a:DoTrapDamage(1e6, 0, false); b:DoTrapDamage(1e6, 0, false); eq(result(), 2)
    fight({{}}, {{}}); battle.IsStopBattle = true; eq(result(), 2)
    assert(not battle.IsStopBattle and battle.HeroModel2ViewMap[b]); eq(#battle.DefHeroModelList, 1)

    fight({{}}, {{}})
    local seen
    battle.OnBattleOverCallBack:Add(function() seen = #battle.DefHeroViewList; battle:BattleTimeOut(); error("boom") end)
    battle:BattleTimeOut(); battle:BattleTimeOut(); eq(result(), 3); eq(seen, 1)
    eq(#battle.DefHeroViewList, 0); eq(battle.HeroModel2ViewMap[b], nil); assert(battle:IsBattleRunning())

    fight({{skills = {attack{jab()}}}}, {{}}); battle:ResetBattleState(); seconds(1); eq(b.CurHP, 10000)
    b:DoTrapDamage(1e6, 0, false); eq(result(), 1))");
  // An error in a callback is reported here and does not reach the script that ended the battle.
  EXPECT_THAT(TakeErrors(), HasSubstr("boom"));
}

TEST_F(Battles, ABadRowIsAnErrorThatNamesItAndChangesNothing) {
  // The tables are read in full before anything is replaced, so the valid first row of a bad
  // GameConfig leaves no trace. Of two rows with the same type the one with the higher key wins,
  // here [9] over [2], whatever order Lua walks them in. A new GameConfig replaces the whole map,
  // while a new UnitConfig only overwrites its own types: type 1 keeps its 11. The broken second
  // hero also stops the first from being made.
  Play(R"(
    battle = rows.configure()
    fails("GameConfig[2] lacks the key INT_DATA", function() battle.GameConfig = {{INT_TYPE = 1, INT_DATA = 1}, {INT_TYPE = 2}} end)
    eq(battle.GameConfigMap[1], nil); eq(battle.GameConfigMap[K.CBP_HERO_BATTLE_MAX_BUFF_NUM], 5)
    battle.GameConfig = {[9] = {INT_TYPE = 1, INT_DATA = 9}, [2] = {INT_TYPE = 1, INT_DATA = 2}}
    eq(battle.GameConfigMap[1], 9); eq(battle.GameConfigMap[K.CBP_HERO_BATTLE_MAX_BUFF_NUM], nil)
    battle.UnitConfig = {{CONST_TYPE = 2, INT_UNITS_TYPE = 5}}
    eq(battle.UnitConfigMap[1].INT_UNITS_TYPE, 11); eq(battle.UnitConfigMap[2].INT_UNITS_TYPE, 5)

    local broken = skill{jab()}
    broken.INT_GROUP = nil
    fails("heroes[2].SkillConfigs[1].Configs[1] lacks the key INT_GROUP", function()
      battle:CreateHeroes({rows.hero{id = 1}, rows.hero{id = 2, skills = {broken}}}, error)
    end)
    fails("heroes[1].HP", function() battle:CreateHeroes{rows.hero{id = 1, hp = "many"}} end)
    eq(Native.SceneObject.Find("Knight"), nil))");
}

TEST_F(Battles, ConstantsAreAskedForOnceAndFailuresAreTriedAgain) {
  BattleUtil& util = BattleUtil::Instance();
  // Takes the table away from the scripts, so that the lookups below first miss the table and then
  // its functions. They answer -1, nullopt and 0 instead of throwing.
  Play("manager, ConfigManager = ConfigManager, nil");
  EXPECT_EQ(util.GetConst(ConstKey::YES), -1);
  Play("ConfigManager = {}");
  EXPECT_EQ(util.GetConst(ConstKey::YES), -1);
  EXPECT_EQ(util.GetLocalization("hello"), std::nullopt);
  EXPECT_EQ(util.GetPropertyRangeValue(ConstKey::MIN, 5), 0);
  EXPECT_EQ(TakeErrors(),
            "_configManager 是空\ndelegate 是空\n_localizationDelegate 是空\ndelegate 是空\n找不到属性 MIN\n");

  Play("asked = ''; function ConfigManager.GetConst(name) asked = asked .. name; return 7 end");
  // EFFECT_BULLET stands for the same name as the string, so two lookups give 7 + 7 = 14 but ask
  // Lua once. The order in which C++ evaluates the sum does not matter.
  EXPECT_EQ(util.GetConst(ConstKey::EFFECT_BULLET) + util.GetConst("EFFECT_TRACKING_DETECTOR"), 14);
  Play("eq(asked, 'EFFECT_TRACKING_DETECTOR'); ConfigManager.GetLocalization = string.upper");
  // The earlier nullopt for this same key was not remembered, so the lookup succeeds once the
  // function exists.
  EXPECT_EQ(util.GetLocalization("hello"), "HELLO");
}

TEST_F(Battles, TheBusKeepsTheFirstRegistrationAndCallsASnapshot) {
  constexpr auto kKind = GameEventType::BATTLE_TRIGGER_TIME;
  EventDispatchManger& bus = EventDispatchManger::Instance();
  const auto first = SceneObject::Create(), second = SceneObject::Create();
  std::string calls;
  // The handler changes the list while it is being called. `second` joins during the first
  // dispatch but is not called until the next one, which makes "1" and then "12".
  bus.RegisterHander(kKind, *first, [&](const EventPayload&) {
    calls += "1";
    bus.UnRegiseter(kKind, *first);
    bus.RegisterHander(kKind, *second, [&](const EventPayload&) { calls += "2"; });
  });
  // Same kind and same owner as the handler above, so this one is dropped; an "x" in `calls` would
  // mean that it had replaced or joined the first.
  bus.RegisterHander(kKind, *first, [&](const EventPayload&) { calls += "x"; });
  bus.DispatchEvent(kKind);
  EXPECT_EQ(calls, "1");
  bus.DispatchEvent(kKind);
  // After this the third dispatch reaches nobody. The handlers refer to local variables of this
  // test, so they must not stay registered beyond it.
  bus.Release();
  bus.DispatchEvent(kKind);
  EXPECT_EQ(calls, "12");
}

TEST_F(Battles, SpeedMovesTheEnginesTimeAndThePitch) {
  // The factory below returns this same object each time, which lets the test read and clear the
  // notes of the service that the battle uses.
  const auto audio = New<NotingAudio>();
  // NOLINTNEXTLINE(performance-no-automatic-move): a return never moves a capture, and the copy is wanted
  Container::Current()->Singleton<app::IAudioSystem, NotingAudio>([audio] { return audio; });
  const auto after = [&](std::string_view script) {
    audio->notes.clear();
    Play(script);
    return Format("{0}: {1}", Time::TimeScale(), audio->notes);
  };
  Play("fight({{}}, {{}})");
  // Speeds are in hundredths: 200 gives a time scale of 2, a pitch of 2 and a shifter of 1 / 2 =
  // 0.5.
  EXPECT_EQ(after("battle.TargetTimeScale = 200"),
            "2: 0.50>SountShifterPitch 0.50>CatSountShifterPitch 2.00>SountPitch 2.00>CatSountPitch ");
  // The value 1 is a pause, not a hundredth of normal speed: the engine's time scale becomes 0.
  EXPECT_EQ(after("battle.CurTimeScale = 1"), "0: 0.00>SountPitch 1.00>SountShifterPitch ");
  EXPECT_THAT(after("battle.CurTimeScale = 0"), testing::StartsWith("0: 1.00>SountShifterPitch"));
  // The expected 0.71 is not the plain inverse, which would be 1 / 1.5 = 0.67.
  EXPECT_THAT(after("battle.CurTimeScale = 150"), testing::StartsWith("1.5: 0.71>"));
  EXPECT_THAT(after("battle:BattleTimeOut()"), testing::EndsWith("2.00>CatSountPitch StopBattleSound "));
}

TEST_F(Battles, AHerosUltimatePausesAllElseForASecondOfBattleTime) {
  std::string masks;
  const HandlerId watch = WorldLocal<BattleNotices>().on_ultimate_pause.Add([&](bool on) { masks += on ? "+" : "-"; });
  // At speed 200 a second of battle time is half a real second, 30 frames at 60 a second: after 28
  // frames the pause still holds, and 5 more end it. The hit of 500 lands during the pause, while
  // `b` stands still. The ultimate of the second defender has already cost `a` 500 without a
  // pause, which is why `masks` holds just one "+-".
  Play(R"(
    fight({{energy = 1000, skills = {ultimate{jab()}}}}, {{reach = 1000}, {energy = 1000, skills = {ultimate{jab()}}}})
    battle.TargetTimeScale = 200
    frames(2); eq(a.CurHP, 9500); assert(a.CanUseCatSkill and not b.CanUseCatSkill); eq(b.CurHP, 10000)
    eq(battle.CurTimeScale, 200)

    local x = b.Position.x
    a.UseCatSKill = true; frames(28)
    assert(battle.IsCatUIShow and not a.UseCatSKill and not a.CanUseCatSkill)
    eq(Native.Time.TimeScale, 0); eq(b.CurHP, 9500); eq(b.Position.x, x)
    frames(5); assert(not battle.IsCatUIShow); eq(Native.Time.TimeScale, 2); assert(b.Position.x < x))");
  EXPECT_EQ(masks, "+-");
  // The handler writes to the local `masks`, so it has to go before the test returns.
  WorldLocal<BattleNotices>().on_ultimate_pause.Remove(watch);
}

TEST_F(Battles, NothingLeavesTimePaused) {
  const auto camera = SceneObject::Create();
  // The flag is printed as 1 or 0, so the chunk reads "masked = 1 == 1" and leaves a Lua boolean
  // behind.
  WorldLocal<BattleNotices>().on_ultimate_pause.Add(*camera,
                                                    [&](bool on) { Play(Format("masked = {0} == 1", int{on})); });
  // IsAutoBattle lets `a` use its ultimate unasked, and the pause is checked before each
  // interruption, since otherwise the checks after it would prove nothing. The second attacker
  // keeps the death of `a` from ending the battle, so time must be released for the death itself.
  // The case with the failing handler runs for 1.1 seconds to get past the full second of the
  // pause.
  Play(R"(
    for _, interrupt in ipairs{
      function() a:DoTrapDamage(1e6, 0, false) end, function() battle:Reset() end, function() battle:BattleTimeOut() end,
      function() views[1]:EnterEscapeState() end, function() give(a, {{"VERTIGO", T.host}}); frames() end,
      function() views[1]:Dispose() end, function() a.OnCatSkill:Add(function() error("boom") end); seconds(1.1) end,
      function() Native.SceneObject.Find("HeroBattleController"):DestroyImmediate() end,
    } do
      fight({{energy = 1000, skills = {ultimate{jab()}}}, {}}, {{}})
      assert(not battle.IsCatUIShow)
      a.IsAutoBattle = true; frames(5); eq(Native.Time.TimeScale, 0); assert(masked)
      interrupt(); eq(Native.Time.TimeScale, 1); assert(not masked)
    end)");
  EXPECT_THAT(TakeErrors(), HasSubstr("boom"));
}

TEST_F(Battles, TheClockOfAPauseMultipliesBeforeItDivides) {
  Play("fight({{}}, {{}}); battle.TargetTimeScale = 130; battle.CurTimeScale = 1");
  for (const float frame : {0.016f, 0.017f, 0.02f, 0.033f}) {
    Frames(1, frame);
    // The engine's time stands still here, yet the battle's clock runs on at its target speed: a
    // frame of 0.02 counts as 0.026. The comparison is exact, because multiplying by a rounded 1.3
    // can differ in the last bit.
    EXPECT_EQ(BattleUtil::Instance().GetDealtaTime(), frame * 130 / 100);
  }
}

TEST_F(Battles, ASideCanBeEnlistedFromItsOwnList) {
  Play("fight({{}}, {{}, {}})");
  const Ref<HeroBattleController> battle = HeroBattleController::Instance();
  // The argument is the very list that the call changes. Clearing it before reading it would leave
  // no defenders, and appending to it would leave four.
  battle->AddDefHeroes(battle->Defenders().views, nullptr);
  EXPECT_EQ(battle->Defenders().heroes.size(), 2u);
}

TEST_F(Battles, ADestroyedControllerLetsGoOfHandlersThatHoldIt) {
  // The closure holds the controller and the controller holds the closure, a cycle that ends only
  // if the controller drops its handlers when it is destroyed.
  Play(R"(
    local battle = rows.configure()
    battle.OnBattleOverCallBack:Add(function() battle:Reset() end)
    Native.HeroBattleController.IsInBattle = false)");
  const Weak<HeroBattleController> battle = HeroBattleController::Instance();
  battle->GetSceneObject().Destroy();
  // Called for its settling, not for the count: the weak reference is looked at only after that.
  rig_.SettledObjectCount();
  EXPECT_EQ(battle.Get(), nullptr);
}

TEST_F(Battles, TeamBondsActThroughTheirCarriers) {
  // The buff adds 5000 to ATK_PERCENT, which turns an attack of 100 into 150. Creating the
  // attackers' bonds twice must leave one carrier, not two. When time runs out the attackers'
  // carrier stays and that of the defenders goes.
  Play(R"(
    local rally = rows.buff{{"ATTR_CHANGE", T.host, K.ATK_PERCENT, K.EFFECT_ADD, 5000}}
    local bonds = rows.groups{skill{{"ADD_BUFF", T.allies, rally, 1000}, trigger = "TRI_START_BATTLE"}}
    fight({{}}, {{}})
    battle:CreateFetterSkills(bonds, "Bonds", 199); battle:CreateFetterSkills(bonds, "Bonds", 199)
    battle:AddDefHeroes(defender_views, battle:CreateMonsterFetterSkills(bonds, "Bonds", 299))
    battle:StartBattle(); frames()
    eq(a:GetAtk(), 150); eq(b:GetAtk(), 150); eq(table.concat(battle:GetFetterHero(0)[1]:GetAllSkillTypes()), "21")
    battle:BattleTimeOut(); eq(#battle:GetFetterHero(0), 1); eq(#battle:GetFetterHero(1), 0))");
}

TEST_F(ShownBattles, ModelsComeFromPoolsAndAnUnknownOneIsSkipped) {
  // Three units are asked for and two views come back, since "Ghost" has no asset. The glow is
  // hidden during the battle and shown again after it. Creating the same hero after Reset must
  // return the same model and glow objects, and Dispose puts the model back under HeroRoot.
  Play(R"(
    battle = rows.configure()
    local hero, views = rows.hero{id = 1, x = 3}
    hero.FetterEffectPath = "Glow"
    battle:CreateHeroes({hero, rows.hero{id = 2, model = "Ghost"}, rows.monster{id = 201}}, function(made) views = made end)
    eq(#views, 2); eq(views[1].BundleName, "hero/battle/knight"); eq(views[1].Transform.Position.x, 3)
    local model, glow = views[1].SceneObject, views[1].FetterEffectObj
    assert(not model.ActiveSelf and views[2].SceneObject.ActiveSelf)
    battle:AddAtkHeroes{views[1]}; battle:AddDefHeroes{views[2]}
    battle:StartBattle(); assert(not glow.ActiveSelf)
    battle:BattleTimeOut(); assert(glow.ActiveSelf)

    battle:Reset()
    battle:CreateHeroes({hero}, function(made) eq(made[1].SceneObject, model); eq(made[1].FetterEffectObj, glow) end)
    views[1]:Dispose(); frames(); eq(model.Transform.Parent.Name, "HeroRoot"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("hero/battle/ghost/Ghost"));
}

TEST_F(ShownBattles, LeaveNothingBehindButTheirPooledModels) {
  const auto play = [this] {
    // The text handlers made by the helpers capture their unit, so they are cleared, and the
    // globals are set to nil; either would keep units alive and spoil the count.
    Play(R"(
      local poison = rows.buff{{"BLEEDING", T.host, 1000}, trigger = "TRI_TIME_NEW", when = {100}}
      local bite = attack{jab(), {"ADD_BUFF", T.nearest, poison, 900}}
      fight({{skills = {bite}}, {}}, {{skills = {bite}}})
      battle:CreateFetterSkills(rows.groups{}, "Bonds", 199); seconds(1)
      battle:Reset(); defender_views[1]:Dispose()
      for _, unit in ipairs{a, a2, b} do unit.ShowHUDText:Clear() end
      a, a2, b, views, defender_views = nil)");
    return rig_.SettledObjectCount();
  };
  // The first round fills the pools, so its count is the baseline; only growth in the second round
  // would be a leak.
  const size_t objects = play();
  EXPECT_EQ(play(), objects);
}

TEST_F(ShownBattles, ViewsHearStatesSkillsAndCloaking) {
  // The attackers are enlisted a second time, yet "top" appears once. The long cooldown leaves
  // room for a single attack in 3 seconds. The buff lasts 10 hundredths of a second, so 0.2
  // seconds cover its start and its end; it shows up as a skill of type 2 that `a` aims at itself.
  Play(R"(
    fight({{reach = 4000, skills = {attack{jab(), cooldown = 9000}}}}, {{}})
    battle:AddAtkHeroes(views)
    local view = views[1]
    seconds(3); eq(view:Take(), "top move skill1>201 idle ")
    give(a, {{"VERTIGO", T.host}}, 10); seconds(0.2); eq(view:Take(), "skill2>101 stun end2 idle ")
    battle:StartCloakingFlash(); seconds(0.7); battle:StartCloaking(); seconds(1); battle:StopCloaking()
    eq(view:Take(), "0.8 0.3 0.8 0.5 1 "))");
}

TEST_F(ShownBattles, TheResultWaitsForBusyViewsButNeverEndsTheNextBattle) {
  // The view stays busy throughout, so the wait has a limit: no result after 0.4 seconds, but one
  // by 0.6. In the second round BattleTimeOut gives 3 at once and the waiting 1 must not follow,
  // which makes "13". In the third a new fight drops the waiting result, and the string stays the
  // same.
  Play(R"(
    local function decide() fight({{}}, {{}}); views[1].IsBusy = true; b:DoTrapDamage(1e6, 0, false); seconds(0.4) end
    decide(); eq(#results, 0); seconds(0.2); eq(table.concat(results), "1")
    decide(); battle:BattleTimeOut(); wave{{}}; seconds(1); eq(table.concat(results), "13")
    decide(); fight({{}}, {{}}); seconds(1); eq(table.concat(results), "13"); assert(battle:IsBattleState()))");
}

}  // namespace
}  // namespace dusk::battle
