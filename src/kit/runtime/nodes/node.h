#pragma once
// A stored graph of nodes, joined port to port. A push hands arguments to the other ends; a pull asks them for values.

#include <optional>

#include "engine/core/types/value.h"
#include "kit/base/text/serializable.h"
#include "kit/base/values/grid.h"

namespace dusk::kit {

class Node;
class NodeSystem;

/// What travels along a connection: `{field}`, `{true}`, `{}`.
using NodeValues = std::vector<Value>;

/// The first value that is a `T`, killed or not; empty when there is none.
template <class T>
Ref<T> FirstObjectOf(const NodeValues& values) {
  for (const Value& value : values) {
    const auto* object = value.If<Ref<Object>>();
    if (T* wanted = object ? dynamic_cast<T*>(object->Get()) : nullptr) return wanted;
  }
  return {};
}

/// A member of its node, known by its address: `Port output{*this, 1, "Output", Port::Info::Output, Side::Bottom};`
class Port {
 public:
  enum class Info { Input = 1, Output = 2, DoubleSide = 3, MultipleConnection = 4 };

  /// The name and the side are for the reader and for editors: connections have no direction. The kind says which
  /// way a node uses the port: it pushes from its outputs and reacts to pushes into its inputs, and it pulls from its
  /// inputs and answers pulls from its outputs.
  Port(Node& owner, int port_id, std::string_view name, Info info, Side side);
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  bool operator==(const Port& other) const { return this == &other; }

  Node& node;
  /// Unique within its node, and not negative.
  const int id;
  const Info info;
};

class Node : public Object, public ISerializable {
 public:
  /// Pushes and pulls nest no deeper. Beyond that the graph has a cycle: it is logged, and the whole push is given up.
  static constexpr int kMaxDepth = 128;

  /// Calls `OnPortPushed` at the other end of each connection of `port`, in the stored order.
  void Push(const Port& port, const NodeValues& arguments = {});
  /// Asks only the first connection; nothing when there is none, or when its node has no answer.
  std::optional<NodeValues> Pull(const Port& port);
  /// The first pulled value when it is a `T`: a `bool`, a number, a text or a `Ref`. An error is logged.
  template <class T>
  bool Pull(const Port& port, T& result) {
    result = T();
    return Extract(PullFirst(port), result);
  }
  /// One answer for each connection.
  std::vector<std::optional<NodeValues>> PullAll(const Port& port);

  virtual void OnPortPushed(const Port& /*source*/, const Port& /*target*/, const NodeValues& /*arguments*/) {}
  virtual std::optional<NodeValues> OnPortPulled(const Port& /*source*/, const Port& /*target*/) { return {}; }

  /// All ports that were made for it, in the order of their declaration.
  virtual std::vector<const Port*> GetPorts() const { return ports_; }
  std::vector<const Port*> CollectPorts() const { return GetPorts(); }
  /// Null when there is none.
  virtual const Port* GetPortByID(int port_id) const;

  virtual void OnCreate() {}
  virtual std::string IconName() const { return "Dot"; }
  virtual std::string GetTitle() const;
  void SetOrientation(int /*orientation*/) {}

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Unique within its system, and not negative.
  int id = 0;
  Weak<NodeSystem> system;

 protected:
  Node() = default;

 private:
  friend class Port;

  Value PullFirst(const Port& port);
  template <class T>
  static bool Extract(const Value& value, Ref<T>& result) {
    result = FirstObjectOf<T>({value});
    return !result.IsEmpty();
  }
  template <class T>
  static bool Extract(const Value& value, T& result) {
    using Whole = std::conditional_t<std::is_same_v<T, bool>, bool, int64_t>;
    using Number = std::conditional_t<std::is_floating_point_v<T>, double, Whole>;
    const auto* held = value.If<std::conditional_t<std::is_scalar_v<T>, Number, T>>();
    if (held) result = static_cast<T>(*held);
    return held != nullptr;
  }

  std::vector<const Port*> ports_;
};

/// Owns its nodes and their connections.
class NodeSystem : public Object, public ISerializable {
 public:
  struct Connection {
    const Port* a;
    const Port* b;
  };

  const std::vector<Ref<Node>>& Nodes() const { return nodes_; }
  template <class T>
  std::vector<Ref<T>> NodesOf() const {
    std::vector<Ref<T>> found;
    for (const Ref<Node>& node : nodes_) {
      if (const Ref<T> wanted = node.As<T>()) found.push_back(wanted);
    }
    return found;
  }
  const std::vector<Connection>& Connections() const { return connections_; }
  /// The connections that the last `Deserialize` dropped, as they were written.
  const std::vector<std::string>& DroppedConnections() const { return dropped_; }

  /// For a graph that is built in code: a new node under the next free ID.
  template <class T>
  Ref<T> AddNode() {
    const Ref<T> node = New<T>();
    Adopt(*node);
    return node;
  }
  /// Throws unless both belong to nodes of this system.
  void Connect(const Port& a, const Port& b);

  virtual std::vector<const TypeInfo*> GetSupportedNodeTypes() const;
  void Serialize(Writer& writer) const override;
  /// A connection to a node or a port that is not there is dropped, and a strict reading refuses it, as it refuses a
  /// node whose ID another has; a malformed connection throws, and is refused there.
  void Deserialize(const Reader& reader) override;

 protected:
  NodeSystem() = default;

 private:
  friend class Node;

  void Adopt(Node& node);
  const Port* FindPort(std::string_view end) const;
  /// Why `end` names no port.
  std::string WhyNoPort(std::string_view end) const;
  std::vector<const Port*> OtherEnds(const Port& port) const;
  /// Runs one push or pull, unless the graph is running in a circle.
  template <class Work>
  void Deliver(const Node& from, Work work);

  std::vector<Ref<Node>> nodes_;
  std::vector<Connection> connections_;
  std::vector<std::string> dropped_;
  int depth_ = 0;
  bool overflowed_ = false;
};

class BasicNode : public Node {
 protected:
  BasicNode() = default;
};

/// Logs its message when it is pushed.
class LogNode final : public BasicNode {
 public:
  void OnPortPushed(const Port& source, const Port& target, const NodeValues& arguments) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string message;
  Port input_port{*this, 0, "Input", Port::Info::Input, Side::Top};
};

/// Whether any value that is pushed into it, or that it pulls, is true.
class OrBoleanNode final : public BasicNode {
 public:
  std::string GetTitle() const override { return "Or"; }
  void OnPortPushed(const Port& source, const Port& target, const NodeValues& arguments) override;
  std::optional<NodeValues> OnPortPulled(const Port& source, const Port& target) override;

  Port values_port{*this, 0, "Values", Port::Info::Input, Side::Top};
  Port result_port{*this, 1, "Result", Port::Info::Output, Side::Bottom};
};

}  // namespace dusk::kit
