#include "match3/board/space/launcher.h"

#include "kit/base/util/timing.h"
#include "kit/launch/match_three.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {
namespace {

struct LaunchState {
  bool levels_loaded = false;
};

}  // namespace

bool InitialPoint::IsLevelsLoaded() { return WorldLocal<LaunchState>().levels_loaded; }

Routine InitialPoint::LogicApp() {
  WorldLocal<LaunchState>().levels_loaded = true;
  co_yield {};
}

Routine InitialPoint::Logic() {
  World::Current().target_frame_rate = kit::MatchThree::kFrameRate;
  World::Current().screen_may_sleep = false;
  co_yield {};
  kit::GlobalCoroutine::Run(LevelsLoading());
}

Routine InitialPoint::LevelsLoading() {
  co_yield {};
  WorldLocal<LaunchState>().levels_loaded = false;
  // Levels that come as texts can be played even when the list is missing.
  Guarded([] {
    const kit::ExecutionTimer timer("Loading");
    LevelWorld::Rebuild(LevelScriptOrderedPreviews::ReadList());
  });
  WorldLocal<LaunchState>().levels_loaded = true;
}

}  // namespace dusk::match3
