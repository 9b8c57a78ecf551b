// Buffered groups: the children are drawn into the buffer only where it
// was invalidated, the buffer is otherwise copied as it is, and observers
// hear of the buffer's changes.
#include "../Graphics/class_fixture.h"
#include "GraphicsCanvas.h"
#include "view_fixture.h"

namespace core_test {
namespace {

using class_test::SlotOf;
using class_test::SlotProbe;

class GroupBufferTest : public class_test::ClassTest {
protected:
  // Buffering is switched on last, when the group already has its bounds and its child, so the
  // first draw meets a new buffer of 50 by 50. The top group and the canvas are locked because
  // plain C++ members do not keep them alive.
  void SetUp() override {
    ClassTest::SetUp();
    Drawn.clear();
    top = VqNewObject(TestGroup, 0);
    VqLockObject(top);
    CoreRectView__OnSetBounds(top, Rect(0, 0, 100, 100));
    group = NewGroup(top, 2, Rect(10, 10, 60, 60));
    NewView(group, 3, Rect(0, 0, 50, 50));
    screen = VqNewObject(GraphicsCanvas, 0);
    VqLockObject(screen);
    ResourcesBitmap__OnSetFrameSize(screen, {100, 100});
    ResourcesBitmap__Update(screen);
    CoreGroup__OnSetBuffered(group, 1);
  }

  // The locks are released before the base fixture takes down what it set up.
  void TearDown() override {
    VqUnlockObject(screen);
    VqUnlockObject(top);
    ClassTest::TearDown();
  }

  void DrawScreen() {
    CoreView__Draw(top, screen, Rect(0, 0, 100, 100), {0, 0}, 255, 1);
  }

  TestGroup top = nullptr;
  TestGroup group = nullptr;
  GraphicsCanvas screen = nullptr;
};

TEST_F(GroupBufferTest, ChildrenAreRedrawnIntoTheBufferOnlyWhereInvalid) {
  DrawScreen();
  ASSERT_EQ(Drawn.size(), 1u) << "the new buffer is drawn once, whole";
  EXPECT_EQ(Drawn[0].area, Rect(0, 0, 50, 50));
  EXPECT_EQ(Drawn[0].offset, (XPoint{0, 0})) << "in the buffer's coordinates";
  EXPECT_EQ(Drawn[0].opacity, 255);

  Drawn.clear();
  DrawScreen();
  EXPECT_TRUE(Drawn.empty()) << "an unchanged buffer is only copied";

  CoreGroup__InvalidateArea(group, Rect(5, 5, 10, 10));
  DrawScreen();
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].area, Rect(5, 5, 10, 10));
  EXPECT_TRUE(VqIsRectEmpty(group->buffer->InvalidArea));
}

TEST_F(GroupBufferTest, ResizingTheGroupResizesAndRedrawsTheBuffer) {
  DrawScreen();
  Drawn.clear();
  // The new size is 40 - 10 = 30 by 70 - 10 = 60. The child is only 50 high, so its redrawn part
  // is 30 by 50 and not the whole buffer.
  CoreRectView__OnSetBounds(group, Rect(10, 10, 40, 70));
  EXPECT_EQ(group->buffer->FrameSize, (XPoint{30, 60}));
  DrawScreen();
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].area, Rect(0, 0, 30, 50));
}

TEST_F(GroupBufferTest, ObserversHearOfBufferChanges) {
  SlotProbe probe = static_cast<SlotProbe>(
      VqNewObjectIndirect(&class_test::__vmt_SlotProbe, 0));
  VqLockObject(probe);
  VqAttachObjObserver(SlotOf(probe), group, 0);
  DrawScreen();
  // Notices from attaching and from the first draw are delivered and then wiped from the count, so
  // that only the changes below are counted.
  VqProcessSignals();
  probe->Calls = 0;

  // The second call adds an area that is already invalid, so the buffer does not change and no
  // further notice is due.
  CoreGroup__InvalidateArea(group, Rect(0, 0, 5, 5));
  CoreGroup__InvalidateArea(group, Rect(0, 0, 5, 5));
  VqProcessSignals();
  EXPECT_EQ(probe->Calls, 1) << "once for a grown area, not for the same";
  // Giving up the buffer counts as a change too, hence the second notice.
  CoreGroup__OnSetBuffered(group, 0);
  VqProcessSignals();
  EXPECT_EQ(probe->Calls, 2);
  EXPECT_FALSE(CoreGroup__OnGetBuffered(group));
  VqDetachObjObserver(SlotOf(probe), group, 0);
  VqUnlockObject(probe);
}

} // namespace
} // namespace core_test
