// The heap dump on the console.
#include "heap_fixture.h"

namespace heap_test {
namespace {

// Checks the text VqDumpHeap writes to the captured console: whole strings for a heap without
// pools and for one prepared pool, searched lines for two pools. DumpTest's SetUp prepares that
// pool, and PoolLines gives the section two tests frame with Begin and End. Argument 0 prints the
// pool sections alone, 1 adds a line per block.
TEST_F(HeapTest, DumpWithoutPools) {
  VqInitHeap(64);
  VqDumpHeap(1);
  EXPECT_EQ(console.Take(),
            "\nHEAP DUMP BEGIN. Small/Large objects size threshold: 64 bytes"
            "\nHEAP DUMP END.\n");
}

// A pool of 1024 bytes: a free 16-byte block, a used small one, the free
// middle and a large block at the end.
class DumpTest : public HeapTest {
protected:
  void SetUp() override {
    HeapTest::SetUp();
    pool = AddPool(1080);
    start = Field(pool, Start);
    guard = Field(pool, Guard);
    Addr first = Alloc(1);
    Alloc(1);
    Alloc(200);
    // Freed last, so two separate free blocks remain: 16 bytes at start and 1024 - 16 - 16 - 204 =
    // 788 bytes at start + 32.
    Free(first);
    console.Take();
  }

  // FreeSize leaves out the 4-byte header of each free block: (16 - 4) + (788 - 4) = 796. The
  // border stands at the second small block, the last small one placed.
  std::string PoolLines() const {
    return "\nPOOL No. 0\n"
           "  TotalSize:          1024\n"
           "  FreeSize:           796\n"
           "  NoOfFreeBlocks:     2\n"
           "  NoOfUsedBlocks:     2\n"
           "  Start:              " +
           Hex(start) +
           "\n"
           "  Guard:              " +
           Hex(guard) +
           "\n"
           "  FirstFree:          " +
           Hex(start) +
           "\n"
           "  LastFree:           " +
           Hex(start + 32) +
           "\n"
           "  Small/Large border: " +
           Hex(start + 16) +
           "\n"
           "  SmallAllocCounter:  2\n"
           "  LargeAllocCounter:  1\n"
           "  FreeCounter:        1\n";
  }

  static constexpr const char* Begin =
      "\nHEAP DUMP BEGIN. Small/Large objects size threshold: 128 bytes";
  static constexpr const char* End = "\nHEAP DUMP END.\n";

  Addr pool = 0, start = 0, guard = 0;
};

TEST_F(DumpTest, PoolsOnly) {
  VqDumpHeap(0);
  EXPECT_EQ(console.Take(), Begin + PoolLines() + End);
}

TEST_F(DumpTest, WithEveryBlock) {
  VqDumpHeap(1);
  std::string blocks = "\n  " + Hex(start) + " FREE 16 bytes " + "\n  " +
                       Hex(start + 16) + " USED 16 bytes (PREV_FREE)" + "\n  " +
                       Hex(start + 32) + " FREE 788 bytes " + "\n  " +
                       Hex(guard - 204) + " USED 204 bytes (PREV_FREE)";
  EXPECT_EQ(console.Take(), Begin + PoolLines() + blocks + End);
}

TEST_F(DumpTest, PoolsAreNumberedInListOrder) {
  Addr second = AddPool(1080);
  console.Take();
  VqDumpHeap(0);
  std::string text = console.Take();
  size_t first = text.find("\nPOOL No. 0\n");
  size_t next = text.find("\nPOOL No. 1\n  TotalSize:          1024\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(next, std::string::npos);
  EXPECT_LT(first, next);
  // Searching from the heading of pool 1 keeps a match in pool 0 from counting.
  EXPECT_NE(text.find("  Start:              " + Hex(second + 56), next),
            std::string::npos);
}

} // namespace
} // namespace heap_test
