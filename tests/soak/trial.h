#pragma once
// What the soak plays. A trial has a world of its own, in which it plays one seed after another.

#include <map>
#include <memory>
#include <string>

namespace dusk::soak {

/// How often each thing happened, to show what a run has really been through.
using Tally = std::map<std::string, int64_t>;

class Trial {
 public:
  virtual ~Trial() = default;

  /// Gives a text that is the same whenever this seed is played. Throws when a rule is broken.
  virtual std::string Play(int seed, Tally& tally) = 0;
  /// Lets go of what only waits to be freed, and counts the objects that are left.
  virtual size_t SettledObjectCount() = 0;
  /// Any other error that is logged fails the seed.
  virtual bool Expects(std::string_view /*error*/) const { return false; }
};

/// Boards that mix all pieces, in the three modes.
std::unique_ptr<Trial> MakeLevelTrial();
/// Five against five, with skills of all kinds.
std::unique_ptr<Trial> MakeBattleTrial();
/// The sample under aimless fingers and keys, restarted at any frame.
std::unique_ptr<Trial> MakeTouchTrial();
/// Squad battles of the sample over two waves, with random line-ups.
std::unique_ptr<Trial> MakeSquadTrial();
/// Replays of records written from random line-ups of the sample's heroes.
std::unique_ptr<Trial> MakeReplayTrial();
/// Buildings of random rooms, explored by random choices.
std::unique_ptr<Trial> MakeExploreTrial();
/// The world map's camera in flight, over a map that changes under it.
std::unique_ptr<Trial> MakeFlightTrial();

}  // namespace dusk::soak
