/*
 * Registers the dialogue and swap tutorial types with the type registry, each under a dotted name
 * and with its base types. Character and SpeachBubble also list the fields that can be reached by
 * name, whereas the instructions and nodes read and write their data in Serialize and Deserialize.
 */
#include "engine/core/types/describe.h"
#include "match3/content/dialogues/dialogue_node.h"
#include "match3/content/dialogues/swap_help.h"

namespace dusk::match3 {

void DescribeDialogues(TypeRegistry& types) {
  using enum Dialogue::Side;
  types.Class<Dialogue, kit::GameEntity>("Quenor.Dialogues.Dialogue");
  types.Enum<Dialogue::Side>("Quenor.Dialogues.Dialogue+Side",
                             {{"Left", Left}, {"Right", Right}, {"LeftBack", LeftBack}, {"RightBack", RightBack}});
  // parent is not listed: Link sets it at run time and Rollout clears it.
  types.Class<Character, kit::ContextedBehaviour, kit::IReserved>("Quenor.Dialogues.Character")
      .Field("characterID", &Character::character_id)
      .Field("speachSource", &Character::speach_source);
  // The bubble's character is likewise left out, since Say assigns it for each line.
  types.Class<SpeachBubble, kit::ContextedBehaviour, kit::IReserved>("Quenor.Dialogues.SpeachBubble")
      .Field("label", &SpeachBubble::label)
      .Field("arrow", &SpeachBubble::arrow)
      .Field("arrowOffset", &SpeachBubble::arrow_offset);

  // Abstract in C++, and registered as the base that the entries below refer to.
  types.Class<Instruction, Object, ISerializable>("Quenor.Dialogues.Instruction");
  types.Class<CharacterInstruction, Instruction>("Quenor.Dialogues.CharacterInstruction");
  types.Class<CharacterShowInstruction, CharacterInstruction>("Quenor.Dialogues.CharacterShowInstruction");
  types.Class<CharacterHideInstruction, CharacterInstruction>("Quenor.Dialogues.CharacterHideInstruction");
  types.Class<SayInstruction, CharacterInstruction>("Quenor.Dialogues.SayInstruction");
  types.Class<HideBubbleInstruction, Instruction>("Quenor.Dialogues.HideBubbleInstruction");
  types.Class<ClearInstruction, Instruction>("Quenor.Dialogues.ClearInstruction");
  types.Class<TapToContinueInstruction, Instruction>("Quenor.Dialogues.TapToContinueInstruction");
  types.Class<DialogueNode, ActionNode>("Quenor.Dialogues.DialogueNode");

  types.Class<HelperHand, kit::ContextedBehaviour, kit::IReserved>("QMatchThree.Core.HelperHand");
  types.Class<MatchThreeSwapHelpNode, ActionNode>("QMatchThree.Core.MatchThreeSwapHelpNode");
}

}  // namespace dusk::match3
