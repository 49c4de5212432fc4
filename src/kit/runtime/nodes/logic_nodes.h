#pragma once
// Nodes that branch on booleans and combine them.

#include "kit/runtime/nodes/node.h"

namespace dusk::kit {

/// Passes a trigger on to one of its outputs, by the last condition that it could pull. Until then it passes nothing.
class IfNode final : public BasicNode {
 public:
  void OnPortPushed(const Port& source, const Port& target, const NodeValues& arguments) override;

  Port trigger_port{*this, 0, "Trigger", Port::Info::Input, Side::Top};
  Port condition_port{*this, 1, "Condition (Boolean)", Port::Info::Input, Side::Top};
  Port true_port{*this, 2, "True", Port::Info::Output, Side::Bottom};
  Port false_port{*this, 3, "False", Port::Info::Output, Side::Bottom};

 private:
  std::optional<bool> condition_;
};

/// Whether no value that is pushed into it, or that it pulls, is false.
class AndBoleanNode final : public BasicNode {
 public:
  std::string GetTitle() const override { return "And"; }
  void OnPortPushed(const Port& source, const Port& target, const NodeValues& arguments) override;
  std::optional<NodeValues> OnPortPulled(const Port& source, const Port& target) override;

  Port values_port{*this, 0, "Values (Booleans)", Port::Info::Input, Side::Top};
  Port result_port{*this, 1, "Result (Boolean)", Port::Info::Output, Side::Bottom};
};

}  // namespace dusk::kit
