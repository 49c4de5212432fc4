#pragma once
// The pieces that stay in their cells and are worn down by hits, and the block that only shapes the board.

#include "match3/board/cells/slot_content.h"

namespace dusk::match3 {

class SlotsBody;

/// Lies under the chips. It has left its cell by the time its last clip plays.
class Jelly final : public SlotModifier, public IDestroyable, public ILayered {
 public:
  Jelly() { score_reward = layers_count = layer = layer_score_reward = 1; }

  Routine Destroying() override;
  void OnChangeLayer(int /*layer*/) override { PlayClip("LayerDown"); }
};

/// Unlike jelly, it keeps its cell while it is destroyed.
class SimpleModifier final : public SlotModifier, public IDestroyable, public ILayered {
 public:
  Routine Destroying() override { return PlayClipAndWait("Destroying"); }
  void OnChangeLayer(int /*layer*/) override { PlayClip("LayerDown"); }
};

class SimpleBlock final : public Block, public IDestroyable, public ILayered, public INearHitDestroyable {
 public:
  SimpleBlock() { score_reward = layers_count = layer = layer_score_reward = 1; }

  Routine Destroying() override;
  void OnChangeLayer(int /*layer*/) override { PlayClip("LayerDown"); }
};

class RectBigShape final : public BigShape {
 public:
  explicit RectBigShape(int2 cells) : size(cells) {}
  /// Column by column.
  std::vector<int2> GetCoords() const override;

  int2 size;
};

/// A block that covers several cells.
class BigBlock : public Block, public IBigSlotContent {
 protected:
  BigBlock() = default;
};

/// Two cells by two, up and to the right of its own. One hit destroys it.
class BigSimpleBlock final : public BigBlock, public IDestroyable, public INearHitDestroyable {
 public:
  const BigShape& GetBigShape() const override { return shape_; }
  Routine Destroying() override { co_return; }

 private:
  RectBigShape shape_{{2, 2}};
};

/// Cannot be destroyed, and has no body: all that name the same `slot_renderer` are drawn as one outline.
class LayoutBlock final : public Block {
 public:
  Ref<SpaceObject> EmitBody() override { return {}; }
  void OnChangeSlot() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The template of the shared body.
  std::string slot_renderer;
  /// It belongs to the field.
  Weak<SlotsBody> slots_body;

 private:
  Ref<SlotsBody> FindOrEmitSlotsBody() const;
};

}  // namespace dusk::match3
