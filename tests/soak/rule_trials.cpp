// Levels and battles, from the generators that the tests use.

#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/core/system/files.h"
#include "match3/board/cells/slot_info.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/support/boards/random_games.h"
#include "soak/bare_world.h"
#include "soak/trial.h"
#include "support/battle/battle_rig.h"

namespace dusk::soak {
namespace {

// One world serves all the seeds of a batch, so objects that one seed leaves behind are still
// counted after the next.
class LevelTrial final : public Trial {
 public:
  std::string Play(int seed, Tally& tally) override {
    // Taken from the seed, so that a repeat runs with the same frame length: seed 8 plays at 1/60
    // s, seed 9 at 1/20 s.
    const float seconds = seed % 4 == 0 ? 1.0f / 60 : 1.0f / 20;
    Random::Seed(seed);
    const match3::RandomGames::Outcome outcome = games_.Play(seed, [&] {
      world_.RunFrame(seconds);
      ++tally["frames"];
    });
    // The exception is what fails the seed; nothing but its frames has been tallied by then.
    if (!outcome.fault.empty()) throw std::runtime_error(outcome.fault);
    CountKinds(seed, tally);
    tally["turns"] += outcome.turns;
    ++tally[outcome.won ? "won" : "lost"];
    // The worker compares this text between passes, so a repeat that takes another number of turns
    // fails.
    return Format("{0} after {1} turns", outcome.won ? "won" : "lost", outcome.turns);
  }

  size_t SettledObjectCount() override {
    // Gives the world 1.25 s of game time to finish what is under way before the count.
    for (int frame = 0; frame < 5; ++frame) world_.RunFrame(0.25f);
    return Object::LiveCount();
  }

 private:
  /// The levels that have each mode, physics and kind of piece, to show that the run has met them all.
  void CountKinds(int seed, Tally& tally) const {
    // Makes the seed's game anew just to read its level; `at(0)` throws if there is no such node.
    const Ref<match3::Level> level = games_.MakeGame(seed)->NodesOf<match3::BuildLevelNode>().at(0)->level;
    // A set, so a level with the same piece in twenty cells adds one to its tally, not twenty.
    std::set<std::string> kinds = {"mode " + level->game_play, "physics " + level->physic};
    for (const Ref<match3::ContentInfo>& design : level->extensions) kinds.insert("with " + design->ID());
    for (const Ref<match3::SlotInfo>& cell : level->slots) {
      for (const Ref<match3::ContentInfo>& design : cell->Content()) kinds.insert("with " + design->ID());
    }
    for (const std::string& kind : kinds) ++tally["levels " + kind];
  }

  // Order matters: `games_` is built from `boards_`, and is destroyed before it.
  BareWorld world_;
  match3::Boards boards_;
  match3::RandomGames games_{boards_};
};

class BattleTrial final : public Trial {
 public:
  std::string Play(int seed, Tally& tally) override {
    const battle::BattleRig::Outcome outcome = rig_.PlayRandomBattle(seed, true);
    tally["frames"] += outcome.frames;
    // Tallies by the digest's first character.
    ++tally["with result " + outcome.digest.substr(0, 1)];
    return outcome.digest;
  }

  size_t SettledObjectCount() override { return rig_.SettledObjectCount(); }
  // Logged errors that this accepts do not fail the seed.
  bool Expects(std::string_view error) const override { return battle::BattleRig::IsEmptySearch(error); }

 private:
  BareWorld world_;
  // The rig's frames run in `world_`, which is therefore declared first and outlives it.
  battle::BattleRig rig_{[this](float seconds) { world_.RunFrame(seconds); }};
};

}  // namespace

std::unique_ptr<Trial> MakeLevelTrial() {
  Types().Include(match3::RegisterGameTestTypes);
  return std::make_unique<LevelTrial>();
}

std::unique_ptr<Trial> MakeBattleTrial() { return std::make_unique<BattleTrial>(); }

}  // namespace dusk::soak
