#pragma once
// The base of every piece that stands in a cell: how it is tied to its cells, hit, destroyed and coloured.

#include "match3/board/cells/capabilities.h"
#include "match3/board/cells/slot_module.h"
#include "match3/content/design/level_content.h"
#include "match3/content/effects/effect_callbacks.h"

namespace dusk::match3 {

/// The lists of a cell, from the top. Each family of pieces names its own as `kOrder`.
enum class BaseContentOrder { Block, Chip, SlotModifier, ChipGenerator };
inline constexpr size_t kBaseContentCount = 4;

enum class EmitType { Unknown = 0, Matching = 1, Generated = 2, Script = 4 };
DUSK_FLAGS(EmitType);

class SlotContentBody : public SpaceObject {
 public:
  void Rollout() override;
};

/// A piece is cloned, positioned, added to the field, and only then added to its cell.
class SlotContent : public LevelContent {
 public:
  using EmitType = match3::EmitType;

  /// Gives a coloured piece another colour.
  static void Repaint(const ItemColorPalette& palette, SlotContent& content, ItemColorInfo color);

  virtual BaseContentOrder Order() const = 0;
  /// Whether a cell holds one piece of its family at most.
  virtual bool IsUniqueContent() const = 0;

  // What it is. Unlike a cast, these cost nothing after the first call.
  bool IsColored() const { return GetTraits().colored; }
  IDestroyable* AsDestroyable() const { return GetTraits().destroyable; }
  ILayered* AsLayered() const { return GetTraits().layered; }

  /// Its centre cell; empty when it has none.
  Ref<Slot> GetSlot() const { return slot_module.IsEmpty() ? nullptr : slot_module->Slot(); }
  /// From the centre of that cell.
  Vector2 LocalPosition() const { return Position() - slot_module->Position(); }
  void SetLocalPosition(Vector2 offset) { SetPosition(slot_module->Position() + offset); }
  /// Leaves all its cells.
  void BreakParent();
  /// After it was put into a cell.
  virtual void OnChangeSlot() {}

  /// Takes a layer off or starts the destruction, which needs the matching pool open. Gives the points for it, and 0
  /// when the hit does not count. The hit may be empty.
  int Hit(const Ref<HitContext>& hit);
  void HitAndScore(const Ref<HitContext>& hit);
  virtual bool CanBeHit(const Ref<HitContext>& /*hit*/) const { return true; }
  virtual bool BreakTheLine() const { return break_lines; }
  /// The whole destruction, under a ticket of the matching pool. It ends with the kill.
  Routine DestroyingBase();
  virtual EffectCallbacks GetDestroyingEffectCallbacks();

  /// For hints.
  void Flashing();
  void StopFlashing();
  bool IsFlashing() const { return flashing_; }
  virtual void OnSelect() { PlayClip("OnSelect"); }
  virtual void OnUnselect();
  /// A move that the player began here is refused: the clip and sound "OnRefuse" say so, where the body has them.
  void OnRefuse() { RunOnField(Refusing()); }

  void HideAndKill() override;
  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  const TypeInfo& BodyType() const override { return TypeOf<SlotContentBody>(); }
  Ref<SpaceObject> EmitBody() override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  EmitType emit_type = EmitType::Unknown;
  /// Until the gameplay's `match_date` has passed this, only the player can hit it.
  int birth_date = -1;
  std::string mini_icon;
  std::string short_name;
  /// From when it joins the field.
  Ref<SlotModule> slot_module;
  /// For a coloured piece; any other is tinted with `color`.
  ItemColorInfo color_info;
  Color color = Color::White();
  bool break_lines = false;
  std::string destroying_effect;
  /// Seconds from the last hit to the start of its destruction.
  float destroying_delay = 0.2f;
  /// The last hit that counted.
  Ref<HitContext> hit_context;
  bool destroying = false;

 protected:
  SlotContent() = default;

  virtual void OnStartDestroying() {}
  virtual void OnEndDestroying() {}
  virtual void OnCreateDestroyingEffect(Effect& /*effect*/) {}
  virtual void OnRepaint(const ItemColorPalette& /*palette*/) {}
  void OnKill() override;

 private:
  struct Traits {
    bool colored;
    IDestroyable* destroyable;
    ILayered* layered;
  };

  const Traits& GetTraits() const { return traits_ ? *traits_ : FindTraits(); }
  const Traits& FindTraits() const;
  bool Accepts(const Ref<HitContext>& hit) const;
  void ShowLayer(int layer);
  void TakeColor();
  void OnNearHit(HitContext& hit);
  Routine Unselecting();
  Routine Refusing();

  mutable std::optional<Traits> traits_;
  HandlerId near_hits_ = HandlerId::None;
  bool flashing_ = false;
};

/// An ordinary piece of its family: one that matches gather, with no power of its own.
inline bool IsDefaultElement(const SlotContent& content) { return content.IsDefault(); }

/// Stands in a cell in place of a chip, and takes its hits alone.
class Block : public SlotContent, public ILineBreaker {
 public:
  static constexpr BaseContentOrder kOrder = BaseContentOrder::Block;
  /// Chips stop at an obstacle, and fall through a hole.
  enum class BlockingType { Obstacle = 0, Hole = 1 };

  BaseContentOrder Order() const final { return kOrder; }
  bool IsUniqueContent() const final { return true; }
  const TypeInfo& GetContentBaseType() const final { return TypeOf<Block>(); }
  /// Kills the chips that it finds there, unless it is an `IChipContainerBlock`.
  void OnChangeSlot() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  BlockingType blocking_type = BlockingType::Obstacle;

 protected:
  Block() = default;
};

/// Lies in a cell beside its chip, and shares its hits.
class SlotModifier : public SlotContent {
 public:
  static constexpr BaseContentOrder kOrder = BaseContentOrder::SlotModifier;

  BaseContentOrder Order() const final { return kOrder; }
  bool IsUniqueContent() const final { return false; }
  const TypeInfo& GetContentBaseType() const final { return TypeOf<SlotModifier>(); }

 protected:
  SlotModifier() = default;
};

/// Names its cell for the nodes of the level script.
class SlotTag final : public SlotModifier {
 public:
  bool HasTag(std::string_view tag) const { return std::ranges::find(tags, tag) != tags.end(); }

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;

  std::vector<std::string> tags;
};

}  // namespace dusk::match3
