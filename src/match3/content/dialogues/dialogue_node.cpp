/*
 * Plays one beat of a level script: the node waits for the board and for the space's dialogue to
 * be free, turns its instructions into routines, runs them in parallel and then passes the field
 * on. The Dialogue lives in the space's context and is shared by successive nodes, which is how
 * characters stay between beats. The instructions hold only data and call the Dialogue's methods,
 * while the node holds the Dialogue through Act during the beat.
 */
#include "match3/content/dialogues/dialogue_node.h"

#include "engine/core/text.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/strings.h"
#include "kit/runtime/routines/coroutine_extensions.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/content/design/level_script.h"
#include "match3/content/script/flow_nodes.h"

namespace dusk::match3 {
namespace {

// Adds a dialogue when the space has none, so a mere look at it can start the field's areas
// moving.
Ref<Dialogue> DialogueOf(Space& space) {
  const Ref<Dialogue> present = space.context->Get<Dialogue>();
  return present ? present : space.AddNew<Dialogue>();
}

}  // namespace

std::string CharacterInstruction::GetShortDetails() const { return EnumName(side); }

void CharacterInstruction::Serialize(Writer& writer) const { writer.Write("side", side); }

void CharacterInstruction::Deserialize(const Reader& reader) { reader.Read("side", side); }

std::string CharacterShowInstruction::GetShortDetails() const {
  return Format("Show {0} ({1})", character_name, EnumName(side));
}

void CharacterShowInstruction::Serialize(Writer& writer) const {
  CharacterInstruction::Serialize(writer);
  writer.Write("characterName", character_name);
}

void CharacterShowInstruction::Deserialize(const Reader& reader) {
  CharacterInstruction::Deserialize(reader);
  reader.Read("characterName", character_name);
}

std::string CharacterHideInstruction::GetShortDetails() const { return Format("Hide ({0})", EnumName(side)); }

// A localized line is first sought under the level's full key. Without language content or a
// level, the short key is translated as it stands.
std::string SayInstruction::Line(const Dialogue& dialogue) const {
  if (!localized) return text;
  const Ref<kit::LanguageContent> language = kit::Localization::Content();
  const Ref<LevelScriptBase> level = dialogue.Context()->GetArgument<LevelScriptBase>();
  if (language && level) return (*language)[level->GetFullLocalizationKey(localization_key)];
  return kit::Localization::Translate(localization_key);
}

std::string SayInstruction::GetShortDetails() const {
  constexpr size_t kShownCharacters = 12;
  const std::string line = localized ? "{" + localization_key + "}" : text;
  return Format("Say {0}: {1}", EnumName(side), kit::Ellipsis(line, kShownCharacters));
}

std::vector<std::string> SayInstruction::GetLocalizationKeys() const {
  if (!localized) return {};
  return {localization_key};
}

void SayInstruction::Serialize(Writer& writer) const {
  CharacterInstruction::Serialize(writer);
  writer.Write("localized", localized);
  // Only the form in use is stored. Deserialize therefore has to read the flag before it can
  // choose the field.
  localized ? writer.Write("localizationKey", localization_key) : writer.Write("text", text);
}

void SayInstruction::Deserialize(const Reader& reader) {
  CharacterInstruction::Deserialize(reader);
  reader.Read("localized", localized);
  localized ? reader.Read("localizationKey", localization_key) : reader.Read("text", text);
}

Routine DialogueNode::Logic(kit::NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  // A node without instructions neither waits for the board nor creates a dialogue.
  if (instructions.empty()) co_return Push(output_port, {field});

  const Ref<PuzzleSpace> space = context->GetArgument<Space>().As<PuzzleSpace>();
  Ref<Dialogue> dialogue = DialogueOf(*space);
  space->script_events->on_player_attention();
  if (field) co_yield WaitTaskNode::Wait(field);
  // The beat that it waits for may end the dialogue, and this one then begins another.
  while (space && (dialogue = DialogueOf(*space))->IsActing()) co_yield {};
  if (!space) co_return;

  co_yield Perform(dialogue);
  if (space) Push(output_port, {field});
}

Routine DialogueNode::Perform(Ref<Dialogue> dialogue) {
  {
    const auto acting = dialogue->Act();
    std::vector<Routine> beats;
    for (const Ref<Instruction>& instruction : instructions) {
      // Empty entries are skipped. A SayInstruction resolves its text here, when its routine is
      // made, and not when the bubble appears.
      if (instruction) Guarded([&] { beats.push_back(instruction->Logic(*dialogue)); });
    }
    co_yield kit::Parallel(std::move(beats));
  }
  // Comes after the block, so the hold has ended before the dialogue may be killed.
  dialogue->Release();
}

std::vector<std::string> DialogueNode::GetLocalizationKeys(const LevelScriptBase& level) const {
  std::vector<std::string> keys;
  for (const Ref<Instruction>& instruction : instructions) {
    if (!instruction) continue;
    // Instructions give short keys; the level completes them in the same way as
    // SayInstruction::Line does.
    for (const std::string& key : instruction->GetLocalizationKeys()) keys.push_back(level.GetFullLocalizationKey(key));
  }
  return keys;
}

std::vector<std::string> DialogueNode::GetLocalizationKeys() const {
  const Ref<LevelScriptBase> level = system.As<LevelScriptBase>();
  // A node that belongs to no level script has no full keys to give.
  return level ? GetLocalizationKeys(*level) : std::vector<std::string>();
}

void DialogueNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("instructions", instructions);
}

void DialogueNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.ReadCollection("instructions", instructions);
}

}  // namespace dusk::match3
