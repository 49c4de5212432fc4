/*
 * Describes the stored data types to the type registry, under the names by which scripts and
 * stored data know them. The array bases are described once per element type, and the packed and
 * sparse classes then add only what is their own.
 */
#include "app/data/data_assets.h"
#include "engine/core/types/describe.h"

namespace dusk::app {
namespace {

// Length and GetValue are virtual, so a call through these base entries on a ByteArray still
// reaches its unpacking overrides. That is why ByteArray does not list them again.
template <class T>
void DescribeArray(TypeRegistry& types, const char* name) {
  types.Class<ArrayAsset<T>, Asset>(name)
      .Field("indexArray", &ArrayAsset<T>::index_array)
      .Property("Length", &ArrayAsset<T>::Length)
      .Method("GetValue", &ArrayAsset<T>::GetValue);
}

}  // namespace

void RegisterDataTypes(TypeRegistry& types) {
  types.Include(RegisterAssetTypes);
  DescribeArray<uint8_t>(types, "Tessal.Util.ArrayAssetOfByte");
  DescribeArray<int>(types, "Tessal.Util.ArrayAssetOfInt");

  // The field length goes through its accessors, not straight to the member, so a value outside 1
  // to 8 throws here too.
  types.Class<ByteArray, ArrayAsset<uint8_t>>("Tessal.Util.ByteArray")
      .Field("fieldLength", &ByteArray::FieldLength, &ByteArray::SetFieldLength)
      .Property("FieldCount", &ByteArray::FieldCount)
      .Property("Mask", &ByteArray::Mask)
      .Method("Offset", &ByteArray::Offset)
      .Method("SetValue", &ByteArray::SetValue)
      .Method("From", &ByteArray::From)
      .Method("Test", &ByteArray::Test);

  // The two GetValue forms differ in meaning: one index reads a raw entry of the run-length array,
  // while a row and a column decode the cell.
  types.Class<SparseMatrixInt, ArrayAsset<int>>("Tessal.Util.SparseMatrixInt")
      .Constructor<>()
      .Field("rowAnchor", &SparseMatrixInt::row_anchor)
      .Field("pos", &SparseMatrixInt::pos)
      .Method("SetFromGrid", &SparseMatrixInt::SetFromGrid)
      .Method("GetValue", Overload<int>(&SparseMatrixInt::GetValue))
      .Method("GetValue", Overload<int, int>(&SparseMatrixInt::GetValue))
      .Method("Test", &SparseMatrixInt::Test);

  types.Record<NPCNode>("Tessal.Util.NPCNode")
      .Field("prefabName", &NPCNode::prefab_name)
      .Field("position", &NPCNode::position)
      .Field("rotation", &NPCNode::rotation)
      .Field("rotateWatch", &NPCNode::rotate_watch)
      .Field("walkQuaternion", &NPCNode::walk_quaternion);
  types.Class<TransAsset, Asset>("Tessal.Util.TransAsset").Field("Nodes", &TransAsset::nodes);
  types.Class<Size, Component>("Util.Size").Field("size", &Size::size);
}

}  // namespace dusk::app
