// The stand-in root class the main loop creates until the class library
// has the application's, and the canvas it draws each frame through: real
// classes of the runtime, collected like any other.
#include "object_fixture.h"

#include "ApplicationApplication.h"
#include "GraphicsCanvas.h"

namespace object_test {
namespace {

class StandInRoot : public ObjectTest {};

TEST_F(StandInRoot, IsCreatedLockedAndKeptLikeTheMainLoopsRoot) {
  ASSERT_STREQ(VqApplicationClass->_Name, "Application::Application");
  XObject root = VqNewObjectIndirect(VqApplicationClass, 0);
  VqLockObject(root);

  EXPECT_EQ(root->VMT, &__vmt_ApplicationApplication);
  EXPECT_EQ(root->GCT, &__vmt_ApplicationApplication);
  EXPECT_EQ(VqCastObject(root, &__vmt_XObject), root);
  EXPECT_EQ(VqScreenSize.X, 480);
  EXPECT_EQ(VqScreenSize.Y, 272);

  // One canvas per drawn frame, left to the collector.
  XObject canvas = VqNewObject(GraphicsCanvas, 0);
  EXPECT_STREQ(canvas->VMT->_Name, "Graphics::Canvas");
  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqClassOf(root), VqApplicationClass);

  VqUnlockObject(root);
  EXPECT_EQ(VqReclaimMemory(), 1);
}

} // namespace
} // namespace object_test
