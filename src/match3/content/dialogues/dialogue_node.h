#pragma once
// One beat of a conversation in a level script, and the instructions that it is made of.

#include "kit/pages/localization/localization.h"
#include "match3/content/dialogues/dialogue.h"
#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

class Instruction : public Object, public ISerializable {
 public:
  virtual Routine Logic(Dialogue& dialogue) const = 0;
  virtual std::string GetShortDetails() const = 0;
  std::string ToString() const { return GetShortDetails(); }
  /// Without the level's part of the key.
  virtual std::vector<std::string> GetLocalizationKeys() const { return {}; }

  void Serialize(Writer&) const override {}
  void Deserialize(const Reader&) override {}
};

class CharacterInstruction : public Instruction {
 public:
  std::string GetShortDetails() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Dialogue::Side side = Dialogue::Side::Left;
};

class CharacterShowInstruction final : public CharacterInstruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.Show(side, character_name); }
  std::string GetShortDetails() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string character_name;
};

class CharacterHideInstruction final : public CharacterInstruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.Hide(side); }
  std::string GetShortDetails() const override;
};

class SayInstruction final : public CharacterInstruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.Say(side, Line(dialogue)); }
  std::string GetShortDetails() const override;
  std::vector<std::string> GetLocalizationKeys() const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string text;
  /// Whether the key stands for the text.
  bool localized = false;
  std::string localization_key;

 private:
  std::string Line(const Dialogue& dialogue) const;
};

class HideBubbleInstruction final : public Instruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.HideBubble(); }
  std::string GetShortDetails() const override { return "Hide Bubble"; }
};

class ClearInstruction final : public Instruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.Clear(); }
  std::string GetShortDetails() const override { return "Clear"; }
};

class TapToContinueInstruction final : public Instruction {
 public:
  Routine Logic(Dialogue& dialogue) const override { return dialogue.TapToContinue(); }
  std::string GetShortDetails() const override { return "Tap To Continue"; }
};

/// Once the board has settled, runs all its instructions side by side. What they leave on the screen stays for the next
/// node, for as long as a character stands there.
class DialogueNode final : public ActionNode, public kit::ILocalized {
 public:
  std::vector<std::string> GetLocalizationKeys(const LevelScriptBase& level) const;
  /// For the level that it belongs to.
  std::vector<std::string> GetLocalizationKeys() const override;
  std::string IconName() const override { return "Speech"; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<Ref<Instruction>> instructions;

 private:
  Routine Logic(kit::NodeValues arguments) override;
  Routine Perform(Ref<Dialogue> dialogue);
};

}  // namespace dusk::match3
