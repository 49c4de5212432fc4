/*
 * Turns one integer seed into a fixed order of casualties and checks how health, state and clips
 * then act on a formation's soldiers. InitRand draws priorities and hit points for the soldiers
 * with bars; the hit list built from them decides which bars SetHealth lowers and which soldiers
 * it hides, so the tests seed before they expect health to show. SetState switches the bars and
 * the target seeking, and the seeking flag reaches the steering system through a queue, which is
 * why some checks run frames first. The last tests cover places, recorded moves and clips created
 * for a sequence director.
 */
#include "engine/animation/sequence/sequence_director.h"
#include "engine/render/camera.h"
#include "troops_fixture.h"
#include "world/map/troops/sequence_clips.h"

namespace dusk::world {
namespace {

TEST(FormationRandomDraws, FollowTheSubtractiveGenerator) {
  // Worked through by hand from the generator's definition; seed 0 gives the well-known 72, 81, 76, 55, 20.
  FormationRandom zero(0);
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(zero.Next(0, 100));
  EXPECT_THAT(draws, testing::ElementsAre(72, 81, 76, 55, 20));
  // A seed far from 0 takes the table through 32-bit wrap-around.
  FormationRandom far(-1088157822);
  draws.clear();
  for (int i = 0; i < 4; ++i) draws.push_back(far.Next(0, 20));
  EXPECT_THAT(draws, testing::ElementsAre(15, 13, 1, 0));
  FormationRandom same(-7), other(7);
  EXPECT_EQ(same.Sample(), other.Sample()) << "the sign of a seed does not count";
  // INT32_MIN has no positive counterpart in 32 bits, so taking its absolute value needs special
  // care. The range 3 to 3 leaves one possible result, so this checks that such a seed can be
  // used, not which number it draws.
  EXPECT_EQ(FormationRandom(INT32_MIN).Next(3, 3), 3);
}

// Bars sit on the first soldiers of a troop, so `barred` must not exceed the number given to
// MakeTroop: the helpers index soldiers from 0, and Shares dereferences the bar it looks up.
class Formations : public TroopsTest {
 protected:
  /// The bars' shares, in the order of the soldiers.
  static std::vector<float> Shares(const Troop& troop, int barred) {
    std::vector<float> shares;
    for (int i = 0; i < barred; ++i) {
      // The `true` makes the lookup include inactive objects. It is needed because a fallen
      // soldier is switched off, yet its share of 0 is still read here.
      shares.push_back(troop.soldiers[static_cast<size_t>(i)]->GetComponentInChildren<HealthBar>(true)->Hp());
    }
    return shares;
  }
  static std::vector<bool> Shown(const Troop& troop, int barred) {
    std::vector<bool> shown;
    for (int i = 0; i < barred; ++i)
      shown.push_back(troop.soldiers[static_cast<size_t>(i)]->GetSceneObject().ActiveSelf());
    return shown;
  }
};

TEST_F(Formations, ASeedFixesPrioritiesHitPointsAndTheOrderOfFalling) {
  const Troop troop = MakeTroop(6, 4);
  troop.formation->InitRand(7, false);
  // HealthData is null until a seed other than the starting one has been drawn, so it may be
  // dereferenced only after InitRand.
  const LodUnits& units = *troop.formation->HealthData();
  // Seed 7 draws priorities 7, 17, 13, 1 for the four barred soldiers, so they sort as 3, 0, 2, 1; then the hit
  // points 7, 9, 5, 10 in that order.
  std::vector<int> priorities;
  for (const Ref<Unit>& unit : units.HealthUnits()) {
    priorities.push_back(unit->Priority);
  }
  EXPECT_THAT(priorities, testing::ElementsAre(1, 7, 13, 17));
  EXPECT_EQ(units.HealthUnits()[0]->GetComponent<Vehicle>(), troop.soldiers[3]);
  EXPECT_EQ(units.HealthUnits()[3]->GetComponent<Vehicle>(), troop.soldiers[1]);
  EXPECT_THAT(units.UnitsHp(), testing::ElementsAre(7, 9, 5, 10));
  // One entry per hit point, 7 + 9 + 5 + 10 = 31, each holding an index into HealthUnits. Entries
  // 0 to 6 name unit 0, 7 to 15 unit 1, 16 to 20 unit 2 and 21 to 30 unit 3, so hits taken from
  // the front empty one unit before the next.
  ASSERT_EQ(units.HitList().size(), 31u);
  EXPECT_EQ(units.HitList()[6], 0);
  EXPECT_EQ(units.HitList()[7], 1);
  EXPECT_EQ(units.HitList()[30], 3);

  // Health 0.5: 15 hits, of which 14 land: soldier 3 falls (7), soldier 0 keeps 2 of 9.
  troop.formation->SetHealth(0.5f, 0);
  // Shares are in soldier order, while hits fall in priority order 3, 0, 2, 1. That is why the
  // first casualty shows up in the last place.
  EXPECT_THAT(Shares(troop, 4), testing::ElementsAre(2.0f / 9, 1, 1, 0));
  EXPECT_THAT(Shown(troop, 4), testing::ElementsAre(true, true, true, false));
  // Health 0 lands all hits but one: the last of the list, soldier 1, keeps one point and stays.
  troop.formation->SetHealth(0, 0);
  // The 30 hits that land use up 7 + 9 + 5 = 21 on the first three units, and the other 9 leave
  // soldier 1 with 1 of 10.
  EXPECT_THAT(Shares(troop, 4), testing::ElementsAre(0, 0.1f, 0, 0));
  EXPECT_THAT(Shown(troop, 4), testing::ElementsAre(false, true, false, false));
  // Health is absolute, not a further loss: going back to 1 refills the bars and shows the hidden
  // soldiers again.
  troop.formation->SetHealth(1, 0);
  EXPECT_THAT(Shares(troop, 4), testing::ElementsAre(1, 1, 1, 1));
  EXPECT_THAT(Shown(troop, 4), testing::ElementsAre(true, true, true, true));
}

TEST_F(Formations, OnlyANewSeedRedraws) {
  const Troop troop = MakeTroop(4, 4);
  troop.formation->InitRand(0, false);
  EXPECT_EQ(troop.formation->HealthData(), nullptr) << "0 is the seed a formation starts with";
  troop.formation->SetHealth(0, 0);
  EXPECT_THAT(Shown(troop, 4), testing::Each(true)) << "nothing before a seed";

  troop.formation->InitRand("troop-7");
  const std::vector<int> first = troop.formation->HealthData()->UnitsHp();
  const std::vector<int> order = troop.formation->HealthData()->HitList();
  // The 99 is a marker: a second draw would overwrite it.
  troop.formation->HealthData()->HealthUnits()[0]->Priority = 99;
  troop.formation->InitRand("troop-7");
  EXPECT_EQ(troop.formation->HealthData()->HealthUnits()[0]->Priority, 99) << "the same seed draws nothing";

  // The twin stands elsewhere, so equal results show that the draws depend on the seed and not on
  // the position.
  const Troop twin = MakeTroop(4, 4, {10, 0, 0});
  twin.formation->InitRand("troop-7");
  EXPECT_EQ(twin.formation->HealthData()->UnitsHp(), first);
  EXPECT_EQ(twin.formation->HealthData()->HitList(), order);
  EXPECT_EQ(twin.formation->RandomSeed(), -1088157822) << "the text's hash, by hand";
}

TEST_F(Formations, BarsShowOnlyWhileShootingAndSoldiersStopSeekingThen) {
  // Soldiers 2 and 3 have no bar, so an empty bar cannot hide them; the steering checks below use
  // soldier 2 for that reason.
  const Troop troop = MakeTroop(4, 2);
  const Troop edited = MakeTroop(4, 2, {10, 0, 0});
  troop.formation->InitRand(7, false);
  edited.formation->InitRand(7, true);
  Frames();
  const auto bar_shown = [](const Troop& t, int i) {
    return t.soldiers[static_cast<size_t>(i)]->GetComponentInChildren<HealthBar>(true)->MeshRenderer()->Enabled();
  };
  troop.formation->SetState("Shoot", 0.1f);
  edited.formation->SetState("Shoot", 0.1f);
  EXPECT_THAT(Shown(troop, 2), testing::Each(false)) << "bars never set have 0 and hide their soldiers";
  troop.formation->SetHealth(1, 0);
  // The state is already requested, but it is set again so that the bars are evaluated with their
  // new health.
  troop.formation->SetState("Shoot", 0.1f);
  EXPECT_THAT(Shown(troop, 2), testing::Each(true));
  EXPECT_TRUE(bar_shown(troop, 0));
  EXPECT_FALSE(bar_shown(edited, 0)) << "never in edit mode";
  Frames();
  EXPECT_EQ(troop.formation->CurrentState(), "Shoot");
  for (const Ref<Vehicle>& soldier : troop.soldiers) EXPECT_FALSE(soldier->steerForTarget.enabled);
  Frames();
  EXPECT_FALSE(System().SteerForTargetAt(troop.soldiers[2]->props.index).enabled) << "queued to the system";

  troop.formation->SetState("Run", 0.1f);
  EXPECT_FALSE(bar_shown(troop, 0));
  Frames(2);
  EXPECT_TRUE(troop.soldiers[2]->steerForTarget.enabled);
  EXPECT_EQ(troop.soldiers[2]->GetComponentInChildren<SkinnedAnimationPlayer>()->IsInitialized(), true);
  TakeLogs();  // the players have no clips
}

TEST_F(Formations, ASlowFallTweensTheBarsAndKeepsTheSoldiersShown) {
  const Troop troop = MakeTroop(4, 4);
  troop.formation->InitRand(7, false);
  troop.formation->SetHealth(1, 0);
  troop.formation->SetHealth(0, 0.5f);
  Frames();
  EXPECT_THAT(Shares(troop, 4), testing::Each(1.0f)) << "each bar waits 0.1 to 0.2 s first";
  // The longest wait of 0.2 s plus the 0.5 s fall ends well within this second.
  Seconds(1);
  EXPECT_THAT(Shares(troop, 4), testing::ElementsAre(0, 0.1f, 0, 0));
  // Unlike a fall with time 0, a timed one leaves soldiers with an empty bar active.
  EXPECT_THAT(Shown(troop, 4), testing::Each(true));
  TakeLogs();
}

TEST_F(Formations, PlacesAreRepointedAndResetPutsSoldiersOnThem) {
  const Troop troop = MakeTroop(3, 0, {2, 0, 2});
  troop.soldiers[1]->target = nullptr;
  troop.formation->UpdateVehicleTarget();
  EXPECT_EQ(troop.soldiers[1]->target.Get(), troop.places[1].Get());
  Frames();
  troop.formation->Reset();
  // The soldiers started 3 units behind their places, so exact equality comes from Reset and not
  // from walking.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(troop.soldiers[i]->GetTransform().Position(), troop.places[i]->Position());

  // A move along the line is only recorded: nothing walks it.
  troop.formation->MoveToPos({20, 0, 20}, 2);
  Seconds(1);
  EXPECT_EQ(troop.formation->GetTransform().Position(), Vector3(2, 0, 2));
  const steering::Line& line = System().LineAt(troop.formation->vehicleGroup->line.index);
  EXPECT_TRUE(line.enabled);
  EXPECT_EQ(line.end, Vector3(20, 0, 20));
  EXPECT_EQ(line.Position(), Vector3(2, 0, 2));
}

}  // namespace
}  // namespace dusk::world

namespace dusk::world {
namespace {

TEST_F(Formations, SequenceClipsResolveTheirFormationAndShowACopyUnderTheStageCamera) {
  const Troop troop = MakeTroop(2, 0);
  // Neither the clip nor the director is handed this object, so the clip must find it in the scene
  // by itself, even with its camera disabled.
  const Ref<SceneObject> stage = SceneObject::Create("Stage Camera");
  stage->AddComponent<Camera>()->SetEnabled(false);
  const Ref<SceneObject> prop = SceneObject::Create("Banner");
  prop->SetActive(false);

  const Ref<FormationAsset> formation_clip = New<FormationAsset>();
  formation_clip->controlFormation = "troop";
  formation_clip->startPoint = "from";
  formation_clip->startState = world::State::Move;
  formation_clip->duration = 1;
  const Ref<StageCameraAsset> stage_clip = New<StageCameraAsset>();
  stage_clip->template_ = prop;
  stage_clip->duration = 1;
  const Ref<SequenceDirector> director = Spawn<SequenceDirector>("Director");
  director->references["troop"] = &troop.formation->GetSceneObject();
  director->references["from"] = troop.places[1]->GetSceneObject();

  // The temporary returned by CreateBehaviour lives until the end of this statement, so the
  // behaviour still exists when `held` takes hold of it.
  const Ref<FormationClipBehaviour> held =
      dynamic_cast<FormationClipBehaviour*>(formation_clip->CreateBehaviour(*director, nullptr).Get());
  ASSERT_TRUE(held);
  EXPECT_EQ(held->_formation.Get(), troop.formation.Get());
  EXPECT_EQ(held->_start.Get(), &troop.places[1]->GetSceneObject());
  // No end point was named on the clip, so it stays empty and creation still succeeds.
  EXPECT_FALSE(held->_end);
  EXPECT_EQ(held->_startState, world::State::Move);

  const Ref<SequenceBehaviour> shown = stage_clip->CreateBehaviour(*director, nullptr);
  shown->OnPlay();
  ASSERT_EQ(stage->GetTransform().ChildCount(), 1);
  EXPECT_EQ(stage->GetTransform().GetChild(0).Name(), "Banner(Clone)");
  shown->OnStop();
  Frames();
  EXPECT_EQ(stage->GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace dusk::world
