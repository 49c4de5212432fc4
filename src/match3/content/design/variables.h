/*
 * Holds the values a designer can set on a piece of content, each kind as a small type with its
 * own stored form. LevelContent::EmitVariables creates them by type, the text fills them, and
 * LevelContent::ApplyDesign hands them one by one to SetupVariable, where content picks out the
 * kinds it knows.
 */
#pragma once
// The kinds of design variable. A key that the text lacks reads as zero, not as the value given here.

#include "engine/core/ordered_map.h"
#include "match3/content/design/content_info.h"
#include "match3/content/design/item_color.h"

namespace dusk::match3 {

struct CountVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  // A variable made in code starts with 1, while one read from a text without "count" has 0.
  int value = 1;
};

struct LayeredVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int count = 1;
};

struct ColoredVariable final : ContentInfoVariable {
  // The default argument lets it be created without a color, as when it is made from its type
  // alone.
  explicit ColoredVariable(ItemColorInfo color = ItemColorInfo::Unknown) : info(color) {}
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  ItemColorInfo info;
};

struct CollectionSizeVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Not stored with `all`.
  int count = 10;
  bool all = false;
};

struct ContentIDVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string id;
};

struct CoordinateVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  // Starts as int2::Null and not as int2::zero, which is where a level's Area begins.
  int2 value = int2::Null;
};

struct TagsVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::string tags;
};

struct ChipGeneratorChargeVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<Ref<ContentInfo>> chips;
};

/// One chip that an extended generator may draw.
struct ECGCase {
  // Not virtual, since a case is no variable of its own: it is stored as an element of
  // ECGCasesVariable.
  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  Ref<ContentInfo> info;
  float weight = 1;
  /// Whether the limiters allowed it at the last draw. Not stored.
  bool enabled = true;
};

struct ECGCasesVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  std::vector<ECGCase> value;
};

struct EachSlotGravitationVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// A cell may have several sides.
  OrderedMap<int2, Side> directions;
};

// Separate bits, so one cell can hold both lines: 2 | 4 is 6.
enum class OrientationLine { Horizontal = 2, Vertical = 4 };
DUSK_FLAGS(OrientationLine);

struct WallsVariable final : ContentInfoVariable {
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  // One entry for each cell, so a second line at a cell is combined into its value and not added
  // as another entry.
  OrderedMap<int2, OrientationLine> orientations;
};

}  // namespace dusk::match3
