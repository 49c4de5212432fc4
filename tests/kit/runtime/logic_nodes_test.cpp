/*
 * Drives the If and And nodes through small probe nodes wired to their ports. A probe records what
 * is pushed to it and answers pulls with a value the test sets, so a test can feed a node from one
 * side and read the outcome on the other.
 */
#include "kit/runtime/nodes/logic_nodes.h"

#include "kit/runtime/kit_runtime.h"
#include "support/world_test.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;

struct Probe : Node {
  void OnPortPushed(const Port&, const Port&, const NodeValues& arguments) override { heard.push_back(arguments); }
  std::optional<NodeValues> OnPortPulled(const Port&, const Port&) override { return answer; }

  Port port{*this, 0, "Probe", Port::Info::DoubleSide, Side::Top};
  std::optional<NodeValues> answer;
  std::vector<NodeValues> heard;
};

struct Graph : NodeSystem {};

class LogicNodes : public WorldTest {
 protected:
  LogicNodes() : WorldTest({RegisterKitRuntimeTypes}) {}

  // Wires a new probe to the given port; calling it twice with one port gives that port two
  // sources.
  Ref<Probe> ProbeAt(const Port& port) {
    const auto probe = graph->AddNode<Probe>();
    graph->Connect(probe->port, port);
    return probe;
  }

  Ref<Graph> graph = New<Graph>();
};

TEST_F(LogicNodes, IfBranchesOnTheLastConditionItCouldPull) {
  const auto node = graph->AddNode<IfNode>();
  const auto trigger = ProbeAt(node->trigger_port), condition = ProbeAt(node->condition_port);
  const auto yes = ProbeAt(node->true_port), no = ProbeAt(node->false_port);
  const auto fire = [&](std::optional<NodeValues> answer) {
    condition->answer = std::move(answer);
    trigger->Push(trigger->port, {"dropped"});
    return std::pair<int, int>(yes->heard.size(), no->heard.size());
  };

  EXPECT_EQ(fire(std::nullopt), std::pair(0, 0));
  EXPECT_EQ(fire(NodeValues{true}), std::pair(1, 0));
  // A condition that holds no boolean leaves the earlier true in force, so the yes branch is taken
  // a second time.
  EXPECT_EQ(fire(NodeValues{"no boolean"}), std::pair(2, 0));
  EXPECT_EQ(fire(NodeValues{false}), std::pair(2, 1));
  EXPECT_TRUE(no->heard.at(0).empty());
}

TEST_F(LogicNodes, AndLooksOnlyAtBooleans) {
  const auto node = graph->AddNode<AndBoleanNode>();
  const auto first = ProbeAt(node->values_port), second = ProbeAt(node->values_port);
  const auto result = ProbeAt(node->result_port);

  // The 0 is a number, not a false, so {true, 0} still gives true.
  first->Push(first->port, {true, 0});
  first->Push(first->port, {true, false});
  EXPECT_THAT(result->heard, ElementsAre(NodeValues{true}, NodeValues{false}));

  // Neither source has an answer yet, and And over no booleans is true.
  EXPECT_EQ(result->Pull(result->port), NodeValues{true});
  second->answer = NodeValues{true, false};
  EXPECT_EQ(result->Pull(result->port), NodeValues{false});
}

}  // namespace
}  // namespace dusk::kit
