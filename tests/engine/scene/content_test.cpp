/*
 * Checks that objects read from JSON, as templates or scenes, get their fields and references
 * right, and that cloning, reparenting, path searches and closing a world keep their promises.
 * Most tests share a fixture that registers two test types and then reads a lamp template with
 * them. The last two tests make worlds of their own, because they look at what happens when a
 * world ends.
 */
#include "engine/core/types/describe.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/preferences.h"
#include "engine/scene/scene_file.h"
#include "support/allocations.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

// An Object but not a Component, so a scene that lists it under "components" must be refused.
struct Flicker : Object {
  int rate = 0;
};

struct Lamp : Component {
  // The values leave out 1, which lets a test show that a number between two valid ones is
  // rejected.
  enum class Mode { Steady = 0, Blinking = 2 };
  // Records whether references were already filled in at waking. A clone must see its bulb here,
  // while a template is never woken and keeps false.
  void Awake() override { saw_bulb_when_woken = static_cast<bool>(bulb); }

  Color color;
  Weak<Transform> bulb;
  std::vector<Weak<SceneObject>> others;
  Ref<Flicker> flicker;
  Mode mode = Mode::Steady;
  bool saw_bulb_when_woken = false;
};

void RegisterLamp(TypeRegistry& types) {
  // The marker gives each clone its own Flicker; the clone test relies on this when it expects a
  // different object with the same rate.
  types.Class<Flicker>("Test.Flicker").Field("rate", &Flicker::rate).Marker(CopiedWithOwner());
  types.Class<Lamp, Component>("Test.Lamp")
      .Field("color", &Lamp::color)
      .Field("bulb", &Lamp::bulb)
      .Field("others", &Lamp::others)
      .Field("flicker", &Lamp::flicker)
      .Field("mode", &Lamp::mode);
  types.Enum<Lamp::Mode>("Test.Lamp+Mode", {{"Steady", Lamp::Mode::Steady}, {"Blinking", Lamp::Mode::Blinking}});
}

class Content : public WorldTest {
 protected:
  // The base class is constructed before the members, so the types are known by the time lamp_ is
  // read.
  Content() : WorldTest({RegisterLamp}) {}

  // Both references name children that come later in the text, so they can be resolved only once
  // the whole tree exists. The path "/Shade" counts from the template's own root. Bulb is
  // inactive, yet a reference still reaches it.
  const Ref<SceneObject> lamp_ = ReadTemplate(ParseJson(R"({"name": "Lamp", "layer": "UI",
    "components": [{"type": "Lamp", "color": "#FF0000", "bulb": {"$ref": "Shade/Bulb", "component": "Transform"},
                    "others": [{"$ref": "/Shade"}], "flicker": {"$type": "Flicker", "rate": 3},
                    "mode": "Blinking"}],
    "children": [{"name": "Shade", "position": [0, 2, 0], "children": [{"name": "Bulb", "active": false}]}]})"));
};

TEST_F(Content, AClonePointsIntoItselfAndSharesWhatLiesOutside) {
  const auto outside = SceneObject::Create("Outside");
  const auto original = lamp_->GetComponent<Lamp>();
  // This object is not part of the lamp's tree, so the clone must keep pointing at it, whereas the
  // reference to Shade must move to the clone's own Shade.
  original->others.emplace_back(outside);
  EXPECT_FALSE(original->saw_bulb_when_woken || SceneObject::Find("Lamp"));

  const auto clone = Instantiate(*original);
  EXPECT_TRUE(clone->saw_bulb_when_woken);
  EXPECT_EQ(clone->bulb->Path(), "Lamp(Clone)/Shade/Bulb");
  EXPECT_TRUE(clone->others.at(0) == SceneObject::Find("/Lamp(Clone)/Shade") && clone->others.at(1) == outside);
  EXPECT_TRUE(clone->flicker != original->flicker && clone->flicker->rate == 3);
  EXPECT_EQ(clone->mode, Lamp::Mode::Blinking);
  EXPECT_EQ(clone->GetSceneObject().Layer(), 5);
  // Bulb exists in the clone, but a search by name passes over inactive objects.
  EXPECT_FALSE(SceneObject::Find("Shade/Bulb"));
}

TEST_F(Content, ASceneChangesTheTemplatesItUses) {
  // Blue refers to Late before Late is read. Its "others" list replaces the template's instead of
  // adding to it, and the child named Shade changes the existing Shade, so the bulb reference
  // stays good and Bulb ends up at height 5.
  LoadScene("Room", ParseJson(R"({"objects": [
    {"name": "Blue", "template": "lamp", "components": [{"type": "Lamp", "color": [0, 0, 1], "others": [{"$ref": "/Late"}]}],
     "children": [{"name": "Shade", "position": [0, 5, 0]}]},
    {"name": "Late"}]})"),
            LoadSceneMode::Single, [this](const std::string&) { return lamp_; });
  const auto lamps = SceneManager::FindComponents<Lamp>();
  // The template itself is not in a scene and is not counted.
  ASSERT_EQ(lamps.size(), 1U);
  EXPECT_EQ(lamps[0]->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(lamps[0]->bulb->Position(), Vector3(0, 5, 0));
  EXPECT_EQ(lamps[0]->others.at(0)->Name(), "Late");
}

TEST_F(Content, ABadSceneNamesItsFaultAndChangesNothing) {
  const auto old = SceneObject::Create();
  // Taken before the loads, so anything a failed load leaves behind raises the later count.
  const size_t objects = Object::LiveCount();
  const std::pair<std::string, std::string> cases[] = {
      {R"("components": [{"type": "Lamp", "colour": 1}])", "A: Lamp: there is no field \"colour\""},
      {R"("components": [{"type": "Lamp", "color": true}])", "A: Lamp: color: color must be a colour, got true"},
      {R"("components": [{"type": "Lamp", "bulb": {"$ref": "Gone"}}])", "there is no object \"Gone\""},
      {R"("components": [{"type": "Lamp", "mode": 1}])",
       "A: Lamp: mode: mode must be one of the values of a Mode (0 and 2), got 1"},
      {R"("components": [{"type": "Lamp", "mode": "Dim"}])",
       "A: Lamp: mode: mode must be one of the values of a Mode (0 and 2), got the text \"Dim\""},
      {R"("components": [{"type": "Flicker"}])", "expected a component class"},
      {R"("children": [{"name": "B", "layer": 99}])", "A: children: B: layer"},
      {R"("template": "gone")", "there is no asset \"gone\""},
  };
  for (const auto& [keys, complaint] : cases) {
    // "Fine" comes before the faulty object, so a load that fails halfway already has a valid
    // object to discard.
    const Value json = ParseJson(R"({"objects": [{"name": "Fine"}, {"name": "A", )" + keys + "}]}");
    EXPECT_THAT([&] { LoadScene("Bad", json, LoadSceneMode::Single); },
                testing::ThrowsMessage<BadValue>(HasSubstr(complaint)));
  }
  // The count is compared only after frames have run, not straight after the last throw.
  Frames();
  EXPECT_TRUE(old);
  EXPECT_EQ(Object::LiveCount(), objects);
}

TEST_F(Content, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
  Transform& parent = SceneObject::Create("Parent")->GetTransform();
  Transform& child = SceneObject::Create("Child")->GetTransform();
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale(Vector3(2));
  child.SetPosition({0, 4, 0});
  child.SetParent(parent);
  // Undoing the parent's quarter turn takes (0, 4, 0) to (4, 0, 0), and its scale of 2 halves that
  // to (2, 0, 0). The child's own scale becomes 1 / 2 for the same reason.
  EXPECT_LT(glm::distance(child.LocalPosition(), Vector3(2, 0, 0)), 1e-5);
  EXPECT_EQ(child.LocalScale(), Vector3(0.5f));
  EXPECT_LT(glm::distance(child.Position(), Vector3(0, 4, 0)), 1e-5);
  parent.SetPosition({1, 0, 0});
  EXPECT_LT(glm::distance(child.Position(), Vector3(1, 4, 0)), 1e-5);
  // The child is already under the parent, so this would close a loop. The refusal is reported as
  // an error and not thrown.
  parent.SetParent(child);
  EXPECT_THAT(TakeErrors(), HasSubstr("cannot be put under"));
}

TEST_F(Content, APathMayGoUpAndDownAsOftenAsItLikes) {
  Transform& root = SceneObject::Create("Root")->GetTransform();
  SceneObject::Create("Twin", root);
  // The second of two children with the same name. The first has no Leaf, so the search may not
  // settle for the first Twin it meets.
  Transform& leaf = SceneObject::Create("Leaf", SceneObject::Create("Twin", root)->GetTransform())->GetTransform();
  std::string detour;
  // Each round goes down and back up to the root. With two Twins to choose from at every step, a
  // search that tried each combination would face 2 to the power of 50,000 of them, and one that
  // recursed per step would go very deep.
  for (int i = 0; i < 50'000; ++i) detour += "Twin/../";
  EXPECT_TRUE(root.Find(detour + "Twin/Leaf") == &leaf);
  EXPECT_TRUE(leaf.Find("../..") == &root);
  // A missing child is not cancelled by a following "..", and a root has nothing above it, not
  // even a way back to itself.
  for (const char* nowhere : {"Nobody", "Nobody/..", "..", "../Root"}) EXPECT_FALSE(root.Find(detour + nowhere));
}

// Scripts look objects up by name in every frame: the search walks the scenes without listing what it passes.
TEST_F(Content, FindingByNameGoesInSceneOrderPastInactiveObjectsWithoutAllocating) {
  const Ref<SceneObject> first = SceneObject::Create("Board");
  // "Board/Tile" fails under the first Board because this Tile is inactive, so the search has to
  // go on to the second Board.
  SceneObject::Create("Tile", first->GetTransform())->SetActive(false);
  const Ref<SceneObject> second = SceneObject::Create("Board");
  const Ref<SceneObject> tile = SceneObject::Create("Tile", second->GetTransform());
  const Ref<SceneObject> kept = SceneObject::Create("Kept");
  kept->MoveToScene(SceneManager::PersistentScene());
  const Ref<SceneObject> hidden = SceneObject::Create("Hidden");
  SceneObject::Create("Tile", hidden->GetTransform());
  hidden->SetActive(false);
  // A leading slash ties the path to root objects: "Tile" is found below a Board, while "/Tile"
  // finds nothing.
  const std::pair<const char*, const SceneObject*> cases[] = {
      {"Board/Tile", tile.Get()}, {"/Board/Tile", tile.Get()}, {"Tile", tile.Get()}, {"Board", first.Get()},
      {"Kept", kept.Get()},       {"/Tile", nullptr},          {"Hidden", nullptr},  {"Nobody", nullptr}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(SceneObject::Find(path).Get(), expected) << path;
  EXPECT_EQ(SceneManager::FindComponent<Transform>().Get(), &first->GetTransform());
  // The searches are repeated without expectations around them, so that only their own allocations
  // are counted.
  const int64_t allocations = AllocationsDuring([&] {
    for (const auto& [path, expected] : cases) SceneObject::Find(path);
    SceneManager::FindComponent<Transform>();
  });
  EXPECT_EQ(allocations, 0);
}

TEST(Closing, WhatWaitedForAFrameStillHasAWorldWhenItGoes) {
  struct Note : Object {
    ~Note() override { EXPECT_TRUE(World::Exists()); }
  };
  // No frame is run, so both callbacks are still waiting when this world is destroyed, and the
  // notes they own go with them. World::Exists() must still be true at that moment.
  World world({});
  world.Post([note = New<Note>()] {});
  world.On(World::Phase::Draw).Add([note = New<Note>()] {});
}

TEST(Preferences, OutlastTheWorld) {
  // Declared first and so destroyed last, after both worlds that use it.
  const TemporaryFolder folder;
  {
    const World world({.data_folder = folder.Path()});
    Preferences::SetInt("stars", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("name", "夕");
  }
  // The first world has ended with its block, so these values can come only from what it left in
  // the folder.
  const World world({.data_folder = folder.Path()});
  EXPECT_EQ(Preferences::GetInt("stars"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetString("name"), "夕");
  // The key holds text, so asking for a number gives the fallback.
  EXPECT_EQ(Preferences::GetInt("name", -1), -1);
}

}  // namespace
}  // namespace dusk
