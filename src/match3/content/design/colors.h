#pragma once
// The palette that draws colour ids, and the settings that say which of them a level plays with.

#include "engine/core/ordered_map.h"
#include "kit/base/util/collections.h"
#include "match3/content/design/level_content.h"

namespace dusk::match3 {

class ItemColorPalette final : public LevelContent {
 public:
  /// White for an id that it does not have.
  Color Get(int color_id) const;
  /// Recolours an object and all below it by the value's id, whatever its kind.
  void Repaint(SceneObject& object, ItemColorInfo color) const;

  const TypeInfo& GetContentBaseType() const override { return TypeOf<ItemColorPalette>(); }
  Ref<SpaceObject> EmitBody() override { return {}; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<Color> colors;
};

/// Translates the colour ids of a design into those of the palette.
class LevelColorSettings : public Object, public ISerializable {
 public:
  virtual int Count() const = 0;
  /// Fills `dictionary`. It needs the palette.
  virtual void Initialize() = 0;

  /// The design ids that are in play.
  std::vector<int> Keys() const;
  /// A palette id.
  int GetRandomColorID(kit::RandomSource random = {}) const;
  /// -1 for an id that is not in play.
  int Convert(int design_id) const;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Stored by its ID.
  Ref<ItemColorPalette> color_palette;
  /// From design id to palette id.
  OrderedMap<int, int> dictionary;

 protected:
  /// How many colours the palette can give.
  int Capacity() const;
  /// Design id i becomes `palette_ids[i]`, for the first `count` of them.
  void Map(std::span<const int> palette_ids, int count);
};

/// The first colours of the palette.
class FixedSizeColorSettings : public LevelColorSettings {
 public:
  int Count() const override { return count; }
  void Initialize() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int count = 4;
};

/// Any colours of the palette. They do not follow the seed of the level.
class RandomColorSettings final : public FixedSizeColorSettings, public kit::IDefault {
 public:
  void Initialize() override;
  bool IsDefault() const override { return true; }
};

class PresetColorSettings final : public LevelColorSettings {
 public:
  int Count() const override { return static_cast<int>(color_ids.size()); }
  void Initialize() override { Map(color_ids, std::min(Count(), Capacity())); }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<int> color_ids = {0, 1, 2, 3};
};

}  // namespace dusk::match3
