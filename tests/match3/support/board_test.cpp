/*
 * Builds and runs a field for a test by stepping frames until a condition holds or a frame limit
 * is reached. `Play` goes through `Build`, which opens the space if needed, then starts and
 * settles the field. `InMatching` and `HitCell` need a field with a gameplay and settle it again.
 */
#include "match3/support/board_test.h"

#include "match3/board/turn/matching_pool.h"

namespace dusk::match3 {
namespace {

constexpr int kFrameLimit = 60 * 120;
constexpr int kQuietFrames = 3;

}  // namespace

BoardTest::BoardTest(Registration more) : WorldTest({RegisterBoardTestTypes, more}) { NoteHooks(*hooks, called); }

void BoardTest::OpenSpace() {
  PuzzleSpace::Start(script);
  space = PuzzleSpace::Current();
  for (int frame = 0; frame < kFrameLimit && space && !space->script_events; ++frame) Frames();
}

void BoardTest::Build(const Ref<Level>& level) {
  if (!space) OpenSpace();
  if (field) field->Kill();
  field = space->AddNew<Field>(level, *space);
  const kit::RunningRoutine build = space->scheduler->Run(field->BuildStage());
  for (int frame = 0; frame < kFrameLimit && !build.IsComplete(); ++frame) Frames();
}

void BoardTest::Play(const Ref<Level>& level) {
  Build(level);
  field->Start();
  Settle();
}

void BoardTest::Settle() {
  int quiet = 0;
  for (int frame = 0; frame < kFrameLimit && quiet < kQuietFrames; ++frame) {
    Frames();
    // One busy frame sets the count back to 0, so a short gap between two tasks does not pass for
    // rest.
    quiet = IsAtRest(*field) ? quiet + 1 : 0;
  }
  ASSERT_EQ(quiet, kQuietFrames) << "the board never came to rest: " << testing::PrintToString(Print());
  if (field->gameplay) EXPECT_EQ(FindDisorder(*field), "");
}

void BoardTest::InMatching(const Action& work) {
  field->gameplay->NextTask<MatchingTask>();
  // The work waits in a routine until the pool opens, which takes the frames that `Settle` runs.
  field->scheduler->Run(kit::ContinueWith(MatchingPool::Get(*field->field_context)->WaitOpen(), work));
  Settle();
}

void BoardTest::HitCell(int x, int y) {
  InMatching(
      [&] { At(x, y).HitAndScore(New<HitContext>(*field->field_context, At(x, y), "", HitReason::BombExplosion)); });
}

}  // namespace dusk::match3
