/*
 * Emits effects by name at the point (1, 1) and steps frames until they end, to check how long
 * they live and what they play, paint, move and reuse. A test first registers an effect from JSON
 * components with AddEffect, then hands Emit the callbacks that carry the data of that one
 * showing. LifeOf is the common clock: it advances the game as it counts, so the checks after it
 * see the effect already ended. The second fixture builds no board of its own, because there the
 * effects have to be registered before the board is.
 */
#include "bomb_test.h"
#include "engine/animation/particles/particle_system.h"
#include "kit/runtime/content/reserve.h"
#include "match3/board/outline/slot_renderer.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/effects/animation_event.h"
#include "match3/content/effects/effect_providers.h"
#include "match3/content/effects/node_effect.h"
#include "match3/content/effects/shard_particles.h"
#include "support/recorded_audio.h"

namespace dusk::match3 {
namespace {

class EffectsTest : public BombTest {
 protected:
  EffectsTest() { PlayStill({"abH"}); }

  // The starting point is part of the expected numbers below: a node that travels 16 units to the
  // right ends at x 17, not 16.
  Ref<Effect> Emit(std::string_view name, EffectCallbacks callbacks = {}) {
    return Effect::Emit(field, name, {1, 1}, std::move(callbacks));
  }
  /// In seconds from now.
  float LifeOf(const Ref<Effect>& effect) {
    // The loop stops once the reference tests false, which is how the tests see that an effect has
    // ended; an empty reference therefore gives 0. The cap of 600 frames, ten seconds, keeps an
    // endless effect from hanging the run. 30 counted frames give 0.5.
    int frames = 0;
    for (; effect && frames < 600; ++frames) Frames();
    return static_cast<float>(frames) / 60;
  }
  // The clip has a length but no tracks, so it only makes time pass. The closing brackets after
  // the number end the clip, its entry, the list and the component, in that order.
  static std::string Animator(float seconds) {
    return R"({"type": "ContentAnimator", "clips": [{"name": "Awake", "clip": {"$type": "AnimationClip", "Length": )" +
           ToText(seconds) + "}}]}";
  }
  // The third argument of AddEffect describes child objects, and the "$ref" in the component finds
  // its wave among them by name, so "Wave" must be spelt alike in both.
  static void AddWaves() {
    AddEffect("Rays",
              R"({"type": "LinedExplosionEffect", "rightWave": {"$ref": "Wave", "component": "ContentAnimator"}})",
              R"({"name": "Wave", "components": [{"type": "ContentAnimator"}, {"type": "SlotRenderer"}]})");
  }
};

TEST_F(EffectsTest, LivesAsLongAsItsSlowestProvider) {
  // The burst lives 0.5 s. That is longer than the 0.2 s clip of "Short" and shorter than the 1 s
  // clip of "Long", so the two effects are each held by a different provider: about 0.55 s and
  // 1.05 s. The system neither plays on awake nor has its emission enabled, yet its particles must
  // be waited for.
  const std::string sparks = R"({"components": [{"type": "ParticleSystem", "Looping": false, "PlayOnAwake": false,
    "Duration": 0.1, "Rate": 0, "Bursts": [[0, 3]], "Lifetime": 0.5, "EmissionEnabled": false}]})";
  AddEffect("Bare", "");
  AddEffect("Short", Animator(0.2f), sparks);
  AddEffect("Long", Animator(1), sparks);
  // The particle system sits on an inactive child and must not hold the effect, hence the limit of
  // 0.1 s.
  AddEffect("Hidden", "", R"({"active": false, "components": [{"type": "ParticleSystem"}]})");
  // A name that was not registered gives an empty reference, not an exception.
  EXPECT_TRUE(Emit("Missing").IsEmpty());
  EXPECT_LT(LifeOf(Emit("Bare")), 0.05f);
  EXPECT_LT(LifeOf(Emit("Hidden")), 0.1f);
  EXPECT_NEAR(LifeOf(Emit("Long")), 1.05f, 0.06f);

  const Ref<Effect> first = Emit("Short");
  const Ref<SpaceObject> body = first->body;
  EXPECT_NEAR(LifeOf(first), 0.55f, 0.06f);
  // The first effect has ended, so its body is free again and the second must receive that same
  // object. The equal lifetime shows that the clip and the burst start afresh on a reused body.
  const Ref<Effect> second = Emit("Short");
  EXPECT_EQ(second->body, body);
  EXPECT_NEAR(LifeOf(second), 0.55f, 0.06f);
}

TEST_F(EffectsTest, SoundsPlayAtTheStartAndOnArrivalAndAreNotWaitedFor) {
  const auto audio = RecordedAudio::AddTo(StartServices<>());
  // The clip names decide the moment: "Awake" is heard at the start, "Hit" when a transition lands
  // and "Destroying" when a node reaches its target.
  const std::string sounds = R"({"type": "ContentSound", "clips": [{"name": "Awake", "clip": "event:/Start"},
    {"name": "Hit", "clip": "event:/Landed"}, {"name": "Destroying", "clip": "event:/Reached"}]})";
  AddEffect("Still", sounds + R"(, {"type": "PhysicParticles"})");
  AddEffect("Flight", sounds + R"(, {"type": "TransitionEffectInfo", "speed": {"min": 5, "max": 5}})");
  AddEffect("Node", sounds + R"(, {"type": "NodeEffectTag"})");

  EXPECT_LT(LifeOf(Emit("Still")), 0.06f);
  Frames(5);
  LifeOf(Emit("Flight"));
  // Both functions of the callback are left empty here, so the arrival has to cope with having
  // nobody to tell.
  LifeOf(
      Emit("Node",
           {NodeCallback{
               {}, {}, New<NodeEffectVectorProvider>(Vector2(3, 3)), New<NodeEffectCurveInterpolator>(0.25f, 0, 0)}}));
  // In the order of emission, "Still" adds Start, "Flight" adds Start and Landed, and "Node" adds
  // Start and Reached. A sound played at the wrong moment, or twice, would change this text.
  EXPECT_EQ(audio->posted, "Start Start Landed Start Reached ");
}

TEST_F(EffectsTest, RepaintsOnlyWhenItIsGivenAColour) {
  AddEffect("Tinted", Animator(1), R"({"components": [{"type": "SpriteRenderer"}, {"type": "TintRepaint"}]})");
  // The colour is read straight after Emit with no frame in between, so the repaint has to happen
  // during the emission itself.
  const auto color_of = [](const Ref<Effect>& effect) {
    return effect->body->GetComponentInChildren<SpriteRenderer>()->color;
  };
  EXPECT_EQ(color_of(Emit("Tinted")), Color::White());
  EXPECT_EQ(color_of(Emit("Tinted", {RepaintCallback{ItemColorInfo::ByID(1)}})), Gameplay().color_palette->Get(1));
}

TEST_F(EffectsTest, AHighlightHoldsTheMatchingTaskByTheClockOfTheSpace) {
  AddEffect("Glow", R"({"type": "SlotHighlighterEffectTag"})",
            R"({"components": [{"type": "SlotRenderer"}, {"type": "TintRepaint"}]})");
  // The list holds two cells and an empty entry, and At(1, 0) is the cell the others are measured
  // from. Cell (0, 0) therefore becomes (-1, 0) and cell (1, 0) becomes (0, 0), while the empty
  // entry is skipped.
  const SlotHighlighterCallback cells{{At(0, 0), At(1, 0), {}}, At(1, 0), ItemColorInfo::None};
  EXPECT_NEAR(LifeOf(Emit("Glow", {cells})), 0.45f, 0.05f) << "outside a match it needs no ticket";

  const Ref<MatchingPool> pool = MatchingPool::Get(*field->field_context);
  pool->Open();
  // Two highlights of the same cells overlap, yet the shared record of lit cells must hold 2 and
  // not 4. It may be empty only after both have ended.
  const Ref<Effect> glow = Emit("Glow", {cells});
  const Ref<Effect> again = Emit("Glow", {cells});
  const auto renderer = again->body->GetComponentInChildren<SlotRenderer>();
  const auto lit = field->field_context->GetArgument<SlotHighlighterLogicProvider::Highlighted>();
  EXPECT_THAT(renderer->GetSlots(), testing::ElementsAre(int2(-1, 0), int2(0, 0)));
  EXPECT_EQ(renderer->GetColor(), Gameplay().color_palette->Get(1));
  EXPECT_EQ(lit->slots.size(), 2u);
  // With the time scale at 0 a whole second passes, more than the 0.45 s a highlight lives, and
  // the pool must still be held. Back at scale 1, half a second is enough to release it.
  space->SetTimeScale(0);
  Seconds(1);
  EXPECT_FALSE(pool->IsEmpty());
  space->SetTimeScale(1);
  Seconds(0.5f);
  EXPECT_TRUE(pool->IsEmpty());
  EXPECT_TRUE(lit->slots.empty());
}

TEST_F(EffectsTest, ATransitionBendsTurnsAndArrives) {
  AddEffect("Arc", R"({"type": "TransitionEffectInfo", "speed": {"min": 4, "max": 4}, "rotate": true,
    "offsetDistace": {"min": 1, "max": 1}, "offsetAngle": {"min": 90, "max": 90}})");
  AddEffect("Still", R"({"type": "TransitionEffectInfo"})");
  int arrivals = 0;
  const TransitionCallback way{.on_complete = [&] { ++arrivals; }, .destination_point = {4, 1}};
  const Ref<Effect> arc = Emit("Arc", {way});
  // The straight way runs from (1, 1) to (4, 1). At its middle, x 2.5, the sideways offset has
  // lifted the effect 0.25 above the line.
  Frames(29);
  EXPECT_NEAR(arc->Position().x, 2.5f, 0.06f);
  EXPECT_NEAR(arc->Position().y, 1.25f, 0.01f);
  Frames(15);
  // 351 degrees is 9 degrees below the x axis: with "rotate" set, the effect points along its path
  // as it comes down to the target.
  EXPECT_NEAR(arc->Direction(), 351, 1);
  EXPECT_NEAR(LifeOf(arc), 0.3f, 0.05f);
  // The position is read after the end, and the narrow tolerance asks for the exact destination,
  // not the last step before it.
  EXPECT_LT(glm::distance(arc->Position(), Vector2(4, 1)), 1e-5f);
  // A transition described without a speed does not travel for long, but it still reports its
  // arrival, which makes the second of the two counted below.
  EXPECT_LT(LifeOf(Emit("Still", {way})), 0.1f);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(EffectsTest, ShardsAreMadeOnceAndKeepTheirImpulse) {
  AddEffect("Shards", R"({"type": "ShardParticles", "gravity": [0, 0], "initialSpeedX": {"min": 0, "max": 0},
    "initialSpeedY": {"min": 0, "max": 0}, "particleInfos": [
      {"transform": {"$ref": "Bit", "component": "Transform"}, "count": 3},
      {"transform": {"$ref": "Unused", "component": "Transform"}, "count": 0}]})",
            R"({"name": "Bit"}, {"name": "Unused"})");
  // Gravity and initial speed are zero, so only the impulse moves a shard. Of the two impulses in
  // the first pass the last one counts: 2 * 0.5 s = 1, where (9, 9) would give 4.5. The second
  // pass passes none and expects the same 1, since the shards keep what they were given.
  for (const EffectCallbacks& callbacks : {EffectCallbacks{ShardCallback{{9, 9}}, ShardCallback{{2, 0}}}, {}}) {
    const Ref<Effect> effect = Emit("Shards", callbacks);
    Transform& root = effect->body->GetTransform();
    Seconds(0.5f);
    // The four children are "Bit", "Unused" and two copies that bring "Bit" up to its count of
    // three. Finding four again in the second pass shows that the copies are not made anew.
    ASSERT_EQ(root.ChildCount(), 4);
    EXPECT_EQ(root.GetChild(3).Name(), "Bit");
    EXPECT_NEAR(root.GetChild(3).LocalPosition().x, 1, 0.05f);
    EXPECT_NEAR(root.GetChild(3).LocalScale().x, 0.5f, 0.03f);
    EXPECT_EQ(root.GetChild(1).LocalPosition().x, 0);
    EXPECT_NEAR(LifeOf(effect), 0.55f, 0.06f);
    EXPECT_FALSE(root.GetChild(0).GetSceneObject().ActiveSelf());
  }
}

TEST_F(EffectsTest, WavesWaitForTheirLinesAndLieAlongThem) {
  AddWaves();
  const auto lines = std::make_shared<std::vector<LineInfo>>();
  const Ref<Effect> effect = Emit("Rays", {LinedExplosionCallback{lines, field}});
  // The list is still empty, so no wave may appear. The effect shares the list by pointer and
  // picks up the lines that are filled in afterwards.
  Frames(2);
  EXPECT_TRUE(effect->body->GetComponentsInChildren<SlotRenderer>().empty());
  *lines = {{Side::Right, 1}, {Side::TopRight, 1}};
  lines->back().size = 20;
  Frames(2);
  const auto waves = effect->body->GetComponentsInChildren<SlotRenderer>();
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[0]->GetSlots().size(), 1u);
  EXPECT_EQ(waves[0]->GetTransform().LocalPosition(), Vector3(0, 0.7f, 0));
  // A size of 20 yields 12 slots, so the length of a wave is limited. The diagonal wave is turned
  // by 45 degrees and stretched by the square root of 2, the step between diagonal neighbours.
  EXPECT_EQ(waves[1]->GetSlots().size(), 12u);
  EXPECT_EQ(waves[1]->GetTransform().LocalPosition(), Vector3(-0.7f, 0.7f, 0));
  EXPECT_NEAR(waves[1]->GetTransform().EulerAngles().z, 45, 0.01f);
  EXPECT_NEAR(waves[1]->GetTransform().LocalScale().x, 1.41421f, 1e-4f);
  EXPECT_NEAR(LifeOf(effect), 0.68f, 0.08f);
  EXPECT_EQ(waves[1]->InstanceMaterial()->GetTextureOffset().x, -100);
}

TEST_F(EffectsTest, WavesWithoutLinesEndWithTheirBomb) {
  AddWaves();
  const Ref<LinedBomb> bomb = ChipAt(2, 0).As<LinedBomb>();
  bomb->side = Side::Top;
  bomb->destroying_effect = "Rays";
  int effects = 0;
  // The handler must be attached before the hit. It adds 1 only for items that are effects, so the
  // final checks can tell an effect that came and went from one that was never emitted.
  space->on_add_item.Add([&](kit::GameEntity& item) { effects += dynamic_cast<Effect*>(&item) != nullptr; });
  HitCell(2, 0);
  Frames(10);
  EXPECT_EQ(effects, 1);
  EXPECT_FALSE(field->field_context->Contains<Effect>());
}

TEST_F(EffectsTest, ANodeReportsItsArrivalOrItsLostTargetAndLetsItsTrailFade) {
  AddEffect("Node", R"({"type": "NodeEffectTag"}, {"type": "TrailRenderer", "Time": 0.5})");
  std::string story;
  const auto fly = [&](const Ref<NodeEffectTargetProvider>& target, const Ref<NodeEffectInterpolator>& way) {
    story.clear();
    return Emit("Node", {NodeCallback{[&](Effect&) { story += "reach "; }, [&] { story += "done "; }, target, way}});
  };

  // The flight takes 0.25 s and the trail needs another 0.5 s to fade, so the effect lives about
  // 0.77 s although it has long arrived.
  Ref<Effect> node = fly(New<NodeEffectItemProvider>(At(0, 0)), New<NodeEffectCurveInterpolator>(0.25f, 1, 90));
  EXPECT_NEAR(LifeOf(node), 0.77f, 0.05f);
  EXPECT_LT(glm::distance(node->Position(), At(0, 0).Position()), 1e-5f);
  EXPECT_EQ(story, "reach done ");

  // The target is now the chip itself. Once it is killed there is nothing to reach, so only "done
  // " is reported.
  node = fly(New<NodeEffectItemProvider>(ChipAt(0, 0)), New<NodeEffectCurveInterpolator>(0.25f, 0, 0));
  ChipAt(0, 0)->Kill();
  Frames();
  EXPECT_EQ(story, "done ");

  // Speed grows from 2 to 10 at 8 per second, which takes one second and covers 2 + 8 / 2 = 6
  // units. The next second adds 10 at full speed. The target at x 100 is far enough away not to
  // end the flight.
  node =
      fly(New<NodeEffectVectorProvider>(Vector2(100, 1)), New<NodeEffectLinearInterpolator>(kit::FloatRange(2, 10), 8));
  Frames(118);
  EXPECT_NEAR(node->Position().x, 1 + 6 + 10, 0.1f);

  const Ref<Transform> spare = SceneObject::Create()->GetTransform();
  // NOLINTNEXTLINE(performance-no-automatic-move): a return never moves a capture, and the copy is wanted
  node = fly(New<NodeEffectTransformProvider>(nullptr, [spare] { return spare; }),
             New<NodeEffectCurveInterpolator>(0, 0, 0));
  // No frame has passed since Emit: a flight of zero length arrives within the emission, at the
  // transform given by the function because the first one is null.
  EXPECT_EQ(node->Position(), Vector2());
  EXPECT_EQ(story, "reach done ");
}

TEST_F(EffectsTest, AnAnimationEventMakesTheCallsOfItsEntry) {
  AddEffect("Cue", Animator(1) + R"(, {"type": "ParticleSystem", "Rate": 0}, {"type": "AnimationEvent", "emit": [[
    {"target": {"$ref": "", "component": "ParticleSystem"}, "method": "Emit", "argument": 3},
    {"target": {"$ref": "", "component": "AnimationEvent"}, "method": "EmitAnimationEvent", "argument": 0}]]})");
  const Ref<Effect> effect = Emit("Cue");
  // The list has one entry, so -1 and 1 are out of range and must do nothing. Entry 0 also calls
  // itself; exactly 3 particles means that the nested call emits no more.
  for (const int index : {-1, 0, 1}) effect->FindOnBody<AnimationEvent>()->EmitAnimationEvent(index);
  EXPECT_EQ(effect->FindOnBody<ParticleSystem>()->ParticleCount(), 3);
}

/// The effects are known before the board is built.
class ReadiedEffectsTest : public BombTest {};

TEST_F(ReadiedEffectsTest, ABuiltBoardPoolsACopyOfEachEffectItsPiecesAndRulesShowAndSpareChipsForTheFirstMatch) {
  // Names and catalogue items are set up before PlayStill, since the copies are put aside while
  // the board is built.
  for (const char* name : {"Glow", "Burst", "Flakes", "Unused"}) AddEffect(name, "");
  AddFlights();
  AddPrefab<SpaceObject>("Gem");
  const auto chip = LevelContent::GetItem<SimpleChip>("Chip");
  chip->body_name = "Gem";
  chip->destroying_effect = "Burst";
  LevelContent::GetItem<Crate>("Crate")->layer_down_effect = "Flakes";
  LevelContent::GetItem<PlainMode>("Plain")->slot_highlighter = "Glow";
  PlayStill({"abJ2"});
  const auto pooled = [](std::string_view name) {
    return kit::Reserve::AllByReference(*kit::AssetManager::GetPrefab<SpaceObject>(name));
  };
  // An effect named by the chip, the crate or the mode waits as a single copy. "Gem" is the body
  // of the chips, which need several spares for the first match. "Unused" and "Node" are
  // registered but expected to have none.
  for (const auto& [name, count] : std::vector<std::pair<const char*, size_t>>{
           {"Glow", 1}, {"Burst", 1}, {"Flakes", 1}, {"Jump", 1}, {"Gem", 8}, {"Unused", 0}, {"Node", 0}}) {
    EXPECT_EQ(pooled(name).size(), count) << name;
  }

  // The first chip destroyed shows the copy that waited.
  ASSERT_FALSE(pooled("Burst").empty());
  // The waiting copy is noted before the hit takes it out of the reserve; afterwards it could no
  // longer be found there.
  const Ref<SpaceObject> waiting = pooled("Burst").front().As<SpaceObject>();
  Ref<kit::SpaceObject> shown;
  space->on_add_item.Add([&](kit::GameEntity& item) {
    if (auto* effect = dynamic_cast<Effect*>(&item)) shown = effect->body;
  });
  HitCell(0, 0);
  EXPECT_EQ(shown, waiting);
}

}  // namespace
}  // namespace dusk::match3
