// A group's dialog stack as the hit test, the dispatch and the focus see
// it: only the top dialog takes touches and events, and only while no
// fader waits or runs in the group's fader queue; the Focused bit goes to
// the top dialog when it can be focused.
#include "CoreDialogContext.h"
#include "CoreTask.h"
#include "CoreTaskQueue.h"
#include "root_views.h"
#include "view_fixture.h"

namespace core_test {
namespace {

class DialogGroupTest : public ViewTest {
protected:
  DialogGroupTest() {
    Deliveries.clear();
    Touch(top, 10, Rect(0, 0, 480, 272)); // behind everything
    below = Dialog(20);
    above = Dialog(30);
    CoreGroup__RestackTop(top, below); // the stack's order, not the z-order
    Push(below);
    Push(above);
  }

  static TestTouchView Touch(CoreGroup aOwner, XInt32 aId, XRect aBounds) {
    TestTouchView view = NewTouchView(aId, aBounds);
    view->viewState |= CoreViewStateFocusable;
    CoreGroup__Add(aOwner, view, 0);
    return view;
  }

  // A dialog group covering the top with a focusable view of id aId + 1.
  TestGroup Dialog(XInt32 aId) {
    TestGroup dialog = NewGroup(nullptr, aId, Rect(0, 0, 480, 272));
    dialog->viewState |= CoreViewStateDialog | CoreViewStateFocusable |
                         CoreViewStateTouchable | CoreViewStateEnabled;
    Touch(dialog, aId + 1, Rect(0, 0, 480, 272));
    CoreGroup__Add(top, dialog, 0);
    return dialog;
  }

  void Push(CoreGroup aDialog) {
    CoreDialogContext context = VqNewObject(CoreDialogContext, 0);
    context->group = aDialog;
    context->next = top->dialogStack;
    top->dialogStack = context;
  }

  XInt32 HitId() {
    CoreCursorHit hit =
        CoreView__CursorHitTest(top, Rect(100, 100, 101, 101), 0, 1, 0, 0);
    return hit ? static_cast<TestTouchView>(hit->View)->Id : 0;
  }

  XInt32 DispatchedId() {
    CoreEvent event = VqNewObject(CoreEvent, 0);
    XObject taker = CoreGroup__DispatchEvent(top, event);
    return taker ? static_cast<TestTouchView>(taker)->Id : 0;
  }

  // A fader queue with a task waiting in it, not yet started.
  void MakeBusy() {
    top->fadersQueue = VqNewObject(CoreTaskQueue, 0);
    CoreTaskQueue__ScheduleTask(top->fadersQueue,
                                VqNewObject(CoreTask, 0), 0);
  }

  TestGroup top = NewTop(1, Rect(0, 0, 480, 272));
  TestGroup below, above;
};

TEST_F(DialogGroupTest, OnlyTheTopDialogIsHitWhileNoFaderWaitsOrRuns) {
  EXPECT_EQ(HitId(), 31) << "the top dialog, though the one below is in front";

  MakeBusy();
  EXPECT_EQ(HitId(), 10) << "waiting task";
  while (VqProcessSignals())
    ;
  EXPECT_EQ(HitId(), 31) << "the base task ended at once";

  // A task that runs: made current by hand, as a running fader task is.
  CoreTask running = VqNewObject(CoreTask, 0);
  top->fadersQueue->current = running;
  EXPECT_EQ(HitId(), 10) << "running task";
  top->fadersQueue->current = nullptr;
}

TEST_F(DialogGroupTest, TheTopDialogTakesDispatchedEventsFirstUnlessBusy) {
  ASSERT_NE(top->Focus, nullptr);
  EXPECT_EQ(static_cast<TestTouchView>(top->Focus)->Id, 10)
      << "dialogs never become the focus";
  EXPECT_EQ(DispatchedId(), 31);
  MakeBusy();
  EXPECT_EQ(DispatchedId(), 10);
}

TEST_F(DialogGroupTest, TheFocusedBitGoesToAFocusableTopDialog) {
  CoreView__ChangeViewState(top, CoreViewStateFocused, 0);
  EXPECT_TRUE(above->viewState & CoreViewStateFocused);
  EXPECT_FALSE(below->viewState & CoreViewStateFocused);
  EXPECT_TRUE(above->Focus->viewState & CoreViewStateFocused)
      << "and on down the dialog's focus path";

  CoreView__ChangeViewState(top, 0, CoreViewStateFocused);
  EXPECT_FALSE(above->viewState & CoreViewStateFocused);

  above->viewState &= ~CoreViewStateFocusable;
  CoreView__ChangeViewState(top, CoreViewStateFocused, 0);
  EXPECT_FALSE(above->viewState & CoreViewStateFocused);
}

} // namespace
} // namespace core_test
