#pragma once
// The node that changes the shape of a running board, by showing and hiding the cell layers of its design.

#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

class LayersControllerNode final : public ActionNode {
 public:
  enum class LayerState { Show = 0, Hide = 1, OnlyThis = 2 };

  struct LayerAction {
    void Serialize(Writer& writer) const;
    void Deserialize(const Reader& reader);

    std::string layer_id;
    LayerState state = LayerState::Show;
  };

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Each works on what those before it have left. One that names no layer is skipped.
  std::vector<LayerAction> layers;

 private:
  Routine Logic(kit::NodeValues arguments) override;
};

}  // namespace dusk::match3
