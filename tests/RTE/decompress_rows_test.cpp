// Output as rows: row length bytes per row, row starts pitch bytes apart;
// the bytes between rows stay as they were.
#include "decompress_fixture.h"

namespace decompress_test {
namespace {

struct Rows {
  int rowLength;
  int pitch;
  int size; // bytes to produce
};

class RowsTest : public DecompressTest,
                 public testing::WithParamInterface<Rows> {};

TEST_P(RowsTest, FillsRowsAndLeavesThePaddingAlone) {
  const Rows& c = GetParam();
  Bytes data = c.size > 4096 ? GradientBytes(510, 272) : TextBytes(c.size, 21);
  data.resize(c.size);
  Words stream = lzw_compress(data.data(), data.size());
  int rows = (c.size + c.rowLength - 1) / c.rowLength;
  int span = (rows - 1) * c.pitch + (c.size - (rows - 1) * c.rowLength);
  Bytes area(GuardBytes + span + GuardBytes, Guard);

  EXPECT_EQ(VqDecompress(stream.data(), area.data() + GuardBytes, c.rowLength,
                         c.pitch, c.size, (int)(4 * stream.size())),
            c.size);

  ExpectGuardsIntact(area, span);
  for (int i = 0; i < span; i++) {
    int row = i / c.pitch, column = i % c.pitch;
    int source = row * c.rowLength + column;
    uint8_t expected = column < c.rowLength ? data[source] : Guard;
    ASSERT_EQ(area[GuardBytes + i], expected)
        << "row " << row << ", column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RowsTest,
    testing::Values(Rows{5, 8, 15},          // whole rows
                    Rows{5, 8, 13},          // the last row cut short
                    Rows{1, 3, 40},          // one byte per row
                    Rows{7, 7, 100},         // no padding
                    Rows{4000, 4100, 12000}, // rows longer than any string
                    Rows{510 * 2, 512 * 2,
                         510 * 2 * 272}), // a 510 x 272 RGB565 frame
    [](const auto& aInfo) {
      return std::to_string(aInfo.param.rowLength) + "_" +
             std::to_string(aInfo.param.pitch) + "_" +
             std::to_string(aInfo.param.size);
    });

// Rows need both a row length and a pitch; either alone means contiguous.
TEST_F(DecompressTest, RowLengthOrPitchAloneIsContiguous) {
  Bytes data = TextBytes(300, 22);
  Words stream = lzw_compress(data.data(), data.size());
  for (auto [rowLength, pitch] :
       {std::pair{0, 16}, std::pair{16, 0}, std::pair{0, 0}}) {
    Bytes out(data.size(), Guard);
    EXPECT_EQ(VqDecompress(stream.data(), out.data(), rowLength, pitch,
                           (int)out.size(), (int)(4 * stream.size())),
              (int)data.size());
    EXPECT_TRUE(out == data) << rowLength << " " << pitch;
  }
}

// A corrupt stream in rows mode stops inside the rows it has reached.
TEST_F(DecompressTest, RowsStopWithTheStream) {
  Words stream = Codes()(256)('a')('b')(258)(258)(300)(257).Finish();
  Bytes area(GuardBytes + 4 * 10 + GuardBytes, Guard);
  EXPECT_EQ(VqDecompress(stream.data(), area.data() + GuardBytes, 3, 10, 9,
                         (int)(4 * stream.size())),
            6);
  ExpectGuardsIntact(area, 40);
  EXPECT_EQ(
      std::string(area.begin() + GuardBytes, area.begin() + GuardBytes + 3),
      "aba");
  EXPECT_EQ(std::string(area.begin() + GuardBytes + 10,
                        area.begin() + GuardBytes + 13),
            "bab");
  EXPECT_EQ(area[GuardBytes + 20], Guard);
}

} // namespace
} // namespace decompress_test
