// One seed and one list of touches give the same boards, scores and hooks twice, and in every build.

#include <cstdio>

#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"
#include "kit/launch/match_three.h"
#include "match3/support/boards/games.h"
#include "match3/support/boards/touch_player.h"

namespace dusk::match3 {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kFrameLimit = 60 * 300;
constexpr int kMoves = 20;

struct Pinned {
  const char* mode;
  const char* physic;
  bool real_bombs;
  /// Changes only with the rules, or with the order of the draws.
  uint64_t hash;
};

constexpr Pinned kPinned[] = {
    {"Swap", "Straight", false, 6409314002072077215u},   {"Tap", "Straight", false, 11561801261026797921u},
    {"Chain", "Straight", false, 14291544071711810695u}, {"Swap", "Realistic", true, 628145751276081335u},
    {"Tap", "Realistic", true, 5626112382220143875u},
};

/// FNV-1a.
uint64_t HashOf(std::string_view text) {
  uint64_t hash = 14695981039346656037u;
  for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * 1099511628211u;
  return hash;
}

/// Plays a level to its end in a new world. Gives the hooks in their order, with the board and the score after each
/// move, and any errors between them.
std::string Play(const Pinned& game, TouchPlayer& player) {
  std::string record;
  const LogHook errors([&](const LogMessage& message) {
    if (message.type != LogType::Log && message.type != LogType::Warning) record += message.text;
  });
  const TemporaryFolder folder;
  VirtualClock clock;
  Random::Seed(1);
  World world({.data_folder = folder.Path(), .package_folder = folder.Path(), .repeatable = true});
  Boards boards;
  const Games games(boards);
  if (game.real_bombs) games.UseRealBombs();

  const auto hooks = SceneObject::Create("MatchThree")->AddComponent<kit::MatchThree>();
  NoteHooks(*hooks, record);
  hooks->on_match_end = [&] {
    const Ref<Field> field = PuzzleSpace::Current()->GetField();
    for (const std::string& row : boards.Print(*field)) record += row + "/";
    record += Format("{0} {1}", field->gameplay->score->value, FindDisorder(*field));
  };

  PuzzleSpace::Start(
      games.MakeGame({.mode = game.mode, .physic = game.physic, .size = 7, .seed = 77, .moves = kMoves, .goal = 900}));
  for (int frame = 0; frame < kFrameLimit && !record.ends_with("end "); ++frame) {
    player.Step();
    clock.Advance(kFrameSeconds);
    world.RunFrame(kFrameSeconds);
  }
  return record;
}

bool Holds(const Pinned& game) {
  TouchPlayer player(5);
  const std::string played = Play(game, player);
  TouchPlayer recording(player.Recording());
  const std::string replayed = Play(game, recording);

  const bool holds = replayed == played && HashOf(played) == game.hash;
  std::puts(Format("{0}, {1}: {2} {3}", game.mode, game.physic, HashOf(played), holds ? "holds" : "FAILS").c_str());
  if (!holds) std::puts(Format("  played:   {0}\n  replayed: {1}", played, replayed).c_str());
  return holds;
}

}  // namespace
}  // namespace dusk::match3

int main() {
  using namespace dusk::match3;
  dusk::SetLogEnabled(true);
  dusk::Types().Include(RegisterGameTestTypes);
  const bool all_hold = std::ranges::count_if(kPinned, Holds) == std::ssize(kPinned);
  dusk::Object::FreeUnowned();
  return all_hold ? 0 : 1;
}
