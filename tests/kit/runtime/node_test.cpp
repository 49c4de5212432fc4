/*
 * Checks node graphs in three ways: stored as text and read back, pushed and pulled through an Or
 * node, and wired into a cycle. An echo node stands at the ends of the wires, keeping the last
 * values pushed to it and handing them back when pulled. Faults and messages are read from the
 * collected logs and errors.
 */
#include "kit/runtime/nodes/node.h"

#include "engine/core/types/describe.h"
#include "kit/base/text/serializator.h"
#include "runtime_test.h"

namespace dusk::kit {
namespace {

using testing::HasSubstr;

struct Graph final : NodeSystem {};

struct EchoNode final : Node {
  void OnPortPushed(const Port&, const Port&, const NodeValues& arguments) override { heard = arguments; }
  std::optional<NodeValues> OnPortPulled(const Port&, const Port&) override {
    // Throwing while nothing has been heard gives the tests a source that fails when it is pulled.
    if (!heard) throw std::logic_error("nothing was pushed to it");
    return heard;
  }

  std::optional<NodeValues> heard;
  Port port{*this, 0, "Port", Port::Info::DoubleSide, Side::Top};
};

void RegisterGraphTypes(TypeRegistry& types) {
  types.Class<Graph, NodeSystem>("NodeTest.Graph");
  types.Class<EchoNode, Node>("NodeTest.EchoNode");
}

class NodeTest : public RuntimeTest {
 protected:
  NodeTest() { Types().Include(RegisterGraphTypes); }
  const Ref<Graph> graph = New<Graph>();
};

TEST_F(NodeTest, AStoredGraphKeepsItsOrderAndDropsLooseEnds) {
  const std::string nodes = R"("nodes":{{"type":"NodeTest.EchoNode","ID":3},
      {"type":"Quenor.Nodes.LogNode","ID":5,"message":"five"},{"type":"Quenor.Nodes.LogNode","ID":7,"message":"seven"}})";
  // Of the four connections two survive: node 9 is not in the list, and the one to port 1 of node
  // 5 is dropped as well.
  Serializator::FromTextData(
      *graph, "{" + nodes + R"_(,"connections":{"(7, 0)-(3, 0)","(3, 0)-(5, 1)","(9, 0)-(3, 0)","(3, 0)-(5, 0)"}})_");
  const Ref<Graph> copy = Clone(graph);
  EXPECT_EQ(Reader(Serializator::ToTextData(copy)).ReadCollection<std::string>("connections"),
            (std::vector<std::string>{"(7, 0)-(3, 0)", "(3, 0)-(5, 0)"}));

  const auto echo = copy->NodesOf<EchoNode>().at(0);
  EXPECT_EQ(echo->GetTitle(), "Echo");
  echo->Push(echo->port);
  // The order comes from the connections, not from the nodes: 7 is wired before 5, so "seven" is
  // logged first.
  EXPECT_EQ(TakeLogs(), "seven\nfive\n");
  for (const char* text : {"(3, 0)", "(3, 0)-x"}) {
    EXPECT_ANY_THROW(Serializator::FromTextData(*graph, "{" + nodes + ",\"connections\":{\"" + text + "\"}}"));
  }
}

TEST_F(NodeTest, OrAnswersPushesAndPulls) {
  const auto source = graph->AddNode<EchoNode>();
  const auto gate = graph->AddNode<OrBoleanNode>();
  const auto sink = graph->AddNode<EchoNode>();
  bool answer = true;
  EXPECT_FALSE(sink->Pull(sink->port).has_value());
  // A failed pull also resets its output, which is why the initial true must have become false.
  EXPECT_FALSE(sink->Pull(sink->port, answer) || answer);

  graph->Connect(source->port, gate->values_port);
  graph->Connect(gate->result_port, sink->port);
  EXPECT_FALSE(sink->Pull(sink->port, answer));
  EXPECT_NE(TakeErrors(), "");
  // Only booleans count: 1 and "x" do not turn the first set true.
  for (const auto& [values, any] : {std::pair<NodeValues, bool>{{false, 1, "x"}, false}, {{false, true}, true}}) {
    source->heard = values;
    source->Push(source->port, values);
    EXPECT_EQ(sink->heard, NodeValues{any});
    EXPECT_TRUE(sink->Pull(sink->port, answer) && answer == any);
  }
  // The gate answers with a boolean, which is not converted to a number.
  int number = 0;
  EXPECT_FALSE(sink->Pull(sink->port, number));
}

TEST_F(NodeTest, ABranchingCycleIsLoggedOnceAndGivenUp) {
  const auto gate = graph->AddNode<OrBoleanNode>();
  // With two wires back into itself every pass would double the pushes, so the walk has to be cut
  // off, and with a single line of error.
  for (int i = 0; i < 2; ++i) graph->Connect(gate->result_port, gate->values_port);
  gate->Push(gate->result_port);
  EXPECT_EQ(std::ranges::count(TakeErrors(), '\n'), 1);
  gate->Pull(gate->values_port);
  EXPECT_THAT(TakeErrors(), HasSubstr("circle"));
}

}  // namespace
}  // namespace dusk::kit
