// Faders in a task of a queue, and the transitions that make them: a slide
// presenting and dismissing a full-size dialog in virtual time, the show/
// hide placement by alignment and margins, the fader task's links, its
// cancel notices and its fatal misuse.
#include "CoreGroup.h"
#include "CoreTaskQueue.h"
#include "EffectsFaderTask.h"
#include "EffectsPositionFader.h"
#include "EffectsShowHideTransition.h"
#include "EffectsSlideTransition.h"
#include "EffectsVisibilityFader.h"
#include "effects_fixture.h"

namespace effects_test {
namespace {

using core_test::PowerUpForDeath;
using core_test::Rect;

// The dialog starts without an owner, as a fader may have to add it. Tests that dismiss it, or
// that need it in the tree, add it themselves.
class Fading : public EffectsTest {
protected:
  void SetUp() override {
    owner = Locked(VqNewObject(CoreGroup, 0));
    CoreRectView__OnSetBounds(owner, Rect(0, 0, 480, 272));
    dialog = Locked(VqNewObject(CoreGroup, 0));
    CoreRectView__OnSetBounds(dialog, Rect(0, 0, 480, 272));
    queue = Locked(VqNewObject(CoreTaskQueue, 0));
    completed = Locked(VqNewObject(SlotProbe, 0));
    cancelled = Locked(VqNewObject(SlotProbe, 0));
  }

  // The fader for the dialog in the owner, alone in a task of the queue.
  EffectsFaderTask Run(EffectsFader aFader, CoreGroup aGroup) {
    // Owner, group and slots are set before the task is scheduled, because the Settle below
    // already lets the fader start. On return a timed fader shows its first frame, and one that
    // needs no time has completed.
    aFader->Owner = owner;
    aFader->Group = aGroup;
    aFader->onComplete = SlotOf(completed);
    aFader->onCancel = SlotOf(cancelled);
    EffectsFaderTask task = VqNewObject(EffectsFaderTask, 0);
    EffectsFaderTask__AddFader(task, aFader);
    CoreTaskQueue__ScheduleTask(queue, task, 0);
    Settle();
    return task;
  }

  static bool Visible(CoreGroup aGroup) {
    return CoreGroup__OnGetVisible(aGroup);
  }

  CoreGroup owner = nullptr;
  CoreGroup dialog = nullptr;
  CoreTaskQueue queue = nullptr;
  SlotProbe completed = nullptr;
  SlotProbe cancelled = nullptr;
};

// At the start the dialog lies just outside the owner, with its left edge on 480. At 1250 it has
// moved 7/8 of 480, which is 420, and stands at 60, while the linear opacity is at 127.5, rounded
// to 128. The task stays the queue's current one until the end frame at 1500. Then the running
// flag is cleared and the queue is empty.
TEST_F(Fading, SlideLeftPresentsFromTheRightEdgeIn500Ms) {
  EffectsFader fader =
      EffectsTransition__CreatePresentFader(EffectsSlideLeftCentered());
  Run(fader, dialog);
  EXPECT_EQ(dialog->Owner, owner);
  EXPECT_TRUE(Visible(dialog));
  EXPECT_EQ(dialog->Bounds, Rect(480, 0, 960, 272));
  EXPECT_EQ(dialog->Opacity, 0);
  EXPECT_TRUE(dialog->viewState & CoreViewStateRunningFader);

  // Half the time: FastIn_EaseOut has gone 7/8 of the way, the opacity half.
  PassAt(1250);
  EXPECT_EQ(dialog->Bounds, Rect(60, 0, 540, 272));
  EXPECT_EQ(dialog->Opacity, 128);
  EXPECT_EQ(completed->Calls, 0);
  EXPECT_EQ(queue->current, fader->task);

  PassAt(1500);
  Settle();
  EXPECT_EQ(dialog->Bounds, Rect(0, 0, 480, 272));
  EXPECT_EQ(dialog->Opacity, 255);
  EXPECT_EQ(completed->Calls, 1);
  EXPECT_EQ(completed->Sender, fader);
  EXPECT_FALSE(dialog->viewState & CoreViewStateRunningFader);
  EXPECT_EQ(queue->current, nullptr);
}

// The dialog must be in the owner first, or there would be nothing to slide out. The position
// covers 7/8 of 480 in half the time, as when presenting, and gives 420. The opacity falls from
// 255, so its middle is 128 again. Only after the last frame is the dialog taken from its owner.
TEST_F(Fading, SlideRightDismissesOverTheRightEdgeAndRemoves) {
  CoreGroup__Add(owner, dialog, 0);
  EffectsFader fader =
      EffectsTransition__CreateDismissFader(EffectsSlideRightCentered());
  Run(fader, dialog);
  PassAt(1250);
  EXPECT_EQ(dialog->Bounds, Rect(420, 0, 900, 272));
  EXPECT_EQ(dialog->Opacity, 128);
  PassAt(1500);
  Settle();
  EXPECT_EQ(dialog->Owner, nullptr);
  EXPECT_FALSE(Visible(dialog));
  EXPECT_EQ(completed->Calls, 1);
}

// The dialog has no owner yet, so it counts as hidden. The clock is never moved here: completion
// has to come from the signals alone, without a timer tick.
TEST_F(Fading, HidingAHiddenGroupSkipsTheAnimation) {
  EffectsFader fader =
      EffectsTransition__CreateOverlayFader(EffectsSlideUpCentered());
  Run(fader, dialog);
  Settle();
  // Added for the overlay, at once complete, invisible and kept.
  EXPECT_EQ(completed->Calls, 1);
  EXPECT_EQ(dialog->Owner, owner);
  EXPECT_FALSE(Visible(dialog));
}

// The centre is ((480 - 100) / 2, (272 - 50) / 2) = (190, 111). A slide to the left enters at X =
// 480, the owner's width, and leaves at X = -100, the dialog's own width beyond the edge. Diagonal
// slides do this on both axes, a straight one keeps the centre on the other axis, and without a
// direction both points are the centre.
TEST_F(Fading, SlideStartsOnTheSideOppositeToItsDirection) {
  struct Case {
    CoreDirection direction;
    XPoint start, leave;
  };
  // A 100 x 50 dialog centred at (190, 111) in the 480 x 272 owner.
  const Case cases[] = {
      {CoreDirectionTopLeft, {480, 272}, {-100, -50}},
      {CoreDirectionLeft, {480, 111}, {-100, 111}},
      {CoreDirectionBottomLeft, {480, -50}, {-100, 272}},
      {CoreDirectionTop, {190, 272}, {190, -50}},
      {CoreDirectionBottom, {190, -50}, {190, 272}},
      {CoreDirectionTopRight, {-100, 272}, {480, -50}},
      {CoreDirectionRight, {-100, 111}, {480, 111}},
      {CoreDirectionBottomRight, {-100, -50}, {480, 272}},
      {CoreDirectionNone, {190, 111}, {190, 111}},
  };
  for (const Case& c : cases) {
    EffectsSlideTransition slide =
        Locked(VqNewObject(EffectsSlideTransition, 0));
    slide->Direction = c.direction;
    CoreGroup small = Locked(VqNewObject(CoreGroup, 0));
    CoreRectView__OnSetBounds(small, Rect(0, 0, 100, 50));
    EffectsPositionFader in = VqCastObjectTo(
        EffectsTransition__CreatePresentFader(slide), EffectsPositionFader);
    in->Owner = owner;
    in->Group = small;
    // The signal is sent directly, without a task or queue, so the computed positions can be read
    // right after it and no time passes. Owner and Group have to be set before, since the
    // positions depend on the size of both.
    VqSignal(in->OnInitialize, in);
    EXPECT_EQ(small->Bounds.Point1, c.start) << c.direction;
    EXPECT_EQ(in->PositionEffect.Value2, (XPoint{190, 111})) << c.direction;

    // The presenting fader was initialized but never run, so the dialog still stands at its start
    // point. It is put in the centre, where a finished slide would have left it, before the
    // dismissing fader is initialized.
    CoreRectView__OnSetBounds(small, Rect(190, 111, 290, 161));
    EffectsPositionFader out = VqCastObjectTo(
        EffectsTransition__CreateDismissFader(slide), EffectsPositionFader);
    out->Owner = owner;
    out->Group = small;
    VqSignal(out->OnInitialize, out);
    EXPECT_EQ(out->PositionEffect.Value2, c.leave) << c.direction;
  }
}

// Values outside the limits are brought to the nearest one: a duration of 5 becomes 15, 40 bounces
// become 10, an exponent of 0 becomes 1 and an elasticity of 2 becomes 1. The chosen timing
// applies to the position only, as the opacity stays linear. Presenting moves the dialog to the
// top, restoring does not, and an overlay adds the dialog but keeps it when hidden.
TEST_F(Fading, SlideFadersTakeTheTransitionsTimingClamped) {
  EffectsSlideTransition slide = Locked(VqNewObject(EffectsSlideTransition, 0));
  slide->Duration = 5;
  slide->Timing = EffectsTimingBounce_Out;
  slide->Bounces = 40;
  slide->Exponent = 0.0f;
  slide->Elasticity = 2.0f;
  EffectsPositionFader fader = VqCastObjectTo(
      EffectsTransition__CreatePresentFader(slide), EffectsPositionFader);
  EXPECT_EQ(fader->PositionEffect.CycleDuration, 15);
  EXPECT_EQ(fader->OpacityEffect.CycleDuration, 15);
  EXPECT_EQ(fader->PositionEffect.Timing, EffectsTimingBounce_Out);
  EXPECT_EQ(fader->OpacityEffect.Timing, EffectsTimingLinear);
  EXPECT_EQ(fader->PositionEffect.Bounces, 10);
  EXPECT_EQ(fader->PositionEffect.Exponent, 1.0f);
  EXPECT_EQ(fader->PositionEffect.Elasticity, 1.0f);
  EXPECT_EQ(fader->OpacityEffect.Value1, 0);
  EXPECT_EQ(fader->OpacityEffect.Value2, 255);
  EXPECT_TRUE(fader->RestackTopmost);
  EXPECT_FALSE(
      VqCastObjectTo(EffectsTransition__CreateRestoreFader(slide), EffectsFader)
          ->RestackTopmost);
  EffectsFader overlay = EffectsTransition__CreateOverlayFader(slide);
  EXPECT_TRUE(overlay->AddToOwner);
  EXPECT_FALSE(overlay->RemoveIfHidden);
}

// Margins shrink the area before the dialog is aligned. Centred, X is 10 + (480 - 10 - 30 - 200) /
// 2 = 130 and Y is 20 + (272 - 20 - 40 - 100) / 2 = 76. At the right and bottom, 480 - 30 - 200 =
// 250 and 272 - 40 - 100 = 132. With no alignment flag set, the dialog goes to the left and top
// margins.
TEST_F(Fading, ShowHidePlacesByAlignmentAndMargins) {
  struct Case {
    EffectsDialogAlignment alignment;
    XPoint at;
  };
  // A 200 x 100 dialog; margins left 10, top 20, right 30, bottom 40.
  const Case cases[] = {
      {EffectsDialogAlignmentAlignHorzCenter |
           EffectsDialogAlignmentAlignVertCenter,
       {130, 76}},
      {EffectsDialogAlignmentAlignHorzLeft | EffectsDialogAlignmentAlignVertTop,
       {10, 20}},
      {EffectsDialogAlignmentAlignHorzRight |
           EffectsDialogAlignmentAlignVertBottom,
       {250, 132}},
      {0, {10, 20}},
  };
  for (const Case& c : cases) {
    EffectsShowHideTransition show =
        Locked(VqNewObject(EffectsShowHideTransition, 0));
    show->Alignment = c.alignment;
    show->MarginLeft = 10;
    show->MarginTop = 20;
    show->MarginRight = 30;
    show->MarginBottom = 40;
    CoreGroup box = Locked(VqNewObject(CoreGroup, 0));
    CoreRectView__OnSetBounds(box, Rect(0, 0, 200, 100));
    // All rows share this probe, so without the reset the second row would already count two
    // calls.
    completed->Calls = 0;
    // Showing takes no time: the dialog is placed and the fader completed within Run, at an
    // unchanged clock.
    Run(EffectsTransition__CreatePresentFader(show), box);
    EXPECT_EQ(box->Bounds, Rect(c.at.X, c.at.Y, c.at.X + 200, c.at.Y + 100))
        << c.alignment;
    EXPECT_EQ(box->Owner, owner);
    EXPECT_TRUE(Visible(box));
    EXPECT_EQ(completed->Calls, 1);
  }
}

// The dialog holds the focus of its owner when it is dismissed. Afterwards the owner must not keep
// pointing to a view that is no longer in its tree.
TEST_F(Fading, ShowHideDismissRemovesAtTheEndAndGivesUpTheFocus) {
  CoreGroup__Add(owner, dialog, 0);
  CoreGroup__OnSetFocus(owner, dialog);
  Run(EffectsTransition__CreateDismissFader(EffectsShowHideCentered()), dialog);
  Settle();
  EXPECT_EQ(owner->Focus, nullptr);
  EXPECT_EQ(dialog->Owner, nullptr);
  EXPECT_FALSE(Visible(dialog));
  EXPECT_EQ(completed->Calls, 1);
}

TEST_F(Fading, TaskKeepsItsFadersInOrderAndCancelsWhenEmptied) {
  EffectsFaderTask task = Locked(VqNewObject(EffectsFaderTask, 0));
  EffectsFader a = VqNewObject(EffectsFader, 0);
  EffectsFader b = VqNewObject(EffectsFader, 0);
  SlotProbe cancelledB = Locked(VqNewObject(SlotProbe, 0));
  a->onCancel = SlotOf(cancelled);
  b->onCancel = SlotOf(cancelledB);
  EffectsFaderTask__AddFader(task, a);
  EffectsFaderTask__AddFader(task, b);
  EXPECT_EQ(task->first, a);
  EXPECT_EQ(task->last, b);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  // Signals are not delivered here on purpose. The task must still be waiting, since removing a
  // fader from a running task halts the system.
  CoreTaskQueue__ScheduleTask(queue, task, 0);

  // Removed while the task waits: a is cancelled, b keeps the task going.
  EffectsFaderTask__RemoveFader(task, a);
  EXPECT_EQ(a->task, nullptr);
  EXPECT_EQ(task->first, b);
  EXPECT_EQ(task->last, b);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_EQ(task->queue, queue);

  // Without its last fader the task has nothing left to do, so it leaves the queue by itself.
  EffectsFaderTask__RemoveFader(task, b);
  EXPECT_EQ(task->first, nullptr);
  EXPECT_EQ(task->queue, nullptr);
  // The counts are read once the waiting signals are delivered. Each fader must have been
  // cancelled exactly once and be the sender of its own notice.
  Settle();
  EXPECT_EQ(cancelled->Calls, 1);
  EXPECT_EQ(cancelled->Sender, a);
  EXPECT_EQ(cancelledB->Calls, 1);
  EXPECT_EQ(cancelledB->Sender, b);
}

// A plain EffectsFader has no animation, so it completes with the signals and without any tick.
// Both the pending and the running flag must be gone from the dialog. The finished task still
// keeps its fader in the list.
TEST_F(Fading, BaseFadersFinishAtOnceAndCompleteTheirTask) {
  EffectsFader fader = VqNewObject(EffectsFader, 0);
  EffectsFaderTask task = Run(fader, dialog);
  Settle();
  EXPECT_EQ(completed->Calls, 1);
  EXPECT_EQ(queue->current, nullptr);
  EXPECT_FALSE(dialog->viewState &
               (CoreViewStateRunningFader | CoreViewStatePendingFader));
  EXPECT_EQ(task->first, fader);
}

// Each misuse in a fresh board: the message, then the halt.
struct Misuse {
  const char* message;
  // A plain function pointer, so the lambdas in the table cannot capture anything. They get all
  // they need as arguments.
  void (*act)(EffectsFaderTask aTask, EffectsFaderTask aOther,
              EffectsFader aFader);
};

const Misuse Misuses[] = {
    {"The fader belongs already to a task",
     [](EffectsFaderTask t, EffectsFaderTask o, EffectsFader f) {
       // The first call is legal and makes the other task the fader's owner. The second one has to
       // halt.
       EffectsFaderTask__AddFader(o, f);
       EffectsFaderTask__AddFader(t, f);
     }},
    {"The fader doesn't belong to this task",
     [](EffectsFaderTask t, EffectsFaderTask o, EffectsFader f) {
       // The fader does belong to a task, just not to the one asked to remove it.
       EffectsFaderTask__AddFader(o, f);
       EffectsFaderTask__RemoveFader(t, f);
     }},
    {"Trying to add a fader to a task, which is actually running",
     [](EffectsFaderTask t, EffectsFaderTask, EffectsFader f) {
       // Makes the task look running by hand: it is the current task of a queue, without being
       // scheduled and without any signal delivered.
       t->queue = VqNewObject(CoreTaskQueue, 0);
       t->queue->current = t;
       EffectsFaderTask__AddFader(t, f);
     }},
    {"Trying to remove a fader from a task, which is actually running",
     [](EffectsFaderTask t, EffectsFaderTask, EffectsFader f) {
       // Added while the task has no queue yet. The other way round, AddFader would halt first,
       // with the message of the case above.
       EffectsFaderTask__AddFader(t, f);
       t->queue = VqNewObject(CoreTaskQueue, 0);
       t->queue->current = t;
       EffectsFaderTask__RemoveFader(t, f);
     }},
};

// EXPECT_DEATH runs its block in a child process, so a halt ends only that child and the loop goes
// on to the next misuse. For the same reason the board is powered up and the objects are made
// inside the block. The suite's name ends in DeathTest, which makes GoogleTest run it before the
// other suites.
TEST(FaderTaskDeathTest, MisuseStopsTheSystemWithItsMessage) {
  for (const Misuse& m : Misuses)
    EXPECT_DEATH(
        {
          PowerUpForDeath();
          m.act(VqNewObject(EffectsFaderTask, 0),
                VqNewObject(EffectsFaderTask, 0), VqNewObject(EffectsFader, 0));
        },
        HaltPattern(m.message))
        << m.message;
}

} // namespace
} // namespace effects_test
