/*
 * Plays scripted battles against small written assets and checks what the unit views then show:
 * model state and place, bars, floating texts, skill effects, bullets, sounds and fading. The
 * fixture writes the model, panels and prefabs first, then loads script helpers that the tests
 * build on. A test usually has `present` write a skill's schedule, starts a fight, casts, advances
 * frames and compares the views' actions with expected names and positions. The schedule must be
 * written before the cast that plays it, and `present` keeps adding to one skill list for the
 * length of a test. Errors that a test provokes on purpose are collected with TakeErrors.
 */
#include "battle/view/line/hero_view.h"

#include <set>

#include "app/animation/animation_system.h"
#include "app/audio/audio_api.h"
#include "battle/battle_test.h"
#include "battle/line/battle_util.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/render/draw_list.h"
#include "engine/render/resources/image.h"
#include "engine/render/text/font.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::battle {
namespace {

using testing::HasSubstr;

// Bone numbers lead to the two children: 1 is the Hand, 3 the Chest. The Hand lies half a unit
// ahead of the model, so a view at 0 facing along x has it at 0.5, the figure that many expected
// positions start from. The Chest has the model's one renderer, which makes it the part to look at
// when cloaking. The `ultimate` state runs at speed 2, which matters wherever its normalized time
// is checked.
constexpr std::string_view kModel = R"({"name": "Knight", "components": [
  {"type": "HeroBoneBinder", "Fire": {"$ref": "Hand", "component": "Transform"},
   "Hit": {"$ref": "Chest", "component": "Transform"}},
  {"type": "Animator", "Controller": {"$type": "AnimatorController",
    "States": {"idle": {}, "run": {}, "stun": {}, "die": {}, "attack": {}, "ultimate": {"speed": 2}},
    "Transitions": [{"to": "stun", "trigger": "IsToStun"}, {"to": "idle", "trigger": "IsToIdle"}]}}],
  "children": [{"name": "Hand", "position": [0, 1, 0.5]},
               {"name": "Chest", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
                "SharedMaterial": {"$type": "Material", "Textures": {"_BaseMap": {"$asset": "Skin"}}}}]}]})";

// The damage text starts as "unset" so that a test can tell a text nobody wrote from one that was
// set. The `buff` controller ends at page 4, the largest number of buffs the bar can show. The
// names of children, controllers and pages must match those the tests look up.
constexpr std::string_view kPanels = R"({"components": {
  "Icon": {"children": [{"is": "loader", "name": "BuffIconLoader"}]},
  "Top": {"controllers": {"buff": ["0", "1", "2", "3", "4"], "PBar": ["enemy", "self"]}, "children": [
    {"is": "progress", "name": "EnergyPBar"}, {"is": "progress", "name": "HPRedPBar"},
    {"is": "progress", "name": "HPPBar"}, {"is": "progress", "name": "HPCutBar"}, {"is": "progress", "name": "HPCutBar2"},
    {"name": "UnitTypeIcon", "controllers": {"type": ["a", "b", "c"]}},
    {"is": "Icon", "name": "Buff1"}, {"is": "Icon", "name": "Buff4"}]},
  "Text": {"controllers": {"open": ["none", "show"]}, "children": [
    {"is": "text", "name": "DamageText", "text": "unset"}, {"is": "loader", "name": "BuffLoader"}]}}})";

// `present(row, schedule)` gives a skill its schedule, and `shown_by(view)` names the effects that a view shows.
constexpr std::string_view kViewHelpers = R"(
  shown = true
  local listed, start = {}, fight
  function fight(...)
    start(...)
    for _, view in ipairs(views) do view.SceneObject:SetActive(true) end
  end
  function present(row, schedule)
    listed[#listed + 1] = {SkillType = row.INT_TYPE, Duration = 0.6}
    write("hero/battle/knight/KnightSkillConfig", {SKillInfoList = listed})
    write("hero/battle/knight/" .. row.INT_TYPE, {skillActionViewConfigs = schedule})
    return row
  end
  function effects_of(view)
    local found = {}
    for _, action in ipairs(view.ActionList) do found[#found + 1] = action.Effect end
    return found
  end
  function shown_by(view)
    local names = {}
    for i, effect in ipairs(effects_of(view)) do names[i] = ("%s@%g"):format(effect.Name, math.floor(effect.Transform.Position.x * 10 + 0.5) / 10) end
    return table.concat(names, " ")
  end
  function panel(object) return object:GetComponent(Native.WidgetPanel).Ui end
  function show(row, ...) fight({{skills = {row}}}, {...}); view = views[1]; a:CallSkill(row.INT_TYPE) end
  everyone = {"NORMAL_DAMAGE", T.enemies, 100})";

// Keeps a log of the sounds asked for instead of playing them. Arguments are pushed before their
// event, so an entry reads arguments first and ends with the key and a semicolon, as in "Battle
// Roar 0 PlayHeroCatBattleSound; ".
class NotedAudio final : public Service, public app::IAudioSystem {
 public:
  Ref<app::AudioMixerAsset> GetAudioMixerAsset() const override { return nullptr; }
  void PushArg(const std::string& text) override { heard += text + " "; }
  // Arguments that are not text leave no mark, so the log cannot show whether one was pushed.
  void PushInt(int) override {}
  void PushFloat(float) override {}
  void PushArg(bool) override {}
  void PushArg(const Ref<SceneObject>&) override {}
  void PostEvent(const std::string& key) override { heard += key + "; "; }

  // Grows over the whole test and is not cleared between events, so the order of play and stop can
  // be checked in one string.
  std::string heard;
};

class HeroViews : public BattleTest {
 protected:
  HeroViews() {
    Types().Include(RegisterLineViewTypes);
    Services().Register(Spawn<explore::AnimationServiceProvider>());
    Write("hero/battle/knight/Knight", kModel);
    // Stored in the common folder and not with the knight. Tests ask for it as "EFF_COMMON_Glow"
    // or "Eff_Common_Glow", so the prefix must lead here whatever its case.
    Write("hero/battle/common/eff_common_Glow", R"({"components": [{"type": "SpriteRenderer"}]})");
    for (const char* effect : {"Spark", "Arrow", "Bolt"})
      Write(Format("hero/battle/knight/{0}", effect), R"({"components": []})");
    // The bar prefab takes its panel by name from the "Hud" package, whose component "Top" is
    // defined in kPanels.
    Write("SceneMain/Prefabs/HeroTopHud", R"({"components": [
      {"type": "WidgetPanel", "Package": "Hud", "Component": "Top"}, {"type": "UiBillboard"}]})");
    for (const char* text : {"NormalDmageTxt", "Miss", "Buff", "Heal"}) {
      // Doubled braces come out of Format as single ones, and {0} puts in the prefab's name, by
      // which tests later recognise the kind of text.
      Write(
          Format("SceneMain/Prefabs/{0}", text),
          Format(
              R"({{"name": "{0}", "components": [{{"type": "WidgetPanel", "Package": "Hud", "Component": "Text"}}]}})",
              text));
    }
    WriteFile(Folder() / "package/content/Skin.png", Image(1, 1).EncodePng());
    Write("Hud", kPanels);
    // The package is read from the asset written just above, whatever name and type are asked for.
    WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
      return Assets::LoadAssetSync<TextAsset>("Hud")->Get<TextAsset>();
    });
    Frames();
    LetScriptsWrite();
    // The helpers save the existing `fight` and put a wrapper in its place that also activates the
    // views' objects. They must run once in each test: a second run would wrap the wrapper.
    Play(kViewHelpers);
  }
};

// The enemy stands beyond the reach of 4000, so the unit runs first and idles once it has come
// near enough. A bone number without a match, 9, gives the view's own transform. After death a
// request to move must not replace the "die" state; it takes Resurrection to bring back "idle".
TEST_F(HeroViews, FollowTheirUnitsPlaceStateAndDeath) {
  Play(R"(
    fight({{reach = 4000}}, {{}})
    local view = views[1]
    local function state() frames(2); return view.Animator.CurrentState end
    eq(view.SceneObject.Layer, 10); near(view.Transform.Forward.x, 1); near(view:FindBone(1).Position.x, 0.5)
    eq(view:FindBone(9), view.Transform); eq(view.HeroBoneBinder.Hit.Name, "Chest")
    eq(state(), "run"); seconds(1); eq(state(), "idle"); near(view.Transform.Position.x, a.Position.x)
    near(view.HeroTop.Transform.Position.x, a.Position.x); near(view.HeroTop.Transform.Position.y, 2)
    a.HeroFacing = 1; near(view.Transform.Forward.x, -1)
    give(a, {{"FROZEN", T.host}}, 20); eq(state(), "stun"); seconds(0.3); eq(state(), "idle")
    battle:ResetBattleState()
    view:EnterIdleState(); a:DoTrapDamage(1e6, 0, false); view:EnterMoveState(); eq(state(), "die")
    assert(not view.HeroTop.ActiveSelf)
    a:Resurrection(10); eq(state(), "idle"))");
}

// One frame passes after Destroy so that the object has really ended when it is offered. The
// refused assignment has to leave the old bar in place, not an empty one.
TEST_F(HeroViews, TakeNoEndedObjectAsTheirBar) {
  Play(R"(
    fight({{}}, {{}})
    local view, gone = views[1], Native.SceneObject("Gone")
    local bar = view.HeroTop
    gone:Destroy(); frames(1)
    local ok, message = pcall(function() view.HeroTop = gone end)
    assert(not ok and message:find("HeroTop must be a live SceneObject or nil, got a destroyed SceneObject", 1, true),
           message)
    eq(view.HeroTop, bar))");
}

// The main bars jump to 40 at once, while HPCutBar follows by 3 a frame: 100 - 19 * 3 = 43 after
// 19 frames, then it stops at 40. On a gain it does not trail but stands at 70 on the next frame.
// Five buffs are given, yet the controller stops at page 4.
TEST_F(HeroViews, ShowBarsAndUpToFourBuffs) {
  Play(R"(
    fight({{troop = 3, energy = 250}}, {{}})
    local top = panel(views[1].HeroTop)
    local function bar(name) return top:GetChild(name).Value end
    eq(top:GetController("PBar").SelectedPage, "self"); eq(bar("EnergyPBar"), 25); eq(bar("HPCutBar"), 100)
    eq(top:GetChild("UnitTypeIcon"):GetController("type").SelectedIndex, 2)
    eq(panel(defender_views[1].HeroTop):GetChild("HPCutBar2").Value, 100)
    a.CurHP = 4000; near(bar("HPPBar"), 40); near(bar("HPRedPBar"), 40)
    frames(19); near(bar("HPCutBar"), 43); frames(5); near(bar("HPCutBar"), 40)
    a.CurHP = 7000; frames(); near(bar("HPCutBar"), 70)
    a.Energy = 500; eq(bar("EnergyPBar"), 50)

    local types = {}
    for i = 1, 5 do types[i] = give(a, {{"BLIND", T.host}}, 10) end
    eq(top:GetController("buff").SelectedIndex, 4); eq(top:GetChild("Buff4.BuffIconLoader").Url, "icon" .. types[4])
    seconds(0.2); eq(top:GetController("buff").SelectedIndex, 0))");
}

// Upper case stands in for translation, which shows that kind 6 alone of these is translated,
// while "Miss" keeps its "unset" text. The unknown kind 77 falls back to the ordinary damage text.
// Kind 7 has no prefab: its action is still listed, without an effect, and so counts among the
// five that expire between 1.9 and 2.1 seconds.
TEST_F(HeroViews, FloatTextsForTwoSeconds) {
  Play(R"(
    ConfigManager.GetLocalization = string.upper
    fight({{}}, {{}})
    local view = views[1]
    for i, case in ipairs{{0, "Heal", "key", 2}, {5, "Miss", "unset", 2}, {6, "Buff", "KEY", 0.8}, {77, "NormalDmageTxt", "key", 2}} do
      view:ShowHUDText("key", "icon", case[1])
      local text = view.HPActionList[i].Effect
      eq(text.Name:match("%a+"), case[2]); eq(panel(text):GetChild("DamageText").Text, case[3]); near(text.Transform.Position.y, case[4])
      eq(panel(text):GetChild("BuffLoader").Url, "icon"); eq(panel(text):GetController("open").SelectedPage, "show")
    end
    view:OnShowBuffText("no template", 7); eq(view.HPActionList[5].Effect, nil)
    local first = view.HPActionList[1].Effect
    seconds(1.9); eq(#view.HPActionList, 5); seconds(0.2); eq(#view.HPActionList, 0); assert(not first.ActiveSelf))");
}

TEST_F(HeroViews, ReadyTheWordsOfTheBuffsTheirSkillsAddAsTheBattleLoads) {
  // Words of letters that no other text of the battle shows, on a buff that only a skill adds.
  Play(R"(
    ConfigManager.GetLocalization = function(key) return key:find("^buff") and "Vexing Jinx" or key end
    curse = rows.buff{{"BLIND", T.host}}
    fight({{skills = {skill{{"ADD_BUFF", T.nearest, curse, 100}}}}}, {{}}))");
  // Read after the fight has loaded and before the text is shown, so that the later comparison
  // covers just the showing and drawing.
  const int64_t readied = Font::RasterisedCount();
  const Ref<SceneObject> shown =
      Play("views[1]:ShowHUDText('buff' .. curse, 'icon', 6); return views[1].HPActionList[1].Effect")
          .As<Ref<SceneObject>>();
  ASSERT_TRUE(shown);
  const Ref<ComponentWidget> panel = shown->GetComponent<WidgetPanel>()->Ui();
  ASSERT_EQ(panel->GetChild("DamageText")->Text(), "Vexing Jinx");
  DrawList list;
  // Glyphs may be rasterised as late as drawing, so the text has to be submitted before the count
  // is compared. The check for vertices makes sure that something was in fact drawn.
  shown->GetComponentInChildren<UiCanvas>()->Submit(list);
  EXPECT_FALSE(list.Vertices().empty());
  EXPECT_EQ(Font::RasterisedCount(), readied);
}

TEST_F(HeroViews, ASideThatComesOnTogetherFindsATextOfEachKindParkedForEachOfItsUnits) {
  Play("fight({{}}, {{}, {}, {}}); frames()");
  std::set<const ComponentWidget*> built;
  // The argument true includes inactive objects, which parked texts are.
  for (const Ref<WidgetPanel>& panel : BattleSpawner().SpawnerRoot()->GetComponentsInChildren<WidgetPanel>(true)) {
    if (panel->GetSceneObject().Name().starts_with("NormalDmageTxt")) built.insert(panel->Ui().Get());
  }
  // Without this check an empty pool would surface only as three puzzling misses further down.
  ASSERT_FALSE(built.empty());
  // A blow that strikes the whole side at once: three numbers of one kind in one frame, none of them built then.
  const auto shown = Play(R"(
    local shown = {}
    for i, view in ipairs(defender_views) do view:ShowHUDText("12", "", 1); shown[i] = view.HPActionList[1].Effect end
    return shown)")
                         .As<std::vector<Ref<SceneObject>>>();
  ASSERT_EQ(shown.size(), 3u);
  for (const Ref<SceneObject>& text : shown) {
    ASSERT_TRUE(text);
    // Widgets are compared by address: a text built on demand would look the same but would not be
    // in the set taken before the blow.
    EXPECT_TRUE(built.contains(text->GetComponent<WidgetPanel>()->Ui().Get())) << text->Name();
  }
}

// Enemies stand at 5 and 6. Without EffectIndex an entry plays once for each of the skill's two
// effects, hence the pairs; index 3 lies past them and shows nothing, like an unknown parent or a
// missing asset. A Duration of -2 is taken as one second: the effect is there after 0.95 seconds
// and gone after 1.05. Positions are rounded to a tenth before they are compared.
TEST_F(HeroViews, PlaceEffectsAsTheirScheduleSays) {
  BattleUtil::Instance().battle_center_int_pos = {20, 0, 0};
  BattleUtil::Instance().battle_center_out_pos = {30, 0, 0};
  Play(R"(
    for _, case in ipairs{
      {{EffectParent = 0, ParentBone = 1}, "Spark@0.5 Spark@0.5", "Hand"},
      {{EffectParent = 5, EffectIndex = 2, XOffset = 2}, "Spark@2", "Knight"},
      {{EffectParent = 2, EffectIndex = 1}, "Spark@0", "ExploreContainer"},
      {{EffectParent = 1, EffectIndex = 1, ParentBone = 3}, "Spark@5 Spark@6", "Chest"},
      {{EffectParent = 3, OnlyHitTarget = true}, "Spark@5 Spark@5", "ExploreContainer"},
      {{EffectParent = 4, EffectIndex = 1, ParentBone = 5}, "Spark@20", "ExploreContainer"},
      {{EffectParent = 4, EffectIndex = 1, EffectName = "EFF_COMMON_Glow"}, "EFF_COMMON_Glow@30", "ExploreContainer"},
      {{EffectParent = 9}, ""}, {{EffectIndex = 3}, ""}, {{EffectName = "Missing"}, ""},
    } do
      local entry = case[1]
      entry.EffectName, entry.Duration = entry.EffectName or "Spark", -2
      show(present(skill{everyone, jab(100)}, {EffectActionViewConfigList = {entry}}), {}, {})
      eq(shown_by(view), case[2])
      if case[3] then eq(effects_of(view)[1].Transform.Parent.Name:match("%a+"), case[3]) end
      seconds(0.95); eq(shown_by(view), case[2]); seconds(0.1); eq(#view.ActionList, 0)
    end)");
}

// The number in "1:Bolt" is a bone, so the alternative appears at the Hand, 0.5, while the plain
// effect stays at 0. Text that does not parse, with a letter for the bone or a third field, falls
// back to the plain effect even when the draw favours the other.
TEST_F(HeroViews, DrawTheAlternativeEffectOneTimeInTwo) {
  Play(R"(
    function draw(info)
      show(present(skill{jab()}, {EffectActionViewConfigList = {{EffectName = "Spark", Duration = 1, RandEffectInfo = info}}}), {})
      return shown_by(view)
    end)");
  // A fixed source settles the draw: the highest number picks the alternative, and 0 further down
  // picks the plain effect.
  Random::Replace([] { return UINT32_MAX; });
  Play(R"(eq(draw("1:Bolt"), "Bolt@0.5"); eq(draw("x:Bolt"), "Spark@0"); eq(draw("1:Bolt:2"), "Spark@0"))");
  Random::Replace([] { return 0u; });
  Play(R"(eq(draw("1:Bolt"), "Spark@0"))");
}

// A flight runs from the Hand at 0.5 to the target plus XOffset within MoveTime. After half a
// second the first arrow is halfway from 0.5 to 5.5, at 3, while the later one is an eighth of the
// way to 7.5, which rounds to 1.4. In the second part, stopping the caster's actions must freeze a
// bullet in mid-flight and hide it.
TEST_F(HeroViews, FlyBulletsOneTargetAfterTheOther) {
  Play(R"(
    local bullet = {EffectName = "Arrow", RandGroup = "Bolt;Missing", Duration = 2, MoveTime = 1, CasterBone = 1, TargetBone = 3, XOffset = 0.5}
    show(present(skill{{"DELAY_DAMAGE", T.enemies, 100, 250}}, {EffectBulletViewConfigList = {bullet}}), {}, {}, {})
    eq(#view.ActionList, 3); eq(shown_by(view), "Arrow@0.5")
    frames(4, 0.125); eq(shown_by(view), "Arrow@3 Arrow@1.4")
    seconds(1.1); eq(shown_by(view), "Arrow@5.5 Arrow@7.5")

    a:CallSkill(a:GetAllSkills()[1]); frames(6)
    local cut_short = effects_of(view)[3]
    view:StopCasterActions()
    local x = cut_short.Transform.Position.x
    frames(6); eq(cut_short.Transform.Position.x, x); assert(not cut_short.ActiveSelf))");
}

// Two enemies are hit, but a bullet aimed at a centre flies once. Bones 5 and 6 choose between the
// two centres set here, and XOffset adds 1: 20 becomes 21 and 30 becomes 31.
TEST_F(HeroViews, FlyOneBulletToTheCentreWhateverTheTargets) {
  BattleUtil::Instance().battle_center_int_pos = {20, 0, 0};
  BattleUtil::Instance().battle_center_out_pos = {30, 0, 0};
  Play(R"(
    for bone, ends_at in pairs{[5] = "Arrow@21", [6] = "Arrow@31"} do
      local bullet = {EffectName = "Arrow", RandGroup = "Missing", Duration = 2, MoveTime = 0.5, TargetBone = bone, XOffset = 1}
      show(present(skill{everyone}, {EffectBulletViewConfigList = {bullet}}), {}, {})
      seconds(0.6); eq(shown_by(view), ends_at)
    end)");
}

TEST_F(HeroViews, AReplayKnowsNoPauseAndFindsEffectsOnTheirTarget) {
  Play(R"(
    local big = present(ultimate{everyone}, {AudioActionViewConfigList = {{Start = 9}},
      EffectActionViewConfigList = {{EffectName = "Spark", Duration = 9, EffectParent = 1}}})
    fight({{skills = {big}, energy = 1000}}, {{}})
    a.UseCatSKill = true; frames(3); eq(Native.Time.TimeScale, 0))");
  const auto caster = Play("return views[1]").As<Ref<HeroView>>();
  const auto target = Play("return defender_views[1]").As<Ref<HeroView>>();
  // The schedule's sound comes first and its effect second. The sound starts at 9, so it is still
  // waiting in the list here; it belongs to the caster, whereas the effect with parent 1 belongs
  // to its target.
  ActionBase& sound = *caster->ActionList().at(0);
  ActionBase& effect = *caster->ActionList().at(1);
  EXPECT_TRUE(sound.IsOnHero(*caster) && !sound.IsOnHero(*target));
  EXPECT_TRUE(effect.IsOnHero(*target) && !effect.IsOnHero(*caster));

  const float before = effect.CurrentTime();
  // The time scale is 0 at this point. An update with true leaves the action's clock standing, and
  // one with false moves it on regardless.
  effect.OnUpdate(true);
  EXPECT_EQ(effect.CurrentTime(), before);
  effect.OnUpdate(false);
  EXPECT_GT(effect.CurrentTime(), before);
}

// At speed 4 the bullet covers 0.5 in each frame of 0.125 seconds, so it is at 3.5 after seven and
// at 4 after eight. That is XOffset 1 short of the enemy at 5, and the hit effect appears. A
// target that moves is hit where it now stands, at -1. A bullet with speed 0 goes away between
// 4.75 and 5.25 seconds and sets off no hit effect.
TEST_F(HeroViews, HitEffectsWaitForTheirEntityBullet) {
  Play(R"(
    local function shoot(bullet, ...)
      bullet.EffectName, bullet.EffectIndex = "Arrow", 1
      show(present(skill{everyone}, {EntityBulletViewConfigList = {bullet}, EffectActionViewConfigList = {
        {EffectName = "Spark", Duration = 0.5, EffectParent = 1, EffectIndex = 1, IsHitAsset = true}}}), ...)
    end
    shoot({MoveSpeed = 4, XOffset = 1}, {}, {x = -8})
    frames(7, 0.125); eq(shown_by(view), "Arrow@3.5 Arrow@-3.5")
    frames(1, 0.125); eq(shown_by(view), "Arrow@-4 Spark@5")
    b2.Position = {x = -1, y = 0, z = 0}; frames(); eq(shown_by(view), "Spark@5 Spark@-1")

    shoot({MoveSpeed = 0}, {}); frames(19, 0.25); eq(shown_by(view), "Arrow@0"); frames(2, 0.25); eq(shown_by(view), "")
    shoot({TargetBone = 5}, {}); eq(shown_by(view), ""))");
  EXPECT_THAT(TakeErrors(), HasSubstr("实体子弹TargetBone不能为GCIn,GCOut：3,1,GCIn"));
}

// ATK_SPEED_PERCENT 10000 adds the whole speed again. Twelve frames, 0.2 seconds, therefore bring
// the animation to 0.4, and an effect of 0.9 seconds ends after 0.45, within the 28 frames played.
// The effect's clock must return to 1 when it ends, or whoever uses the object next would inherit
// the double speed.
TEST_F(HeroViews, AttacksPlayAtTheAttackSpeed) {
  Play(R"(
    local row = present(attack{jab(), cooldown = 9000}, {AnimatorActionViewConfig = {StringValue = "attack"},
      EffectActionViewConfigList = {{EffectName = "Spark", Duration = 0.9}}})
    fight({{skills = {row}, properties = {ATK_SPEED_PERCENT = 10000}}}, {{}})
    local view = views[1]
    frames(12); near(view.Animator.NormalizedTime, 0.4)
    local clock = view.ActionList[2].Effect:GetComponent(Native.RealParticleSystem)
    eq(clock.SpeedPercent, 2); frames(16); eq(#view.ActionList, 1); eq(clock.SpeedPercent, 1))");
}

// The ultimate removes the breakable Spark and leaves Bolt, which moves up to first place. Game
// time stands at 0 meanwhile, so both Bolt's end and the progress of the animation show that these
// actions do not follow it. The layer changes from 10 to 26 for the ultimate and has to change
// back.
TEST_F(HeroViews, AnUltimateBreaksOffOtherActionsAndPlaysThroughItsPause) {
  const Ref<NotedAudio> audio = New<NotedAudio>();
  // NOLINTNEXTLINE(performance-no-automatic-move): a return never moves a capture, and the copy is wanted
  Services().Singleton<app::IAudioSystem, NotedAudio>([audio] { return audio; });
  Play(R"(
    local slow = present(skill{jab()}, {EffectActionViewConfigList = {
      {EffectName = "Spark", Duration = 9}, {EffectName = "Bolt", Duration = 0.3, CantBreak = true}}})
    local big = present(ultimate{jab()}, {AnimatorActionViewConfig = {StringValue = "ultimate"},
      AudioActionViewConfigList = {{Start = 0.1, Duration = 0.1, audioPath = "Battle", audioName = "Roar"}, {}}})
    fight({{skills = {slow, big}, energy = 1000}}, {{}})
    local view = views[1]
    cast(a, slow); a.UseCatSKill = true; frames(2)
    eq(Native.Time.TimeScale, 0); eq(view.SceneObject.Layer, 26); eq(view.ActionList[1].Effect.Name, "Bolt")
    frames(20); eq(#view.ActionList, 1); assert(view.ActionList[1].IsCatSkill and view.Animator.NormalizedTime > 0.6)
    frames(12); eq(#view.ActionList, 0); seconds(1); eq(view.SceneObject.Layer, 10))");
  // The sound of 0.1 seconds is expected to be stopped after it was played. The empty second entry
  // has no path, which is reported without spoiling the first.
  EXPECT_THAT(audio->heard, HasSubstr("Battle Roar 0 PlayHeroCatBattleSound; 0 StopBattleSoundByTag; "));
  EXPECT_THAT(TakeErrors(), HasSubstr("不正确的音效路径 null"));
}

// Bolt starts 0.2 seconds after the cast, when its caster is already dead, so being unbreakable
// also covers actions still waiting to start. The second unit keeps the caster's side alive.
TEST_F(HeroViews, OnlyUnbreakableActionsOutliveTheirCaster) {
  Play(R"(
    local row = present(skill{jab()}, {EffectActionViewConfigList = {
      {EffectName = "Spark", Duration = 9}, {EffectName = "Bolt", Start = 0.2, Duration = 0.2, CantBreak = true}}})
    fight({{skills = {row}}, {}}, {{}})
    cast(a); a:DoTrapDamage(1e6, 0, false); eq(shown_by(views[1]), "")
    seconds(0.3); eq(shown_by(views[1]), "Bolt@0"); seconds(0.2); eq(#views[1].ActionList, 0))");
}

// The buff's 100 lasts one second, so a Spark meant for 9 ends between 0.9 and 1.1 seconds. In the
// second half the finished action is used again for Bolt while the buff still runs. When the buff
// ends it must not end Bolt through its old tie to that action.
TEST_F(HeroViews, AnEffectEndsWithItsBuffUnlessItsActionWasReused) {
  Play(R"(
    local function curse(duration)
      local row = skill{{"ADD_BUFF", T.nearest, (rows.buff{{"BLIND", T.host}}), 100}}
      row.INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_DONE
      return present(row, {EffectActionViewConfigList = {{EffectName = "Spark", Duration = duration, EffectParent = 1}}})
    end
    show(curse(9), {}); seconds(0.9); eq(shown_by(view), "Spark@5"); seconds(0.2); eq(shown_by(view), "")

    local brief, other = curse(0.1), present(skill{jab()}, {EffectActionViewConfigList = {{EffectName = "Bolt", Duration = 9}}})
    fight({{skills = {brief, other}}}, {{}})
    cast(a, brief)
    local action = views[1].ActionList[1]
    seconds(0.2); cast(a, other); eq(views[1].ActionList[1], action)
    seconds(1); eq(#b.BuffList, 0); eq(shown_by(views[1]), "Bolt@0"))");
}

// An effect on the model keeps its own look while the skin fades. The value 1.5 is ignored, so
// alpha stays at 0.25, and 1 gives the material back. After a death the fade runs about two
// seconds and then hides the model. When a new fight takes the same model in mid-fade, the old
// fade must neither hide it later nor keep its material.
TEST_F(HeroViews, CloakOnlyTheirOwnModelAndGiveItBackAsItWas) {
  Play(R"(
    show(present(skill{jab()}, {EffectActionViewConfigList = {{EffectName = "Eff_Common_Glow", Duration = 9}}}), {})
    local skin, glow = view:FindBone(3):GetComponent(Native.MeshRenderer), effects_of(view)[1]:GetComponent(Native.SpriteRenderer)
    local own = skin.SharedMaterial
    view:SetCloakingValue(0.5, false); view:SetCloakingValue(0.25, true); view:SetCloakingValue(1.5, false)
    eq(skin.SharedMaterial.Shader, "Mirdun/Hero_Alpha"); eq(skin.SharedMaterial:GetFloat("_Alpha"), 0.25)
    eq(skin.SharedMaterial:GetTexture("_Diffuse"), own:GetTexture("_BaseMap")); eq(glow.SharedMaterial, nil)
    view:SetCloakingValue(1, false); eq(skin.SharedMaterial, own)

    a:DoTrapDamage(1e6, 0, false); seconds(1)
    eq(skin.SharedMaterial.Shader, "Mirdun/Death_Hero_Alpha"); assert(view.CloakingValue < 1)
    seconds(1.1); assert(not view.SceneObject.ActiveSelf); eq(skin.SharedMaterial, own)

    fight({{}}, {{}}); a:DoTrapDamage(1e6, 0, false); seconds(1)
    local model = views[1].SceneObject
    fight({{}}, {{}}); eq(views[1].SceneObject, model)
    seconds(2); assert(model.ActiveSelf); eq(skin.SharedMaterial, own)

    defender_views[1]:FindBone(3):GetComponent(Native.MeshRenderer).SharedMaterial = nil
    defender_views[1]:SetCloakingValue(0.5, false))");
  EXPECT_THAT(TakeErrors(), HasSubstr("英雄材质错误：Knight"));
}

// Skill 1 names an animation and a bone, though the model has neither an Animator nor a binder,
// and still shows its effect at the enemy. The enemy taken out of the map gets none, hence a
// single Glow.
TEST_F(HeroViews, PassOverWhatAModelLacks) {
  Write("hero/battle/bare/Bare", R"({"components": []})");
  Write("hero/battle/bare/BareSkillConfig",
        R"({"SKillInfoList": [{"SkillType": 1, "Duration": 0.1}, {"SkillType": 2}]})");
  // A number stands where a list belongs: the error must name this asset, and the other skill must
  // play undisturbed.
  Write("hero/battle/bare/2", R"({"skillActionViewConfigs": {"EffectActionViewConfigList": 3}})");
  Write("hero/battle/bare/1", R"({"skillActionViewConfigs": {"AnimatorActionViewConfig": {"StringValue": "ultimate"},
    "EffectActionViewConfigList": [{"EffectName": "Eff_Common_Glow", "Duration": 0.2, "EffectParent": 1, "ParentBone": 3}]}})");
  Play(R"(
    fight({{model = "Bare", skills = {ultimate{everyone}}, energy = 1000}}, {{model = "Bare"}, {}})
    battle:RemoveFromModel2ViewMap{defender_views[2]}
    a.UseCatSKill = true; frames(2); eq(shown_by(views[1]), "Eff_Common_Glow@5")
    seconds(0.3); eq(#views[1].ActionList, 0))");
  EXPECT_THAT(TakeErrors(), HasSubstr("hero/battle/bare/2"));
}

// The knight's skill list is emptied after `present` filled it, so the bond has to find its
// schedule without being listed there.
TEST_F(HeroViews, TeamBondsShowTheirSkillsWithoutAModel) {
  Play(R"(
    local bond = present(skill{{"ENERGY_ADD", T.enemies, 100}, trigger = "TRI_START_BATTLE"}, {
      EffectActionViewConfigList = {{EffectName = "Spark", Duration = 1, EffectParent = 3}}})
    write("hero/battle/knight/KnightSkillConfig", {SKillInfoList = {}})
    fight({{}}, {{}})
    battle:CreateFetterSkills(rows.groups{bond}, "Knight", 199); battle:StartBattle(); frames(2)
    eq(shown_by(battle.HeroModel2ViewMap[battle:GetFetterHero(0)[1]]), "Spark@5"))");
}

// Each seed fixes both the choice of meddling and the view it strikes, so a failing round can be
// repeated. Errors thrown by the meddling call itself are swallowed by pcall; what counts is that
// the frames afterwards run on and that each battle leaves the time scale at 1, even if it was
// reset during an ultimate's pause.
TEST_F(HeroViews, SurviveScriptsThatMeddleWhileTheyPlay) {
  Play(R"(
    local bullet = {EffectName = "Arrow", Start = 0.1, Duration = 0.4, MoveTime = 0.3, MoveSpeed = 9, TargetBone = 3}
    local schedule = {
      AnimatorActionViewConfig = {StringValue = "attack"}, EffectBulletViewConfigList = {bullet},
      EntityBulletViewConfigList = {bullet}, EffectActionViewConfigList = {
        {EffectName = "Spark", Duration = 0.5, EffectParent = 1, CantBreak = true},
        {EffectName = "Bolt", Duration = 0.5, EffectParent = 3, IsHitAsset = true}}}
    local skills = {present(attack{everyone}, schedule), present(ultimate{everyone, energy = 100}, schedule)}
    local meddling = {
      function(view) view:Dispose() end, function(view) view.SceneObject:Destroy() end,
      function(view) view.HeroTop:Destroy() end, function(view) view.HeroModel = nil end,
      function(view) effects_of(view)[1]:Destroy() end, function(view) view:FindBone(3).SceneObject:Destroy() end,
      function(view) view:OnBattleOver() end, function(view) view:EnterEscapeState() end,
      function(view) view:Init(b, nil) end, function(view) view.HeroModel:DoTrapDamage(1e6, 0, false) end,
      function(view) view.HeroModel:Resurrection(100) end, function(view) view:SetCloakingValue(0.5, false) end,
      function(view) view:EffectUnDoAction(1, 0) end, function(view) view.HeroModel.UseCatSKill = true end,
      function(view) panel(view.HeroTop):Dispose() end, function() Native.ExploreContainer.Instance:Dispose() end,
      function(view)
        panel(view.HPActionList[1].Effect):GetController("open"):On("Changed", function() pcall(view.Dispose, view) end)
      end,
    }
    for seed = 1, 60 do
      math.randomseed(seed)
      fight({{skills = skills}, {skills = skills}}, {{skills = skills}, {skills = skills}})
      for _ = 1, 12 do
        frames(3, 0.05)
        pcall(meddling[math.random(#meddling)], (math.random(2) == 1 and views or defender_views)[math.random(2)])
      end
      battle:Reset()
      for _, view in ipairs(defender_views) do view:Dispose() end
      frames(); eq(Native.Time.TimeScale, 1)
    end)");
  // Survival alone is not enough: none of the 60 battles may have reported an error either.
  EXPECT_EQ(TakeErrors(), "");
}

}  // namespace
}  // namespace dusk::battle
