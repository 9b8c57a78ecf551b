// Dialog changes in virtual time through the shared slide transitions: a
// switch asked for while a slide runs waits for it, then the old dialog
// slides out as the new one slides in; the completion slot is posted once
// at the very end, and a change cancelled while it runs posts its cancel
// slot instead.
#include <vector>

#include "CoreDialogContext.h"
#include "CoreTask.h"
#include "CoreTaskQueue.h"
#include "EffectsTransition.h"
#include "view_fixture.h"

namespace core_test {
namespace {

std::vector<const char*> Notices;

void NoteComplete(XObject, XObject) { Notices.push_back("complete"); }
void NoteCancel(XObject, XObject) { Notices.push_back("cancel"); }

class DialogSequenceTest : public ViewTest {
protected:
  DialogSequenceTest() { Notices.clear(); }

  // Passes of the main loop every 5 ms up to aTicks: timers, then signals.
  void RunUntil(XUInt32 aTicks) {
    for (; now <= aTicks; now += 5) {
      PassAt(now);
      while (VqProcessSignals())
        ;
    }
  }

  static bool Running(CoreGroup aGroup) {
    return aGroup->viewState & CoreViewStateRunningFader;
  }
  static bool Pending(CoreGroup aGroup) {
    return aGroup->viewState & CoreViewStatePendingFader;
  }

  XSlot Complete() { return VqNewSlot(top, NoteComplete); }
  XSlot Cancel() { return VqNewSlot(top, NoteCancel); }

  XUInt32 now = 1000;
  TestGroup top = NewTop(1, Rect(0, 0, 480, 272));
  TestGroup first = NewGroup(nullptr, 10, Rect(0, 0, 480, 272));
  TestGroup second = NewGroup(nullptr, 20, Rect(0, 0, 480, 272));
};

TEST_F(DialogSequenceTest, ASwitchDuringASlideWaitsThenSlidesBothTogether) {
  CoreGroup__PresentDialog(top, first, EffectsSlideLeftCentered(), nullptr,
                           nullptr, nullptr, nullptr, nullptr, XSlot{},
                           XSlot{}, 0);
  RunUntil(1100);
  ASSERT_TRUE(Running(first));

  CoreGroup__SwitchToDialog(top, second, EffectsSlideLeftCentered(), nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr,
                            Complete(), Cancel(), 0);
  EXPECT_EQ(top->dialogStack->group, second);
  RunUntil(1400);
  EXPECT_TRUE(Running(first)) << "the first slide still runs";
  EXPECT_TRUE(Pending(second));
  EXPECT_FALSE(Running(second));

  RunUntil(1800); // the first slide ended at about 1500
  EXPECT_TRUE(Running(second));
  EXPECT_TRUE(Running(first)) << "now sliding out";
  EXPECT_TRUE(Notices.empty());

  RunUntil(2300);
  EXPECT_FALSE(Running(second));
  EXPECT_EQ(second->Owner, top);
  EXPECT_EQ(second->Bounds, Rect(0, 0, 480, 272));
  EXPECT_EQ(first->Owner, nullptr) << "removed once hidden";
  EXPECT_EQ(Notices, (std::vector<const char*>{"complete"}));
  EXPECT_EQ(top->fadersQueue->current, nullptr);
}

TEST_F(DialogSequenceTest, CancellingARunningChangePostsItsCancelSlot) {
  CoreGroup__PresentDialog(top, first, EffectsSlideLeftCentered(), nullptr,
                           nullptr, nullptr, nullptr, nullptr, XSlot{},
                           XSlot{}, 0);
  RunUntil(1100);
  CoreGroup__SwitchToDialog(top, second, EffectsSlideLeftCentered(), nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr,
                            Complete(), Cancel(), 0);
  RunUntil(1700);
  ASSERT_TRUE(Running(second));
  CoreTask__Cancel(top->fadersQueue->current);
  RunUntil(2300);
  EXPECT_EQ(Notices, (std::vector<const char*>{"cancel"}));
}

} // namespace
} // namespace core_test
