/*
 * Checks three compact containers: values packed into bits, matrix rows stored as runs, and a
 * growing ring-buffer queue. The first two are examined in their stored form as well as through
 * their accessors, so a change of layout fails here even when reading and writing still agree.
 */
#include "app/data/collections.h"
#include "app/data/data_assets.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::ElementsAre;

class Data : public WorldTest {
 protected:
  Data() : WorldTest({RegisterDataTypes}) {}
};

TEST_F(Data, ByteArraysPackFromTheLowestBitAndTakeRaggedCounts) {
  const auto array = New<ByteArray>();
  // Fields start out 4 bits wide: 1 and 2 share the byte 0x21, and the fifth value leaves the
  // upper half of the last byte zero.
  array->From({1, 2, 3, 4, 5});
  EXPECT_THAT(array->index_array, ElementsAre(0x21, 0x43, 0x05));
  // The new bits join those already in the field: 1 | 2 reads back as 3.
  array->SetValue(0, 2);
  EXPECT_THAT((std::array{array->GetValue(0), array->GetValue(3)}), ElementsAre(3, 4));
  EXPECT_THROW(array->GetValue(-1), std::out_of_range);
  array->SetFieldLength(3);
  // With 3-bit fields 0xFF is cut to 7, and 7 | 7 << 3 is 0x3F.
  array->From({0xFF, 0xFF});
  EXPECT_THAT(array->index_array, ElementsAre(0x3F));
  EXPECT_THROW(array->SetFieldLength(0), BadValue);
}

TEST_F(Data, SparseMatricesKeepRunsWithinRows) {
  // indexArray holds pairs of run length and value. The 7 that ends the first row and those of the
  // second stay separate runs, so the second row can start at its own anchor, offset 4.
  Lua(R"(
    matrix = Native.SparseMatrixInt()
    matrix:SetFromGrid({{5, 5, 7}, {7, 7, 7}})
    assert(table.concat(matrix.indexArray, " ") == "2 5 1 7 3 7" and matrix.rowAnchor[2] == 4)
    assert(matrix:GetValue(0, 1) == 5 and matrix:GetValue(0, 2) == 7 and matrix:GetValue(1, 0) == 7))");
  EXPECT_THAT(LuaError("matrix:GetValue(1, 3)"), testing::HasSubstr("SparseMatrix Out of range (3, 1)!"));
}

TEST(MinimumQueue, KeepsItsOrderWhenAWrappedBufferGrows) {
  MinimumQueue<int> queue(0);
  int next_out = 0;
  // Seven of the 20 items leave on the way, so the front has moved when the buffer grows, and 13
  // are left in a capacity of 16.
  for (int i = 0; i < 20; ++i) {
    queue.Enqueue(i);
    if (i % 3 == 0) EXPECT_EQ(queue.Dequeue(), next_out++);
  }
  EXPECT_EQ(queue.Capacity(), 16);
  while (queue.Count() > 0) EXPECT_EQ(queue.Dequeue(), next_out++);
  EXPECT_THROW(queue.Dequeue(), std::logic_error);
}

}  // namespace
}  // namespace dusk::app
