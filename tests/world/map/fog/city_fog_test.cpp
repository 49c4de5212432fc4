/*
 * Exercises the fog over the city: the quads that uncover unlocked events, the areas that can be
 * hidden and shown by id, the fade with the level of detail and the width of the outline. The
 * manager publishes most of its results as global shader values and keywords, so the tests read
 * those beside the scene objects. Direct calls such as `ResetFog` or `HideLine` show their effect
 * at once, while fades and the outline's width need frames to pass.
 */
#include "world/map/fog/city_fog.h"

#include "engine/render/renderers.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/lod/lod_manager.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

class CityFogTest : public WorldTest {
 protected:
  CityFogTest() : WorldTest({RegisterWorldMapFogTypes}) {
    // The manager is not handed this object, yet its outline follows the object's local height.
    rig = SceneObject::Create("CameraBrain", SceneObject::Create("Root")->GetTransform());
    mask_camera = SceneObject::Create("MaskCamera")->AddComponent<Camera>();
    // The camera starts switched off, so a test that finds it enabled knows that the manager did
    // it.
    mask_camera->SetEnabled(false);
    const Ref<SceneObject> object = SceneObject::Create("CityFog");
    // The object stays inactive until its quad, pictures and camera are in place, so that the
    // manager comes alive with all of them.
    object->SetActive(false);
    // This child serves as the template for the event quads. It is hidden itself, and its height
    // of 0.1 carries over to the copies.
    const Ref<SceneObject> quad = SceneObject::Create("Event", object->GetTransform());
    quad->GetTransform().SetLocalPosition({0, 0.1f, 0});
    quad->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>());
    fog = object->AddComponent<CityFogManager>();
    // "Event10" comes before "Event1" on purpose: a search for the id 1 meets it first.
    for (const char* name : {"Event10", "Event1", "Event2"}) {
      fog->FogTextures.push_back(New<Texture>(2, 2));
      fog->FogTextures.back()->SetName(name);
    }
    fog->render_texture_camera = mask_camera;
    object->SetActive(true);
  }

  static float Global(const char* name) { return Shader::Globals().GetFloat(name); }
  static bool Keyword(const char* name) { return Shader::Globals().IsKeywordEnabled(name); }
  Ref<Texture> PictureOf(int id) const {
    return fog->Unlocked().at(id)->GetComponent<Renderer>()->SharedMaterial()->MainTexture();
  }

  Ref<SceneObject> rig;
  Ref<Camera> mask_camera;
  Ref<CityFogManager> fog;
};

TEST_F(CityFogTest, TheFirstSetUpMakesAQuadForEachUnlockedEvent) {
  EXPECT_EQ(CityFogManager::Instance(), fog);
  EXPECT_FALSE(fog->EventTemplate()->ActiveSelf());
  fog->ResetFog(false, {2, 1}, 30, 40);
  ASSERT_EQ(fog->Unlocked().size(), 2u);
  EXPECT_EQ(Global("x"), 30);
  EXPECT_EQ(Global("z"), 40);
  const Ref<SceneObject> quad = fog->Unlocked().at(2);
  EXPECT_EQ(quad->Name(), "2");
  EXPECT_TRUE(quad->ActiveSelf());
  EXPECT_EQ(quad->GetTransform().Parent(), &fog->GetTransform());
  EXPECT_FLOAT_EQ(quad->GetTransform().LocalPosition().y, 0.1f);
  EXPECT_EQ(PictureOf(2)->Name(), "Event2");
  EXPECT_EQ(PictureOf(1)->Name(), "Event10") << "the first picture whose name holds the id";
  // Each quad has a material of its own; with a shared one, the picture or fade of one event would
  // show on the others.
  EXPECT_NE(quad->GetComponent<Renderer>()->SharedMaterial(),
            fog->Unlocked().at(1)->GetComponent<Renderer>()->SharedMaterial());

  fog->ResetFog(false, {3}, 0, 0);
  EXPECT_EQ(fog->Unlocked().size(), 2u) << "a second set-up changes nothing while quads exist";

  // The flag for a wholly unlocked city removes the quads that exist and turns on both keywords.
  fog->ResetFog(true, {}, 0, 0);
  EXPECT_TRUE(fog->Unlocked().empty());
  EXPECT_TRUE(Keyword("_UNLOCK_ON"));
  EXPECT_TRUE(Keyword("_UNLOCK_B_ON"));
  fog->ResetFog(false, {4}, 0, 0);
  EXPECT_TRUE(fog->Unlocked().empty()) << "nothing once the whole city is unlocked";
  Frames();
}

TEST_F(CityFogTest, AnUnlockedEventFadesInAndTheMaskCameraRendersAWhile) {
  fog->UnlockEvent(7);
  const Ref<Material> material = fog->Unlocked().at(7)->GetComponent<Renderer>()->SharedMaterial();
  EXPECT_EQ(material->MainColor(), (Color{1, 1, 1, 0}));
  EXPECT_TRUE(mask_camera->Enabled());
  Seconds(1);
  // The fade takes two seconds, so after one second alpha is 1 / 2 = 0.5.
  EXPECT_NEAR(material->MainColor().a, 0.5f, 0.02f);
  // A repeated unlock must leave the running fade alone. A restart would put alpha back near 0.
  fog->UnlockEvent(7);
  Frames();
  EXPECT_NEAR(material->MainColor().a, 0.5f, 0.02f) << "no second animation";
  Seconds(1.1f);
  EXPECT_GT(material->MainColor().a, 0.98f);
  EXPECT_LT(material->MainColor().a, 1.0f) << "the last colour is that of the last frame before the end";
  EXPECT_FALSE(mask_camera->Enabled()) << "2.1 s after the last change";
}

TEST_F(CityFogTest, TheBrokenCityHidesItsQuadsAndUnlocksTheRoads) {
  fog->ResetFog(false, {1, 2}, 0, 0);
  fog->SetIsCityInBrokenState(true);
  // The quads are only made inactive. They keep their places in the map, which is why the same
  // ones can return when the state ends.
  EXPECT_FALSE(fog->Unlocked().at(1)->ActiveSelf());
  EXPECT_FALSE(fog->Unlocked().at(2)->ActiveSelf());
  EXPECT_TRUE(Keyword("_UNLOCK_B_ON"));
  EXPECT_FALSE(Keyword("_UNLOCK_ON"));
  fog->SetIsCityInBrokenState(false);
  EXPECT_TRUE(fog->Unlocked().at(1)->ActiveSelf());
  EXPECT_FALSE(Keyword("_UNLOCK_B_ON"));
  Frames();
}

TEST_F(CityFogTest, HidingReachesTheAnimationAreasAndRefusesUnknownIds) {
  fog->ResetFog(false, {1}, 0, 0);
  // Set by hand, so that the check after the refused call can tell whether the keyword was
  // touched.
  Shader::Globals().EnableKeyword("_UNLOCK_ON");
  // A list with an unknown id is refused before anything is hidden or made.
  EXPECT_THROW(fog->HideEvents({1, 100003, 5}), BadValue);
  EXPECT_TRUE(fog->Unlocked().at(1)->ActiveSelf());
  EXPECT_TRUE(fog->AnimItems().empty());
  EXPECT_TRUE(Keyword("_UNLOCK_ON"));
  fog->HideEvents({1, 100003});
  EXPECT_FALSE(fog->Unlocked().at(1)->ActiveSelf());
  // The first accepted call that names an area makes the whole set of 46, not just the one asked
  // for, and the areas that were not named stay visible.
  EXPECT_EQ(fog->AnimItems().size(), 46u);
  EXPECT_FALSE(fog->AnimItems().at(100003)->ActiveSelf());
  EXPECT_TRUE(fog->AnimItems().at(100004)->ActiveSelf());
  EXPECT_THROW(fog->HideEvents({5}), BadValue);
  EXPECT_THROW(fog->HideEvents({5}), BadValue) << "again, without making the areas twice";
  EXPECT_EQ(fog->AnimItems().size(), 46u);
  // One template, one quad for event 1 and 46 areas make 48 children. A second set of areas would
  // raise that to 94.
  EXPECT_EQ(fog->GetTransform().ChildCount(), 1 + 1 + 46);
  fog->DiscoverEvent({100003, 1});
  EXPECT_TRUE(fog->AnimItems().at(100003)->ActiveSelf());
  EXPECT_TRUE(fog->Unlocked().at(1)->ActiveSelf());
  fog->HideEvents({1});
  // Event 1 is known and hidden at this point, but 99 is not known. The ids are checked before
  // anything is shown, so event 1 stays hidden.
  EXPECT_THROW(fog->DiscoverEvent({1, 99}), BadValue);
  EXPECT_FALSE(fog->Unlocked().at(1)->ActiveSelf()) << "nothing shown from a refused list";
  Frames();
}

TEST_F(CityFogTest, FadesFollowTheLevelUntilTheyHoldTheirEnd) {
  Frames();
  EXPECT_EQ(Global("CityFogLODFade"), 0) << "no world camera: the close-up";
  // The value 0.25 is a marker: it is neither end of a fade, so any write by the manager would
  // show.
  Shader::Globals().SetFloat("CityFogLODFade", 0.25f);
  fog->FadeOut(0);
  Frames();
  EXPECT_EQ(Global("CityFogLODFade"), 0.25f) << "a fade of no time writes nothing";
  fog->FadeOut(0.5f);
  // The fade writes its start value within the call, before a frame has run.
  EXPECT_EQ(Global("CityFogLODFade"), 0);
  Seconds(0.25f);
  // A quarter of a second into a fade of 0.5 s gives 0.25 / 0.5 = 0.5.
  EXPECT_NEAR(Global("CityFogLODFade"), 0.5f, 0.05f);
  Seconds(0.5f);
  EXPECT_EQ(Global("CityFogLODFade"), 1);
  // The dispatch makes the manager write the value for the level, 0, straight away. The next frame
  // puts the held end of the fade back.
  LodManager::Instance().LodUpdateDispatcher().Dispatch();
  EXPECT_EQ(Global("CityFogLODFade"), 0);
  Frames();
  EXPECT_EQ(Global("CityFogLODFade"), 1) << "the finished fade keeps writing";
  // A new fade replaces the finished one, and the value starts down from 1.
  fog->FadeIn(1);
  Frames();
  EXPECT_LT(Global("CityFogLODFade"), 1);
}

TEST_F(CityFogTest, TheOutlineNarrowsAsTheRigComesDown) {
  // Each height differs from the one before it, because the width is worked out again only after a
  // move.
  const std::vector<std::pair<float, float>> cases = {{0.95f, 0.76f}, {0.5f, 0.76f}, {2.0f, 0.78f}};
  for (const auto [height, width] : cases) {
    rig->GetTransform().SetLocalPosition({0, height, 0});
    Frames();
    EXPECT_FLOAT_EQ(Global("LineWithd"), width) << height;
  }
  fog->HideLine();
  EXPECT_EQ(Global("LineWithd"), 0);
  Frames();
  EXPECT_EQ(Global("LineWithd"), 0) << "recomputed only when the rig moves";
  fog->ShowLine();
  // The field keeps the last computed width while the line is hidden, so showing it needs no move
  // of the rig.
  EXPECT_FLOAT_EQ(fog->line_width, 0.78f);
}

TEST_F(CityFogTest, TheOutlineRampsBetweenTheCameraHeightsAndStepsWhereTheyMeet) {
  Scripts().Globals().Set("fog", fog);
  // Heights above the defaults, written in their declared order, as a scene or a clone writes them.
  Lua("fog._cameraMinY = 2; fog._cameraMaxY = 3");
  const auto width_at = [&](float height) {
    rig->GetTransform().SetLocalPosition({0, height, 0});
    Frames();
    return Global("LineWithd");
  };
  // (2.5 − 2) / (3 − 2) is 0.5, and half way from 0.76 to 0.78 is 0.77.
  EXPECT_FLOAT_EQ(width_at(2.5f), 0.77f) << "half way up the ramp";
  const Ref<CityFogManager> copy = Instantiate(*fog);
  EXPECT_FLOAT_EQ(copy->camera_min_y, 2);
  EXPECT_FLOAT_EQ(copy->camera_max_y, 3);
  copy->GetSceneObject().Destroy();
  // Equal heights divided the ramp by zero and wrote NaN into "LineWithd": they make a step at that height.
  Lua("fog._cameraMaxY = 2");
  EXPECT_FLOAT_EQ(width_at(1.5f), 0.76f);
  // A height exactly on the step already counts as above it.
  EXPECT_FLOAT_EQ(width_at(2), 0.78f);
}

TEST_F(CityFogTest, PlainMasksStandInForTheFog) {
  const Ref<CityCheck> check = Spawn<CityCheck>();
  check->c = {1, 0, 0, 1};
  Frames();
  const Ref<Texture> first = Shader::Globals().GetTexture("Mask");
  ASSERT_TRUE(first);
  // The colour is changed on the component alone; its update in the next frame repaints the
  // texture that the shaders already hold.
  EXPECT_EQ(first->GetPixel(0, 0), check->c);
  check->c = {0, 1, 0, 1};
  Frames();
  EXPECT_EQ(Shader::Globals().GetTexture("Mask"), first) << "one texture, kept";
  EXPECT_EQ(first->GetPixel(0, 0), check->c);
  check->GetSceneObject().Destroy();
  const Ref<NoCityFog> white = Spawn<NoCityFog>();
  // This call sets the mask at once, without a frame. Pixel (31, 31) is the last one of the 32 ×
  // 32 area, so reading it shows that the fill reaches the far corner.
  white->MaskIsWhite();
  const Ref<Texture> mask = Shader::Globals().GetTexture("Mask");
  EXPECT_EQ(mask->Width(), 32);
  EXPECT_EQ(mask->GetPixel(31, 31), Color::White());
  Frames();
}

TEST_F(CityFogTest, TheManagerLeavesTheLevelsWhenItGoes) {
  Frames();
  // Counted after a frame, with the manager already listening. The difference of one shows that
  // its own entry has gone and that the others remain.
  const int listening = LodManager::Instance().LodUpdateDispatcher().Count();
  fog->GetSceneObject().Destroy();
  Frames();
  EXPECT_EQ(LodManager::Instance().LodUpdateDispatcher().Count(), listening - 1);
  EXPECT_FALSE(CityFogManager::Instance());
}

}  // namespace
}  // namespace dusk::world
