/*
 * Checks the life of templates and their copies: loading the catalogue from a package, emitting
 * copies, pooling killed ones and preparing some ahead of need. A killed copy moves to the
 * Reserved branch and a later Emit or Take hands it out again. The last tests cover what a
 * behaviour must leave when it is pooled, and how behaviours on inactive objects are registered at
 * launch. Package files have to be written before Assets::Simulate and AssetManager::Reload, which
 * pick them up.
 */
#include "engine/assets/asset_package.h"
#include "engine/render/draw_list.h"
#include "engine/render/text/font.h"
#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/content/ui_refresh.h"
#include "runtime_test.h"
#include "support/allocations.h"

namespace dusk::kit {
namespace {

using ContentTest = RuntimeTest;
using testing::HasSubstr;

TEST_F(ContentTest, TheCatalogueLoadsFromThePackageOrIsEmpty) {
  // Without a catalogue file the call returns an empty reference and logs, and does not throw.
  EXPECT_FALSE(AssetManager::Create("Chip"));
  EXPECT_THAT(TakeErrors(), HasSubstr("AssetManager resource is not found."));

  WriteFile(Folder() / "package/content/Match3/Chip.json",
            R"({"name": "Chip", "components": [{"type": "SpaceObject"}]})");
  WriteFile(Folder() / "package/content/Match3/Note.txt", "hello");
  // The second entry has a path but no item, and the load gets past it. The third is a text, so
  // the catalogue holds more than prefabs.
  WriteFile(Folder() / "package/content/Match3/Quenor.ContentManager.AssetManager.json", R"({
    "type": "Quenor.ContentManager.AssetManager",
    "aItems": [{"item": {"$asset": "Match3/Chip"}}, {"path": "gone"}, {"item": {"$asset": "Match3/Note"}}]})");
  Assets::Simulate();
  // Loading twice must not trip over names that are already known. The unloading after it shows
  // that the catalogue keeps its assets in use, as the lookups below still find them.
  AssetManager::Reload();
  AssetManager::Reload();
  Assets::DefaultPackage().UnloadUnusedAssets();
  Frames();

  EXPECT_EQ(AssetManager::GetAsset<TextAsset>("Note")->Text(), "hello");
  // Note exists, but as a text asset, so asking for a prefab of that name gives nothing.
  EXPECT_FALSE(AssetManager::GetPrefab("Note"));
  EXPECT_TRUE(AssetManager::GetPrefab(TypeOf<SpaceObject>(), "Chip") == AssetManager::GetPrefab<SpaceObject>());
  EXPECT_TRUE(AssetManager::Create("Chip")->ActiveInHierarchy());
  EXPECT_EQ(AssetManager::Create<SpaceObject>(AssetManager::HashOf("Chip"))->Name(), "Chip");
  EXPECT_EQ(AssetManager::Create<SpaceObject>()->Name(), "Chip");

  AssetManager& catalogue = AssetManager::Instance();
  // Two items with one name make Initialize throw.
  catalogue.a_items.push_back(catalogue.a_items.front());
  EXPECT_ANY_THROW(catalogue.Initialize());
}

TEST_F(ContentTest, TheCatalogueReadiesItsTemplatesGlyphsSoThatAFirstCopyShowingANumberRasterisesNone) {
  // The text sits on a child and holds no words, so its glyphs can be readied from its font size,
  // weight and outline alone.
  WriteFile(Folder() / "package/content/Match3/Points.json", R"({"name": "Points", "children": [{"name": "Text",
    "components": [{"type": "WorldText", "FontSize": 40, "Bold": true, "OutlineWidth": 4}]}]})");
  WriteFile(Folder() / "package/content/Match3/Quenor.ContentManager.AssetManager.json", R"({
    "type": "Quenor.ContentManager.AssetManager", "aItems": [{"item": {"$asset": "Match3/Points"}}]})");
  Assets::Simulate();
  AssetManager::Reload();
  Frames();

  const Ref<SceneObject> copy = AssetManager::Create("Points");
  const Ref<WorldText> text = copy->GetComponentInChildren<WorldText>();
  text->SetText("+250");
  const int64_t before = Font::RasterisedCount();
  DrawList list;
  text->Submit(list);
  // Vertices prove that the text was really drawn; an empty list would leave the count unchanged
  // as well.
  EXPECT_FALSE(list.Vertices().empty());
  EXPECT_EQ(Font::RasterisedCount(), before);
}

TEST_F(ContentTest, AKilledCopyIsPooledAndEmittedAgain) {
  const auto red = AddPrefab<SpaceObject>("Red");
  const auto blue = AddPrefab<SpaceObject>("Blue");
  const auto context = New<LiveContext>();
  const auto first = AssetManager::Emit<SpaceObject>("Blue", *context);
  // Changed so that the check after the second Emit can tell whether a reused copy gets its
  // template's scale of 1 back.
  first->GetTransform().SetLocalScale(Vector3(3));
  first->Kill();
  // The second Kill must do nothing, or the copy could enter the pool twice.
  first->Kill();
  Frames();
  EXPECT_EQ(first->GetTransform().Path(), "Reserved/Blue");
  EXPECT_FALSE(first->GetSceneObject().ActiveSelf() || context->Contains(*first));

  EXPECT_TRUE(AssetManager::Emit<SpaceObject>("", *context) == first);
  EXPECT_TRUE(first->IsActiveAndEnabled() && !first->GetTransform().Parent() && context->Contains(*first));
  EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(1));
  // A copy can stand in for its template. The first is in use, so a new object is made, and it
  // counts as Blue content like the copy it came from.
  const auto second = AssetManager::Emit(first, *context);
  EXPECT_TRUE(second != first && second->EqualContent(*blue) && !second->EqualContent(*red));
  // An empty reference falls back to Red, the prefab added first.
  EXPECT_EQ(AssetManager::Emit(Ref<SpaceObject>(), *context)->Name(), "Red");

  EXPECT_FALSE(AssetManager::Emit<SpaceObject>("Green", *context));
  EXPECT_THAT(TakeErrors(), HasSubstr("The prefab is not found in the storage"));
  // A spawned object is neither a prefab nor a copy of one, so here Emit throws, where an unknown
  // name is merely logged.
  EXPECT_THAT([&] { AssetManager::Emit(Spawn<SpaceObject>(), *context); },
              testing::ThrowsMessage<std::exception>(HasSubstr("This is a wrong reference.")));
}

TEST_F(ContentTest, PreparingFillsThePoolWhichGoesWithItsScene) {
  const auto prefab = AddPrefab<SpaceObject>("Chip");
  const auto context = New<LiveContext>();
  AssetManager::Emit(prefab, *context)->Kill();
  // The number is the size the pool should reach, not how many to add: with one copy pooled
  // already, 5 and then 3 end at 5.
  Reserve::Prepare(*prefab, 5);
  Reserve::Prepare(*prefab, 3);
  Frames(10);
  EXPECT_EQ(Reserve::AllByReference(*prefab).size(), 5u);
  // Pooled copies are not counted among the live behaviours.
  EXPECT_EQ(Behaviour::BehaviourContext().Count<SpaceObject>(), 0);

  // Opening a scene in Single mode takes the pooled copies with it. The pool must then work afresh
  // for the same prefab, hence the one copy at the end.
  SceneManager::Open("Next", LoadSceneMode::Single);
  EXPECT_FALSE(Reserve::Take<SpaceObject>("Chip"));
  AssetManager::Emit(prefab, *context)->Kill();
  EXPECT_EQ(Reserve::AllByReference(*prefab).size(), 1u);
}

TEST_F(ContentTest, LookingThroughThePoolByNameAllocatesNothing) {
  // A match's effects are taken from the pool by name many times a frame, most often past copies of other templates.
  const auto prefab = AddPrefab<SpaceObject>("Chip");
  AddPrefab<SpaceObject>("Gem");
  const auto context = New<LiveContext>();
  AssetManager::Emit(prefab, *context)->Kill();
  // The pool holds one Chip and no Gem, so the search has to pass a copy of another template
  // before it gives up. Taking the Chip afterwards proves that the pool was not empty.
  EXPECT_EQ(AllocationsDuring([] { EXPECT_FALSE(Reserve::Take<SpaceObject>("Gem")); }), 0);
  EXPECT_TRUE(Reserve::Take<SpaceObject>("Chip"));
}

TEST_F(ContentTest, UnderAVirtualClockPreparingMakesAFixedNumberOfCopiesEachFrame) {
  // What a frame does must not hang on how fast the machine is, or a run would not repeat: the share is counted in
  // copies, where the machine's time would have let all of them be made at once.
  const auto prefab = AddPrefab<SpaceObject>("Chip");
  Reserve::Prepare(*prefab, 20);
  // The first share is made inside Prepare, before a frame runs. Of 20 copies, 8 exist at once, 16
  // after one frame and 20 after the second, which has 4 left to make.
  std::vector<size_t> pooled{Reserve::AllByReference(*prefab).size()};
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    pooled.push_back(Reserve::AllByReference(*prefab).size());
  }
  EXPECT_THAT(pooled, testing::ElementsAre(8, 16, 20, 20));
}

TEST_F(ContentTest, APooledBehaviourLeavesTheRefreshList) {
  struct Counter : SpaceObject, IUIRefresh {
    bool Visible() const override { return true; }
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  };
  const auto counter = Spawn<Counter>();
  // Joining the context also puts the counter on the refresh list. The first Invoke counts 1;
  // after the Kill the second must not reach it.
  Behaviour::BehaviourContext().Add(*counter);
  UIRefresh::Invoke();
  counter->Kill();
  UIRefresh::Invoke();
  EXPECT_EQ(counter->refreshes, 1);
}

TEST_F(ContentTest, TheLaunchRegistersBehavioursAndTagsThatAreSwitchedOff) {
  struct Panel : Behaviour, ISelfUpdate {
    // Records how many panels are registered at that moment. A value of 2 for the first panel
    // shows that both were registered before either was initialised.
    void Initialize() override { peers.push_back(GetAll<Panel>().size()); }
    void UpdateFrame(Updater&) override { ++steps; }
    std::vector<size_t> peers;
    int steps = 0;
  };
  const auto host = SceneObject::Create("Host");
  host->SetActive(false);
  const auto first = Spawn<Panel>("First", host->GetTransform());
  const auto second = Spawn<Panel>("Second", host->GetTransform());
  second->context_tag.id = "FieldRect";
  second->GetSceneObject().AddComponent<ObjectTag>()->tag = "Feedback";
  // Launching twice must not initialise or register anything twice: one entry in peers, one step
  // in a frame, and one hit for the tag.
  for (int launch = 0; launch < 2; ++launch) {
    Behaviour::InitializeOnLoad(*host);
    ObjectTag::Initialize(*host);
  }
  // This frame runs while the host is off and must add no step, so the single step counted below
  // comes from the frame after switching on.
  Frames();
  host->SetActive(true);
  Frames();
  EXPECT_EQ(first->peers, std::vector<size_t>{2});
  EXPECT_EQ(first->steps, 1);
  EXPECT_TRUE(Behaviour::GetByID<Panel>("FieldRect") == second);
  EXPECT_EQ(ObjectTag::GetAll<Panel>("Feedback"), std::vector{second});

  second->Kill();
  // A killed behaviour can be found neither by its ID nor by its tag.
  Frames();
  EXPECT_FALSE(Behaviour::GetByID<Panel>("FieldRect") || ObjectTag::GetRandom("Feedback"));
}

}  // namespace
}  // namespace dusk::kit
