#pragma once
// The nodes that make up the flow of a level: they start it, build its field, wait for it and clear it away.

#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

/// Starts the flow when the script is launched.
class OnLaunchNode : public LevelScriptNode {
 public:
  void OnLauch() override { Push(output_port); }
  std::string IconName() const override { return "Exception"; }

  kit::Port output_port{*this, 0, "Output", kit::Port::Info::Output, Side::Bottom};
};

class LevelStartNode final : public OnLaunchNode {};

/// Listens to an event of each field that is pushed into it.
class FieldEventNode : public LevelScriptNode {
 public:
  void OnPortPushed(const kit::Port& source, const kit::Port& target, const kit::NodeValues& arguments) override;

  kit::Port output_port{*this, 0, "Output", kit::Port::Info::Output, Side::Bottom};
  kit::Port events_port{*this, 1, "Events", kit::Port::Info::Input, Side::Top};

 protected:
  /// Once for each field.
  virtual void RegisterEvent(Field& field) = 0;

 private:
  std::vector<Weak<Field>> registered_field_;
};

class OnFieldStartNode final : public FieldEventNode {
 private:
  void RegisterEvent(Field& field) override;
};

/// Builds its level, slides it in and starts it. A field that it is handed makes way first.
class BuildLevelNode final : public ActionNode {
 public:
  std::string IconName() const override { return "LevelIcon"; }
  std::optional<kit::NodeValues> OnPortPulled(const kit::Port& source, const kit::Port& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Ref<Level> level;
  /// The one built last.
  Weak<Field> field;

 private:
  Routine Logic(kit::NodeValues arguments) override;
  void OnLevelFailed();
};

/// Removes every chip from the settled board, and lets it fill again.
class ClearFieldNode final : public ActionNode {
 private:
  Routine Logic(kit::NodeValues arguments) override;
};

/// Goes on without a field, and also when it was given none.
class DestroyFieldNode final : public ActionNode {
 private:
  Routine Logic(kit::NodeValues arguments) override;
};

class ClickEnableNode final : public ActionNode {
 private:
  Routine Logic(kit::NodeValues arguments) override;
};

class ClickDisableNode final : public ActionNode {
 private:
  Routine Logic(kit::NodeValues arguments) override;
};

/// Goes on once the board has settled.
class WaitTaskNode final : public ActionNode {
 public:
  /// Also ends when the field is killed.
  static Routine Wait(Ref<Field> field);

 private:
  Routine Logic(kit::NodeValues arguments) override;
};

/// Goes on once the level is won.
class WaitGoalsReachedNode final : public ActionNode {
 private:
  Routine Logic(kit::NodeValues arguments) override;
};

/// Goes on after a number of successful moves.
class WaitTurnNode final : public ActionNode {
 public:
  /// Also ends when the field is killed.
  static Routine Wait(int turns, Ref<Field> field);

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int turns_count = 1;

 private:
  Routine Logic(kit::NodeValues arguments) override;
};

}  // namespace dusk::match3
