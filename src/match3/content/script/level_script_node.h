#pragma once
// The base of the nodes of a level script.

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
};

}  // namespace dusk::match3
