// Any text is read as a level script or as the design of a board, and played for a while. Nothing crashes or is left.

#include <cstdlib>

#include "kit/base/text/serializator.h"
#include "match3/support/boards/boards.h"

namespace dusk::match3 {
namespace {

void RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) World::Current().RunFrame(0.05f);
}

void Play(std::string_view text) {
  const VirtualClock clock;
  World world({});
  const Boards boards;
  const Ref<Object> read = Reader(text).ReadSerializable();
  const auto script = read.As<LevelScriptBase>();
  const auto level = read.As<Level>();
  if (!script && !level) return;

  PuzzleSpace::Start(script ? script : Boards::MakeScript());
  RunFrames(8);
  if (const Ref<PuzzleSpace> space = PuzzleSpace::Current(); space && level) {
    const auto field = space->AddNew<Field>(level, *space);
    kit::RunningRoutine(field->BuildStage()).Complete();
    field->Start();
  }
  RunFrames(40);
}

}  // namespace
}  // namespace dusk::match3

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dusk;
  Types().Include(match3::RegisterBoardTestTypes);
  SetLogToConsole(false);
  const size_t live = Object::LiveCount();
  match3::Play({reinterpret_cast<const char*>(data), size});
  Object::FreeUnowned();
  if (Object::LiveCount() != live) std::abort();
  return 0;
}
