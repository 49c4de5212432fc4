/*
 * Sets up a world in a temporary folder, with a virtual clock, a fixed random seed and a hook that
 * collects log lines. Frames moves clock and world together, and the waiting calls and the
 * scripts' "frames" go through it. The destructor then checks that no error was left untaken and
 * that no more objects live than before.
 */
#include "support/world_test.h"

#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/maths/random.h"
#include "engine/core/types/type_info.h"

namespace dusk {

// The order of the fields matters: live objects are counted before the other fields are made, and
// the hook is destroyed before the mutex and the strings it writes to.
struct WorldTest::State {
  void Record(const LogMessage& message) {
    const std::lock_guard lock(mutex);
    (message.type == LogType::Log || message.type == LogType::Warning ? logs : errors) += message.text + "\n";
  }
  std::string Take(std::string& lines) {
    const std::lock_guard lock(mutex);
    return std::exchange(lines, {});
  }

  size_t objects_before = Object::LiveCount();
  TemporaryFolder folder;
  VirtualClock clock;
  std::mutex mutex;
  std::string logs;
  std::string errors;
  LogHook hook{[this](const LogMessage& message) { Record(message); }};
  std::optional<World> world;
  Ref<Interpreter> scripts;
};

WorldTest::WorldTest(std::initializer_list<Registration> registrations) {
  // Leftovers of an earlier test must go before State counts the live objects.
  Object::FreeUnowned();
  state_ = std::make_unique<State>();
  SetLogEnabled(true);
  SetLogToConsole(false);
  Random::Seed(1);
  Types().Include(RegisterContainerTypes);
  for (const Registration registration : registrations) Types().Include(registration);
  std::filesystem::create_directory(Folder() / "data");
  state_->world.emplace(
      World::Options{.data_folder = Folder() / "data", .package_folder = Folder() / "package", .repeatable = true});
}

WorldTest::~WorldTest() {
  // World and scripts must let go of their objects before these are counted. The errors are taken
  // after that, so those logged during the teardown count too.
  state_->world.reset();
  state_->scripts = nullptr;
  Object::FreeUnowned();
  EXPECT_EQ(TakeErrors(), "") << "errors were logged that the test did not take";
  EXPECT_EQ(Object::LiveCount(), state_->objects_before) << "objects outlive the world: a cycle, or a static";
}

void WorldTest::Frames(int count, float seconds) {
  std::optional<World>& world = state_->world;
  if (!world) throw std::logic_error("the world has ended");
  for (int i = 0; i < count; ++i) {
    // The clock moves first, so the frame already sees its new time.
    state_->clock.Advance(seconds);
    world->RunFrame(seconds);
  }
}

bool WorldTest::RunUntil(const Callback<bool()>& done, double real_seconds) {
  return RunFramesUntil(done, real_seconds, 1.0f / 60);
}

bool WorldTest::AwaitIo(const Callback<bool()>& done, double real_seconds) {
  // Frames of 0 s let pending work finish while the virtual clock stands still.
  return RunFramesUntil(done, real_seconds, 0);
}

bool WorldTest::RunFramesUntil(const Callback<bool()>& done, double real_seconds, float frame_seconds) {
  // The condition is tested before the first frame, so none runs if it holds already.
  for (const Stopwatch watch; !done(); Frames(1, frame_seconds)) {
    if (watch.Seconds() > real_seconds) return false;
    std::this_thread::yield();
  }
  return true;
}

Interpreter& WorldTest::Scripts() {
  if (state_->scripts.IsEmpty()) {
    state_->scripts = New<Interpreter>();
    state_->scripts->AddBuiltinModules();
    // In Lua, frames() runs one frame of 1/60 s, and frames(3) runs three, 0.05 s in all.
    const Callback<void(std::optional<int>, std::optional<float>)> frames = [this](auto count, auto seconds) {
      Frames(count.value_or(1), seconds.value_or(1.0f / 60));
    };
    state_->scripts->Globals().Set("frames", ToValue(frames));
  }
  return *state_->scripts;
}

Value WorldTest::Lua(std::string_view source) {
  try {
    return Scripts().DoString(source, "test");
  } catch (const ScriptError& error) {
    // A script error fails the test without ending it: the caller goes on with an empty value.
    ADD_FAILURE() << error.what();
    return {};
  }
}

std::string WorldTest::LuaError(std::string_view source) {
  try {
    Scripts().DoString(source, "test");
    return "";
  } catch (const ScriptError& error) {
    return error.what();
  }
}

std::string WorldTest::TakeErrors() { return state_->Take(state_->errors); }
std::string WorldTest::TakeLogs() { return state_->Take(state_->logs); }
const TemporaryFolder& WorldTest::Folder() const { return state_->folder; }

}  // namespace dusk
