// What a frame of a board costs while it is played without a pause. Chips have bodies, but nothing is drawn.

#include "engine/render/renderers.h"
#include "match3/support/boards/boards.h"
#include "measure.h"

namespace dusk::match3 {
namespace {

constexpr int kFramesPerSecond = 60;

/// A board that makes the first move there is, as soon as it may.
class SelfPlay {
 public:
  SelfPlay() {
    Types().Include(RegisterBoardTestTypes);
    boards_.emplace();
    SceneObject::Create("Icon", Boards::AddPrefab<SlotContentBody>("ChipBody")->GetTransform())
        ->AddComponent<SpriteRenderer>();
    LevelContent::GetItem("Chip")->body_name = "ChipBody";
    LevelContent::GetItem<PlainMode>()->needs_moves = true;
    PuzzleSpace::Start(Boards::MakeScript());
    while (!PuzzleSpace::Current()->script_events) world_.Frame();
  }

  void Build(size_t side) {
    const Ref<Level> level = boards_->MakeLevel(Boards::Rows(side, std::string(side, '?')));
    level->physic = "Realistic";
    Boards::AddGenerators(*level);
    if (field_) field_->Kill();
    field_ = PuzzleSpace::Current()->AddNew<Field>(level, *PuzzleSpace::Current());
    kit::RunningRoutine(field_->BuildStage()).Complete();
    field_->Start();
  }

  void Play(int seconds) {
    PlainMode& mode = *field_->gameplay.As<PlainMode>();
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
      if (mode.IsWaitingForPlayerTurn() && !mode.HasUnmatchedMove()) {
        const auto [a, b] = mode.FindSwap().value();
        mode.Swap(a, b);
      }
      world_.Frame();
    }
  }

  int Turns() const { return field_->gameplay->Turns(); }

 private:
  BenchWorld world_;
  std::optional<Boards> boards_;
  Ref<Field> field_;
};

void Play(benchmark::State& state) {
  constexpr int kSeconds = 60;
  SelfPlay play;
  for ([[maybe_unused]] auto iteration : state) {
    play.Build(9);
    play.Play(kSeconds);
  }
  state.counters["realtime"] = {kSeconds, benchmark::Counter::kIsIterationInvariantRate};
  state.counters["turns"] = play.Turns();
}
BENCHMARK(Play)->Name("Board/Play")->Unit(benchmark::kMillisecond);

void Scale(benchmark::State& state) {
  SelfPlay play;
  const auto on = [&play](size_t side) {
    return [&play, side] {
      play.Build(side);
      play.Play(60);
    };
  };
  Compare(state, on(12), on(6));
}
BENCHMARK(Scale)->Name("Board/Scale")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dusk::match3
