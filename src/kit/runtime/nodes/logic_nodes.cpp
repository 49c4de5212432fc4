/*
 * Decides where IfNode sends a trigger and how AndBoleanNode answers pushes and pulls.
 */
#include "kit/runtime/nodes/logic_nodes.h"

#include <algorithm>

namespace dusk::kit {
namespace {

// Values that are not booleans do not count as false, and an empty list passes.
bool NoneIsFalse(const NodeValues& values) { return std::ranges::count(values, Value(false)) == 0; }

}  // namespace

void IfNode::OnPortPushed(const Port& /*source*/, const Port& target, const NodeValues& /*arguments*/) {
  if (target != trigger_port) return;
  // A failed pull leaves the last condition in force.
  if (bool pulled = false; Pull(condition_port, pulled)) condition_ = pulled;
  if (condition_) Push(*condition_ ? true_port : false_port);
}

void AndBoleanNode::OnPortPushed(const Port& /*source*/, const Port& target, const NodeValues& arguments) {
  if (target == values_port) Push(result_port, {NoneIsFalse(arguments)});
}

std::optional<NodeValues> AndBoleanNode::OnPortPulled(const Port& /*source*/, const Port& target) {
  if (target != result_port) return {};
  // A connection without an answer does not make the result false.
  const auto holds = [](const std::optional<NodeValues>& answer) { return !answer || NoneIsFalse(*answer); };
  return NodeValues{std::ranges::all_of(PullAll(values_port), holds)};
}

}  // namespace dusk::kit
