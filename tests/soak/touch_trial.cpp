// The sample, played by someone who does not look: taps, drags, several fingers, keys, the platform's notices and
// restarts, all at any frame.

#include <random>

#include "app/lua/lua_system.h"
#include "battle/simulator/simulator_helper.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/input/input.h"
#include "engine/ui/toolkit/control_widgets.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/support/boards/touch_player.h"
#include "soak/sample_trial.h"

namespace dusk::soak {
namespace {

constexpr int kFrames = 5000;
constexpr int kFingers = 3;
constexpr Vector2Int kScreen{720, 1280};

/// Decides what happens before each frame. Each seed has a temper of its own: some leave every screen at once, and some
/// stay to the end of a level or a battle.
class Monkey {
 public:
  explicit Monkey(int seed) : random_(seed), player_(seed) {}

  void Act(std::string_view place) {
    on_menu_ = place == "in Title";
    if (OneIn(100)) plays_well_ = !OneIn(3);
    const bool is_playing = plays_well_ && match3::PuzzleSpace::Current() && fingers_[0].left == 0;
    if (is_playing) player_.Step();
    for (int finger = is_playing ? 1 : 0; finger < kFingers; ++finger) Move(finger);
    if (OneIn(patience_ * 4)) Press("escape");
    if (OneIn(40)) Press(Any({"backspace", "delete", "left", "right", "home", "return", "tab", "space"}));
    if (OneIn(40)) Input::FeedText(Any({"a", "Zoë ", "龍", "[b]", "<", "{0}"}));
    if (OneIn(100)) Input::FeedWheel(static_cast<float>(Below(7) - 3));
    if (OneIn(300)) Interrupt();
    // Before the entry script has defined its handler, this notice is an error by design.
    if (OneIn(1000) && place != "starting") World::Current().NotifyLowMemory();
  }
  /// Now and then one restart follows another before the game is up again.
  bool WantsRestart(bool has_started) { return OneIn(has_started ? patience_ * 10 : 20); }
  float FrameSeconds() { return Any({1.0f / 60, 1.0f / 30, 1.0f / 20, 1.0f / 20, 0.1f, OneIn(20) ? 2.0f : 0.1f}); }

 private:
  struct Finger {
    Vector2 point;
    Vector2 step;
    /// Frames until it is lifted.
    int left = 0;
  };

  int Below(int limit) { return static_cast<int>(random_() % limit); }
  bool OneIn(int count) { return Below(count) == 0; }
  template <class T>
  T Any(std::initializer_list<T> choices) {
    return std::data(choices)[Below(static_cast<int>(choices.size()))];
  }
  Vector2 AnyPoint() {
    const Vector2Int size = World::Current().ScreenSize();
    return {static_cast<float>(Below(size.x)), static_cast<float>(Below(size.y))};
  }

  static bool IsOnButton(Vector2 point) {
    if (!WidgetStage::HasRoot()) return false;
    Ref<Widget> widget = WidgetStage::HitTest({point.x, WidgetStage::Size().y - point.y});
    while (widget && !widget.As<ButtonWidget>()) widget = widget->Parent();
    return static_cast<bool>(widget);
  }
  Vector2 Aim() {
    const bool wants_button = on_menu_ || OneIn(patience_ / 10);
    Vector2 point = AnyPoint();
    for (int tries = 0; tries < 50 && IsOnButton(point) != wants_button; ++tries) point = AnyPoint();
    return point;
  }

  void Move(int id) {
    Finger& finger = fingers_[id];
    if (finger.left > 0) {
      finger.point += finger.step;
      return Input::FeedTouch(id, finger.point, --finger.left > 0);
    }
    if (!OneIn(id == 0 ? 5 : 60)) return;
    finger = {.point = Aim(), .left = 1};
    if (OneIn(3)) {
      finger.step = {static_cast<float>(Below(81) - 40), static_cast<float>(Below(81) - 40)};
      finger.left += Below(12);
    }
    Input::FeedTouch(id, finger.point, true);
  }

  static void Press(const char* key) {
    Input::FeedKey(key, true);
    Input::FeedKey(key, false);
  }

  void Interrupt() {
    World& world = World::Current();
    switch (Below(3)) {
      case 0: world.SetPaused(true); return world.SetPaused(false);
      case 1: return Input::FeedFocusLost();
      default: return world.SetScreenSize(Any({kScreen, kScreen, {1080, 2400}, {1280, 720}}));
    }
  }

  std::mt19937 random_;
  const int patience_ = Any({20, 100, 400, 1500});
  match3::TouchPlayer player_;
  bool plays_well_ = true;
  /// There every touch goes for a button.
  bool on_menu_ = false;
  std::array<Finger, kFingers> fingers_;
};

class TouchTrial final : public SampleTrial {
 public:
  TouchTrial() {
    // The battle screen leads to the simulator, which reads the sample's design tables.
    battle::simulator::SimulatorHelper::SetConfigFolder(DUSK_DESIGN_TABLES);
    Reset(kScreen);
  }

  std::string Play(int seed, Tally& tally) override {
    Random::Seed(seed);
    Monkey monkey(seed);
    int frames_on_title = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const std::string place = Place();
      ++tally["frames " + place];
      // Every touch there goes for a button.
      frames_on_title = place == "in Title" ? frames_on_title + 1 : 0;
      if (frames_on_title > 1000) throw std::runtime_error("the title screen takes no touch");
      monkey.Act(place);
      if (monkey.WantsRestart(game_.HasStarted()) && Restart()) ++tally["restarts"];
      game_.Frames(1, monkey.FrameSeconds());
    }
    if (game_.HasStarted()) {
      tally["Lua kilobytes in use at the ends of the plays"] +=
          static_cast<int64_t>(Facade<app::ILuaSystem>::That()->LuaEnv()->BytesInUse() / 1024);
      ++tally["plays ended with the game up"];
    }
    Reset(kScreen);
    // What is loaded already arrives sooner, so a second play is another one.
    return {};
  }

 private:
  std::string Place() const {
    if (!game_.HasStarted()) return "starting";
    return ToText(Facade<app::ILuaSystem>::That()->LuaEnv()->DoString(R"(
      local screen = require("Screens").current
      if not screen then return "between screens" end
      return "in " .. screen.name .. (type(screen.state) == "string" and "/" .. screen.state or ""))"));
  }
};

}  // namespace

std::unique_ptr<Trial> MakeTouchTrial() { return std::make_unique<TouchTrial>(); }

}  // namespace dusk::soak
