// A root view created, locked and kept as the main loop keeps its root, and
// the canvas it draws each frame through: real classes of the runtime,
// collected like any other. The application's own root is checked with
// the application.
#include "object_fixture.h"

#include "CoreRoot.h"
#include "GraphicsCanvas.h"

namespace object_test {
namespace {

class MainLoopRoot : public ObjectTest {};

TEST_F(MainLoopRoot, IsCreatedLockedAndKeptLikeTheMainLoopsRoot) {
  XObject root = VqNewObjectIndirect(&__vmt_CoreRoot, 0);
  VqLockObject(root);

  EXPECT_EQ(root->VMT, &__vmt_CoreRoot);
  EXPECT_EQ(root->GCT, &__vmt_CoreRoot);
  EXPECT_EQ(VqCastObject(root, &__vmt_XObject), root);

  // One canvas per drawn frame, left to the collector.
  XObject canvas = VqNewObject(GraphicsCanvas, 0);
  EXPECT_STREQ(canvas->VMT->_Name, "Graphics::Canvas");
  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqClassOf(root), &__vmt_CoreRoot);

  VqUnlockObject(root);
  EXPECT_EQ(VqReclaimMemory(), 1);
}

} // namespace
} // namespace object_test
