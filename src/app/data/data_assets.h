#pragma once
// Compact stored data that the map and the scripts read. An index out of range throws `std::out_of_range`.

#include "engine/assets/asset.h"
#include "engine/core/maths/math.h"
#include "engine/core/types/refusal.h"

namespace dusk::app {

template <class T>
class ArrayAsset : public Asset {
 public:
  virtual int Length() const { return static_cast<int>(index_array.size()); }
  virtual T GetValue(int index) const {
    CheckIndexInRange("index", index, index_array.size());
    return index_array[static_cast<size_t>(index)];
  }

  std::vector<T> index_array;
};

/// Values of a few bits, packed into bytes from the lowest bit up.
class ByteArray final : public ArrayAsset<uint8_t> {
 public:
  /// Bits for each value, from 1 to 8; anything else throws.
  int FieldLength() const { return field_length_; }
  void SetFieldLength(int bits);
  /// Values in each byte.
  int FieldCount() const { return 8 / field_length_; }
  uint8_t Mask() const { return static_cast<uint8_t>((1 << field_length_) - 1); }
  /// Where a value starts in its byte.
  int Offset(int index) const { return field_length_ * (index % FieldCount()); }

  int Length() const override { return ArrayAsset::Length() * FieldCount(); }
  /// With one value to a byte this is the whole byte, unmasked.
  uint8_t GetValue(int index) const override;
  /// Only sets bits, so each value is written once.
  void SetValue(int index, uint8_t value);
  /// Packs the values; the last byte is filled up with zeros.
  void From(const std::vector<uint8_t>& values);
  /// For developers: packs six values and logs what is read back.
  void Test();

 private:
  size_t ByteOf(int index) const {
    CheckIndexInRange("index", index, static_cast<size_t>(Length()));
    return static_cast<size_t>(index / FieldCount());
  }

  int field_length_ = 4;
};

/// `index_array` holds pairs of run length and value, row after row; `row_anchor` says where each row's pairs start.
template <class T>
class SparseMatrix : public ArrayAsset<T> {
 public:
  std::vector<int> row_anchor;
};

class SparseMatrixInt final : public SparseMatrix<int> {
 public:
  using SparseMatrix::GetValue;

  void SetFromGrid(const std::vector<std::vector<int>>& grid);
  int GetValue(int row, int col) const;
  /// For developers: logs the value at `pos`.
  void Test() const;

  Vector2Int pos;

 private:
  /// `GetValue`, with the names under which the caller was given the row and the column.
  int ValueAt(int row, int col, std::string_view row_name, std::string_view col_name) const;
};

struct NPCNode {
  std::string prefab_name;
  Vector3 position;
  Quaternion rotation;
  bool rotate_watch = false;
  Quaternion walk_quaternion;
};

/// A list of placed scene objects.
class TransAsset final : public Asset {
 public:
  std::vector<NPCNode> nodes;
};

class Size final : public Component {
 public:
  Vector2Int size;
};

void RegisterDataTypes(TypeRegistry& types);

}  // namespace dusk::app
