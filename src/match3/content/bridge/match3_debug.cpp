/*
 * Connects a running level to the hooks of `MatchThree`. `Awake` installs the callbacks, some of
 * them global and some on the component beside it; from then on hits go out as JSON and bonus
 * cells start a marker flight. Both paths use `BoardToStage` to carry a board position over to the
 * stage camera.
 */
#include "match3/content/bridge/match3_debug.h"

#include "app/audio/audio_api.h"
#include "engine/animation/tween/transform_tweens.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "kit/launch/match_three.h"
#include "match3/board/cells/slot.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/screens.h"
#include "match3/content/bridge/match3_utils.h"
#include "match3/content/goals/complete_bonus.h"

namespace dusk::match3 {
namespace {

using kit::MatchThree;

// Counted from the start, not from the landing: with a flight of 0.3 seconds the marker rests for
// 1.7, while one longer than 2 would be cut short.
constexpr float kMarkerSeconds = 2;

std::string NameOf(HitReason reason) {
  constexpr std::array names = {"Unknown", "Matching", "BombExplosion", "Reaction", "Player"};
  // The enum value is the index, so the order of the names must follow `HitReason`; `at` throws
  // beyond the last.
  return names.at(static_cast<size_t>(reason));
}

/// Nothing while no level is seen through a camera.
std::optional<Vector3> BoardToStage(Vector3 position) {
  const Ref<PuzzleSpace> space = PuzzleSpace::Current();
  const Ref<LevelCamera> camera = space ? space->context->Get<LevelCamera>() : nullptr;
  if (!camera || !camera->camera) return {};
  // Screen coordinates are the common ground between the two cameras.
  return WidgetStage::GetCamera().ScreenToWorldPoint(camera->camera->WorldToScreenPoint(position));
}

}  // namespace

void Match3Debug::Awake() {
  // Copied once, so a later change of `interval` alters the flights but not the pause between
  // bonuses.
  CompleteBonus::BonusInterval() = interval;
  Match3Utils::Dialogues().init_tap_to_continue = [] { return false; };
  HitContext::OnHit() = &Match3Debug::ReportHit;

  const Ref<MatchThree> hooks = GetComponent<MatchThree>();
  // By now the dialogue and hit hooks are set; only the two below are lost.
  if (!hooks) return LogError(Format("The Match3Debug of \"{0}\" has no MatchThree beside it", Name()));
  hooks->should_fail = [] { return false; };
  // The weak reference lets the hook outlive this component and then do nothing.
  hooks->bonus = [self = Weak<Match3Debug>(this)](Vector3 cell) {
    if (self) self->FlyTo(cell);
  };
}

void Match3Debug::OnDestroy() {
  // Left out when the application quits.
  if (!is_quiting_) Match3Utils::DestroyBoard();
}

void Match3Debug::ReportHit(const HitContext& hit) {
  const Ref<MatchThree> hooks = MatchThree::Instance();
  if (!hooks || !hooks->on_hit) return;

  HitInfo info{NameOf(hit.reason), hit.mix_name};
  for (const auto& slot : hit.group) {
    const Ref<Chip> chip = slot ? slot->GetCurrentChip() : nullptr;
    // Cells without a chip are left out, so nine cells with two of them bare give a `count` of 7.
    if (!chip) continue;
    const Vector3 point = BoardToStage({slot->Position(), 0}).value_or(Vector3());
    info.points.push_back({point.x, point.y, chip->color_info.ToString()});
  }
  info.count = static_cast<int>(info.points.size());
  Guarded([&] { hooks->on_hit(WriteJson(Convert<HitInfo>::To(info))); });
}

void Match3Debug::FlyTo(Vector3 cell) const {
  const std::optional<Vector3> target = BoardToStage(cell);
  // Checked before the marker is made, so none appears without a destination.
  if (!fly_template || !target) return;
  const Ref<SceneObject> marker = Instantiate(*fly_template);
  app::PostAudio(app::GameEvent("BombTrack"));
  marker->GetTransform().SetPosition(world_position);
  TweenPosition(marker->GetTransform(), *target, interval)->SetEase(Ease::OutQuad);
  marker->Destroy(kMarkerSeconds);
}

}  // namespace dusk::match3
