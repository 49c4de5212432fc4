#pragma once
// The fixture for tests that need a world: virtual clocks, a seeded generator and a throw-away data folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/container/framework.h"
#include "engine/core/system/files.h"
#include "engine/core/types/convert.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"
#include "engine/script/interpreter.h"

namespace dusk {

/// The test fails when an error was logged that it has not taken, or when an object outlives the world.
class WorldTest : public testing::Test {
 protected:
  using Registration = void (*)(TypeRegistry&);
  explicit WorldTest(std::initializer_list<Registration> registrations = {});
  ~WorldTest() override;

  void Frames(int count = 1, float seconds = 1.0f / 60);
  /// Frames of 1/60 s until that much time has passed.
  void Seconds(float seconds) { Frames(CeilToInt(seconds * 60 - 0.001f)); }
  /// Runs frames until `done` holds; false when it still does not after that much real time.
  [[nodiscard]] bool RunUntil(const Callback<bool()>& done, double real_seconds = 20);
  /// The same in frames in which no game time passes: for answers from outside, so that no game-time deadline of the
  /// code under test runs out while a loaded machine is slow to give them.
  [[nodiscard]] bool AwaitIo(const Callback<bool()>& done, double real_seconds = 20);
  /// Frames of 1/60 s until the frame count is `frame`; the test fails when that had already passed.
  void RunToFrame(int frame) {
    while (Time::FrameCount() < frame) Frames();
    ASSERT_EQ(Time::FrameCount(), frame);
  }

  /// A `T` on a new scene object.
  template <class T>
  Ref<T> Spawn(std::string name = "Object", const Ref<Transform>& parent = {}) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
  }
  /// Starts a container with these provider components. That takes one frame.
  template <class... Providers>
  Container& StartServices() {
    const Ref<Framework> framework = Spawn<Framework>("App");
    (framework->GetContainer()->Register(Spawn<Providers>("Provider", framework->GetTransform())), ...);
    Frames();
    return *framework->GetContainer();
  }

  /// The test's own interpreter. It has `frames(count, seconds)`.
  Interpreter& Scripts();
  /// Runs a chunk there and gives its result. A Lua error fails the test.
  Value Lua(std::string_view source);
  /// The message of the error that the chunk raises; empty when it raises none.
  std::string LuaError(std::string_view source);

  /// The errors and exceptions logged since the last call, one to a line.
  std::string TakeErrors();
  /// All else that was logged since the last call, one to a line.
  std::string TakeLogs();

  /// The data folder is "data" in here, and the package folder "package".
  const TemporaryFolder& Folder() const;
  /// Writes the JSON of an asset at this location of the package's content.
  void Write(const std::string& location, std::string_view json) const {
    WriteFile(Folder() / ("package/content/" + location + ".json"), json);
  }

 private:
  struct State;
  bool RunFramesUntil(const Callback<bool()>& done, double real_seconds, float frame_seconds);

  std::unique_ptr<State> state_;
};

}  // namespace dusk
