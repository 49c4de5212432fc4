/*
 * Goals subscribe to the events of their field when they join it, change their tallies in those
 * handlers and then invoke UIRefresh to have the counters redrawn. The collection goals share one
 * counting path and differ in ContentFilter, which picks the pieces for the tally, for the recount
 * of the board and for the rating of cells. The star goal keeps no tally and reads the score
 * instead. Settings of a design come in through SetupVariable, one variable at a time, and each
 * goal takes the types it knows.
 */
#include "match3/content/goals/counting_goals.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slot.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/level_script.h"
#include "match3/content/design/variables.h"
#include "match3/content/goals/score.h"
#include "match3/content/hud/goal_counter.h"
#include "match3/content/pieces/set_sprite_repaint.h"

namespace dusk::match3 {
namespace {

/// What a goal that still needs a piece adds to the rating of its cell.
constexpr int kWantedRating = 10;

// Takes the list by value, so each class extends its base's list by one type. A colour goal ends
// with the size variable followed by the colour variable.
template <class Variable>
VariableTypes With(VariableTypes types) {
  types.push_back(&TypeOf<Variable>());
  return types;
}

// Never negative: 10 wanted and 12 reached give 0.
std::string Remaining(int wanted, int reached) { return ToText(wanted > reached ? wanted - reached : 0); }

}  // namespace

// The first positive answer is kept in a mutable flag, so with `all` a wanted piece that appears
// later does not reopen the goal.
bool CollectionGoal::IsComplete() const {
  if (is_complete_) return true;
  is_complete_ = all ? CountLeft() == 0 : collected >= count;
  if (is_complete_ && events) {
    events->on_start_destroying.Remove(*this);
    // This handler was added only with `all`; the one above was added in both modes.
    events->on_start_task.Remove(*this);
  }
  return is_complete_;
}

int CollectionGoal::CountLeft() const {
  // A piece that has no slot or is already being destroyed is not counted, so it is gone from the
  // number before it is gone from the board.
  return Context()->Count<SlotContent>(
      [this](SlotContent& content) { return content.GetSlot() && !content.destroying && ContentFilter(content); });
}

std::string CollectionGoal::GetCounterValue() const { return all ? ToText(CountLeft()) : Remaining(count, collected); }

int CollectionGoal::RateSlot(const Slot& slot) const {
  const Ref<SlotContent> content = slot.GetCurrentContent();
  // IsComplete comes last because with `all` it may count through the whole field; the cheaper
  // tests rule out most calls to it for unwanted pieces.
  return content && content->AsDestroyable() && ContentFilter(*content) && !IsComplete() ? kWantedRating : 0;
}

void CollectionGoal::Collect() {
  // Stops at `count`, so extra pieces from one large blast do not push the tally past the target.
  if (collected < count) ++collected;
}

VariableTypes CollectionGoal::GetVariblesTypes() const {
  return With<CollectionSizeVariable>(LevelGoal::GetVariblesTypes());
}

void CollectionGoal::SetupVariable(ContentInfoVariable& variable) {
  if (const auto* size = dynamic_cast<const CollectionSizeVariable*>(&variable)) {
    count = size->count;
    all = size->all;
  }
}

void CollectionGoal::OnAddToSpace(Space& joined) {
  LevelGoal::OnAddToSpace(joined);
  events->on_start_destroying.Add(*this, [this](SlotContent& content, const auto& /*hit*/) {
    if (!ContentFilter(content)) return;
    // With `all` the tally is left alone, since CountLeft recounts the board each time.
    if (!all) Collect();
    kit::UIRefresh::Invoke();
  });
  // `all` is read here once, so it must be set before the goal joins. The extra handler redraws
  // the number whenever a wait begins, which also covers pieces that came or went without a
  // destruction event.
  if (!all) return;
  events->on_start_task.Add(*this, [](Task& task) {
    if (dynamic_cast<WaitTask*>(&task)) kit::UIRefresh::Invoke();
  });
}

void CollectionGoal::Serialize(Writer& writer) const {
  LevelGoal::Serialize(writer);
  writer.Write("collectingEffect", collecting_effect);
}

void CollectionGoal::Deserialize(const Reader& reader) {
  LevelGoal::Deserialize(reader);
  reader.Read("collectingEffect", collecting_effect);
}

VariableTypes ColorCollectionGoal::GetVariblesTypes() const {
  return With<ColoredVariable>(CollectionGoal::GetVariblesTypes());
}

void ColorCollectionGoal::SetupVariable(ContentInfoVariable& variable) {
  // The base sees each variable first and takes the size; a variable of another type passes
  // through it unchanged.
  CollectionGoal::SetupVariable(variable);
  if (const auto* colored = dynamic_cast<const ColoredVariable*>(&variable)) color_info = colored->info;
}

void ColorCollectionGoal::OnAddToSpace(Space& joined) {
  // The conversion has to come first. FindChipSprite looks the sprite up by the converted id, and
  // the base call below creates the counters, which read the icon and are repainted in this colour
  // at once.
  color_info = ItemColorInfo::ByID(Context()->GetArgument<LevelColorSettings>()->Convert(color_info.id));
  icon_ = FindChipSprite();
  CollectionGoal::OnAddToSpace(joined);
}

Ref<Sprite> ColorCollectionGoal::FindChipSprite() const {
  std::string chip_body = Context()->GetArgument<LevelScriptBase>()->chip_body;
  // A body named by the level script wins over that of the default simple chip. If neither leads
  // to a prefab with sprites, the goal has no icon.
  if (chip_body.empty()) {
    if (const auto chip = GetStorage().GetDefault<SimpleChip>()) chip_body = chip->body_name;
  }
  const Ref<SceneObject> prefab = kit::AssetManager::GetPrefab(chip_body);
  const auto sprites = prefab ? prefab->GetComponentInChildren<SetSpriteRepaint>(true) : nullptr;
  return sprites ? sprites->GetSprite(color_info.id) : nullptr;
}

bool ColorCollectionGoal::ContentFilter(const SlotContent& content) const {
  // Colours are compared only for pieces that are coloured at all, whatever `color_info` the
  // others hold.
  return content.IsColored() && content.color_info == color_info;
}

void ColorCollectionGoal::OnCounterCreated(LevelGoalCounter& counter) {
  gameplay->color_palette->Repaint(counter.GetSceneObject(), color_info);
  SetSpriteRepaint::Repaint(counter.GetSceneObject(), color_info.id);
}

VariableTypes ContentCollectionGoal::GetVariblesTypes() const {
  return With<ContentIDVariable>(CollectionGoal::GetVariblesTypes());
}

void ContentCollectionGoal::SetupVariable(ContentInfoVariable& variable) {
  const auto* named = dynamic_cast<const ContentIDVariable*>(&variable);
  // An id is handled here alone; other variables, such as the size, go on to the base.
  if (!named) return CollectionGoal::SetupVariable(variable);

  const auto is_destroyable = [](SlotContent& item) { return item.AsDestroyable() != nullptr; };
  // An empty id selects a destroyable item of the storage. When no item is found, the id is kept
  // as it was given.
  const Ref<SlotContent> wanted =
      named->id.empty() ? GetStorage().GetItem<SlotContent>(is_destroyable) : GetItem<SlotContent>(named->id);
  content_id = wanted ? wanted->ID() : named->id;
  if (wanted && !wanted->mini_icon.empty()) icon_ = kit::AssetManager::GetAsset<Sprite>(wanted->mini_icon);
}

bool ContentCollectionGoal::ContentFilter(const SlotContent& content) const { return content.ID() == content_id; }

void ContentCollectionGoal::Serialize(Writer& writer) const {
  CollectionGoal::Serialize(writer);
  writer.Write("contentID", content_id);
}

void ContentCollectionGoal::Deserialize(const Reader& reader) {
  CollectionGoal::Deserialize(reader);
  reader.Read("contentID", content_id);
}

// `count` itself runs down, so there is nothing reached to subtract and Remaining only keeps the
// text from going below 0.
std::string CombinationsGoal::GetCounterValue() const { return Remaining(count, 0); }

VariableTypes CombinationsGoal::GetVariblesTypes() const {
  return With<CollectionSizeVariable>(LevelGoalWithIcon::GetVariblesTypes());
}

void CombinationsGoal::SetupVariable(ContentInfoVariable& variable) {
  if (const auto* size = dynamic_cast<const CollectionSizeVariable*>(&variable)) count = size->count;
}

void CombinationsGoal::OnAddToSpace(Space& joined) {
  LevelGoalWithIcon::OnAddToSpace(joined);
  events->on_match_soultion.Add(*this, [this](const auto& /*solution*/) {
    // Matches after completion are ignored, so `count` rests at 0: from 12, the twelfth match
    // completes the goal and a thirteenth changes nothing.
    if (IsComplete()) return;
    --count;
    kit::UIRefresh::Invoke();
  });
}

// Without a score the goal is incomplete, and its counter shows the full `star_count`.
bool StarGoal::IsComplete() const { return score_ && score_->StarIsReached(star_count); }

std::string StarGoal::GetCounterValue() const { return Remaining(star_count, score_ ? score_->StarCount() : 0); }

int StarGoal::RateSlot(const Slot& slot) const {
  const Ref<IDestroyable> content = slot.GetCurrentContent().As<IDestroyable>();
  // Cells are rated by the points their piece would bring, and not by a fixed value as in a
  // collection goal.
  return content && !IsComplete() ? content->score_reward : 0;
}

void StarGoal::OnAddToSpace(Space& joined) {
  LevelGoalWithIcon::OnAddToSpace(joined);
  joined.context->SetupItem(score_);
  // The number shown depends only on the stars reached, so plain gains of points need no refresh
  // here.
  joined.context->GetArgument<LevelScriptEvents>()->on_reached_the_star.Add(*this, &kit::UIRefresh::Invoke);
}

void StarGoal::Serialize(Writer& writer) const {
  LevelGoalWithIcon::Serialize(writer);
  writer.Write("count", star_count);
}

void StarGoal::Deserialize(const Reader& reader) {
  LevelGoalWithIcon::Deserialize(reader);
  reader.Read("count", star_count);
}

}  // namespace dusk::match3
