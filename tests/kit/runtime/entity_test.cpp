/*
 * Follows entities through joining a space, being enabled and being killed, with most checks on
 * the order of hooks and on kills that come at awkward moments. Hooks and event handlers append to
 * one string, so a missing, repeated or misplaced call changes the text. The last test covers how
 * an entity's modules are looked up by class.
 */
#include "runtime_test.h"

namespace dusk::kit {
namespace {

using EntityTest = RuntimeTest;

TEST_F(EntityTest, HooksRunInOrderAndAKillFromInsideThemRunsOnce) {
  const auto space = OpenSpace();
  space->on_add_item.Add([](GameEntity& added) { static_cast<Probe&>(added).story += "announced "; });
  const auto probe = space->AddNew<Probe>();
  // Adding the probe again and enabling it while enabled leave no words in the story.
  space->AddItem(*probe);
  probe->SetEnabled(true);
  EXPECT_EQ(std::exchange(probe->story, {}), "init add announced enable ");

  probe->on_kill.Add([probe] {
    probe->story += "notified ";
    // Kill is entered again from its own handler and must not start the sequence over. The later
    // calls on the dead probe must add nothing either.
    probe->Kill();
  });
  probe->Kill();
  probe->Kill();
  probe->SetEnabled(true);
  EXPECT_EQ(probe->story, "disable remove notified kill ");
  // The reference tests false after the kill, though the object can still be read through it and
  // keeps its space.
  EXPECT_FALSE(probe);
  EXPECT_FALSE(space->context->Contains(*probe));
  EXPECT_TRUE(probe->space == space);
  EXPECT_FALSE(probe->EqualContent(*probe));
}

TEST_F(EntityTest, OneThatKillsItselfWhileInitialisingNeverJoins) {
  struct Stillborn : SpacePhysicalItem {
    // The kill comes before the item has joined, so the body must not stay under the root and the
    // adding must not be announced.
    void Initialize() override { Kill(); }
  };
  AddPrefab<SpaceObject>("Chip");
  const auto space = OpenSpace();
  space->on_add_item.Add([](GameEntity&) { ADD_FAILURE() << "it was announced"; });
  const auto item = SpacePhysicalItem::NewWithBody<Stillborn>("Chip");
  space->AddItem(*item);
  EXPECT_EQ(space->root->ChildCount(), 0);
  EXPECT_FALSE(space->context->Contains(*item));
}

TEST_F(EntityTest, WhatAKillAddsToADyingSpaceEndsWithIt) {
  AddPrefab<SpaceObject>("Spark");
  const auto space = OpenSpace();
  const auto spark = SpacePhysicalItem::NewWithBody<SpacePhysicalItem>("Spark");
  spark->on_kill.Add([spark] {});  // A cycle that only its kill breaks.
  // The spark is added while the space is already being destroyed. It must be killed all the same,
  // and its body has to reach the pool.
  space->AddNew<Probe>()->on_kill.Add([&] { space->AddItem(*spark); });
  space->Destroy();
  Frames();
  EXPECT_FALSE(spark);
  EXPECT_TRUE(Reserve::Take<SpaceObject>("Spark"));
}

TEST_F(EntityTest, TheFirstModuleOfAClassIsFound) {
  struct Lock : Module {};
  const auto probe = New<Probe>();
  // Starts out filled to show that a failed lookup empties it. The plain Module added next is not
  // a Lock, so it does not match.
  Ref<Lock> found = New<Lock>();
  probe->AddModule<Module>();
  EXPECT_TRUE(!probe->SetupMobule(found) && found.IsEmpty());
  const auto first = probe->AddModule<Lock>();
  probe->AddModule<Lock>();
  EXPECT_TRUE(probe->SetupMobule(found) && found == first && found->game_entity == probe);
  EXPECT_EQ(probe->modules.size(), 3u);
}

}  // namespace
}  // namespace dusk::kit
