#pragma once
// The bases of the nodes of a level script. The field that a node acts on is the first among the pushed arguments.

#include "kit/runtime/nodes/node.h"
#include "match3/names.h"

namespace dusk::match3 {

class LevelScriptNode : public kit::Node {
 public:
  /// Once every node has its context. A restart launches the same nodes again.
  virtual void OnLauch() {}

  /// That of the puzzle space.
  Weak<LiveContext> context;

 protected:
  LevelScriptNode() = default;
  /// On the scheduler of the puzzle space, with which it ends. The first step is taken at once.
  void Run(Routine logic) const;
};

/// Runs a routine for each push on its trigger.
class TriggeredNode : public LevelScriptNode {
 public:
  void OnPortPushed(const kit::Port& source, const kit::Port& target, const kit::NodeValues& arguments) override;

  kit::Port trigger_port{*this, 0, "Trigger", kit::Port::Info::Input, Side::Top};

 protected:
  virtual void OnTrigger(const kit::NodeValues& arguments) { Run(Logic(arguments)); }
  virtual Routine Logic(kit::NodeValues arguments) = 0;
};

/// A step of the flow. Its routine pushes the output when the next step may follow.
class ActionNode : public TriggeredNode {
 public:
  kit::Port output_port{*this, 1, "Output", kit::Port::Info::Output, Side::Bottom};
};

/// The last step of the flow.
class LevelFinalNode : public TriggeredNode {};

}  // namespace dusk::match3
