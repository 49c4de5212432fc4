#include "world/look/day_night.h"

#include <cmath>

#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers.h"
#include "support/app/lua_host.h"
#include "support/recorded_audio.h"
#include "support/world_test.h"

namespace dusk::world {
namespace {

float Global(std::string_view name) { return Shader::Globals().GetFloat(name); }

/// Notes the ambient light as the frame is drawn: after the updates, before the end-of-frame steps.
class AmbientWatch final : public Component {
 public:
  Color seen;

 private:
  void LateUpdate() override { seen = RenderSettings::Current().ambient_light; }
};

/// A world scene with the application's Lua host, whose `SceneManager.WeatherChange` writes down each key.
class DayNight : public WorldTest {
 protected:
  DayNight() : WorldTest({app::RegisterLuaTypes, RegisterWorldLookTypes}) {
    AddLuaHost();
    Frames();
    Game("keys = {}; SceneManager = {WeatherChange = function(key) keys[#keys + 1] = key end}");
  }

  /// The keys since the last call, each after the number of the frame that sent it.
  std::string Keys() { return Game("local text = table.concat(keys, ' '); keys = {}; return text").As<std::string>(); }

  /// Two periods of a second, the second night; it is set up as it would come from a scene.
  Ref<DayNightManager> Make(const std::function<void(DayNightManager&)>& configure = {}) {
    const auto object = SceneObject::Create("DayNight");
    object->SetActive(false);
    const auto manager = object->AddComponent<DayNightManager>();
    manager->durations = {1, 1};
    manager->change_durations = {0.5f, 0.5f};
    manager->day_night_colors = {Color::White(), Color(0.2f, 0.2f, 0.6f, 1)};
    manager->rain_dark = {0.25f, 0.75f};
    manager->current_is_night = {false, true};
    if (configure) configure(*manager);
    object->SetActive(true);
    return manager;
  }

  /// A rain camera with a quad that draws the rain.
  void AddRain(DayNightManager& manager) {
    const auto camera = Spawn<Camera>("RainCamera");
    camera->near_clip_plane = 1;
    camera->far_clip_plane = 9;
    const auto quad = SceneObject::Create("RainQuad", camera->GetTransform());
    quad->AddComponent<MeshRenderer>();
    quad->GetTransform().SetLocalPosition({0, 0, 2});
    manager.rain_quad = &quad->GetTransform();
    manager.rain_target_camera = &camera->GetTransform();
  }

  /// Days without nights, whose first roll, after a second, is dry and whose next is certain; a rain fades for half
  /// a second each way and holds for half a second.
  Ref<DayNightManager> MakeRainy() {
    return Make([this](DayNightManager& made) {
      made.current_is_night = {false, false};
      made.rain_interval = 1;
      made.rain_ratio = 0;
      made.rain_ratio_change = 1;
      made.rain_change_time = 0.5f;
      made.rain_last_time = 0.5f;
      AddRain(made);
    });
  }

  /// The global "Rain", with a "+" while the rain's keyword is on.
  static std::string Rain() {
    return Format("{0}{1}", Global("Rain"), Shader::Globals().IsKeywordEnabled("_Rain_ON") ? "+" : "");
  }

  /// Runs quarter-second frames, each written as "frame:key" for the keys it sent, or "frame:Night" otherwise.
  std::string Run(int count, const std::function<std::string()>& note) {
    std::string text;
    for (int index = 0; index < count; ++index) {
      Frames(1, 0.25f);
      const std::string keys = Keys();
      text += std::to_string(Time::FrameCount() % 2) + (keys.empty() ? "" : ":" + keys) + "=" + note() + " ";
    }
    return text;
  }
};

TEST_F(DayNight, ACycleBlendsTheLightAndNightAndTellsTheScriptsOnEvenFrames) {
  const Ref<DayNightManager> manager = Make();
  // Set up in period 0 by day, with white light and no key.
  EXPECT_EQ(manager->current, 0);
  EXPECT_EQ(Keys(), "");
  EXPECT_EQ(RenderSettings::Current().ambient_light, Color::White());
  // The first frame below is even, so that the one that reaches 1 s is odd and the change waits a frame.
  if ((Time::FrameCount() + 1) % 2 != 0) Frames(1, 0);

  const auto night = [] { return Format("{0}", Global("Night")); };
  // Frame parity, keys, then "Night" after each quarter second. The fourth frame reaches 1 s on an odd frame: the
  // fifth (1.25 s, even) starts the night with a step of 0.25 / 0.5, so "Night" is 0.5 at its end, then 1. At 2 s
  // (odd again) the cycle is not yet past its length.
  EXPECT_EQ(Run(8, night), "0=0 1=0 0=0 1=0 0:MainInNight=0.5 1=1 0=1 1=1 ");
  EXPECT_EQ(manager->current, 1);
  EXPECT_EQ(RenderSettings::Current().ambient_light, Color(0.2f, 0.2f, 0.6f, 1));
  // At 2.25 s it is, so `Current` is −1 and `elapsed` 0, and that even frame goes back to day.
  EXPECT_EQ(Run(3, night), "0:MainNotInNight=0.5 1=0 0=0 ");
  EXPECT_EQ(manager->current, 0);
  EXPECT_FLOAT_EQ(manager->elapsed, 0.5f);
  EXPECT_EQ(RenderSettings::Current().ambient_light, Color::White());
}

TEST_F(DayNight, AChangeThatTakesNoTimeIsMadeAtOnceAlsoOnAPausedClock) {
  const Ref<DayNightManager> manager = Make([](DayNightManager& made) { made.change_durations = {0, 0}; });
  manager->time_scale = 0;
  manager->elapsed = 1.5f;
  manager->current = -1;
  // 0 seconds of a paused frame over 0 seconds wrote NaN into the ambient light that the frame was drawn with.
  const Ref<AmbientWatch> watch = Spawn<AmbientWatch>();
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1, 0.25f);
    EXPECT_FALSE(std::isnan(watch->seen.r)) << frame;
  }
  EXPECT_EQ(RenderSettings::Current().ambient_light, Color(0.2f, 0.2f, 0.6f, 1));
  EXPECT_EQ(Global("Night"), 1);
  EXPECT_EQ(Keys(), "MainInNight");
}

TEST_F(DayNight, RainRollsWithAGrowingChanceFadesInHoldsAndFadesOut) {
  const Ref<DayNightManager> manager = MakeRainy();
  // Both the creation and the enabling set it up, and each ends a rain that may run.
  EXPECT_EQ(Keys(), "MainNotInRaining MainNotInRaining");
  Transform& quad = *manager->rain_quad;
  EXPECT_FALSE(quad.GetSceneObject().ActiveSelf());
  manager->EnabledRain(true);

  // The fifth frame passes the interval of 1 s and rolls dry at a chance of 0; the chance is then 1, and the tenth
  // frame rains. The fade steps by 0.25 / 0.5 at each frame's end; the hold waits half a second.
  EXPECT_EQ(Run(10, Rain), "0=0 1=0 0=0 1=0 0=0 1=0 0=0 1=0 0=0 1:MainInRaining=0.5+ ");
  EXPECT_TRUE(manager->is_raining);
  // While it rains the quad keeps halfway between the clip planes at 1 and 9, at the same apparent size.
  EXPECT_EQ(Run(2, Rain), "0=1+ 1=1+ ");
  EXPECT_TRUE(quad.GetSceneObject().ActiveSelf());
  EXPECT_EQ(quad.LocalPosition(), Vector3(0, 0, 5));
  EXPECT_EQ(quad.LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
  // The keyword stays on after a rain that ends by itself.
  EXPECT_EQ(Run(3, Rain), "0=0.5+ 1:MainNotInRaining=0+ 0=0+ ");
  EXPECT_FALSE(manager->is_raining);
  EXPECT_FALSE(quad.GetSceneObject().ActiveSelf());

  // A rain resets the chance to 0: the next roll, a second later, is dry.
  EXPECT_EQ(Run(5, Rain), "1=0+ 0=0+ 1=0+ 0=0+ 1=0+ ");
  // Forbidding the next rain ends it at once.
  EXPECT_EQ(Run(4, Rain), "0=0+ 1=0+ 0=0+ 1:MainInRaining=0.5+ ");
  manager->EnabledRain(false);
  EXPECT_EQ(Keys(), "MainNotInRaining");
  EXPECT_EQ(Rain(), "0");
  EXPECT_EQ(Global("Rain2"), 0);
  EXPECT_FALSE(manager->is_raining);
  EXPECT_FALSE(quad.GetSceneObject().ActiveSelf());
  EXPECT_EQ(Run(12, Rain), "0=0 1=0 0=0 1=0 0=0 1=0 0=0 1=0 0=0 1=0 0=0 1=0 ");
  EXPECT_EQ(Keys(), "");
}

TEST_F(DayNight, APausedClockPausesTheFadesAndAScriptMayEndTheRainAsItStarts) {
  const Ref<DayNightManager> manager = MakeRainy();
  Keys();
  manager->EnabledRain(true);
  EXPECT_EQ(Run(11, Rain), "0=0 1=0 0=0 1=0 0=0 1=0 0=0 1=0 0=0 1:MainInRaining=0.5+ 0=1+ ");
  // The clock stops through the hold, which runs on the engine's time: the fade out then waits, and goes on once the
  // clock runs again. A step fixed at the paused frame's time of 0 never ended the rain.
  manager->time_scale = 0;
  EXPECT_EQ(Run(6, Rain), "1=1+ 0=1+ 1=1+ 0=1+ 1=1+ 0=1+ ");
  manager->time_scale = 1;
  EXPECT_EQ(Run(3, Rain), "1=0.5+ 0:MainNotInRaining=0+ 1=0+ ");

  // The scripts hear that it rains, and end the rain there and then.
  Game(R"(SceneManager.WeatherChange = function(key)
            keys[#keys + 1] = key
            if key == "MainInRaining" then Native.DayNightManager.Instance:KillRainy() end
          end)");
  std::string frames;
  for (int i = 0; i < 12 && frames.find("MainInRaining") == std::string::npos; ++i) frames += Run(1, Rain);
  EXPECT_THAT(frames, testing::HasSubstr(":MainInRaining MainNotInRaining=0 ")) << "no rain, and the keyword off";
  EXPECT_FALSE(manager->is_raining);
  EXPECT_FALSE(manager->rain_quad->GetSceneObject().ActiveSelf());
  const std::string after = Run(4, Rain);
  EXPECT_EQ(std::ranges::count(after, '='), 4);
  EXPECT_EQ(after.find(':'), std::string::npos) << after << ": no second end";
  for (const char* risen : {"=0.", "=1", "+"}) EXPECT_EQ(after.find(risen), std::string::npos) << after << ": no fade";
}

TEST_F(DayNight, PeriodsAndRatesOutsideTheirRangesAreRefused) {
  const Ref<DayNightManager> manager = Make();
  Scripts().Globals().Set("manager", manager);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"manager.durations = {60, -1}", "durations must hold numbers of at least 0, got -1 at 2"},
      {"manager.ChangeDurations = {-0.5}", "ChangeDurations must hold numbers of at least 0, got -0.5 at 1"},
      {"manager.timeScale = -1", "timeScale must be at least 0, got -1"},
      {"manager.RainRatio = 1.5", "RainRatio must lie from 0 to 1, got 1.5"},
      {"manager.Current = -2", "Current must be at least -1, got -2"},
  };
  for (const auto& [call, refusal] : cases) EXPECT_THAT(LuaError(call), testing::HasSubstr(refusal)) << call;
  EXPECT_EQ(manager->durations, std::vector<int>({1, 1}));
  EXPECT_EQ(manager->time_scale, 1);
  Lua("manager.Current = -1; manager.timeScale = 0");
  EXPECT_EQ(manager->current, -1);
}

TEST_F(DayNight, AChangeWaitsForAPeriodThatTheOtherArraysLackAndSaysSoOnce) {
  const Ref<DayNightManager> manager = Make();
  Scripts().Globals().Set("manager", manager);
  // Periods that the other arrays do not have yet, written first as a script sets them one at a time.
  Lua("manager.durations = {1, 1, 1, 1, 1}");
  manager->elapsed = 3.5f;
  Frames(6, 0.25f);
  EXPECT_EQ(TakeErrors(),
            "DayNightManager.durations: durations must have no more entries than ChangeDurations, DayNightColors, "
            "RainDark and CurrentIsNight, got 5 beside 2, 2, 2 and 2 at period 3; the change waits until they have "
            "its entries\n");
  EXPECT_EQ(manager->current, 0);
  // Once they have its entries, it goes on.
  Lua("manager.durations = {1, 1}; manager.ChangeDurations = {5, 5}; manager.elapsed = 1.5");
  Frames(2, 0.25f);
  EXPECT_EQ(TakeErrors(), "");
  EXPECT_EQ(manager->current, 1);
  // Emptied while that change runs, the arrays leave it to end as it began.
  Lua("manager.ChangeDurations = {}");
  Frames(4, 0.25f);
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DayNight, TheNextManagerGoesOnWhereADestroyedOneStoppedAndOnlyAnAudioHostHearsTheEnd) {
  Ref<DayNightManager> manager = Make([](DayNightManager& made) { made.elapsed = 1.5f; });
  EXPECT_EQ(manager->current, 1);
  EXPECT_EQ(Global("Night"), 1);
  manager->GetSceneObject().Destroy();
  Frames();
  EXPECT_EQ(Keys(), "");
  EXPECT_EQ(Global("Night"), 0);

  const auto audio = RecordedAudio::AddTo(*Container::Current());
  // 1.5 s and a frame, round the cycle of 2 s.
  manager = Make([](DayNightManager& made) { made.durations = {1, 1, 2}; });
  EXPECT_NEAR(manager->elapsed, 1.5f + 1.0f / 60, 1e-5f);
  EXPECT_EQ(manager->current, 1);
  manager->GetSceneObject().Destroy();
  Frames();
  EXPECT_EQ(audio->posted, "MainNotInNight ");
  EXPECT_EQ(Keys(), "OnDestroy");
}

TEST_F(DayNight, QualityAllowsTheRainAndABuildingShowsItsDayOrNightObjects) {
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level2);
  const Ref<DayNightManager> manager = Make([this](DayNightManager& made) {
    made.rain_interval = 0;
    made.rain_ratio = 2;
    AddRain(made);
  });
  const auto quality = SceneObject::Create("Quality");
  quality->SetActive(false);
  quality->AddComponent<RainQuality>()->day_night_manager = manager;
  quality->SetActive(true);
  Keys();
  Frames();
  EXPECT_EQ(Keys(), "");
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level1);
  Frames();
  EXPECT_EQ(Keys(), "MainInRaining");
  app::QualityManager::Instance().SetLevel(app::QualityLevel::Level3);
  EXPECT_EQ(Keys(), "MainNotInRaining");
  app::QualityManager::Instance().Reset();

  const Ref<BuildingDayNightHelper> helper = Spawn<BuildingDayNightHelper>("Hall");
  const auto day = SceneObject::Create("Day");
  const auto night = SceneObject::Create("Night");
  helper->day_objs = {day};
  helper->night_objs = {night};
  helper->SetIsDay(false);  // already so
  EXPECT_TRUE(day->ActiveSelf());
  helper->SetIsDay(true);
  EXPECT_TRUE(day->ActiveSelf());
  EXPECT_FALSE(night->ActiveSelf());
  helper->SetIsDay(false);
  EXPECT_FALSE(day->ActiveSelf());
  EXPECT_TRUE(night->ActiveSelf());
  helper->day_objs.clear();
  helper->SetIsDay(true);
  EXPECT_FALSE(night->ActiveSelf());
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("没有设置白天得建筑"));
}
}  // namespace
}  // namespace dusk::world
