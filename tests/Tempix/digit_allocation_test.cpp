// A morph allocates nothing per animation step: the outline is rebuilt in
// the engine path's block, and a whole morph of the main loop ends with as
// many heap blocks as it started with.
#include "digit_fixture.h"
#include "test_heap.h"

namespace digit_test {
namespace {

class DigitAllocation : public DigitTree {};

TEST_F(DigitAllocation, AStepRebuildsTheOutlineInTheSameBlock) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  tree.Change([&] {
    digit->oldDigit = 3;
    digit->Value = 8;
    TempixDigit_updatePath(digit, nullptr);
    const int blocks = UsedBlocks();
    XPath* path = EnginePath(digit);
    XSubPath* subPath = path->SubPaths[0];
    for (int step = 1; step <= 40; step++) {
      digit->FloatEffect.Value = step / 40.0f;
      TempixDigit_updatePath(digit, nullptr);
      EXPECT_EQ(UsedBlocks(), blocks) << step;
    }
    EXPECT_EQ(EnginePath(digit), path);
    EXPECT_EQ(path->SubPaths[0], subPath);
  });
}

TEST_F(DigitAllocation, AMorphOfTheMainLoopLeavesTheHeapAsItFoundIt) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 1);
  RunPastMorph();
  VqReclaimMemory();
  const int blocks = UsedBlocks();
  std::vector<int> perPass;
  SetValue(digit, 2);
  // The pass that ends the morph lets go of the effect timer; it is left
  // out.
  for (tree.Pass(); Morphing(digit); tree.Pass())
    perPass.push_back(UsedBlocks());
  tree.Settle();
  VqReclaimMemory();
  EXPECT_EQ(UsedBlocks(), blocks);
  ASSERT_GT(perPass.size(), 20u);
  // Every pass of the running morph ends with the same blocks in use.
  for (size_t pass = 1; pass < perPass.size(); pass++)
    EXPECT_EQ(perPass[pass], perPass[0]) << pass;
}

} // namespace
} // namespace digit_test
