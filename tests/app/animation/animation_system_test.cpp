/*
 * Tests the animation service and the tween helpers, mostly from the script side: Lua chunks start
 * tweens or animations, step the world by frames of a given length and compare the callbacks heard
 * since the last check. The fixture starts the services and defines Lua globals, which later
 * chunks of the same test go on using. With steps of 0.25 s the expected values can be worked out
 * by hand: two steps into a 1 s run, a linear tween stands at 0.5 of its way and an eased one at 1
 * - 0.5 * 0.5 = 0.75.
 */
#include "app/animation/animation_system.h"

#include "app/animation/real_particle_system.h"
#include "app/base/logger.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_skeleton.h"
#include "support/world_test.h"

namespace dusk::explore {
namespace {

using testing::HasSubstr;

class AnimationSystemTest : public WorldTest {
 protected:
  // The services start before `App` is looked up, since the result is used unchecked. `App` is
  // kept across scenes because one test opens another scene in `Single` mode. In Lua, `note(name)`
  // makes a callback that records its name, and `heard()` joins the records with spaces and
  // empties the list, so a second `heard()` sees only later calls.
  AnimationSystemTest() : WorldTest({RegisterAnimationServiceTypes}) {
    app::TessalLogger::SetEnableLog(true);
    StartServices<AnimationServiceProvider>();
    SceneObject::Find("App")->KeepAcrossScenes();
    Lua(R"(
      service = Native.Game.Services.AnimationService.Api.Facade.AnimationSystem.That
      body = Native.SceneObject("Body")
      calls = {}
      function note(name) return function() calls[#calls + 1] = name end end
      function heard() local all = table.concat(calls, " "); calls = {}; return all end
      function near(a, b) assert(math.abs(a - b) < 1e-3, a .. " is not " .. b) end)");
  }

  // The text lands inside a JSON array, so a caller may pass several components with commas
  // between them. The fixed name lets scripts find the object, which is only clear while a test
  // makes one such object.
  static Ref<SceneObject> Make(const std::string& component) {
    const Ref<SceneObject> object = Instantiate(*ReadTemplate(ParseJson(R"({"components": [)" + component + "]}")));
    object->SetName("Made");
    return object;
  }
  // The hand lies 2 to the right of the body and carries the sword, so turning the body by 90
  // degrees lifts the hand from (2, 0) to (0, 2). The skin `bare` leaves the grip without a
  // picture. `swing` lasts 1 s and has two events that differ in their last number, 0 and 1. The
  // Lua global `figure` is set as well.
  Ref<SkeletonAnimation> MakeFigure() {
    const auto figure = Make(R"({"type": "SkeletonAnimation", "Data": {"$type": "SkeletonData",
      "Bones": [{"name": "body"}, {"name": "hand", "parent": "body", "position": [2, 0]}],
      "Slots": [{"name": "grip", "bone": "hand", "attachment": "sword"}],
      "Skins": {"default": {"grip/sword": {"sprite": {"$type": "Sprite"}}}, "bare": {"grip/sword": {}}},
      "Animations": {"swing": {"tracks": {"body.rotation": [[0, 0], [1, 90]]},
                               "events": [[0.25, "whoosh", 0], [0.5, "hit", 1]]}}}})");
    Lua("figure = Native.SceneObject.Find('Made')");
    return figure->GetComponent<SkeletonAnimation>();
  }
};

// The rotation, given no easing, is eased: 90 * 0.75 = 67.5 at half time. The move is linear and
// stands at 4 when the second move replaces it, so a quarter of the way back to 0 gives 3. The
// replaced move never calls back, the rotation survives it as another kind, and destroying the
// object silences its tween.
TEST_F(AnimationSystemTest, KeepsOneTweenOfEachKindForAnObject) {
  Lua(R"(
    service:DoMove(body, {x = 8}, 1, note("replaced"), 1, false)
    service:DoRotate(body, {z = 90}, 1, note("turned"))
    frames(2, 0.25)
    near(body.Transform.EulerAngles.z, 67.5)
    service:DoMove(body, {x = 0}, 1, note("moved"), 1, false)
    frames(1, 0.25)
    near(body.Transform.Position.x, 3)
    frames(3, 0.25)
    assert(heard() == "turned moved")

    service:DOLocalMove(body, {x = 1}, 1, note("orphaned"), 1)
    body:Destroy()
    frames(5, 0.25)
    assert(heard() == ""))");
}

// Without a renderer, camera or material a tween does not start and does not call back, even at
// duration 0. `DoKill` ends the move, while colour and view run on. When the spared view tween
// ends, it must leave the record of `newer` alone: otherwise `newest` would not find `newer` to
// replace it, and both would be heard.
TEST_F(AnimationSystemTest, KillSparesColourAndViewWhichThenEraseNoNewerRecord) {
  Lua(R"(
    service:DoColor(body, {r = 1}, 0, note("no renderer"), 1)
    service:DoCameraFov(body, 30, 0, note("no camera"), 1)
    local camera, renderer = body:AddComponent(Native.Camera), body:AddComponent(Native.MeshRenderer)
    service:DoColor(body, {r = 1}, 0, note("no material"), 1)
    renderer.SharedMaterial = Native.Material("Sprites/Default")
    service:DoMove(body, {x = 8}, 0.25, note("killed"), 1, false)
    service:DoColor(body, {r = 0.5}, 0.25, note("colour"), 1)
    service:DoCameraFov(body, 30, 0.25, note("spared"), 1)
    service:DoKill(body)
    service:DoCameraFov(body, 10, 1, note("newer"), 1)
    frames(1, 0.25)
    service:DoCameraFov(body, 20, 1, note("newest"), 1)
    frames(4, 0.25)
    assert(heard() == "colour spared newest")
    near(camera.FieldOfView, 20)
    near(renderer.Material.Color.r, 0.5))");
}

// At time scale 0 the shake and the move whose last argument is true still finish, after 0.5 s and
// 0.25 s, hence the order "moved shaken". `To` follows scaled time, so its value stays 0 until the
// scale is 1 again, and one step of 0.25 s then takes it to 4 * 0.25 = 1.
TEST_F(AnimationSystemTest, ShakesAndUnscaledMovesRunWhileTimeStands) {
  Lua(R"(
    Native.Time.TimeScale = 0
    local value = 0
    service:To(function() return value end, function(now) value = now end, 4, 1, 1)
    service:DoCameraShake(body, 0.5, {x = 1, y = 1}, 10, 90, note("shaken"))
    service:DoMove(Native.SceneObject(), {x = 1}, 0.25, note("moved"), 1, true)
    frames(2, 0.25)
    assert(heard() == "moved shaken" and value == 0)
    Native.Time.TimeScale = 1
    frames(1, 0.25)
    near(value, 1))");
}

// Only `hit`, the event with the number 1, reaches the event callback; `whoosh`, with 0, does not.
// Over 2 s a looping swing of 1 s reports two laps, and a single one reports its end once. The
// figure is kept across scenes so that the final silence comes from the scene change and not from
// the figure's destruction.
TEST_F(AnimationSystemTest, SkeletalCallbacksFollowTheirEntryUntilTheSceneChanges) {
  MakeFigure()->GetSceneObject().KeepAcrossScenes();
  Lua(R"(
    service:PlayAnimation(figure, "swing", 0, false, note("replaced"), note("replaced"))
    service:PlayAnimation(figure, "swing", 0, false, note("done"), note("hit"))
    frames(8, 0.25)
    assert(heard() == "hit done")
    service:PlayAnimation(figure, "swing", 0, true, note("lap"))
    frames(8, 0.25)
    assert(heard() == "lap lap"))");
  SceneManager::Open("Next", LoadSceneMode::Single);
  Lua("frames(8, 0.25); assert(heard() == '')");
}

// The table has weak keys, so after a collection it counts just the callbacks that something else
// still holds. The limit of 40 leaves room for some that are let go late, but not for all 200.
// Only the last animation gets to its end, so "200" alone is heard.
TEST_F(AnimationSystemTest, CallbacksOfReplacedAnimationsDoNotPileUpInALongScene) {
  MakeFigure();
  Lua(R"(
    local held, count = setmetatable({}, {__mode = "k"}), 0
    for i = 1, 200 do
      local callback = note(i)
      held[callback] = true
      service:PlayAnimation(figure, "swing", 0, false, callback)
      frames(1)
    end
    collectgarbage()
    for _ in pairs(held) do count = count + 1 end
    frames(4, 0.25)
    assert(count < 40 and heard() == "200", count))");
}

// Facing mirrors the figure about its own position: 10 - 2 = 8. The swing leaves the hand at a
// height of 2, and mixing out over 0.5 s passes 45 degrees halfway, at 2 * sin 45° = √2, before it
// reaches 0. The created object arrives through a coroutine, which must not have delivered after
// two frames.
TEST_F(AnimationSystemTest, PosesFacesSkinsAndMixesOutAFigure) {
  const Ref<SkeletonAnimation> figure = MakeFigure();
  EXPECT_EQ(figure->GetSkeleton().Pieces().size(), 1);
  Lua(R"(
    assert(service:GetAnimationDuration(figure, "swing") == 1)
    figure.Transform.Position = {x = 10}
    service:SetFacingDir(figure, true)
    near(service:GetBonePosition(figure, "hand").x, 8)
    service:PlayAnimation(figure, "swing", 0, false)
    frames(4, 0.25)
    near(service:GetBonePosition(figure, "hand").y, 2)
    service:SetEmptyAnimation(figure, 0, 0.5)
    frames(1, 0.25)
    near(service:GetBonePosition(figure, "hand").y, math.sqrt(2))
    frames(1, 0.25)
    near(service:GetBonePosition(figure, "hand").y, 0)
    service:ChangeSkin(figure, "bare")
    service:SetSortingOrder(figure, 7)

    local made
    service:OnCreateSkeletonAnimationObject(figure:GetComponent(Native.SkeletonAnimation).Data,
        function(object) made = object end, "swing", false, note("done")):StartOn(body.Transform)
    frames(2)
    assert(not made)
    frames(60)
    assert(made:GetComponent(Native.SkeletonAnimation) and heard() == "done"))");
  // The skin `bare` has nothing for the grip, so the one piece counted at the start is gone.
  EXPECT_TRUE(figure->GetSkeleton().Pieces().empty());
  EXPECT_EQ(figure->GetComponent<MeshRenderer>()->SortingOrder(), 7);
}

TEST_F(AnimationSystemTest, AFigureDrawsInTheSceneAndInAnInterface) {
  const Ref<SkeletonAnimation> figure = MakeFigure();
  // The picture is swapped before the graphic is given the same data, so both drawings show the
  // 100 by 100 sprite.
  figure->Data()->skins.at("default").at("grip/sword").sprite = New<Sprite>(New<Texture>(100, 100));
  const Ref<UiCanvas> canvas = SceneObject::Create()->AddComponent<UiCanvas>(UiCanvas::Space::World);
  Spawn<SkeletonGraphic>("Portrait", canvas->GetTransform())->SetData(figure->Data());
  Frames();

  DrawList list;
  figure->GetComponent<Renderer>()->Submit(list);
  canvas->Submit(list);
  ASSERT_EQ(list.Vertices().size(), 8);
  // In the scene the sprite is 1 unit wide and centred on the hand at (2, 0), which puts its
  // corner at (1.5, -0.5). The interface draws the figure a hundred times as large, hence (150,
  // -50). The renderer submits first, so vertex 4 is the first one of the canvas.
  EXPECT_EQ(list.Vertices()[0].position, Vector3(1.5f, -0.5f, 0));
  EXPECT_EQ(list.Vertices()[4].position, Vector3(150, -50, 0));
}

// These mistakes are logged and the script runs on, with 0 as the answer where a value is due. The
// Chinese texts say that bone `tail` is not found under `Made`, that `Body` has no mesh renderer
// and that there is no timeline component. `PlayTimeLine` gets Lua's `error` as its callback,
// which would raise if it were called.
TEST_F(AnimationSystemTest, SaysWhatIsMissing) {
  MakeFigure();
  const std::pair<const char*, const char*> cases[] = {
      {"service:PlayAnimation(figure, 'fly', 0, false)", "an animation of its skeleton, got the text \"fly\""},
      {"assert(service:GetAnimationDuration(figure, 'fly') == 0)",
       "an animation of its skeleton, got the text \"fly\""},
      {"service:SetEmptyAnimation(body, 0, 1)", "the object must carry a skeletal animation, got \"Body\" without one"},
      {"assert(service:GetBonePosition(figure, 'tail').x == 0)", "在 Made 下找不到骨骼 tail"},
      {"service:SetSortingOrder(body, 1)", "Body 找不到meshRenderer"},
      {"service:PlayTimeLine(body, error)", "没有timeline组件"}};
  for (const auto& [call, message] : cases) {
    Lua(call);
    EXPECT_THAT(TakeErrors(), HasSubstr(message));
  }
  Lua("service:PlayAnimation(body, 'swing', 0, false); service:ClearTracks(nil); service:SetSkeletonColor(nil, {r = "
      "1})");
  // Unlike the cases above, this call raises an error in the calling script.
  EXPECT_THAT(LuaError("service:CreateSkeletonAnimationObject('a', 'b', nil, 'c', true)"),
              HasSubstr("not implemented"));
}

// The clip ends after 0.5 s, yet nothing may be heard at 0.75 s; the callback has to come within
// the three frames after that. On an inactive object the sequence cannot run, so the callback is
// made inside the call itself.
TEST_F(AnimationSystemTest, ASequenceCallsBackInTheFrameAfterItsEndWasNoticed) {
  Make(R"({"type": "SequenceDirector", "Sequence": {"$type": "SequenceAsset", "Tracks": [
    {"$type": "SequenceTrack", "Clips": [{"$type": "SequenceClip", "Duration": 0.5}]}]}})");
  Lua(R"(
    local stage = Native.SceneObject.Find("Made")
    service:PlayTimeLine(stage, note("played"))
    frames(3, 0.25)
    assert(heard() == "")
    frames(3, 0.25)
    assert(heard() == "played")
    stage:SetActive(false)
    service:PlayTimeLine(stage, note("at once"))
    assert(heard() == "at once"))");
}

// With `sync` the two tweens run together and take 2 s, otherwise one after the other in 3 s.
// After 0.5 s the move is at 4 * 0.75 = 3, and the rotation, if it has begun, at 80 * 0.25 = 20.
// `pairs` gives no fixed order, so each round resets the transform. The path starts at x = 4,
// where its two points are equally far apart, so half time falls on the first.
TEST_F(AnimationSystemTest, ScriptsChainAndKillTweens) {
  Lua(R"(
    local Util, at = Native.TweenUtil, body.Transform
    assert(Util.DoLocalMove(nil, {x = 1}, 1) == nil and Util.DoSequence(true, nil) == nil)
    for sync, seconds in pairs {[true] = 2, [false] = 3} do
      at.LocalPosition, at.LocalEulerAngles = {x = 0}, {z = 0}
      Util.DoSequence(sync, {Util.DoLocalMove(at, {x = 4}, 1), Util.DoLocalRotate(at, {z = 80}, 2)}, note("chain"))
      frames(2, 0.25)
      near(at.LocalPosition.x, 3)
      near(at.LocalEulerAngles.z, sync and 20 or 0)
      frames(seconds * 4 - 3, 0.25)
      assert(heard() == "")
      frames(1, 0.25)
      assert(heard() == "chain")
    end
    Util.DoKill(Util.DoLocalMove(at, {x = 9}, 0, note("killed")))
    local path = Util.DoLocalPath(at, {{x = 5, y = 1}, {x = 6}}, 0.5, 1, note("walked"), 1)
    frames(1, 0.25)
    near(at.LocalPosition.y, 1)
    frames(1, 0.25)
    Util.DoKill(path)
    assert(heard() == "walked" and at.LocalPosition.x == 6))");
}

// The scale starts at 1 and is at 1 + 4 * 0.75 = 4 after half of its second. The later move from x
// = 40 to 0 has a quarter left at half time, which is 10. At `Dispose` the scale tween has 0.25 s
// to go, so "scaled" would be heard if the tween outlived its widget.
TEST_F(AnimationSystemTest, ScriptsTweenWidgetsUntilTheyAreDisposed) {
  Lua(R"(
    local Util, card = Native.TweenUtil, Native.ComponentWidget()
    Util.DoUiPosition(card, {x = 40, y = 80}, 0.5, note("moved"), note("step"))
    Util.DoUiRotationY(card, 180, 0.5)
    Util.DoUiScale(card, {x = 5, y = 5}, 1, note("scaled"))
    frames(2, 0.25)
    assert(heard() == "step step moved" and card.Position.y == 80 and card.RotationY == 180 and card.Scale.x == 4)
    Util.DoUiDisplayPosition(card, {x = 0}, 0.5)
    frames(1, 0.25)
    near(card.Position.x, 10)
    card:Dispose()
    frames(4, 0.25)
    assert(heard() == ""))");
}

TEST_F(AnimationSystemTest, EffectsFollowTheBattleClock) {
  // The clock is replaced for this world, so an effect's step can be told from the frame's own
  // 0.125 s.
  WorldLocal<EffectClock>() = {[] { return 0.25f; }, [] { return 0.0f; }};
  const Ref<SceneObject> effect = Make(R"({"type": "ParticleSystem", "Duration": 9},
    {"type": "Animator", "Controller": {"$type": "AnimatorController", "States": {"glow": {}}}},
    {"type": "RealParticleSystem", "SpeedPercent": 2})");
  EXPECT_EQ(effect->Layer(), 26);
  Frames(1, 0.125f);
  effect->GetComponent<RealParticleSystem>()->is_cg = true;
  Frames(1, 0.125f);
  // 0.5 is one step of 0.25 s at the double speed of `SpeedPercent` 2, with nothing added in the
  // frame after `is_cg` was set. The animator ends 0.125 further on.
  EXPECT_NEAR(effect->GetComponent<ParticleSystem>()->PlaybackTime(), 0.5f, 1e-5);
  EXPECT_EQ(effect->GetComponent<Animator>()->NormalizedTime(), 0.625f);
}

}  // namespace
}  // namespace dusk::explore
