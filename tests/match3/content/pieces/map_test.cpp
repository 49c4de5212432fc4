// The level map: its locations, its buttons, and the ways between it and a level.

#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/app.h"
#include "kit/pages/localization/label_format.h"
#include "kit/pages/page.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/presentation/button.h"
#include "kit/shapes/shapes.h"
#include "match3/content/hud/score_hud.h"
#include "match3/content/map/level_map_space.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The three locations offer 2 + 3 + 4 = 9 points for seven levels, so the last two points stay
// without a button. Stacked in order they make a strip from 0 to 100: Meadow up to 30, Forest up
// to 70, then Peak.
class MapTest : public BoardTest {
 protected:
  MapTest() {
    AddLocation("Meadow", 0, 30, 2)->visibility_offset_bottom = -3;
    AddLocation("Forest", -2, 38, 3)->visibility_offset_bottom = 2;
    AddLocation("Peak", 0, 30, 4);
    AddPrefab<kit::QLine2D>("Line");
    const auto button = AddPrefab<LevelButtonBody>("Button");
    button->GetSceneObject().AddComponent<kit::LabelFormat>()->format = "#{number}";
    // One star more than a button may show, so that the upper limit can be tested.
    for (int i = 0; i < 4; ++i) {
      button->stars.emplace_back(SceneObject::Create("Star", button->GetTransform())->GetTransform());
    }
    AddMap("Vale", {"Meadow", "Forest", "Peak"});

    for (int order = 1; order <= 7; ++order) {
      levels.push_back(New<LevelScriptOrdered>());
      levels.back()->order = order;
      levels.back()->world_name = "World";
    }
    LevelWorld::Rebuild(levels);
    start->context_tag.id = "StartLevel";
    for (const char* id : {"Loading", "Map", "LevelSelected"}) AddPage(id);
    kit::Page::OnLaunchGame();
  }

  /// Its points lie at x 1, and 2, 4, ... above its origin.
  static Ref<LevelMapLocationBody> AddLocation(std::string name, float bottom, float top, int points) {
    const auto body = AddPrefab<LevelMapLocationBody>(std::move(name));
    body->bottom = bottom;
    body->top = top;
    body->points_provider = body->GetSceneObject().AddComponent<LevelMapPointsProvider>();
    // Points count from 1, so the first one lies at height 2 and not on the origin.
    for (int k = 1; k <= points; ++k) body->points_provider->points.emplace_back(1, 2 * k);
    return body;
  }
  static void AddMap(std::string id, std::vector<std::string> locations) {
    const auto map = New<LevelMap>();
    map->SetID(std::move(id));
    map->world_name = "World";
    map->level_button_name = "Button";
    map->level_line_name = "Line";
    map->locations = std::move(locations);
    LevelMap::GetStorage().Add(map);
  }
  /// Scales along that axis from 2 to 3, in a tenth of a second.
  static Ref<AnimationClip> Growth(std::string_view axis) {
    // The question mark stands for the axis. Neither end of the track is the usual scale of 1, so
    // 1, 2 and 3 tell apart a clip that was never applied, one held at its start and one that has
    // ended.
    const std::string json = R"({"type": "AnimationClip", "Tracks": {"LocalScale.?": [[0, 2], [0.1, 3]]}})";
    return ReadObject(ParseJson(Replace(json, "?", axis))).As<AnimationClip>();
  }
  void AddPage(const std::string& id) {
    const auto page = New<kit::Page>();
    page->SetID(id);
    kit::Page::GetStorage().Add(page);
    const auto panel = Spawn<kit::UIPanel>(id);
    // The link is the number of stored pages with this one included, so it has to be read after
    // the Add. The panel starts hidden, and a later check sees it shown just when something opened
    // it.
    panel->link_id = static_cast<int>(kit::Page::GetStorage().Items().size());
    panel->SetVisible(false, true);
  }
  // Hides the panel again after reading it, so a second call answers for what happened in between.
  static bool TakeShown(std::string_view page) {
    const auto panel = kit::Page::GetPanel(page);
    const bool shown = panel->IsShown();
    panel->SetVisible(false, true);
    return shown;
  }

  // Takes the space anew after the frames it needs to open, since another map ID brings another
  // space. Tests that open the map by script have to set the member themselves.
  void Open(std::string id = "Vale") {
    LevelMapShowButton::Show(std::move(id));
    Frames(12);
    map = LevelMapSpace::Current();
  }
  // Crop pulls the view back onto the strip, so a height far outside it is a way to ask for either
  // end: 1000 stops with the view's top at 100.
  void ScrollTo(float y) const {
    const auto camera_operator = map->context->Get<kit::CameraOperator>();
    camera_operator->SetPosition({3, y});
    camera_operator->Crop();
  }
  /// Those that exist, from the lowest level; a locked one in brackets.
  std::string Buttons() const {
    auto buttons = map->context->GetAll<LevelButton>();
    kit::Sort(buttons, [](const auto& button) { return button->level->order; });
    std::string text;
    for (const auto& button : buttons) {
      const std::string label = button->body->GetComponent<kit::LabelFormat>()->GetText();
      text += Format(button->IsLocked() ? "[{0}@{1}] " : "{0}@{1} ", label, button->Position().y);
    }
    return text;
  }
  // The place is in map units and goes through the camera to pixels, so it must be in view. Press
  // and release each get frames of their own, as a click needs both to be noticed.
  void Tap(Vector2 place) {
    const Vector2 pixel(map->camera->camera->WorldToScreenPoint(Vector3(place, 0)));
    for (const bool down : {true, false}) {
      Input::FeedTouch(0, pixel, down);
      Frames(4);
    }
  }

  std::vector<Ref<LevelScriptOrdered>> levels;
  // Being a member with an initializer, the button exists before the constructor body gives it its
  // tag.
  const Ref<kit::Button> start = Spawn<kit::Button>();
  Ref<LevelMapSpace> map;
};

TEST_F(MapTest, LocationsAndTheirButtonsComeAndGoWithTheCamera) {
  Open();
  // The view sizes are halves, measured from the centre, so a camera at this height has its lower
  // edge at 0.
  const float half = map->camera->ViewSizeVertical();
  EXPECT_FLOAT_EQ(map->camera->ViewSizeHorizontal(), 5);
  EXPECT_EQ(map->camera->Position(), Vector2(0, half));
  EXPECT_EQ(Buttons(), "#1@2 [#2@4] ");

  const auto& forest = map->level_map->LocationInfos().at(1);
  // Forest starts where Meadow ends, at 30, and is 38 + 2 = 40 high, which gives 70. Its offset of
  // 2 makes it appear from 28 on. The two points of Meadow come first, so its levels start at
  // index 2.
  EXPECT_EQ(std::tuple(forest.first_level, forest.bottom_visible, forest.bottom, forest.top),
            std::tuple(2, 28, 30, 70));
  // Subtracting the half height puts the upper edge of the view at 27.9, just short of the 28 at
  // which Forest appears; the next scroll passes it.
  ScrollTo(27.9f - half);
  EXPECT_FALSE(forest.location);
  ScrollTo(28.1f - half);
  // Forest's own bottom is -2, so its origin lies at 32 and its points at 34, 36 and 38.
  EXPECT_EQ(forest.location->Position(), Vector2(0, 32));
  EXPECT_EQ(Buttons(), "#1@2 [#2@4] [#3@34] [#4@36] [#5@38] ");
  EXPECT_EQ(levels[3]->background.name, "Forest");
  // The level at the second point of Forest carries that point's height within the location, 36 -
  // 32 = 4.
  EXPECT_EQ(levels[3]->background.offset, 4);

  ScrollTo(1000);
  EXPECT_FLOAT_EQ(map->camera->Top(), 100);
  EXPECT_EQ(Buttons(), "[#6@72] [#7@74] ") << "the world has no levels for the last two points";
  // The line ends at the last level too, not at the last point.
  EXPECT_THAT(map->level_map->line->line.points, ElementsAre(Vector2(1, 72), Vector2(1, 74)));
  ScrollTo(-1000);
  EXPECT_EQ(Buttons(), "#1@2 [#2@4] ");
}

TEST_F(MapTest, ATapOnAnOpenButtonLeadsIntoItsLevelAndTheNextOneIsOfferedAfterwards) {
  const auto star = Spawn<LevelCompleteStar>()->GetSceneObject().AddComponent<kit::ContentAnimator>();
  star->clips = {{"Award", Growth("y")}};
  Open();
  // Level 2 is locked, so this tap must open nothing.
  Tap({1, 4});
  EXPECT_FALSE(TakeShown("LevelSelected"));
  Tap({1, 2});
  Frames(12);
  EXPECT_TRUE(TakeShown("LevelSelected"));
  // The end value of the clip shows that "Award" has run through by now.
  EXPECT_EQ(star->GetTransform().LocalScale().y, 3);
  start->Click();
  Frames(12);
  EXPECT_EQ(PuzzleSpace::Current()->Script(), levels[0]);
  // The map rests under the level instead of being destroyed, which lets the way back return to
  // it.
  EXPECT_FALSE(map->Enabled());

  Lua("Native.LevelMap.CurrentOrder = 2");
  // The progress is raised first, so the map comes back with button 2 open and its page shown
  // without a tap. The start button then leads to level 2, not to level 1 again.
  PuzzleSpace::NextLevel();
  Frames(20);
  EXPECT_TRUE(map->Enabled());
  EXPECT_FALSE(PuzzleSpace::Current());
  EXPECT_EQ(Buttons(), "#1@2 #2@4 ");
  EXPECT_TRUE(TakeShown("LevelSelected"));
  start->Click();
  EXPECT_EQ(PuzzleSpace::Current()->Script(), levels[1]);
}

TEST_F(MapTest, ItOpensAgainAndAgainAndLeavesNothingBehind) {
  AddMap("Short", {"Nowhere", "Peak"});
  Spawn<LevelMapShowButton>()->GetComponent<kit::Button>()->Click();
  Frames(12);
  // A weak reference does not keep the space alive, so the next check can tell that the same one
  // was shown again and not rebuilt.
  const Weak<LevelMapSpace> first = LevelMapSpace::Current();
  EXPECT_EQ(first->level_map->ID(), "Vale") << "an unknown ID stands for the first map";
  EXPECT_TRUE(TakeShown("Loading") && TakeShown("Map"));
  Open();
  EXPECT_EQ(map, first);
  EXPECT_TRUE(TakeShown("Map"));

  // The location that does not exist is reported and skipped. Peak then becomes the first one,
  // starts at 0 and takes levels 1 to 4.
  Open("Short");
  EXPECT_THAT(TakeErrors(), HasSubstr("\"Nowhere\""));
  EXPECT_EQ(Buttons(), "#1@2 [#2@4] [#3@6] [#4@8] ");

  // The fixture's own reference would keep a closed map alive and spoil the count.
  map = {};
  std::vector<size_t> counts;
  for (int round = 0; round < 3; ++round) {
    Lua("Native.LevelMapSpace.Open('Vale') frames(40)");
    EXPECT_TRUE(LevelMapSpace::Current()->Enabled());
    Lua("Native.LevelMapSpace.Close() frames(2)");
    counts.push_back(Object::LiveCount());
  }
  // The first round may load things that stay, so just the later rounds are compared.
  EXPECT_EQ(counts[1], counts[2]);
}

TEST_F(MapTest, ScriptsSupplyTheLevelsAndThePlayersProgress) {
  Assets::Simulate();
  // The levels go into the package as text, from which the script creates them by name.
  WriteFile(Folder() / "package/content/Five.txt", kit::Serializator::ToTextData(levels[4]));
  WriteFile(Folder() / "package/content/Six.txt", kit::Serializator::ToTextData(levels[5]));
  Lua(R"(local create = Native.Match3Utils.CreateLevel
         Native.LevelMapSpace.SetLevels({create(nil, 'Five'), create(nil, 'Six')})
         Native.LevelMap.CurrentOrder = 5
         Native.LevelMapShowButton.Show('Vale')
         frames(12))");
  map = LevelMapSpace::Current();
  // The supplied levels replace the seven of the fixture: the first point gets level 5, which is
  // open because the progress stands at 5.
  EXPECT_EQ(Buttons(), "#5@2 [#6@4] ");
}

TEST_F(MapTest, AResizeKeepsTheStripAsWideAsTheViewAndTheViewOnTheStrip) {
  Open();
  // At 400 by 1600 the half width stays 5 and the half height becomes 20. The view then covers 0
  // to 40, reaches past 28 and brings in the buttons of Forest.
  World::Current().SetScreenSize({400, 1600});
  Frames(2);
  kit::App::OnScreenResize()();
  EXPECT_FLOAT_EQ(map->camera->ViewSizeHorizontal(), 5);
  EXPECT_NEAR(map->camera->Bottom(), 0, 1e-4f);
  EXPECT_EQ(Buttons(), "#1@2 [#2@4] [#3@34] [#4@36] [#5@38] ");
}

TEST_F(MapTest, AWideWindowShowsTheStripAtLeastAsTallAsAThreeByFourOne) {
  Open();
  const struct {
    Vector2Int screen;
    // Up to three by four the width stays 10 and the height follows: 10 * 1600 / 400 = 40. Wider
    // windows keep the height of 13.33 and gain width instead: 13.33 * 1920 / 1080 = 23.70.
    float width, height;
  } cases[] = {{{400, 1600}, 10, 40}, {{900, 1200}, 10, 13.333333f}, {{1920, 1080}, 23.703703f, 13.333333f}};
  for (const auto& each : cases) {
    World::Current().SetScreenSize(each.screen);
    Frames(2);
    kit::App::OnScreenResize()();
    EXPECT_FLOAT_EQ(map->camera->ViewSizeHorizontal() * 2, each.width);
    EXPECT_FLOAT_EQ(map->camera->ViewSizeVertical() * 2, each.height);
    EXPECT_TRUE(map->camera->Bottom() > -1e-4f && map->camera->Top() < 100 + 1e-4f) << "the view stays on the strip";
  }
}

TEST_F(MapTest, TheWheelScrollsTheMapWithinItsEnds) {
  Open();
  const float start = map->camera->Position().y;
  Input::FeedWheel(2);
  Frames(2);
  // Two wheel steps move the view by 3 units; the larger feeds below go far beyond the ends to
  // reach the limits.
  EXPECT_FLOAT_EQ(map->camera->Position().y, start + 3);
  Input::FeedWheel(-100);
  Frames(2);
  EXPECT_FLOAT_EQ(map->camera->Position().y, start) << "it stops at the bottom";
  Input::FeedWheel(1000);
  Frames(2);
  EXPECT_NEAR(map->camera->Top(), 100, 1e-3f) << "and at the top";

  const float top = map->camera->Position().y;
  map->SetEnabled(false);
  Input::FeedWheel(-2);
  Frames(2);
  EXPECT_EQ(map->camera->Position().y, top) << "a map that rests under a level does not scroll";
}

TEST_F(MapTest, ButtonsShowTheirStateByClipsWhateverTheirPooledBodiesShowed) {
  const auto prefab = kit::AssetManager::GetPrefab<LevelButtonBody>("Button");
  // The clips go onto the prefab before the map opens, so that the bodies made from it have them.
  // They use different axes, so neither hides the effect of the other.
  prefab->GetSceneObject().AddComponent<kit::ContentAnimator>()->clips = {{"Unlock", Growth("y")},
                                                                          {"Current", Growth("z")}};
  LevelMap::SetCurrentOrder(2);
  Open();
  // Going to the top and back takes bodies from some levels and gives them to others, so a state
  // left over from the previous button would show here.
  ScrollTo(1000);
  ScrollTo(35);
  ScrollTo(25);
  for (const auto& button : map->context->GetAll<LevelButton>()) {
    // A locked button is held at the start of "Unlock", scale 2, and an open one stands at its
    // end, scale 3.
    EXPECT_EQ(button->body->GetTransform().LocalScale().y, button->level->order > 2 ? 2 : 3);
    EXPECT_EQ(button->body->GetComponent<kit::ContentAnimator>()->IsPlaying("Current"), button->level->order == 2);
  }
}

TEST_F(MapTest, ItOpensAtTheCurrentLevel) {
  LevelMap::SetCurrentOrder(4);
  Open();
  // Level 4 is the second point of Forest, at 32 + 4, and the view is centred on it.
  EXPECT_EQ(map->camera->Position(), Vector2(0, 36));
}

TEST_F(MapTest, AButtonShowsThreeStarsAtMost) {
  Open();
  const auto button = map->context->Get<LevelButton>();
  for (const auto& [count, shown] : {std::pair(5, 3), {-1, 0}, {2, 2}}) {
    button->SetStars(count);
    const auto is_shown = [](const Weak<Transform>& star) { return star->GetSceneObject().ActiveSelf(); };
    EXPECT_EQ(std::ranges::count_if(button->body.As<LevelButtonBody>()->stars, is_shown), shown);
  }
}

TEST_F(MapTest, ParallaxFollowsTheHeightOfItsPivotOnTheScreen) {
  const auto location = AddLocation("Sky", 0, 200, 0);
  const auto cloud = SceneObject::Create("Cloud", location->GetTransform());
  cloud->AddComponent<SpriteRenderer>();
  const auto prefab = cloud->AddComponent<ParallaxTweenAnimator>();
  prefab->pivot = SceneObject::Create("Pivot", location->GetTransform())->GetTransform();
  prefab->pivot->SetLocalPosition({0, 100, 0});
  // These are heights on the screen as shares of it, between which the values run from their
  // bottom to their top setting.
  prefab->bottom = 0.2f;
  prefab->top = 0.8f;
  prefab->position = prefab->rotation = prefab->color = true;
  prefab->top_position = {4, 0, 0};
  prefab->bottom_rotation = 350;
  prefab->top_rotation = 30;
  prefab->top_color = Color::White();
  AddMap("Sky", {"Sky"});
  Open("Sky");

  // The animator is looked up under the opened map, because the one set up above belongs to the
  // prefab.
  const auto shown = map->root->GetComponentInChildren<ParallaxTweenAnimator>();
  // The pivot is now in mid-screen, and (0.5 - 0.2) / (0.8 - 0.2) is one half. The position is
  // half of 4, the alpha half of 1, and the angle goes the short way from 350 through 0 to 30, so
  // its middle is 10.
  ScrollTo(100);
  EXPECT_NEAR(shown->GetTransform().LocalPosition().x, 2, 0.001f);
  EXPECT_NEAR(shown->GetTransform().LocalEulerAngles().z, 10, 0.01f);
  EXPECT_NEAR(shown->GetSpriteRenderer()->color.a, 0.5f, 0.001f);
  // The pivot has left the screen at the bottom; the value must stop at the bottom setting and not
  // run on below it.
  ScrollTo(150);
  EXPECT_EQ(shown->GetTransform().LocalPosition().x, 0);
}

}  // namespace
}  // namespace dusk::match3
