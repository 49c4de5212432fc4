/*
 * Packs small integers into bytes and run-length encodes integer grids, then reads single values
 * back. ByteArray works out its layout from the current field length on each access, so the length
 * has to be set before values are written. SparseMatrixInt sends both of its readers through one
 * checked lookup.
 */
#include "app/data/data_assets.h"

#include "engine/core/text.h"

namespace dusk::app {

// Stored bytes are not repacked, so the same data reads differently under a new length. A length
// of 3 puts 2 values in a byte and leaves its top 2 bits unused.
void ByteArray::SetFieldLength(int bits) {
  if (bits < 1 || bits > 8) throw BadValue("from 1 to 8 bits", bits);
  field_length_ = bits;
}

uint8_t ByteArray::GetValue(int index) const {
  const uint8_t byte = index_array[ByteOf(index)];
  return FieldCount() == 1 ? byte : (byte >> Offset(index)) & Mask();
}

void ByteArray::SetValue(int index, uint8_t value) {
  uint8_t& byte = index_array[ByteOf(index)];
  byte |= (value & Mask()) << Offset(index);
}

void ByteArray::From(const std::vector<uint8_t>& values) {
  if (FieldCount() == 1) {
    index_array = values;
    return;
  }
  // Rounds up: five 4-bit values take (5 + 2 - 1) / 2 = 3 bytes. They must start as zeros, because
  // SetValue only ORs bits in.
  index_array.assign((values.size() + FieldCount() - 1) / FieldCount(), 0);
  for (int i = 0; i < std::ssize(values); ++i) SetValue(i, values[i]);
}

void ByteArray::Test() {
  const std::vector<uint8_t> values = {1, 2, 3, 4, 5, 6};
  From(values);
  for (int i = 0; i < std::ssize(values); ++i) LogInfo(ToText(GetValue(i)));
}

void SparseMatrixInt::SetFromGrid(const std::vector<std::vector<int>>& grid) {
  index_array.clear();
  row_anchor.clear();
  for (const std::vector<int>& row : grid) {
    row_anchor.push_back(Length());
    for (const int value : row) {
      // A row opens its own run even if it begins with the value that ended the row above. The row
      // {7, 7, 5} is stored as 2, 7, 1, 5.
      if (Length() == row_anchor.back() || value != index_array.back())
        index_array.insert(index_array.end(), {0, value});
      ++index_array[index_array.size() - 2];
    }
  }
}

int SparseMatrixInt::GetValue(int row, int col) const { return ValueAt(row, col, "row", "col"); }

void SparseMatrixInt::Test() const { LogInfo(ToText(ValueAt(pos.y, pos.x, "pos.y", "pos.x"))); }

int SparseMatrixInt::ValueAt(int row, int col, std::string_view row_name, std::string_view col_name) const {
  CheckIndexInRange(row_name, row, row_anchor.size());
  if (col < 0) throw std::out_of_range(BadValue::Must(col_name, "be 0 or more", ToText(col)).what());
  // The anchors are a script's to set: a row's pairs lie between its anchor and the next, inside the runs.
  const int start = row_anchor[static_cast<size_t>(row)];
  const int end = row + 1 < std::ssize(row_anchor) ? row_anchor[static_cast<size_t>(row) + 1] : Length();
  if (start < 0 || start > end || end > Length()) {
    throw std::out_of_range(BadValue::Must("rowAnchor",
                                           Format("rise from 0 to the {0} entries of indexArray", Length()),
                                           Format("{0} to {1} for row {2}", start, end, row))
                                .what());
  }
  // Summed in 64 bits so that long runs cannot overflow. In 2, 7, 1, 5 column 2 is past the first
  // run, as 2 < 2 is false, and gives 5.
  int64_t covered = 0;
  for (int pair = start; pair + 1 < end; pair += 2) {
    covered += index_array[static_cast<size_t>(pair)];
    if (col < covered) return index_array[static_cast<size_t>(pair) + 1];
  }
  throw std::out_of_range(Format("SparseMatrix Out of range ({0}, {1})!", col, row));
}

}  // namespace dusk::app
