#pragma once
// Cells, rectangles of cells and the eight directions between neighbours. y points up.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/maths/math.h"
#include "engine/core/object.h"
#include "engine/core/text.h"
#include "kit/base/values/flags.h"

namespace dusk::kit {

enum class Side {
  Null = 0,
  Right = 1,
  Left = 2,
  Top = 4,
  Bottom = 8,
  TopRight = 16,
  TopLeft = 32,
  BottomRight = 64,
  BottomLeft = 128,
};
DUSK_FLAGS(Side);

/// A cell, or the null coordinate. Arithmetic wraps, counts null as (0, 0) and never gives null.
class int2 {
 public:
  static const int2 zero, right, up, left, down, one, Null;
  static constexpr std::string_view kNullText = "null";

  constexpr int2() = default;
  constexpr int2(int x, int y) : x_(x), y_(y) {}
  constexpr int2(int x, int y, bool is_null) : x_(is_null ? 0 : x), y_(is_null ? 0 : y), is_null_(is_null) {}

  constexpr bool IsNull() const { return is_null_; }
  /// These four throw `NullReference` on the null coordinate.
  constexpr int X() const { return NotNull().x_; }
  constexpr int Y() const { return NotNull().y_; }
  constexpr void SetX(int x) { *this = {x, Y()}; }
  constexpr void SetY(int y) { *this = {X(), y}; }

  constexpr bool operator==(const int2&) const = default;
  friend constexpr int2 operator+(int2 a, int2 b) { return Wrapped(int64_t{a.x_} + b.x_, int64_t{a.y_} + b.y_); }
  friend constexpr int2 operator-(int2 a, int2 b) { return Wrapped(int64_t{a.x_} - b.x_, int64_t{a.y_} - b.y_); }
  friend constexpr int2 operator*(int2 a, int k) { return Wrapped(int64_t{a.x_} * k, int64_t{a.y_} * k); }
  friend constexpr int2 operator*(int k, int2 a) { return a * k; }
  constexpr int2& operator+=(auto step) { return *this = *this + step; }
  constexpr int2& operator-=(auto step) { return *this = *this - step; }

  int FourSideDistanceTo(int2 other) const;
  int EightSideDistanceTo(int2 other) const;
  Vector2 ToVector2() const { return {x_, y_}; }
  constexpr int2 XtoY() const { return {y_, x_}; }
  constexpr int GetHashCode() const { return is_null_ ? 0 : static_cast<int>(int64_t{x_} * 7 + y_ + 637); }

  /// "null", or "(3, -2)" anywhere in the text; anything else throws.
  static int2 Parse(std::string_view text);
  std::string ToString() const;

 private:
  static constexpr int2 Wrapped(int64_t x, int64_t y) { return {static_cast<int>(x), static_cast<int>(y)}; }
  constexpr const int2& NotNull() const {
    if (is_null_) dusk::detail::ThrowNullReference();
    return *this;
  }

  int x_ = 0;
  int y_ = 0;
  bool is_null_ = false;
};

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::one{1, 1};
inline constexpr int2 int2::Null{0, 0, true};

using dusk::ToText;
inline std::string ToText(int2 cell) { return cell.ToString(); }

/// A rectangle of cells, or the null area, whose edges throw.
struct area {
  static const area Null;

  /// The lower left cell.
  int2 position;
  int2 size;

  constexpr area() = default;
  explicit constexpr area(int2 position, int2 size = int2::one, bool is_null = false)
      : position(is_null ? int2::Null : position), size(is_null ? int2::Null : size) {}

  constexpr bool IsNull() const { return position.IsNull() || size.IsNull(); }
  constexpr int Width() const { return size.X(); }
  constexpr int Height() const { return size.Y(); }
  /// The outermost cells that are inside.
  constexpr int Left() const { return position.X(); }
  constexpr int Down() const { return position.Y(); }
  constexpr int Right() const { return static_cast<int>(int64_t{Left()} + Width() - 1); }
  constexpr int Up() const { return static_cast<int>(int64_t{Down()} + Height() - 1); }

  constexpr bool Contains(int x, int y) const { return Left() <= x && x <= Right() && Down() <= y && y <= Up(); }
  constexpr bool Contains(int2 cell) const { return Contains(cell.X(), cell.Y()); }

  constexpr bool operator==(const area&) const = default;
  constexpr int GetHashCode() const {
    return IsNull() ? 0 : static_cast<int>(int64_t{position.GetHashCode()} * 7 + 637 + size.GetHashCode());
  }
  std::string ToString() const;
};

inline constexpr area area::Null{int2::Null, int2::Null};

/// Whatever is not exactly one of the eight sides counts as `Side::Null`.
namespace Sides {

/// Counter-clockwise; a side's place here is its direction index.
inline constexpr std::array all = {Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                   Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
inline constexpr std::array straight = {Side::Right, Side::Top, Side::Left, Side::Bottom};
inline constexpr std::array slanted = {Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight};
inline constexpr float kHalfOfSqrtOf2 = 0.70710678f;

constexpr int X(Side side) {
  if (side == Side::Right || side == Side::TopRight || side == Side::BottomRight) return 1;
  return side == Side::Left || side == Side::TopLeft || side == Side::BottomLeft ? -1 : 0;
}
constexpr int Y(Side side) {
  if (side == Side::Top || side == Side::TopRight || side == Side::TopLeft) return 1;
  return side == Side::Bottom || side == Side::BottomRight || side == Side::BottomLeft ? -1 : 0;
}

constexpr bool IsNotNull(Side side) { return side != Side::Null; }
constexpr bool IsHorizontal(Side side) { return side == Side::Right || side == Side::Left; }
constexpr bool IsVertical(Side side) { return side == Side::Top || side == Side::Bottom; }
constexpr bool IsStraight(Side side) { return IsHorizontal(side) || IsVertical(side); }
constexpr bool IsSlanted(Side side) { return X(side) != 0 && Y(side) != 0; }

/// The null coordinate for `Side::Null`.
constexpr int2 ToInt2(Side side) { return {X(side), Y(side), X(side) == 0 && Y(side) == 0}; }
/// Diagonals are not normalised.
inline Vector2 ToVector2(Side side) { return {X(side), Y(side)}; }
constexpr float Cos(Side side) { return static_cast<float>(X(side)) * (IsSlanted(side) ? kHalfOfSqrtOf2 : 1); }
constexpr float Sin(Side side) { return static_cast<float>(Y(side)) * (IsSlanted(side) ? kHalfOfSqrtOf2 : 1); }

/// 0 for `Side::Null`.
constexpr int GetDirectionIndex(Side side) {
  for (int index = 1; index < 8; ++index) {
    if (all[index] == side) return index;
  }
  return 0;
}
/// The index wraps.
constexpr Side GetSideFromDirectionIndex(int index) { return all[index & 7]; }
/// In degrees.
constexpr float ToAngle(Side side) { return static_cast<float>(GetDirectionIndex(side)) * 45; }

/// A step is 45 degrees counter-clockwise. `Side::Null` turns as `Side::Right` does.
constexpr Side Rotate(Side side, int steps) { return GetSideFromDirectionIndex(GetDirectionIndex(side) + (steps & 7)); }
constexpr Side Mirror(Side side) { return ToInt2(side).IsNull() ? Side::Null : Rotate(side, 4); }
/// The side's part along one axis.
constexpr Side Horizontal(Side side) { return X(side) == 0 ? Side::Null : X(side) > 0 ? Side::Right : Side::Left; }
constexpr Side Vertical(Side side) { return Y(side) == 0 ? Side::Null : Y(side) > 0 ? Side::Top : Side::Bottom; }

}  // namespace Sides

constexpr int2 operator+(int2 cell, Side side) { return cell + Sides::ToInt2(side); }
constexpr int2 operator-(int2 cell, Side side) { return cell - Sides::ToInt2(side); }

}  // namespace dusk::kit

template <>
struct std::hash<dusk::kit::int2> {
  size_t operator()(dusk::kit::int2 cell) const { return static_cast<size_t>(cell.GetHashCode()); }
};
