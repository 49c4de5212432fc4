/*
 * Turns a level design into a live board and takes it down again. The constructor fixes the seed
 * and fills the context, joining a space creates the root, and BuildStage then adds the rules, the
 * cells, their contents and the extensions, spread over frames; Start has an effect only after
 * that. Whatever joins or leaves the board passes through AddContent and RemoveContent, which keep
 * its space, field and context entry in step. Close sets closed_ first, and the routines look at
 * it after a wait, since the board may be gone when they resume.
 */
#include "match3/board/field/field.h"

#include <map>

#include "engine/scene/loop/time.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/engine_extensions.h"
#include "kit/base/values/easing.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/reserve.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/screens.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/jumping_bomb.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/level_script.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {
namespace {

/// Cells made, cells filled and extensions added in a frame of the build. A count, not a time: a clock may stand
/// still within a frame, and a level must build in the same frames on any machine, or a seed would not replay.
constexpr int kBuildSlice = 256;
// How far from its place the root stands before it slides in and after it slides out, in units
// along x.
constexpr float kSlideDistance = 10;

/// The field takes several steps in a frame, and the share is the frame's.
class BuildSlice {
 public:
  void CountOne() {
    Renew();
    ++done_;
  }
  /// While it holds, the build waits for a later frame.
  bool IsSpent() {
    Renew();
    return done_ >= kBuildSlice;
  }

 private:
  // Both calls above come through here, so a waiting build goes on as soon as the frame number
  // changes, and being resumed again within the same frame does not give it a new share.
  void Renew() {
    if (const int frame = Time::FrameCount(); frame != frame_) {
      frame_ = frame;
      done_ = 0;
    }
  }

  int frame_ = -1;
  int done_ = 0;
};

/// The script's settings, ready for use; empty when it has none, or there is no palette.
Ref<LevelColorSettings> ColorsOf(const Ref<LevelScriptBase>& script) {
  // Cloned because the palette is replaced and the settings initialized below, and the script's
  // own must stay as they are.
  Ref<LevelColorSettings> colors = script ? kit::Clone(script->color_settings) : nullptr;
  if (!colors) return {};
  // The palette lives and dies with the field, so it is never the catalogue's own.
  colors->color_palette = kit::Clone(colors->color_palette ? colors->color_palette
                                                           : LevelContent::GetStorage().GetDefault<ItemColorPalette>());
  if (!colors->color_palette) return {};
  colors->Initialize();
  return colors;
}

}  // namespace

Field::Field(Ref<Level> design, PuzzleSpace& host)
    : level(std::move(design)), puzzle_space(host), events(New<LevelEvents>()) {
  // A seed of 0 asks for a fresh one. It is written back to the level, so the seed in use can be
  // read there afterwards.
  if (level->random_seed == 0) level->random_seed = QRandom::Main().Seed();
  SetRandom(New<QRandom>(level->random_seed));

  field_context->SetArgument<Field>(this);
  field_context->SetArgument<Level>(level);
  field_context->SetArgument<kit::SpaceTime>(host.time);
  field_context->SetArgument<PuzzleSpace>(host);
  field_context->SetArgument<Space>(host);
}

void Field::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  root = SceneObject::Create("Field", target.root)->GetTransform();
  target.BlindCatch<LevelCamera>(*this, [this](LevelCamera& caught) { camera = caught; });
}

void Field::OnRemoveFromSpace(Space& target) {
  GameEntity::OnRemoveFromSpace(target);
  Close();
}

void Field::Close() {
  // The flag is raised before the teardown, so a second call, even from within a kill, does
  // nothing, and content added from now on is killed by AddContent.
  if (std::exchange(closed_, true)) return;
  scheduler->Dispose();
  // One by one, so that a failing kill does not spare the rest.
  for (const auto& item : field_context->GetAll<kit::ILiveContexted>()) Guarded([&] { item->Kill(); });
  field_context->Destroy();
  events->Dispose();
  kit::DestroyObject(root);
}

area Field::Area() const { return level->Area(); }

/// Adds what must be there before the first cell. False when the design cannot be played.
bool Field::AddRules() {
  // Read from the context that the field itself lives in; below it is put into the field's own,
  // where the contents look.
  const Ref<LevelScriptBase> script = Context()->GetArgument<LevelScriptBase>();
  const Ref<LevelColorSettings> colors = ColorsOf(script);
  // Colours are checked before the level is asked for its faults. An empty text means that it can
  // be played.
  const std::string fault = colors && !colors->Keys().empty() ? level->FindFault() : "it has no colours";
  if (!fault.empty()) {
    LogUnplayable(script, fault);
    return false;
  }
  field_context->SetArgument<LevelScriptBase>(script);
  field_context->SetArgument<LevelColorSettings>(colors);
  AddContent(*colors->color_palette);
  field_context->SetArgument<LevelEvents>(events);

  gameplay = kit::Clone(LevelContent::GetItem<LevelGameplay>(level->game_play));
  AddContent(*gameplay);
  // CreateSlot and FillSlot work on this list, so the gameplay has to be added before the first
  // cell.
  slots = gameplay->slots;
  AddContent(*kit::Clone(LevelContent::GetItem<ChipPhysic>(level->physic)));
  AddContent(*New<ChipGeneratorController>());
  return true;
}

Routine Field::BuildStage() {
  // AddRules sets gameplay, so a second build ends here.
  if (closed_ || gameplay) co_return;
  root->GetSceneObject().SetActive(false);
  BuildSlice slice;
  // After a refusal the root stays hidden and built_ stays false, so Start does nothing.
  if (!AddRules()) co_return;

  for (const Ref<SlotInfo>& design : level->DefaultLayer()->GetSlots(*level)) {
    CreateSlot(*design);
    // When 256 steps are done in one frame, the loop below waits, and the next cell is made in a
    // later one.
    slice.CountOne();
    while (slice.IsSpent()) co_yield {};
    if (closed_) co_return;
  }
  // A copy, since the routine may pause inside the loop and the level's list could change
  // meanwhile.
  for (const Ref<SlotInfo>& design : std::vector(level->slots)) {
    const Ref<Slot> slot = slots->Get(design->coordinate);
    // Contents designed for a place without a cell are skipped.
    if (!slot) continue;
    FillSlot(*slot, *design);
    slice.CountOne();
    while (slice.IsSpent()) co_yield {};
    if (closed_) co_return;
  }
  // Runs once all cells are filled and before the extensions, some of which, such as Gravitation,
  // rework the finished cells.
  slots->FirstBake();
  for (const Ref<ContentInfo>& design : std::vector(level->extensions)) {
    if (const Ref<LevelContent> extension = design->Emit()) AddContent(*extension);
    slice.CountOne();
    while (slice.IsSpent()) co_yield {};
    if (closed_) co_return;
  }

  if (camera) camera->SetField(this);
  root->GetSceneObject().SetActive(true);
  built_ = true;
  ReadyReserve();
}

void Field::ReadyReserve() const {
  // A match clears a few plain chips at a time, and as many fall in.
  constexpr int kSpareChips = 8;
  std::map<std::string, int, std::less<>> wanted;
  const auto want = [&](const std::string& name, int count) {
    // Takes the largest wish for a name, not the sum: 40 plain chips sharing one body ask for 8
    // spares, not 320.
    if (!name.empty()) wanted[name] = std::max(wanted[name], count);
  };
  want(gameplay->slot_highlighter, 1);
  want(gameplay->score_effect, 1);
  for (const auto& [coordinate, slot] : slots->all) {
    for (const Ref<SlotContent>& piece : slot->GetAllContent()) {
      want(piece->destroying_effect, 1);
      if (const ILayered* layered = piece->AsLayered()) want(layered->layer_down_effect, 1);
      if (const auto* bomb = dynamic_cast<const JumpingBomb*>(piece.Get())) want(bomb->jumping_effect_name, 1);
      if (dynamic_cast<const SimpleChip*>(piece.Get())) want(piece->body_name, kSpareChips);
    }
  }
  for (const auto& [name, count] : wanted) {
    if (const auto prefab = kit::AssetManager::GetPrefab<kit::SpaceObject>(name)) kit::Reserve::Prepare(*prefab, count);
  }
}

void Field::Start() {
  if (built_ && gameplay) gameplay->Start();
}

void Field::ForceUpdate() {
  if (closed_) return;
  // Time moves first, so what the scheduler runs sees this step's time.
  puzzle_space->time->Update();
  scheduler->Update();
}

Ref<Slot> Field::CreateSlot(const SlotInfo& design) {
  const auto slot = New<Slot>(design.coordinate);
  slot->SetPosition(Slot::CenterOf(design.coordinate));
  // An existing cell is not overwritten, and the throw comes before AddContent, so a duplicate
  // never reaches the field.
  if (!slots->all.try_emplace(design.coordinate, slot).second) {
    throw std::invalid_argument(Format("There is a cell at {0} already", design.coordinate));
  }
  AddContent(*slot);
  return slot;
}

void Field::FillSlot(Slot& slot, const SlotInfo& design) {
  for (const Ref<ContentInfo>& piece : design.Content()) {
    const Ref<SlotContent> content = piece->Emit().As<SlotContent>();
    if (!content) continue;
    content->SetPosition(slot.Position());
    AddContent(*content);
    // The field goes before the cell: content such as a generator reads its field as soon as its
    // cell changes.
    slot.AddContent(*content);
  }
}

// Space, field, random source and simulation are set before OnAddToSpace, whose overrides may use
// them. Content that is dead, or that the context does not take, is left untouched.
void Field::AddContent(LevelContent& content) {
  if (closed_) return content.Kill();
  if (!content.IsAlive() || !field_context->Add(content)) return;
  content.space = puzzle_space;
  content.field = this;
  // Each source is drawn from the field's own sequence, so the order of adding decides who gets
  // which, and a replay must add in the same order.
  content.SetRandom(Random().NewRandom());
  content.OnChangeSimulation(simulation);
  content.OnAddToSpace(*puzzle_space);
  puzzle_space->on_add_item(content);
  content.SetEnabled(true);
  if (content.body) content.body->GetTransform().SetParent(root, /*keep_world_pose=*/false);
}

void Field::RemoveContent(LevelContent& content) {
  // Content of another space, or of none, is ignored. The space and field are cleared last,
  // because the removal hook still needs them; the content is not killed here.
  if (content.space.IsEmpty() || content.space != puzzle_space) return;
  content.SetEnabled(false);
  content.OnRemoveFromSpace(*content.space);
  field_context->Remove(content);
  content.space = {};
  content.field = {};
}

bool Field::IsInteractable(const Slot& slot) const {
  return !interaction_layer || interaction_layer->Contains(*level, slot.coordinate);
}

void Field::SetSimulation(const Ref<PuzzleSimulation>& changed) {
  // The argument must not be empty. Content already present is told below; later arrivals learn of
  // it in AddContent.
  simulation = *changed;
  for (const auto& item : field_context->GetAll<IPuzzleSimulationSensitive>()) item->OnChangeSimulation(simulation);
}

void Field::Explode(Vector2 center, ExplosionParameters parameters) {
  // The radius is given in cells and turned into units here.
  const float reach = parameters.radius * Slot::Offset;
  // The negated test also refuses a NaN reach and keeps the division below away from zero.
  if (!slots || !simulation->AllowEffects() || !(reach > 0)) return;
  for (const auto& [cell, slot] : slots->all) {
    const Ref<Chip> chip = slot->GetCurrentChip();
    if (!chip) continue;
    const Vector2 offset = chip->Position() - center;
    if (kit::MagnitudeIsGreaterThan(offset, reach)) continue;
    // With a reach of 4 and a chip 2 units away, the share is 0.5 and the push 2 * force * 0.25.
    // It is zero at the centre and at the rim, and strongest a third of the way out.
    const float share = (reach - kit::FastMagnitude(offset)) / reach;
    chip->AddImpuls(offset * parameters.force * (share * share));
  }
}

void Field::Highlight(std::vector<Ref<Slot>> cells, const Ref<Slot>& center, ItemColorInfo color) {
  if (!gameplay || !center || !simulation->AllowEffects() || gameplay->slot_highlighter.empty()) return;
  Effect::Emit(this, gameplay->slot_highlighter, center->Position(),
               {SlotHighlighterCallback{std::move(cells), center, color}});
}

// The text is taken by value, as the routine may outlive the caller's string.
Routine Field::Feedback(std::string text) {
  const Ref<SceneObject> label = SetTaggedText("Feedback", text);
  if (!label || closed_) co_return;
  if (const auto animator = label->GetComponent<kit::ContentAnimator>()) {
    animator->Play("Show");
    co_yield WaitForClip(animator);
  } else {
    co_yield puzzle_space->time->Wait(1);
  }
}

// At t = 0.5 a slide in stands at 8.75, from OutCubic(0.5) = 0.875, and a slide out at 1.25, from
// InCubic(0.5) = 0.125.
Routine Field::Sliding(bool in) {
  using kit::EasingFunctions::InCubic;
  using kit::EasingFunctions::OutCubic;
  for (float t = 0; !closed_; t += puzzle_space->time->Delta()) {
    if (t >= 1) {
      // Steps seldom hit 1 exactly, so the end position is set outright.
      root->SetPosition({in ? 0 : kSlideDistance, 0, 0});
      break;
    }
    root->SetPosition({(in ? OutCubic(1 - t) : InCubic(t)) * kSlideDistance, 0, 0});
    co_yield {};
    // Leaves before the loop header reads the time again; Close has destroyed the root by then.
    if (closed_) break;
  }
}

}  // namespace dusk::match3
