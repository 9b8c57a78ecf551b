// The work buffer: one heap block of 15,610 bytes, taken on first use, kept
// between decompressions, counted as resources memory, and released on
// request. Without room for it the system stops with error 9.
#include "decompress_fixture.h"

#include "death_test.h"

namespace decompress_test {
namespace {

class BufferTest : public DecompressTest {
protected:
  int Decompress() {
    return VqDecompress(stream.data(), out.data(), 0, 0, (int)out.size(),
                        (int)(4 * stream.size()));
  }
  Words stream = Codes()(256)('o')('k')(257).Finish();
  Bytes out = Bytes(2);
};

TEST_F(BufferTest, AllocatedOnceAndKept) {
  int used = UsedBlocks();
  int peak = VqResourcesMemoryPeak;

  EXPECT_EQ(Decompress(), 2);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + WorkBufferSize);
  EXPECT_EQ(UsedBlocks(), used + 1);
  EXPECT_GE(VqResourcesMemoryPeak, std::max(peak, VqResourcesMemory));

  EXPECT_EQ(Decompress(), 2);
  EXPECT_EQ(AsText(out), "ok");
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + WorkBufferSize);
  EXPECT_EQ(UsedBlocks(), used + 1);
}

TEST_F(BufferTest, ReleasedOnRequestAndTakenAgainOnUse) {
  int used = UsedBlocks();
  Decompress();

  VqReleaseDecompressBuffers();
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);
  EXPECT_EQ(UsedBlocks(), used);
  VqReleaseDecompressBuffers();
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);

  EXPECT_EQ(Decompress(), 2);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + WorkBufferSize);
}

// The heap's large blocks come from the high end of the pool; the buffer's
// block takes exactly its rounded size.
TEST_F(BufferTest, TakesOneBlockOfItsSize) {
  int freeBefore = 0, freeAfter = 0;
  VqGetHeapInfo(nullptr, nullptr, &freeBefore, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
  Decompress();
  VqGetHeapInfo(nullptr, nullptr, &freeAfter, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(freeBefore - freeAfter, 15612 + 4);
}

// A heap whose only pool is smaller than the buffer.
void DecompressWithoutRoom() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<8192>();
  Words stream = Codes()(256)('x')(257).Finish();
  uint8_t out[1];
  VqDecompress(stream.data(), out, 0, 0, 1, (int)(4 * stream.size()));
}

TEST(DecompressBufferDeathTest, NoRoomForTheBufferStopsWithError9) {
  EXPECT_EXIT(DecompressWithoutRoom(), testing::ExitedWithCode(3),
              "VEQA ERROR: code: 9(.|\r|\n)*PANIC: System halted");
}

} // namespace
} // namespace decompress_test
