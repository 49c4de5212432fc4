#include "match3/content/script/level_complete_node.h"

#include <map>

#include "app/audio/audio_api.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/match_three.h"
#include "kit/pages/page.h"
#include "kit/runtime/presentation/button.h"
#include "match3/board/field/field.h"
#include "match3/board/space/screens.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/level_script.h"
#include "match3/content/goals/complete_bonus.h"
#include "match3/content/goals/level_limitation.h"
#include "match3/content/goals/score.h"
#include "match3/content/hud/score_hud.h"
#include "match3/content/script/field_waits.h"

namespace dusk::match3 {
namespace {

constexpr std::string_view kFastForwardButton = "Field.FastForward";
constexpr float kFastForwardTimeScale = 15;
/// A count and not a time, so that a run repeats. What is left waits for the next frame.
constexpr int kMaxForcedStepsInFrame = 100;
constexpr double kSecondsBetweenStars = 0.25;

/// An argument of the context of a field that is sliding out for fast forward, or has done so.
struct FastForwardRequest final : Object {
  bool is_hidden = false;
};

Routine FastForwarding(Ref<Field> field, Ref<FastForwardRequest> request) {
  co_yield field->Hiding();
  request->is_hidden = true;
  if (!field) co_return;
  field->Time()->SetScale(kFastForwardTimeScale);
  const Listener listener(field->events, &LevelEvents::on_start_task, [&](Task&) {
    if (!std::exchange(field->fast_forward, true)) field->SetSimulation(New<FastForwardSimulation>());
  });
  while (field && !field->fast_forward) co_yield {};
}

Routine HidingButton(Ref<kit::ContentAnimator> animator) {
  animator->Play("Hide");
  co_yield WaitForClip(animator);
  if (animator) animator->GetSceneObject().SetActive(false);
}

/// Marks the field complete, unless it has been lost or another node has done so: a level ends once.
bool Claim(Field& field) { return !field.gameplay->IsLevelFailed() && !std::exchange(field.complete, true); }

Routine Settling(Ref<Field> field) {
  int forced_steps = 0;
  while (field && (!IsSettled(*field) || field->gameplay->GetNextTask())) {
    if (field->fast_forward && ++forced_steps <= kMaxForcedStepsInFrame) {
      field->ForceUpdate();
    } else {
      forced_steps = 0;
      co_yield {};
    }
  }
}

Routine PlayingBonus(Ref<Field> field, Ref<CompleteBonus> bonus) {
  field->AddContent(*bonus);
  if (!bonus->IsComplete())
    co_yield WhileAlive(field, field->Feedback(bonus->feedback ? bonus->feedback->GetText() : ""));
  while (field && !bonus->IsComplete()) {
    co_yield Settling(field);
    if (!field) co_return;
    {
      const BoardAccess access(*field);
      co_yield access.Wait();
      co_yield WhileAlive(field, bonus->Logic());
    }
    co_yield {};
  }
}

Routine ShowingResult(Ref<Score> score, Ref<LevelScriptBase> script) {
  if (const auto ordered = script.As<LevelScriptOrdered>()) {
    SetLabels("WorldName", ordered->world_name);
    SetLabels("LevelNumber", ToText(ordered->order));
  }
  SetLabels("Score", ToText(score->value));

  for (const auto& star : kit::Behaviour::GetAll<LevelCompleteStar>()) star->No();
  app::PostAudio(app::GameEvent("LevelComplete"));
  ShowPage("LevelComplete");
  co_yield WaitForPages();

  std::map<int, std::vector<Ref<LevelCompleteStar>>> awarded;
  for (const auto& star : kit::Behaviour::GetAll<LevelCompleteStar>()) {
    if (score->StarIsReached(star->number)) awarded[star->number].push_back(star);
  }
  for (const auto& [number, stars] : awarded) {
    for (const auto& star : stars) {
      if (star) star->Award();
    }
    co_yield kit::WaitTimeSpan(kSecondsBetweenStars);
  }
}

}  // namespace

void StartFastForward(Field& field) {
  if (field.field_context->GetArgument<FastForwardRequest>()) return;
  const auto request = New<FastForwardRequest>();
  field.field_context->SetArgument<FastForwardRequest>(request);
  field.space->scheduler->Run(FastForwarding(field, request));
}

void LevelCompleteNode::SetFastForwardButton(Action action) {
  const auto button = kit::Behaviour::GetByID<kit::Button>(kFastForwardButton);
  if (!button) return;
  const bool offered = static_cast<bool>(action);
  button->NoAction();
  if (offered) button->SetAction(std::move(action));

  SceneObject& object = button->GetSceneObject();
  const auto animator = object.GetComponent<kit::ContentAnimator>();
  if (!animator) return object.SetActive(offered);
  if (offered == object.ActiveSelf()) return;
  if (offered) {
    object.SetActive(true);
    animator->Play("Show");
  } else {
    kit::GlobalCoroutine::Run(HidingButton(animator));
  }
}

void LevelCompleteNode::OnCreate() {
  const auto bonus = LevelContent::GetStorage().GetDefault<CompleteBonus>();
  bonus_id = bonus ? bonus->ID() : "";
}

void LevelCompleteNode::OnLauch() {
  LevelFinalNode::OnLauch();
  if (const auto button = kit::Behaviour::GetByID<kit::Button>(kFastForwardButton)) {
    button->GetSceneObject().SetActive(false);
  }
}

Routine LevelCompleteNode::Logic(kit::NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  if (!field) co_return;
  bool claimed = false;
  if (complete_type == CompleteType::NoMoves) {
    // Within the event, because the wait task would book the loss next.
    const Listener listener(field->events, &LevelEvents::on_shuffle_is_not_possible, [&] { claimed |= Claim(*field); });
    while (field && !field->complete) co_yield {};
  } else {
    while (field && complete_type == CompleteType::ReachGoals && !field->gameplay->IsLevelComplete()) co_yield {};
    claimed = field && Claim(*field);
  }
  if (!field || !claimed) co_return;

  if (const auto bonus = bonus_id.empty() ? nullptr : LevelContent::GetItem<CompleteBonus>(bonus_id)) {
    co_yield Celebrating(field, kit::Clone(bonus));
    if (!field) co_return;
  }

  const Ref<Score> score = context->Get<Score>();
  const Ref<LevelScriptBase> script = context->GetArgument<LevelScriptBase>();
  kit::MatchThree::Notify(&kit::MatchThree::on_before_hide);
  if (const auto request = field->field_context->GetArgument<FastForwardRequest>()) {
    while (!request->is_hidden) co_yield {};
  } else {
    co_yield field->Hiding();
  }
  field->Kill();
  // The hook may have closed the level.
  if (score) co_yield ShowingResult(score, script);
}

Routine LevelCompleteNode::Celebrating(Ref<Field> field, Ref<CompleteBonus> bonus) {
  app::PostAudio(app::GameEvent("GoalsAreReached"));
  if (const Routine showing = ShowPageAndWait("GoalsAreReached")) {
    co_yield showing;
    kit::Page::Back();
  }
  if (!field) co_return;

  SetFastForwardButton([playing = Weak<Field>(field)] {
    SetFastForwardButton({});
    if (playing) StartFastForward(*playing);
  });
  if (context->Contains<LevelLimitation>()) co_yield PlayingBonus(field, bonus);
  SetFastForwardButton({});
}

void LevelCompleteNode::Serialize(Writer& writer) const {
  LevelFinalNode::Serialize(writer);
  writer.Write("bonus", bonus_id);
  writer.Write("completeType", complete_type);
}

void LevelCompleteNode::Deserialize(const Reader& reader) {
  LevelFinalNode::Deserialize(reader);
  reader.Read("bonus", bonus_id);
  reader.Read("completeType", complete_type);
}

}  // namespace dusk::match3
