#pragma once
// Named sets of the cells of a level design. A field starts with the default one; a script shows and hides the others.

#include "match3/names.h"

namespace dusk::match3 {

class SlotLayerBase : public Object, public ISerializable {
 public:
  /// Once the level has read its cells.
  virtual void Initialize(const Level& /*level*/) {}
  virtual bool Contains(const Level& level, const SlotInfo& slot) const = 0;
  virtual bool Contains(const Level& level, int2 coordinate) const = 0;
  /// In the order of the level.
  std::vector<Ref<SlotInfo>> GetSlots(const Level& level) const;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string id;
  bool is_default = false;
};

class SlotLayer final : public SlotLayerBase {
 public:
  void SetSelection(std::vector<Ref<SlotInfo>> designs) { slots_ = std::move(designs); }

  void Initialize(const Level& level) override;
  bool Contains(const Level& level, const SlotInfo& slot) const override;
  bool Contains(const Level& level, int2 coordinate) const override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// What `Initialize` turns into the level's designs.
  std::vector<int2> coordinates;

 private:
  std::vector<Ref<SlotInfo>> slots_;
};

/// Every coordinate within the size of the level.
class AllSlotsLayer final : public SlotLayerBase {
 public:
  bool Contains(const Level& level, const SlotInfo& slot) const override;
  bool Contains(const Level& level, int2 coordinate) const override;
};

}  // namespace dusk::match3
