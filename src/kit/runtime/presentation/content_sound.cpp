/*
 * Finds a sound by name and plays it as an audio event or from the storage, with one limiter per
 * world holding back quick repeats of a path.
 */
#include "kit/runtime/presentation/content_sound.h"

#include <unordered_map>

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "kit/runtime/presentation/sounds.h"

namespace dusk::kit {
namespace {

struct Limiter {
  bool Admits(const std::string& path) {
    double& last = last_played[path];
    // A refusal leaves the stored time alone: after a sound at 1.00, a call at 1.02 is refused and
    // one at 1.04 plays.
    if (Time::PreciseNow() - last < ContentSound::kLimiterDelay) return false;
    last = Time::PreciseNow();
    return true;
  }

  std::unordered_map<std::string, double> last_played;
};

}  // namespace

void ContentSound::Play(std::string_view name) {
  const auto found = std::ranges::find(clips, name, &Sound::name);
  if (name.empty() || found == clips.end()) return;
  const std::string path = found->clip;
  if (path.empty() || !WorldLocal<Limiter>().Admits(path) || SoundController::PostIfEvent(path)) return;
  if (const Ref<SoundBase> sound = SoundBase::GetStorage().GetItemByID(path)) sound->Play();
}

}  // namespace dusk::kit
