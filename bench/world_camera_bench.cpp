// The world camera over a map with detail components: what a pan costs a frame, and how a zoom change grows with
// the number of components that follow it.

#include "app/touch/touch_mgr.h"
#include "engine/input/input.h"
#include "engine/render/resources/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "measure.h"
#include "world/camera/world_camera.h"
#include "world/lod/lod_components.h"
#include "world_details.h"

namespace dusk::world {
namespace {

double SecondsFor(const Action& work) {
  const Stopwatch watch;
  work();
  return watch.Seconds();
}

/// A frame while one finger drags the map, over a frame in which nothing moves and no finger is down. Each side
/// counts with its fastest frame.
void Pan(benchmark::State& state) {
  BenchWorld world;
  DetailedMap map(world);
  map.AddGroups(200);
  const auto frame = [&] { world.Frame(); };
  double drag_best = kInfinity;
  double still_best = kInfinity;
  float x = 100;
  for ([[maybe_unused]] auto iteration : state) {
    Input::FeedTouch(0, {x, 640}, false);
    world.Frame();
    map.camera->ResetDrag(true);
    world.Frame();
    still_best = std::min(still_best, SecondsFor(frame));
    // A drag starts once the finger has travelled; the frame after that is a pan.
    x = x > 500 ? 100 : x + 60;
    for (int step = 0; step < 4; ++step) {
      Input::FeedTouch(0, {x += 8, 640}, true);
      world.Frame();
    }
    Input::FeedTouch(0, {x += 8, 640}, true);
    drag_best = std::min(drag_best, SecondsFor(frame));
  }
  if (!map.camera->IsDragging()) state.SkipWithError("the finger never dragged the map");
  state.counters["ratio"] = drag_best / still_best;
  state.counters["ours_ms"] = drag_best * 1000;
  benchmark::DoNotOptimize(map.covered);
}
BENCHMARK(Pan)->Name("Camera/Pan")->Unit(benchmark::kMicrosecond);

/// Zoom changes within a level with ten times the detail components, over the same with the base number. Each side
/// zooms out and back, so that both hide and show the same things and grow and shrink the same labels.
void Scale(benchmark::State& state) {
  constexpr int kBase = 100;
  BenchWorld world;
  DetailedMap map(world);
  const Ref<SceneObject> few = map.AddGroups(kBase);
  const Ref<SceneObject> more = map.AddGroups(kBase * 9);
  const auto zoom = [&] {
    map.camera->SetDxf(2600);
    map.camera->SetDxf(1500);
  };

  double ten_best = kInfinity;
  double one_best = kInfinity;
  for ([[maybe_unused]] auto iteration : state) {
    more->SetActive(true);
    ten_best = std::min(ten_best, SecondsFor(zoom));
    more->SetActive(false);
    one_best = std::min(one_best, SecondsFor(zoom));
  }
  state.counters["ratio"] = ten_best / one_best;
  state.counters["ours_ms"] = ten_best * 1000;
  benchmark::DoNotOptimize(few);
}
BENCHMARK(Scale)->Name("Lod/Scale")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dusk::world
