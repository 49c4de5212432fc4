// Match-three levels that play themselves by touches. The pieces have their scene bodies, but nothing is drawn.

#include "engine/core/types/type_info.h"
#include "engine/input/input.h"
#include "match3/board/outline/slots_body.h"
#include "match3/support/boards/games.h"
#include "match3/support/boards/touch_player.h"
#include "measure.h"

namespace dusk::match3 {
namespace {

constexpr int kFramesPerSecond = 60;
// One minute of play, 3,600 frames. It both bounds the wait for a first move and sets the length
// of the timed run.
constexpr int kFrames = 60 * kFramesPerSecond;

void AddAnimator(SceneObject& object, std::initializer_list<const char*> names) {
  const Ref<kit::ContentAnimator> animator = object.AddComponent<kit::ContentAnimator>();
  for (const char* name : names) {
    animator->clips.push_back({name, New<AnimationClip>()});
    animator->clips.back().clip->SetLength(0.2f);
  }
}

// Bodies are found by name, so the names given to the prefabs have to match those set on the
// content and the games. The bomb shares the chip's body.
void AddBodies(const Games& games) {
  SceneObject& chip = Boards::AddPrefab<SlotContentBody>("ChipBody")->GetSceneObject();
  SceneObject::Create("Icon", chip.GetTransform())->AddComponent<SpriteRenderer>();
  AddAnimator(chip, {"Awake", "Landing", "Destroying"});
  LevelContent::GetItem("Chip")->body_name = games.bomb->body_name = "ChipBody";

  const Ref<SlotsBody> board = Boards::AddPrefab<SlotsBody>("BoardBody");
  board->slot_renderer = SceneObject::Create("Outline", board->GetTransform())->AddComponent<SlotRenderer>();
  board->slot_background = SceneObject::Create("Cell", board->GetTransform())->AddComponent<SpriteRenderer>();
  games.swap->slot_renderer = "BoardBody";
  games.swap->swap_bouncing = games.swap->match_bouncing = {.radius = 2, .force = 3};
}

class SelfPlay {
 public:
  SelfPlay() {
    Types().Include(RegisterGameTestTypes);
    AddBodies(games_);
    games_.UseRealBombs();
  }

  /// The real seconds that a minute of swapping takes on a new board, once that waits for its first move.
  double Minute(int size, int64_t seed) {
    PuzzleSpace::Start(
        games_.MakeGame({.physic = "Realistic", .size = size, .seed = seed, .moves = 1'000'000, .goal = 1'000'000}));
    TouchPlayer player(seed);
    // Untimed: it ends once the player has recorded something, or after 3,600 frames without that.
    for (int frame = 0; frame < kFrames && player.Recording().empty(); ++frame) Frame(player);

    const Stopwatch watch;
    for (int frame = 0; frame < kFrames; ++frame) Frame(player);
    const double seconds = watch.Seconds();
    const Ref<LevelGameplay> gameplay = PuzzleSpace::Current()->GetField()->gameplay;
    // A stalled board would give a short time that means nothing, so a failed level or fewer than
    // five turns throws instead of returning one.
    if (gameplay->IsLevelFailed() || gameplay->Turns() < 5) throw std::runtime_error("The board was not played");
    Input::FeedFocusLost();
    return seconds;
  }

 private:
  void Frame(TouchPlayer& player) {
    player.Step();
    world_.Frame(1.0f / kFramesPerSecond);
  }

  // Members are built in this order, and `games_` takes `boards_`, so it has to stay below it.
  BenchWorld world_;
  Boards boards_;
  Games games_{boards_};
};

constexpr std::array<int64_t, 3> kSeeds = {1, 2, 3};

/// `realtime` is the seconds played in one second.
void Play(benchmark::State& state) {
  SelfPlay game;
  double played = 0;
  for ([[maybe_unused]] auto iteration : state) {
    for (const int64_t seed : kSeeds) {
      // Only the 60 seconds after the first move count as played, so an iteration adds 180 over
      // the three seeds. Were it to take 2 measured seconds, `realtime` would be 90.
      game.Minute(9, seed);
      played += double{kFrames} / kFramesPerSecond;
    }
  }
  state.counters["realtime"] = {played, benchmark::Counter::kIsRate};
}
BENCHMARK(Play)->Name("Board/Play")->Unit(benchmark::kMillisecond);

/// `ratio` is a frame on 12 by 12 over one on 6 by 6. Each board counts with its least disturbed run.
void Scale(benchmark::State& state) {
  SelfPlay game;
  std::map<std::pair<int, int64_t>, double> fastest;
  for ([[maybe_unused]] auto iteration : state) {
    for (const int64_t seed : kSeeds) {
      // The sizes alternate, so that a slow spell of the machine falls on both rather than on one.
      for (const int size : {12, 6, 12, 6, 12, 6}) {
        // Infinity goes in only on the first run of a pair; later runs get the stored best back,
        // across iterations too.
        double& best = fastest.try_emplace({size, seed}, kInfinity).first->second;
        best = std::min(best, game.Minute(size, seed));
      }
    }
  }
  // Averages the seeds' best minutes and spreads them over the frames: 3.3, 3.6 and 3.9 seconds
  // have a mean of 3.6, so 0.001 seconds a frame.
  const auto frame_seconds = [&](int size) {
    double sum = 0;
    for (const int64_t seed : kSeeds) sum += fastest.at({size, seed});
    return sum / kSeeds.size() / kFrames;
  };
  // The larger board has 144 cells against 36, so a ratio of 4 means that the cost grows in step
  // with the area.
  state.counters["ratio"] = frame_seconds(12) / frame_seconds(6);
  state.counters["frame_us"] = frame_seconds(12) * 1e6;
}
BENCHMARK(Scale)->Name("Board/Scale")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk::match3
