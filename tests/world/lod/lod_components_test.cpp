/*
 * Checks the components that follow the camera's zoom: they show and hide objects, swap materials,
 * fade, scale, and in one case hold the camera back. The fixture starts the camera at DxF 200,
 * level 0, and the tests move it with SetDxf, to which the components react at once unless a delay
 * or a fade is set. Many of them come from Make, which sets them up while inactive and then
 * switches them on. FocusIn works the other way round: as frames pass it reads the view ranges on
 * the ground and sets the least DxF that the camera may have.
 */
#include "world/lod/lod_components.h"

#include "../camera/camera_fixture.h"
#include "engine/render/resources/material.h"
#include "world/map/positions/map_positions.h"

namespace dusk::world {
namespace {

/// The camera's three levels and a fourth, (40, 200): DxF 200, 800, 3000 and 8000.
class LodComponents : public CameraTest {
 protected:
  LodComponents() : CameraTest(RegisterLodTypes) {
    // The new level is a copy of the last one, so whatever is not changed here, such as its
    // angles, carries over.
    CameraSetting far = camera->camera_lod_setting->settings.back();
    far.field_of_view = 40;
    far.distance = 200;
    camera->camera_lod_setting->settings.push_back(far);
    LodManager::Instance();
    camera->Init(200);
  }

  /// A component of kind T on a new object, showing and hiding one child of its own.
  template <class T>
  Ref<T> Make(Vector2Int range, Callback<void(T&)> set = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create("Lod");
    // The object is inactive while its component is set up, so the range, the list and the changes
    // made by set are all in place when it is first enabled.
    object->SetActive(false);
    const Ref<SceneObject> shown = SceneObject::Create("Shown", object->GetTransform());
    const Ref<T> lod = object->AddComponent<T>();
    lod->range = range;
    lod->hides = {shown};
    set(*lod);
    object->SetActive(true);
    return lod;
  }
  template <class T>
  static bool Shows(const Ref<T>& lod) {
    return lod->hides[0]->ActiveSelf();
  }
};

TEST_F(LodComponents, AnEnabledComponentShowsByTheLevelAtOnce) {
  const Ref<LodBase> near = Make<LodBase>({0, 1});
  const Ref<LodBase> far = Make<LodBase>({2, 3});
  EXPECT_TRUE(Shows(near));
  EXPECT_FALSE(Shows(far));
  camera->SetDxf(3000);
  EXPECT_FALSE(Shows(near));
  EXPECT_TRUE(Shows(far));
}

TEST_F(LodComponents, AnObjectWhoseHandlersChangeTheListIsShownAndHiddenSoundly) {
  /// Gives its component other objects to show when its own object is shown or hidden.
  struct Changer final : Component {
    Ref<LodBase> lod;
    void OnEnable() override {
      // The component is added before lod is assigned, so on an object that is already active this
      // runs once with lod still null.
      if (lod) lod->hides = std::vector<Ref<SceneObject>>();
    }
    void OnDisable() override {
      if (lod) lod->hides = std::vector<Ref<SceneObject>>();
    }
  };
  const Ref<LodBase> far = Make<LodBase>({2, 3});
  const Ref<SceneObject> first = far->hides[0];
  const Ref<SceneObject> second = SceneObject::Create("Second");
  for (const Ref<SceneObject>& each : {first, second}) each->AddComponent<Changer>()->lod = far;
  far->hides = {first, second};
  // Showing the first object runs its handler, which empties the list while the component is still
  // going through it.
  camera->SetDxf(3000);
  EXPECT_TRUE(first->ActiveSelf());
  // The list was emptied by the handler and has to be filled again for the hiding half.
  far->hides = {first, second};
  camera->SetDxf(800);
  EXPECT_FALSE(first->ActiveSelf());
  // The second object is hidden although the first one's handler has already replaced the list, so
  // the pass must keep to the list it began with.
  EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(LodComponents, ADelayedShowIsCancelledByTheNextChange) {
  const Ref<LodBase> far = Make<LodBase>({2, 3}, [](LodBase& lod) { lod.delay = 0.5f; });
  camera->SetDxf(3000);
  Seconds(0.3f);
  EXPECT_FALSE(Shows(far));
  // This change comes 0.3 seconds into the delay of 0.5. Had the pending show survived, it would
  // have fired during the wait that follows.
  camera->SetDxf(800);
  Seconds(0.5f);
  EXPECT_FALSE(Shows(far));
  camera->SetDxf(3000);
  Seconds(0.6f);
  EXPECT_TRUE(Shows(far));
}

TEST_F(LodComponents, AHideTowardsItsLayerWaitsAndRestartsTheTransition) {
  const Ref<SceneObject> effect = SceneObject::Create("Effect");
  int restarts = 0;
  struct Counter final : Component {
    int* count = nullptr;
    void OnEnable() override { ++*count; }
  };
  // The counter must not be enabled before its pointer is set, since OnEnable writes through it.
  // Switching the object on afterwards counts once, which is why restarts is put back to 0.
  effect->SetActive(false);
  effect->AddComponent<Counter>()->count = &restarts;
  effect->SetActive(true);
  restarts = 0;
  const Ref<LodBase> lod = Make<LodBase>({0, 1}, [&](LodBase& each) {
    // The delay applies when the zoom goes to this level: from 1 to 2 the object stays for 0.5
    // seconds while the transition object is switched off and on.
    each.to_layer = 2;
    each.hide_delay = 0.5f;
    each.transition = effect;
  });
  camera->SetDxf(800);
  camera->SetDxf(3000);
  EXPECT_EQ(restarts, 1);
  Seconds(0.4f);
  EXPECT_TRUE(Shows(lod));
  Seconds(0.2f);
  EXPECT_FALSE(Shows(lod));
  // From level 1 straight to 3 it hides at once.
  camera->SetDxf(800);
  EXPECT_TRUE(Shows(lod));
  camera->SetDxf(8000);
  EXPECT_FALSE(Shows(lod));
}

TEST_F(LodComponents, HidingByPositionKeepsTheObjectsActiveFarAway) {
  const Ref<LodBase> lod = Make<LodBase>({0, 0}, [](LodBase& each) {
    each.hides[0]->GetTransform().SetLocalPosition({1, 2, 3});
    // With this method an object is hidden by moving it far off instead of switching it off. Its
    // own position must be remembered, as it is put back when the level returns.
    each.hides_setting_method = SetMethod::SetPosition;
  });
  camera->SetDxf(800);
  EXPECT_TRUE(Shows(lod));
  EXPECT_EQ(lod->hides[0]->GetTransform().LocalPosition(), Vector3(-10000, -10000, 0));
  camera->SetDxf(200);
  EXPECT_EQ(lod->hides[0]->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(LodComponents, ADxfRangeActsOnlyAsTheDxFCrossesItsEdges) {
  const Ref<LodDxf> lod = Make<LodDxf>({0, 0}, [](LodDxf& each) {
    each.dxf_range = {500, 2000};
    each.hide_type = HideType::Up;
    each.hide_delay = 0.5f;
  });
  EXPECT_FALSE(Shows(lod));
  camera->SetDxf(1000);
  EXPECT_TRUE(Shows(lod));
  // The object is hidden by hand to show that a move within the range, from 1000 to 1500, does not
  // show it again. Only a crossing of 500 or 2000 would act.
  lod->hides[0]->SetActive(false);
  camera->SetDxf(1500);
  EXPECT_FALSE(Shows(lod));
  lod->hides[0]->SetActive(true);
  // Out past the top it waits; in below the bottom it hides at once.
  camera->SetDxf(2500);
  EXPECT_TRUE(Shows(lod));
  Seconds(0.6f);
  EXPECT_FALSE(Shows(lod));
  camera->SetDxf(1000);
  camera->SetDxf(300);
  EXPECT_FALSE(Shows(lod));
}

TEST_F(LodComponents, MaterialsAndValuesFollowTheZoom) {
  const Ref<Material> a = New<Material>();
  const Ref<Material> b = New<Material>();
  const Ref<SceneObject> object = SceneObject::Create("Ground");
  object->SetActive(false);
  object->AddComponent<MeshRenderer>();
  const Ref<LodMaterialDxf> picker = object->AddComponent<LodMaterialDxf>();
  // The ranges pick by DxF: 200 and 900 fall to the first material, 8000 to the second.
  picker->materials = {{{0, 1000}, a}, {{1000, 9000}, b}};
  int changes = 0;
  picker->on_material_change.Add(*picker, [&](const Ref<Material>&) { ++changes; });
  const Ref<LodEdge> edge = object->AddComponent<LodEdge>();
  edge->material = a;
  // The last number of each level is the one that reaches "_Extend". DxF 900 is 100 of the 2200
  // between level 1 at 800 and level 2 at 3000, so the value is 2 + 100 / 2200.
  edge->levels = {{0, 0, 0, 1}, {1, 1, 1, 2}, {2, 2, 2, 3}, {3, 3, 3, 5}};
  object->SetActive(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(object->GetComponent<Renderer>()->SharedMaterial(), a);
  camera->SetDxf(900);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(a->GetFloat("_Extend"), 2 + 100.0f / 2200);
  camera->SetDxf(8000);
  // The event counts changes of material and not of DxF: the move from 200 to 900 kept the first
  // material and was silent.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(object->GetComponent<Renderer>()->SharedMaterial(), b);
  EXPECT_FLOAT_EQ(a->GetFloat("_Extend"), 5);

  // A later slot is replaced in the list, and only when it changes.
  const Ref<Material> c = New<Material>();
  object->GetComponent<Renderer>()->SetSharedMaterials({a, a});
  // With index 1 the second slot is replaced and the first keeps its material.
  picker->index = 1;
  picker->materials = {{{0, 9000}, c}};
  camera->SetDxf(7000);
  EXPECT_EQ(object->GetComponent<Renderer>()->SharedMaterials(), (std::vector<Ref<Material>>{a, c}));
  EXPECT_EQ(changes, 3);
  camera->SetDxf(7500);
  EXPECT_EQ(changes, 3);
}

TEST_F(LodComponents, ADepthCaptureAsksForDepthsOnlyWithinItsRangeAndGivesTheSettingBack) {
  const Ref<RenderPipelineAsset> asset = New<RenderPipelineAsset>();
  // The setting starts switched on, so giving it back at the end can be told apart from the last
  // state that the capture itself set, which is off.
  asset->supports_camera_depth_texture = true;
  const Ref<LodDepthCapture> capture =
      Make<LodDepthCapture>({1, 2}, [&](LodDepthCapture& lod) { lod.render_pipeline_asset = asset; });
  EXPECT_FALSE(asset->supports_camera_depth_texture);
  EXPECT_TRUE(Shows(capture));  // It replaces the showing and hiding.
  camera->SetDxf(800);
  EXPECT_TRUE(asset->supports_camera_depth_texture);
  camera->SetDxf(8000);
  EXPECT_FALSE(asset->supports_camera_depth_texture);
  capture->GetSceneObject().Destroy();
  Frames();
  EXPECT_TRUE(asset->supports_camera_depth_texture);
}

/// A view range of the map at a place on the ground, which may be entered.
Ref<ViewRange> RangeAt(Vector3 place, float view_radius, bool enter_in = true) {
  const Ref<ViewRange> range = SceneObject::Create("Range")->AddComponent<ViewRange>();
  range->GetTransform().SetPosition(place);
  // The range holds its place twice, in its transform and in this field, and the two must agree.
  range->worldPos = place;
  range->viewRadius = view_radius;
  range->enterIn = enter_in;
  return range;
}

TEST_F(LodComponents, ATintFadesWithTheDistanceOfTheViewFromTheNearestEnteredRange) {
  camera->SetCameraPosByViewPos({}, {}, true);
  const Ref<Material> material = New<Material>();
  const Ref<LodTintColorDxf> tint = Make<LodTintColorDxf>({0, 3}, [&](LodTintColorDxf& lod) {
    lod.dxf_range = {0, 10000};
    lod.materials = {material};
  });
  // The view looks at the origin, so the edge of this range is 70 - 20 = 50 away. The closer one
  // may not be entered and does not count, and the last is 150 - 20 = 130 away.
  const Ref<ViewRange> near = RangeAt({0, 0, 70}, 20);
  RangeAt({0, 0, 10}, 5, /*enter_in=*/false);
  RangeAt({0, 0, 150}, 20);
  Frames();
  camera->SetDxf(900);
  EXPECT_EQ(material->GetColor("_Color"), Color::White());  // Without a distance the view ranges do not count.

  tint->affect_distance = 100;
  Frames();
  // The DxF is changed before each check because setting the same value again would announce
  // nothing, and the tint would not be worked out anew.
  camera->SetDxf(1000);
  // At 50 of the 100 units of affect_distance the tint is 1 - 0.5 = 0.5, in its alpha as well.
  EXPECT_NEAR(material->GetColor("_Color").r, 0.5f, 1e-4f);
  EXPECT_NEAR(material->GetColor("_Color").a, 0.5f, 1e-4f);
  near->GetSceneObject().SetActive(false);
  Frames();
  camera->SetDxf(1100);
  // The nearest range left is 130 away, beyond the 100, so nothing of the tint remains.
  EXPECT_EQ(material->GetColor("_Color"), (Color{0, 0, 0, 0}));
}

TEST_F(LodComponents, FocusInKeepsTheCameraOutsideTheNearestLimitOfTheRangesItLooksAt) {
  camera->SetCameraPosByViewPos({}, {}, true);
  const Ref<FocusIn> focus = camera->GetSceneObject().AddComponent<FocusIn>();
  // This is the limit when no range sets another, and the value that a range's own limit runs down
  // to at its outer circle.
  focus->addition_distance = 400;
  const auto limit = [](Vector3 place, float focus_radius, float camera_radius, float addition) {
    const Ref<ViewRange> range = RangeAt(place, 50);
    range->focusRadius = focus_radius;
    range->cameraRadius = camera_radius;
    range->additionDistance = addition;
    return range;
  };
  // Two thirds of the way out to the camera circle: 600. Inside the focus circle: 700.
  const Ref<ViewRange> a = limit({30, 0, 0}, 10, 40, 1000);
  const Ref<ViewRange> b = limit({0, 0, 20}, 30, 60, 700);
  limit({0, 0, 5}, 0, 0, 50)->enterIn = false;
  limit({500, 0, 0}, 0, 100, 50);  // Not looked at.
  // A circle of no width is a step.
  const Ref<ViewRange> step = limit({0, 0, -30}, 25, 25, 300);
  step->GetSceneObject().SetActive(false);
  Frames();
  EXPECT_FLOAT_EQ(camera->AdditionMinDistance(), 600);
  // The camera stood at 200 and is pushed out to the limit.
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 600);

  camera->SetDxf(3000);
  Frames();
  // The limit is a least DxF, so a camera that is already farther out is left where it is.
  EXPECT_FLOAT_EQ(camera->CameraDxF(), 3000);
  step->GetSceneObject().SetActive(true);
  Frames();
  EXPECT_FLOAT_EQ(camera->AdditionMinDistance(), 400);

  for (const Ref<ViewRange>& range : {a, b, step}) range->GetSceneObject().SetActive(false);
  Frames();
  EXPECT_FLOAT_EQ(camera->AdditionMinDistance(), 400);

  // Radii written the other way round ramp the other way: halfway between them is halfway between the limits.
  const Ref<ViewRange> reversed = limit({25, 0, 0}, 40, 10, 1000);
  Frames();
  EXPECT_FLOAT_EQ(camera->AdditionMinDistance(), 700);

  // A limit past the farthest level takes the camera there, where it rests.
  reversed->GetSceneObject().SetActive(false);
  limit({0, 0, 0}, 10, 40, 20000);
  Frames(2);
  EXPECT_NEAR(camera->CameraDxF(), 8000, 0.01f);
  // Further reports after this point would mean that the camera is still trying to reach a limit
  // it cannot.
  const size_t placed = ranges.size();
  Frames(5);
  EXPECT_EQ(ranges.size(), placed);
}

TEST_F(LodComponents, LabelsGrowAcrossTheirRangeAndDeclutter) {
  const Ref<SceneObject> labels = SceneObject::Create("Labels");
  labels->SetActive(false);
  const Ref<GroupManager> manager = labels->AddComponent<GroupManager>();
  manager->size = {100, 100};
  const Ref<LodGroup> group = labels->AddComponent<LodGroup>();
  group->range = {1, 2};
  group->hides = {};
  for (const auto [name, x, priority] : {std::tuple("Capital", 0.0f, 120), {"Village", 1.2f, 10}}) {
    const Ref<SceneObject> label = SceneObject::Create(name, labels->GetTransform());
    // Using x for both axes puts the village 1.2 × √2 ≈ 1.70 away along the turned axis on which
    // labels are compared.
    label->GetTransform().SetLocalPosition({x, 0, x});
    const Ref<GroupItem> item = label->AddComponent<GroupItem>();
    item->size = {1, 1};
    item->root_local_scale = {1, 1, 1};
    item->priority = priority;
  }
  labels->SetActive(true);
  const Ref<Transform> village = labels->GetTransform().Find("Village");
  EXPECT_TRUE(village->GetSceneObject().ActiveSelf());
  // The expected scale grows from 1 at DxF 800 to 7 at DxF 8000, the level after the last of the
  // range. At 1900 that is 1 + 6 × 1100 / 7200 ≈ 1.92.
  camera->SetDxf(1900);
  // Halfway through levels 1 and 2: a scale of 1 + 0.5 × 6 = 4, which makes the capital cover the village.
  EXPECT_FLOAT_EQ(labels->GetTransform().Find("Capital")->LocalScale().x, 1 + 6 * (1100.0f / 7200));
  // Here the scale is 1 + 6 × 2200 / 7200 ≈ 2.83, more than the 1.70 between the labels, so the
  // capital, with its higher priority, hides the village.
  camera->SetDxf(3000);
  EXPECT_FALSE(village->GetSceneObject().ActiveSelf());
  // Level 0 is before the range, so the scale is back at 1, which is less than 1.70, and both
  // labels fit.
  camera->SetDxf(200);
  EXPECT_TRUE(village->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(village->LocalScale().x, 1);
}

TEST_F(LodComponents, ARangeOfNoWidthIsAStepAndOneWrittenHighToLowARamp) {
  const Ref<SceneObject> tree = SceneObject::Create("Tree");
  const Ref<LodScaleDxf> grow = Make<LodScaleDxf>({0, 3}, [&](LodScaleDxf& lod) {
    lod.transforms = {Ref<Transform>(tree->GetTransform())};
    // Both ends are equal, so a plain ramp would divide by zero. Below 2000 the start applies, and
    // from 2000 itself the end.
    lod.dxf_range = {2000, 2000};
    lod.start = {1, 1, 1};
    lod.end = {2, 2, 2};
  });
  EXPECT_EQ(tree->GetTransform().LocalScale(), Vector3(1));
  camera->SetDxf(2000);
  EXPECT_EQ(tree->GetTransform().LocalScale(), Vector3(2));
  // Written high to low, a range is still a ramp, walked the other way.
  grow->dxf_range = {3000, 1000};
  // The DxF stays at 2000 and announces nothing, so the update is called by hand. 2000 is halfway
  // from 3000 to 1000, which gives 1.5.
  grow->UpdateLod();
  EXPECT_FLOAT_EQ(tree->GetTransform().LocalScale().x, 1.5f);

  const Ref<SceneObject> labels = SceneObject::Create("Labels");
  labels->AddComponent<GroupManager>();
  const Ref<GroupItem> item = SceneObject::Create("Label", labels->GetTransform())->AddComponent<GroupItem>();
  // The factor lets through half of the growth: 1 + (3 - 1) × 0.5 = 2.
  item->scale_factor = 0.5f;
  item->SetScale(3, 1);
  EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 2);
}

TEST_F(LodComponents, ADistanceScaleFollowsItsFactorsAndIsNeverNoNumber) {
  const Ref<LodDistance> lod = Make<LodDistance>({0, 3});
  // At DxF 200 this comes to 2 × 200 + 1 = 401.
  lod->SetFactor(0, 2, 1, 1, 0);
  EXPECT_EQ(lod->GetTransform().LocalScale(), Vector3(401));
  // (200 − 1000) to the power 0.5.
  lod->SetFactor(1, 0, 0, 0.5f, -1000);
  // The root of a negative number is no number, and a scale of 0 takes its place.
  EXPECT_EQ(lod->GetTransform().LocalScale(), Vector3(0));
  // 200 to the power 1e30 has no end, and none times a mask of 0 is no number: it is the largest scale a float holds.
  lod->mask = {1, 0, 1};
  lod->SetFactor(1, 0, 0, 1e30f, 0);
  const float most = std::numeric_limits<float>::max();
  EXPECT_EQ(lod->GetTransform().LocalScale(), Vector3(most, 0, most));
}

TEST_F(LodComponents, AFormationFadesItsSpritesAllTheWayInAndOut) {
  const Ref<LodFormation> formation = Make<LodFormation>({1, 1}, [](LodFormation& lod) {
    // For a formation the delay is the length of the fade.
    lod.delay = 0.5f;
    lod.hides[0]->AddComponent<SpriteRenderer>()->color = Color(1, 0.5f, 0.25f, 0.8f);
  });
  const Ref<SpriteRenderer> sprite = formation->hides[0]->GetComponent<SpriteRenderer>();
  camera->SetDxf(800);
  Seconds(0.25f);
  // Halfway through the fade the alpha is half of the sprite's own 0.8, not half of 1.
  EXPECT_NEAR(sprite->color.a, 0.4f, 0.05f);
  Seconds(0.5f);
  // The colour must come back exactly, or repeated fades would wear it away.
  EXPECT_EQ(sprite->color, Color(1, 0.5f, 0.25f, 0.8f));
  EXPECT_TRUE(Shows(formation));
  camera->SetDxf(3000);
  Seconds(0.25f);
  EXPECT_NEAR(sprite->color.a, 0.4f, 0.05f);
  // The object has to stay active until the fade out is over, or the sprite would vanish at once.
  EXPECT_TRUE(Shows(formation));
  Seconds(0.5f);
  EXPECT_FALSE(Shows(formation));
}

}  // namespace
}  // namespace dusk::world
