/*
 * Carries pushes and pulls between the ports of a node graph, and writes and reads that graph as
 * text. A node hands its call to its system, which looks up the other ends of the port and calls
 * the nodes there; their handlers may push or pull again, so calls nest. Deliver counts that
 * nesting for the whole system and stops circles. Connections hold plain pointers to ports, which
 * are members of nodes, so they are valid only while the system keeps those nodes.
 */
#include "kit/runtime/nodes/node.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "kit/base/text/reading.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/strings.h"

namespace dusk::kit {
namespace {

// Only a boolean true counts: a number such as 1 is passed over.
bool AnyIsTrue(const NodeValues& values) {
  return std::ranges::any_of(values, [](const Value& value) { return value.If<bool>() && *value.If<bool>(); });
}

/// What a graph passes over in its text, which a strict reading keeps.
void Refuse(const TextEntry& entry, std::string_view text) {
  // Outside a strict reading this does nothing, and the caller simply goes on.
  if (StrictReading* strict = StrictReading::Current()) strict->Refuse(entry, std::string(text));
}

/// The items under `key`, each with its place in the text.
const std::vector<TextEntry>& ItemsOf(const Reader& reader, std::string_view key) {
  static const std::vector<TextEntry> none;
  const TextEntry* list = reader.FindEntry(key);
  if (list && list->childs.empty() && !list->Text().empty() && StrictReading::Current()) {
    Refuse(*list, Format("a list belongs here, not the text \"{0}\"", list->Text()));
  }
  return list ? list->childs : none;
}

}  // namespace

Port::Port(Node& owner, int port_id, std::string_view /*name*/, Info info, Side /*side*/)
    : node(owner), id(port_id), info(info) {
  // The list of ports is a member of the base class, so it already exists when the ports of a
  // derived node are constructed.
  owner.ports_.push_back(this);
}

// The first 128 nested calls run. The next one finds a depth of 128, logs the circle once and sets
// the flag, after which further calls return without running their work until the depth is back at
// 0.
template <class Work>
void NodeSystem::Deliver(const Node& from, Work work) {
  if (depth_ >= Node::kMaxDepth && !std::exchange(overflowed_, true)) {
    LogError(Format("The node graph runs in a circle through node {0} ({1})", from.id, from.GetTitle()));
  }
  // Nothing more is delivered until the outermost call is over: a cycle that branches would take forever to unwind.
  if (overflowed_) return;
  ++depth_;
  // A scope guard, so that the depth is also counted down when a handler throws.
  const ScopeExit end([this] {
    if (--depth_ == 0) overflowed_ = false;
  });
  work();
}

void Node::Push(const Port& port, const NodeValues& arguments) {
  if (!system) return;
  system->Deliver(*this, [&] {
    // OtherEnds returns a fresh list, so a handler may add connections without disturbing this
    // loop.
    for (const Port* target : system->OtherEnds(port)) target->node.OnPortPushed(port, *target, arguments);
  });
}

std::optional<NodeValues> Node::Pull(const Port& port) {
  std::optional<NodeValues> answer;
  const auto ends = system ? system->OtherEnds(port) : std::vector<const Port*>();
  if (!ends.empty()) system->Deliver(*this, [&] { answer = ends[0]->node.OnPortPulled(port, *ends[0]); });
  return answer;
}

// The typed Pull comes through here. An empty answer gives an empty Value, from which no boolean
// or number can be extracted, so that Pull returns false.
Value Node::PullFirst(const Port& port) {
  std::optional<NodeValues> answer;
  Guarded([&] { answer = Pull(port); });
  return answer && !answer->empty() ? answer->front() : Value();
}

// Connections whose node has no answer keep an empty entry, so callers must check each one.
// Without a system, or when Deliver declines, the list itself is empty.
std::vector<std::optional<NodeValues>> Node::PullAll(const Port& port) {
  std::vector<std::optional<NodeValues>> answers;
  if (!system) return answers;
  system->Deliver(*this, [&] {
    for (const Port* target : system->OtherEnds(port)) answers.push_back(target->node.OnPortPulled(port, *target));
  });
  return answers;
}

const Port* Node::GetPortByID(int port_id) const {
  const auto ports = CollectPorts();
  const auto found = std::ranges::find(ports, port_id, &Port::id);
  return found == ports.end() ? nullptr : *found;
}

std::string Node::GetTitle() const { return NameFormat(Type().ShortName(), "", "Node", true); }

void Node::Serialize(Writer& writer) const { writer.Write("ID", id); }
void Node::Deserialize(const Reader& reader) { reader.Read("ID", id); }

void NodeSystem::Adopt(Node& node) {
  // Beside nodes 0 and 4 a new node gets 5; gaps are not filled.
  for (const Ref<Node>& other : nodes_) node.id = std::max(node.id, other->id + 1);
  node.system = this;
  nodes_.emplace_back(node);
  // Called last, so that OnCreate already finds its system and its final ID.
  node.OnCreate();
}

void NodeSystem::Connect(const Port& a, const Port& b) {
  if (a.node.system != this || b.node.system != this) throw std::invalid_argument("a port belongs to another graph");
  connections_.push_back({&a, &b});
}

// Either end of a connection may be the given port, as direction is not stored. A connection that
// is listed twice yields its other end twice, and a push then arrives twice.
std::vector<const Port*> NodeSystem::OtherEnds(const Port& port) const {
  std::vector<const Port*> ends;
  for (const auto& [a, b] : connections_) {
    if (a == &port || b == &port) ends.push_back(a == &port ? b : a);
  }
  return ends;
}

// "(3, 1)" means port 1 of node 3. When nodes share an ID, the first in the list is taken.
const Port* NodeSystem::FindPort(std::string_view end) const {
  const int2 place = int2::Parse(end);
  const auto node = std::ranges::find(nodes_, place.X(), [](const Ref<Node>& each) { return each->id; });
  return node == nodes_.end() ? nullptr : (*node)->GetPortByID(place.Y());
}

std::vector<const TypeInfo*> NodeSystem::GetSupportedNodeTypes() const { return {&TypeOf<Node>()}; }

void NodeSystem::Serialize(Writer& writer) const {
  // Gives texts such as "(3, 1)-(5, 0)". Reading splits them at the hyphen, which is why IDs must
  // not be negative.
  const auto end = [](const Port* port) { return Format("({0}, {1})", port->node.id, port->id); };
  std::vector<std::string> texts;
  for (const auto& [a, b] : connections_) texts.push_back(Format("{0}-{1}", end(a), end(b)));
  writer.Write("nodes", nodes_);
  writer.Write("connections", texts);
}

void NodeSystem::Deserialize(const Reader& reader) {
  // Connections go before the nodes whose ports they point to. Old nodes may live on through other
  // references, so they are detached from this system below.
  connections_.clear();
  dropped_.clear();
  for (const Ref<Node>& node : std::exchange(nodes_, {})) node->system = {};
  // A node that cannot be read is refused itself, and the connections to it are not blamed again.
  std::set<std::string> unread;
  for (const Reader::Entry& entry : ItemsOf(reader, "nodes")) {
    Ref<Node> node;
    if (!Reader::Unpack(entry, node) || !node) {
      if (const TextEntry* id = entry.Find("ID")) unread.emplace(id->Text());
      continue;
    }
    if (std::ranges::find(nodes_, node->id, [](const Ref<Node>& each) { return each->id; }) != nodes_.end()) {
      Refuse(entry, Format("another node also has the ID {0}", node->id));
    }
    // Set directly and not through Adopt, which could change the stored ID that the connections
    // refer to.
    node->system = this;
    nodes_.push_back(node);
  }
  for (const Reader::Entry& entry : ItemsOf(reader, "connections")) {
    std::string text;
    if (!Reader::Unpack(entry, text) || text.empty()) continue;
    const std::vector<std::string> ends = Split(text, '-');
    const Port* a = nullptr;
    const Port* b = nullptr;
    try {
      if (ends.size() < 2) throw std::out_of_range(Format("the connection \"{0}\" has only one end", text));
      a = FindPort(ends[0]);
      b = FindPort(ends[1]);
    } catch (const std::exception& error) {
      // A strict reading keeps the fault at the connection and reads on; the game gives up on the graph.
      if (!StrictReading::Current()) throw;
      Refuse(entry, error.what());
      continue;
    }
    if (a && b) {
      // Nothing passes between two inputs or two outputs.
      if (a->info == b->info && (a->info == Port::Info::Input || a->info == Port::Info::Output)) {
        Refuse(entry, Format("the connection \"{0}\" joins two {1}, and nothing passes along it", text,
                             a->info == Port::Info::Input ? "inputs" : "outputs"));
      }
      connections_.push_back({a, b});
      continue;
    }
    dropped_.push_back(text);
    // The first end that was not found takes the blame. For "(3, 1)-(9, 0)" with node 9 absent, a
    // is set and the second end is named, unless 9 is among the unread nodes.
    if (!unread.contains(std::to_string(int2::Parse(a ? ends[1] : ends[0]).X()))) {
      Refuse(entry, Format("the connection \"{0}\" is dropped: {1}", text, WhyNoPort(a ? ends[1] : ends[0])));
    }
  }
}

std::string NodeSystem::WhyNoPort(std::string_view end) const {
  const int2 place = int2::Parse(end);
  const auto node = std::ranges::find(nodes_, place.X(), [](const Ref<Node>& each) { return each->id; });
  if (node == nodes_.end()) return Format("there is no node {0}", place.X());
  return Format("the node {0}, a {1}, has no port {2}", place.X(), (*node)->Type().ShortName(), place.Y());
}

void LogNode::OnPortPushed(const Port& /*source*/, const Port& target, const NodeValues& /*arguments*/) {
  if (target == input_port) LogInfo(message);
}

void LogNode::Serialize(Writer& writer) const {
  BasicNode::Serialize(writer);
  if (!message.empty()) writer.Write("message", message);
}

void LogNode::Deserialize(const Reader& reader) {
  BasicNode::Deserialize(reader);
  reader.Read("message", message);
}

// Judges only the values of this one push; what other connections pushed earlier is not
// remembered.
void OrBoleanNode::OnPortPushed(const Port& /*source*/, const Port& target, const NodeValues& arguments) {
  if (target == values_port) Push(result_port, {AnyIsTrue(arguments)});
}

std::optional<NodeValues> OrBoleanNode::OnPortPulled(const Port& /*source*/, const Port& target) {
  if (target != result_port) return {};
  // A missing answer counts as not true, so a pull with no connections gives false, where
  // AndBoleanNode gives true.
  const auto has_true = [](const std::optional<NodeValues>& answer) { return answer && AnyIsTrue(*answer); };
  return NodeValues{std::ranges::any_of(PullAll(values_port), has_true)};
}

}  // namespace dusk::kit
