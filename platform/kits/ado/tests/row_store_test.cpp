// The column store of the client cursor: widths, nulls, replaced and long values.
#include "platform/kits/ado/row_store.h"

#include <gtest/gtest.h>

namespace {

using ado::RowStore;

// Puts a 4-byte column, a text column and an 8-byte column side by side, so that a wrong offset or
// null flag in one would show in another.
TEST(AdoRowStore, KeepsFixedTextAndNullCellsApart) {
  RowStore s;
  s.SetColumns({{RowStore::Storage::Fixed, 4}, {RowStore::Storage::Variable, 0}, {RowStore::Storage::Fixed, 8}});
  for (int32_t i = 0; i < 20; ++i) {
    const uint32_t row = s.AddRow();
    s.SetFixed(row, 0, &i);
    const std::string text = "row " + std::to_string(i);
    // Rows 0, 3, 6 and so on get no text and must read as null, although their first cell is set.
    if (i % 3) s.SetBytes(row, 1, text.data(), text.size());
  }
  ASSERT_EQ(s.RowCount(), 20u);
  for (uint32_t row = 0; row < 20; ++row) {
    int32_t v = 0;
    std::memcpy(&v, s.Fixed(row, 0), 4);
    EXPECT_EQ(v, static_cast<int32_t>(row));
    EXPECT_EQ(s.IsNull(row, 1), row % 3 == 0);
    if (row % 3) {
      EXPECT_EQ(s.Bytes(row, 1), "row " + std::to_string(row));
    }
    EXPECT_TRUE(s.IsNull(row, 2));  // never written
  }
}

TEST(AdoRowStore, ReplacedValuesSurviveCompactionAndLongValuesKeepTheirSize) {
  RowStore s;
  s.SetColumns({{RowStore::Storage::Variable, 0}});
  for (int i = 0; i < 8; ++i) s.AddRow();
  const std::string big(3000, 'x');
  for (int round = 0; round < 10; ++round)
    for (uint32_t row = 0; row < 8; ++row) {
      // Ends in round * 10 + row, so each value tells which write it came from; row 2 ends up with
      // 92 after the last round.
      const std::string v = big + std::to_string(round * 10 + static_cast<int>(row));
      s.SetBytes(row, 0, v.data(), v.size());
    }
  for (uint32_t row = 0; row < 8; ++row) EXPECT_EQ(s.Bytes(row, 0), big + std::to_string(90 + static_cast<int>(row)));
  // The 80 writes come to about 240,000 bytes, while the limit is 72,048, three times the live
  // data. Keeping the replaced values would break it.
  EXPECT_LT(s.MemoryBytes(), 8u * 3002u * 3u);  // replaced values do not pile up
  // Five bytes more than 2^24, a length that 24 bits cannot hold.
  const std::string huge(0x1000000 + 5, 'h');
  s.SetBytes(3, 0, huge.data(), huge.size());
  EXPECT_EQ(s.Bytes(3, 0).size(), huge.size());
  s.SetNull(3, 0);
  EXPECT_TRUE(s.IsNull(3, 0));
  // The huge value came and went in row 3; its neighbour must be unchanged.
  EXPECT_EQ(s.Bytes(2, 0), big + "92");
}

}  // namespace
