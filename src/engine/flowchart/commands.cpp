/*
 * Carries out the commands of a block. Each does its work in OnEnter and then calls Continue,
 * either at once or from a routine when it has to wait; without that call the block would stay on
 * the command. Commands that only take time share PausingCommand's routine and supply just the
 * pause. Inputs are read through FlowValue when the turn comes, so they see what earlier commands
 * stored in the flowchart.
 */
#include "engine/flowchart/commands.h"

#include "engine/core/types/value.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

struct SoundHooks {
  PlaySoundCommand::MixerGroupLookup find_mixer_group;
};

}  // namespace

void PausingCommand::OnEnter() {
  // Clearing the flag spends the skip on one turn: if the block runs again, the command pauses as
  // usual.
  if (std::exchange(is_skiped, false)) return Continue();
  StartRoutine(PauseThenContinue());
}

Routine PausingCommand::PauseThenContinue() {
  // Stepped here, where yielding it would cost a frame, and an error in it would leave the block waiting.
  const Routine pause = Pause();
  // The loop ends when the pause is over and also when it fails, so Continue is reached either
  // way. What the pause yields is passed on, which is how the wait of a WaitForSeconds takes
  // effect.
  for (bool goes_on = false; Guarded([&] { goes_on = pause.Step(); }) && goes_on;) co_yield pause.Current();
  Continue();
}

Routine SayCommand::Pause() {
  const Ref<SayDialog> shown = Dialog();
  // Thrown inside the routine, so PauseThenContinue catches it and the story goes on without the
  // line.
  if (!shown) throw BadValue::Must("the flowchart", "have a say dialog", Format("\"{0}\" without one", Name()));
  shown->Say(speaker.Get(*this), portrait, text.Get(*this), wait_for_click);
  const Ref<DialogWriter> writer = shown->Writer();
  const ScopeExit end_line([&writer] { writer->OnNextLineEvent(); });
  while (writer && writer->IsBusy()) co_yield {};
}

// A variable that is not set yet is nil, which is not true, so the wait goes on. One that is true
// already costs no frame.
Routine WaitForFlagCommand::Pause() {
  while (GetFlowchart()->GetVariable(variable) != Value(true)) co_yield {};
}

void SetFlagCommand::OnEnter() {
  // The value may itself come from a variable, which copies one flag to another; an unset one is
  // copied as false.
  GetFlowchart()->SetVariable(variable, value.Get(*this));
  Continue();
}

void SetActiveCommand::OnEnter() {
  // A target that is unset or gone is passed over. Deactivating the flowchart's own object ends
  // the block after this command.
  if (const auto object = target.Get(*this)) object->SetActive(active.Get(*this));
  Continue();
}

void CallBlockCommand::OnEnter() {
  // ExecuteBlock is false for a block that is missing or executing already, and then there is
  // nothing to wait for. A block that calls itself therefore goes on instead of waiting for its
  // own end.
  if (!condition.Get(*this) || !GetFlowchart()->ExecuteBlock(block) || !wait_until_finished) return Continue();
  StartRoutine(ContinueAfter(GetFlowchart()->FindBlock(block)));
}

Routine CallBlockCommand::ContinueAfter(Ref<FlowBlock> called) {
  while (called && called->IsExecuting()) co_yield {};
  Continue();
}

PlaySoundCommand::MixerGroupLookup& PlaySoundCommand::FindMixerGroup() {
  return WorldLocal<SoundHooks>().find_mixer_group;
}

void PlaySoundCommand::OnEnter() {
  AudioSource& source = Source();
  source.output_group = FindMixerGroup()(source.Name());
  if (channel == Channel::SoundEffect) {
    source.PlayOneShot(clip, volume);
  } else {
    source.loop = true;
    source.SetVolume(volume);
    source.SetClip(clip);
    if (!source.IsPlaying()) source.Play();
  }
  Continue();
}

// The source is a child of the command's object, found by name and made on first use. Commands on
// that object with the same channel thus share one, which lets new music replace the old.
AudioSource& PlaySoundCommand::Source() const {
  const std::string name(channel == Channel::Music      ? kMusicSource
                         : channel == Channel::Ambiance ? kAmbianceSource
                                                        : kSoundEffectSource);
  const Ref<Transform> child = GetTransform().Find(name);
  SceneObject& object = child ? child->GetSceneObject() : *SceneObject::Create(name, GetTransform());
  return *object.GetOrAddComponent<AudioSource>();
}

bool PlacingCommand::HasReference(const std::string& name) const {
  return parent_transform.Refers(name) || spawn_at_self.Refers(name) || spawn_position.Refers(name) ||
         spawn_rotation.Refers(name);
}

// The order matters. The parent comes first, because the local pose is relative to it: position
// (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) ends up at (6, 0, 0). Activation
// follows the pose, so that whatever runs on it finds the object in place.
void PlacingCommand::Place(SceneObject& object) {
  Transform& placed = object.GetTransform();
  if (const auto parent = parent_transform.Get(*this)) placed.SetParent(parent, false);
  if (spawn_at_self.Get(*this)) {
    placed.SetPosition(GetTransform().Position());
    placed.SetRotation(GetTransform().Rotation());
  } else {
    placed.SetLocalPosition(spawn_position.Get(*this));
    placed.SetLocalEulerAngles(spawn_rotation.Get(*this));
  }
  object.SetActive(true);
  newly_spawned_object.Set(*this, object);
}

std::string SpawnCommand::GetSummary() const {
  const std::string source = ToText(source_object);
  return source.empty() ? "Error: No source object specified" : source;
}

bool SpawnCommand::HasReference(const std::string& name) const {
  return source_object.Refers(name) || PlacingCommand::HasReference(name);
}

void SpawnCommand::OnEnter() {
  Spawn();
  Continue();
}

// A source that is unset or gone is no error: nothing is stored in the variable, and OnEnter still
// continues.
Ref<SceneObject> SpawnCommand::Spawn() {
  const Weak<SceneObject> source = source_object.Get(*this);
  if (!source) return {};
  const Ref<SceneObject> copy = Instantiate(*source);
  Place(*copy);
  return copy;
}

}  // namespace dusk
