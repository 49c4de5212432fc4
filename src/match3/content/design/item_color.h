#pragma once
// The colour of a piece, as matching sees it.

#include <array>

#include "match3/names.h"

namespace dusk::match3 {

enum class ItemColor {
  None = -1,
  KnownRandom = 0,  ///< Becomes `Known` when the piece enters the field.
  Known = 1,
  Universal = 2,  ///< Matches every colour.
};

struct ItemColorInfo {
  static constexpr std::array IDs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static const ItemColorInfo Unknown, None, Universal;

  static constexpr ItemColorInfo ByID(int id) { return {ItemColor::Known, id}; }

  constexpr bool IsKnown() const { return type == ItemColor::KnownRandom || type == ItemColor::Known; }
  constexpr bool IsMatchableColor() const { return type == ItemColor::Known || type == ItemColor::Universal; }
  constexpr bool IsMatchWith(int color_id) const { return IsMatchWith(ByID(color_id)); }
  constexpr bool IsMatchWith(ItemColorInfo other) const {
    if (!IsMatchableColor() || !other.IsMatchableColor()) return false;
    return type == ItemColor::Universal || other.type == ItemColor::Universal || id == other.id;
  }
  /// Only `Known` colours are ever equal: `None` does not even equal itself.
  constexpr bool operator==(const ItemColorInfo& other) const {
    return type == ItemColor::Known && other.type == ItemColor::Known && id == other.id;
  }

  /// "Known_3", or the name of the kind.
  std::string ToString() const;
  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  ItemColor type = ItemColor::KnownRandom;
  /// Only for `Known`.
  int id = 0;
};

inline constexpr ItemColorInfo ItemColorInfo::Unknown{ItemColor::KnownRandom};
inline constexpr ItemColorInfo ItemColorInfo::None{ItemColor::None};
inline constexpr ItemColorInfo ItemColorInfo::Universal{ItemColor::Universal};

}  // namespace dusk::match3
