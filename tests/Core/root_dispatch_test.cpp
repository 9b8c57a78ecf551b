// Events sent through the root: the external time stamp taken once, the
// on-screen keyboard asked before the focus path, key events ignored while
// the animation lock is held, and broadcasts stamped alike.
#include "CoreRoot.h"
#include "root_fixture.h"
#include "root_views.h"

namespace core_test {
namespace {

class RootDispatchTest : public CoreTest {
protected:
  // Deliveries outlives a single test, so it is emptied before anything can be sent.
  RootDispatchTest() {
    Deliveries.clear();
    CoreRoot__Initialize(root, XPoint{480, 272});
    // The bit is set before the add: no test sets the focus by hand, yet root->Focus must already
    // be this view.
    focused->viewState |= CoreViewStateFocusable;
    CoreGroup__Add(root, focused, 0);
  }

  CoreKeyEvent NewKey() {
    CoreKeyEvent key = VqNewObject(CoreKeyEvent, 0);
    return CoreKeyEvent__Initialize(key, CoreKeyCodeOk, 0, 1);
  }

  CoreRoot root = Locked(VqNewObject(CoreRoot, 0));
  TestTouchView focused = NewTouchView(1, Rect(0, 0, 10, 10));
};

TEST_F(RootDispatchTest, TheFocusPathGetsTheEventAndItsTimeStamp) {
  ASSERT_EQ(root->Focus, focused);
  SetTicks(2000);
  CoreKeyEvent key = NewKey();

  struct Case {
    XUInt32 stamp;
    XUInt32 time;
    XBool exact;
  };
  // The same key goes out twice at tick 2000. Without a stamp it keeps time 2000 and is not exact;
  // with stamp 777 it carries 777 and is exact.
  const Case cases[] = {{0, 2000, 0}, {777, 777, 1}};
  for (const Case& c : cases) {
    root->currentEventTimestamp = c.stamp;
    EXPECT_EQ(CoreGroup__DispatchEvent(root, key), focused);
    EXPECT_EQ(key->Time, c.time);
    EXPECT_EQ(key->IsTimeExact, c.exact);
    EXPECT_EQ(root->currentEventTimestamp, 0u);
  }
  EXPECT_EQ(Kinds(TakeDeliveries()), (std::vector<std::string>{"1 other",
                                                               "1 other"}));
}

TEST_F(RootDispatchTest, KeysWaitForTheAnimationLock) {
  root->animationLock = 1;
  root->currentEventTimestamp = 55;
  EXPECT_EQ(CoreGroup__DispatchEvent(root, NewKey()), nullptr);
  // The ignored key still uses up the stamp, so 55 cannot end up on a later event.
  EXPECT_EQ(root->currentEventTimestamp, 0u);
  EXPECT_TRUE(TakeDeliveries().empty());

  // Other events still pass.
  CoreEvent event = VqNewObject(CoreEvent, 0);
  EXPECT_EQ(CoreGroup__DispatchEvent(root, event), focused);
}

TEST_F(RootDispatchTest, TheVirtualKeyboardIsAskedFirst) {
  CoreGroup keyboard = VqNewObject(CoreGroup, 0);
  TestTouchView key = NewTouchView(2, Rect(0, 0, 10, 10));
  key->viewState |= CoreViewStateFocusable;
  CoreGroup__Add(keyboard, key, 0);
  // The keyboard is not added to the root here; the pointer alone brings it the event. The focused
  // view must hear nothing, hence the single delivery from view 2.
  root->VirtualKeyboard = keyboard;

  EXPECT_EQ(CoreGroup__DispatchEvent(root, NewKey()), key);
  EXPECT_EQ(Kinds(TakeDeliveries()), (std::vector<std::string>{"2 other"}));
}

TEST_F(RootDispatchTest, TheVirtualKeyboardNeverTakesTheRootsFocus) {
  CoreGroup keyboard = VqNewObject(CoreGroup, 0);
  CoreGroup__Add(root, keyboard, 0);
  root->VirtualKeyboard = keyboard;
  CoreGroup__OnSetFocus(root, keyboard);
  EXPECT_EQ(root->Focus, focused);
  // Clearing the focus does work, so the refusal above concerns the keyboard and not every change.
  CoreGroup__OnSetFocus(root, nullptr);
  EXPECT_EQ(root->Focus, nullptr);
}

TEST_F(RootDispatchTest, BroadcastsAreStampedToo) {
  SetTicks(3000);
  CoreEvent event = VqNewObject(CoreEvent, 0);
  // One less than the tick, so the time found in the event shows which of the two was used.
  root->currentEventTimestamp = 2999;
  EXPECT_EQ(CoreGroup__BroadcastEvent(root, event, 0), focused);
  EXPECT_EQ(event->Time, 2999u);
  EXPECT_TRUE(event->IsTimeExact);
  EXPECT_EQ(root->currentEventTimestamp, 0u);
}

} // namespace
} // namespace core_test
