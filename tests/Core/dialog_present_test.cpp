// Presenting and switching dialogs: which transition makes which fader for
// which group, how the faders are combined into tasks of the group's fader
// queue, what each dialog's context remembers, the Dialog and Focused
// flags, fading a group with a fader pending, and the misuse that stops
// the system.
#include <map>
#include <string>
#include <vector>

#include "CoreDialogContext.h"
#include "CoreTaskQueue.h"
#include "EffectsFader.h"
#include "EffectsFaderTask.h"
#include "EffectsTransition.h"
#include "view_fixture.h"

namespace core_test {
namespace {

// Which transition made a fader, and of which kind.
std::map<EffectsFader, std::string> Made;

// A transition that makes plain faders (finished at once) and notes them.
struct _obj_TestTransition : _obj_EffectsTransition {
  // No member stands between these section marks, as the one field the record adds is a plain
  // character and not a reference.
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  char Name;
};
typedef _obj_TestTransition* TestTransition;
typedef _vmt_EffectsTransition _vmt_TestTransition;
// Declared ahead of its definition because the initialiser takes its address, while the definition
// in turn needs the initialiser and the Create functions.
extern const XDescriptor<_vmt_TestTransition> __vmt_TestTransition;

// The base initialiser runs first and the two pointers are set after it, so the test's descriptor
// stands whatever the base stored there. In the other order the overridden Create functions could
// be lost.
void TestTransition__Init(TestTransition _this, XObject aLink, XHandle aArg) {
  EffectsTransition__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestTransition;
  _this->VMT = &__vmt_TestTransition;
}

// The method table goes back to the base's before the base tears down, so a virtual call made
// during that step meets base methods and not those of a part already gone.
void TestTransition__Done(TestTransition _this) {
  _this->VMT = &__vmt_EffectsTransition;
  EffectsTransition__Done(_this);
}

// The fader's address is the key under which Faders() finds the text again: transition 'P' and
// kind "present" give "P present", to which the group's id is added later. The one-character
// string is needed because adding a char to a literal would move the pointer instead of joining
// text.
EffectsFader Make(TestTransition aTransition, const char* aKind) {
  EffectsFader fader = VqNewObject(EffectsFader, 0);
  Made[fader] = std::string(1, aTransition->Name) + " " + aKind;
  return fader;
}

EffectsFader TestTransition_CreatePresentFader(TestTransition _this) {
  return Make(_this, "present");
}
EffectsFader TestTransition_CreateDismissFader(TestTransition _this) {
  return Make(_this, "dismiss");
}
EffectsFader TestTransition_CreateRestoreFader(TestTransition _this) {
  return Make(_this, "restore");
}
EffectsFader TestTransition_CreateOverlayFader(TestTransition _this) {
  return Make(_this, "overlay");
}

// The entries fill the method table by position, so their order has to follow the table's layout.
// Only ReInit is taken over from the base; swapping two Create entries would still compile but
// give faders of the wrong kind.
const XDescriptor<_vmt_TestTransition> __vmt_TestTransition = {
    VqClassHead<_obj_TestTransition, _obj_EffectsTransition>(
        "Test::Transition", &__vmt_EffectsTransition),
    VqProc<TestTransition__Init>,
    VqProc<EffectsTransition__ReInit>,
    VqProc<TestTransition__Done>,
    VqProc<TestTransition_CreatePresentFader>,
    VqProc<TestTransition_CreateDismissFader>,
    VqProc<TestTransition_CreateRestoreFader>,
    VqProc<TestTransition_CreateOverlayFader>,
    0};

using Tasks = std::vector<std::vector<std::string>>;

class DialogPresentTest : public ViewTest {
protected:
  DialogPresentTest() {
    // The map outlives each test, and a new fader may get the address of an old one, so entries
    // left over could put a wrong name to it.
    Made.clear();
    for (char name : {'P', 'Q', 'D', 'E', 'O', 'R', 'X', 'Y', 'Z'})
      t[name] = NewTransition(name);
    for (XInt32 id : {10, 20, 30})
      dialogs[id] = NewGroup(top, id, Rect(0, 0, 480, 272));
  }

  TestTransition NewTransition(char aName) {
    // The fixture keeps its transitions in a std::map, which is no reference the collector
    // follows, so each one is locked before it is handed out.
    TestTransition transition = Locked(VqNewObject(TestTransition, 0));
    transition->Name = aName;
    return transition;
  }

  // The faders waiting in the group's queue, task by task, each as
  // "<transition> <kind> <group id>"; the queue then runs empty.
  Tasks Faders() {
    Tasks tasks;
    // A group may have no queue yet; that counts as no tasks, and no signals are processed then.
    CoreTaskQueue queue = top->fadersQueue;
    if (!queue)
      return tasks;
    // The outer vector has one entry per task and the inner one the faders that share the task. So
    // {{"a", "b"}} means two fades in one task, and {{"a"}, {"b"}} two tasks one after the other.
    // The cast relies on the queue holding fader tasks only.
    for (CoreTask task = queue->first; task; task = task->next) {
      tasks.emplace_back();
      for (EffectsFader fader = static_cast<EffectsFaderTask>(task)->first;
           fader; fader = fader->next)
        tasks.back().push_back(
            Made[fader] + " " +
            std::to_string(static_cast<TestGroup>(fader->Group)->Id));
    }
    // The lists must be read before this loop, since running the tasks takes them off the queue.
    // Draining here also means that the next call reports only fades asked for after this one,
    // which is why some tests call Faders() and drop the result.
    while (VqProcessSignals())
      ;
    return tasks;
  }

  // The topmost dialog comes first: presenting 10 and then 20 gives {20, 10}. Without dialogs the
  // result is empty.
  std::vector<XInt32> Stack() {
    std::vector<XInt32> ids;
    for (CoreDialogContext c = top->dialogStack; c; c = c->next)
      ids.push_back(static_cast<TestGroup>(c->group)->Id);
    return ids;
  }

  // A transition left at 0 is passed as null. The override arguments concern the dialog below the
  // new one, so in Present(30, 'P', 0, 0, 0, 'X') the X overlays the old top while P brings in 30.
  void Present(XInt32 aId, char aPresent, char aDismiss = 0,
               char aOverlay = 0, char aRestore = 0, char aOverrideOverlay = 0,
               char aOverrideRestore = 0) {
    CoreGroup__PresentDialog(top, dialogs[aId], T(aPresent), T(aDismiss),
                             T(aOverlay), T(aRestore), T(aOverrideOverlay),
                             T(aOverrideRestore), XSlot{}, XSlot{}, 0);
  }

  // Unlike Present, this takes an override for the dismissal, and it stands before the other two
  // overrides. In Switch(20, 'Q', 0, 0, 0, 'Z', 'X') the Z dismisses the old top and the X
  // overlays the dialog beneath it.
  void Switch(XInt32 aId, char aPresent, char aDismiss = 0, char aOverlay = 0,
              char aRestore = 0, char aOverrideDismiss = 0,
              char aOverrideOverlay = 0, char aOverrideRestore = 0) {
    CoreGroup__SwitchToDialog(top, dialogs[aId], T(aPresent), T(aDismiss),
                              T(aOverlay), T(aRestore), T(aOverrideDismiss),
                              T(aOverrideOverlay), T(aOverrideRestore),
                              XSlot{}, XSlot{}, 0);
  }

  // Only the letters made in the constructor name a transition. Looking up another letter would
  // insert a null entry, so the call would act as if 0 had been given.
  EffectsTransition T(char aName) { return aName ? t[aName] : nullptr; }

  // Member initialisers run before the constructor's body, which needs this group as the owner of
  // the dialogs.
  TestGroup top = NewTop(1, Rect(0, 0, 480, 272));
  std::map<char, TestTransition> t;
  std::map<XInt32, TestGroup> dialogs;
};

TEST_F(DialogPresentTest, TheFirstDialogIsPresentedAloneAndRemembersItsTransitions) {
  Present(10, 'P', 'D', 'O', 'R');
  EXPECT_EQ(Stack(), (std::vector<XInt32>{10}));
  EXPECT_TRUE(dialogs[10]->viewState & CoreViewStateDialog);
  CoreDialogContext context = top->dialogStack;
  EXPECT_EQ(context->dismissTransition, T('D'));
  EXPECT_EQ(context->overlayTransition, T('O'));
  EXPECT_EQ(context->restoreTransition, T('R'));
  EXPECT_EQ(context->overrideRestoreTransition, nullptr);
  // With nothing below on the stack there is no dialog to overlay, so the task holds a single
  // fader.
  EXPECT_EQ(Faders(), (Tasks{{"P present 10"}}));
}

TEST_F(DialogPresentTest, MissingTransitionsStandInForEachOther) {
  // Restore and overlay fill in for each other, and a missing dismiss falls back on the present
  // transition. Here O serves as restore and P as dismiss; the switch below shows the opposite
  // direction, with R serving as overlay.
  Present(10, 'P', 0, 'O', 0);
  EXPECT_EQ(top->dialogStack->restoreTransition, T('O'));
  EXPECT_EQ(top->dialogStack->dismissTransition, T('P'));
  Faders();
  Switch(20, 'Q', 0, 0, 'R');
  EXPECT_EQ(top->dialogStack->overlayTransition, T('R'));
  EXPECT_EQ(top->dialogStack->restoreTransition, T('R'));
  EXPECT_EQ(top->dialogStack->dismissTransition, T('Q'));
}

TEST_F(DialogPresentTest, ADialogOverAnotherOverlaysItInTheSameTask) {
  Present(10, 'P', 'D', 'O', 'R');
  Faders();
  // The overlay fader comes from the O that dialog 10 was presented with, as this call names none
  // of its own.
  Present(20, 'Q');
  EXPECT_EQ(Stack(), (std::vector<XInt32>{20, 10}));
  EXPECT_EQ(Faders(), (Tasks{{"O overlay 10", "Q present 20"}}));

  // Dialog 20 was presented without overlay or restore, so the X can only come from this call's
  // override.
  Present(30, 'P', 0, 0, 0, 'X');
  EXPECT_EQ(Faders(), (Tasks{{"X overlay 20", "P present 30"}}))
      << "the override wins";
  EXPECT_EQ(top->dialogStack->overrideRestoreTransition, T('X'))
      << "and stands in for the missing override restore";
}

TEST_F(DialogPresentTest, WithoutAnOverlayTheOverrideRestoreOverlays) {
  Present(10, 'P');
  Faders();
  Present(20, 'Q', 0, 0, 0, 0, 'Y');
  EXPECT_EQ(Faders(), (Tasks{{"Y overlay 10", "Q present 20"}}));
  // Neither dialog 20 nor this call names an overlay or restore, and the present transition does
  // not fill in for them, so 20 gets no fader.
  Present(30, 'P');
  EXPECT_EQ(Faders(), (Tasks{{"P present 30"}})) << "none for the one below";
}

TEST_F(DialogPresentTest, SwitchingReplacesTheTopAndFadesBelowOldAndNewTogether) {
  Present(10, 'P', 'D', 'O', 'R');
  Present(20, 'Q', 'E');
  Faders();
  // Each fader has its own source: O was remembered for dialog 10, E for the dialog being
  // replaced, and P comes with this call. Dialog 10 stays on the stack and is overlaid again.
  Switch(30, 'P');
  EXPECT_EQ(Stack(), (std::vector<XInt32>{30, 10}));
  EXPECT_FALSE(dialogs[20]->viewState & CoreViewStateDialog);
  EXPECT_TRUE(dialogs[30]->viewState & CoreViewStateDialog);
  EXPECT_EQ(Faders(),
            (Tasks{{"O overlay 10", "E dismiss 20", "P present 30"}}));

  Switch(20, 'Q', 0, 0, 0, 'Z', 'X');
  EXPECT_EQ(Faders(),
            (Tasks{{"X overlay 10", "Z dismiss 30", "Q present 20"}}))
      << "the overrides win";
}

TEST_F(DialogPresentTest, SwitchingRestoresTheOneBelowWhenItHasNoOverlay) {
  Present(10, 'P');
  Present(20, 'Q', 0, 0, 0, 0, 'Y');
  Faders();
  Switch(30, 'P');
  EXPECT_EQ(Faders(),
            (Tasks{{"Y restore 10", "Q dismiss 20", "P present 30"}}))
      << "the old top's override restore";
}

TEST_F(DialogPresentTest, SwitchingTheOnlyDialogDismissesItWithThePresentedOne) {
  Switch(10, 'P', 'D');
  EXPECT_EQ(Faders(), (Tasks{{"P present 10"}})) << "no stack: presents";
  // The D was remembered by the first switch, which had acted as a plain present, so both ways of
  // showing a dialog fill the context alike.
  Switch(20, 'Q');
  EXPECT_EQ(Faders(), (Tasks{{"D dismiss 10", "Q present 20"}}));
  EXPECT_EQ(Stack(), (std::vector<XInt32>{20}));
}

TEST_F(DialogPresentTest, PresentingTheTopAgainSwitchesToIt) {
  Present(10, 'P', 'D');
  Faders();
  // Only the topmost dialog may be presented again; one lower in the stack stops the system, as
  // the misuse table shows. The group is both old and new here, and since it can have one pending
  // fader, the D dismiss gives way to the Q present.
  Present(10, 'Q');
  EXPECT_EQ(Stack(), (std::vector<XInt32>{10}));
  EXPECT_TRUE(dialogs[10]->viewState & CoreViewStateDialog);
  // The present fade of the same group replaces its pending dismiss fade.
  EXPECT_EQ(Faders(), (Tasks{{"Q present 10"}}));
}

TEST_F(DialogPresentTest, TheFocusedFlagMovesToTheFocusableTopDialog) {
  CoreView__ChangeViewState(top, CoreViewStateFocused, 0);
  for (auto& [id, dialog] : dialogs)
    dialog->viewState |= CoreViewStateFocusable;
  // Dialog 10 first takes the focus as an ordinary child. Presenting it must clear the owner's
  // Focus yet leave the Focused flag on the dialog itself.
  CoreGroup__OnSetFocus(top, dialogs[10]);
  Present(10, 'P');
  EXPECT_EQ(top->Focus, nullptr) << "a dialog is never the focus";
  EXPECT_TRUE(dialogs[10]->viewState & CoreViewStateFocused);
  Present(20, 'Q');
  EXPECT_FALSE(dialogs[10]->viewState & CoreViewStateFocused);
  EXPECT_TRUE(dialogs[20]->viewState & CoreViewStateFocused);
  Switch(30, 'P');
  EXPECT_FALSE(dialogs[20]->viewState & CoreViewStateFocused);
  EXPECT_TRUE(dialogs[30]->viewState & CoreViewStateFocused);
}

TEST_F(DialogPresentTest, ANewerFadeOfAGroupReplacesItsPendingFader) {
  EffectsFader first = VqNewObject(EffectsFader, 0);
  EffectsFader second = VqNewObject(EffectsFader, 0);
  EffectsFader other = VqNewObject(EffectsFader, 0);
  Made[first] = "first";
  Made[second] = "second";
  Made[other] = "other";
  CoreGroup__FadeGroup(top, dialogs[10], first, XSlot{}, XSlot{}, 0);
  EXPECT_TRUE(dialogs[10]->viewState & CoreViewStatePendingFader);
  EXPECT_EQ(dialogs[10]->pendingFader, first);
  CoreGroup__FadeGroup(top, dialogs[20], other, XSlot{}, XSlot{}, 1);
  // This takes the first fader out of the queue and does not reuse its place: the other group's
  // fader, asked for earlier, runs first and the second one follows in a task of its own.
  CoreGroup__FadeGroup(top, dialogs[10], second, XSlot{}, XSlot{}, 0);
  EXPECT_EQ(dialogs[10]->pendingFader, second);
  EXPECT_EQ(Faders(), (Tasks{{"other 20"}, {"second 10"}}));
}

// The shared show/hide transition end to end: no transition given, the
// dialog shows centred once the queue ran, and the queue is idle again.
TEST_F(DialogPresentTest, WithoutTransitionsTheDialogIsShownCentred) {
  TestGroup dialog = NewGroup(nullptr, 40, Rect(0, 0, 100, 50));
  // Hidden before it is added, so that being visible at the end can only result from the fade.
  CoreView__ChangeViewState(dialog, 0, CoreViewStateVisible);
  CoreGroup__Add(top, dialog, 0);
  CoreGroup__PresentDialog(top, dialog, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, XSlot{}, XSlot{}, 0);
  EXPECT_EQ(top->dialogStack->dismissTransition, EffectsShowHideCentered());
  EXPECT_TRUE(dialog->viewState & CoreViewStatePendingFader);
  while (VqProcessSignals())
    ;
  EXPECT_EQ(dialog->Owner, top);
  EXPECT_TRUE(dialog->viewState & CoreViewStateVisible);
  EXPECT_FALSE(dialog->viewState &
               (CoreViewStatePendingFader | CoreViewStateRunningFader));
  // Centred in 480 by 272: (480 - 100) / 2 = 190 and (272 - 50) / 2 = 111, with the size of 100 by
  // 50 kept.
  EXPECT_EQ(dialog->Bounds, Rect(190, 111, 290, 161));
  EXPECT_EQ(top->fadersQueue->current, nullptr);
  EXPECT_EQ(top->fadersQueue->first, nullptr);
}

TEST_F(DialogPresentTest, ANullGroupIsIgnored) {
  // The fader is null as well, which would stop the system for a real group, so the group has to
  // be checked first.
  CoreGroup__FadeGroup(top, nullptr, nullptr, XSlot{}, XSlot{}, 0);
  Present(10, 'P');
  CoreGroup__PresentDialog(top, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, XSlot{}, XSlot{}, 0);
  CoreGroup__SwitchToDialog(top, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, XSlot{}, XSlot{}, 0);
  EXPECT_EQ(Stack(), (std::vector<XInt32>{10}));
}

// Each misuse in a fresh process: the message, then the halt.
struct Misuse {
  const char* message;
  // The first group owns the other two, which are siblings. The table's lambdas capture nothing,
  // as they must to convert to a plain function pointer.
  void (*act)(CoreGroup aTop, CoreGroup aA, CoreGroup aB);
};

const Misuse Misuses[] = {
    {"No fader to perform the fade-in/out operation",
     [](CoreGroup aTop, CoreGroup aA, CoreGroup) {
       CoreGroup__FadeGroup(aTop, aA, nullptr, XSlot{}, XSlot{}, 0);
     }},
    {"Trying to use the same fader twice",
     [](CoreGroup aTop, CoreGroup aA, CoreGroup aB) {
       EffectsFader fader = VqNewObject(EffectsFader, 0);
       CoreGroup__FadeGroup(aTop, aA, fader, XSlot{}, XSlot{}, 0);
       CoreGroup__FadeGroup(aTop, aB, fader, XSlot{}, XSlot{}, 0);
     }},
    {"Trying to fade-in/out a group which belongs to another owner",
     [](CoreGroup, CoreGroup aA, CoreGroup aB) {
       // The sibling is passed as the owner, although both groups belong to the top group.
       CoreGroup__FadeGroup(aB, aA, VqNewObject(EffectsFader, 0), XSlot{},
                            XSlot{}, 0);
     }},
    {"The dialog component is already presented",
     [](CoreGroup aTop, CoreGroup aA, CoreGroup aB) {
       // The second dialog is needed in between: with the first still on top, the last call would
       // be taken as a switch to itself and not be refused.
       CoreGroup__PresentDialog(aTop, aA, 0, 0, 0, 0, 0, 0, XSlot{}, XSlot{},
                                0);
       CoreGroup__PresentDialog(aTop, aB, 0, 0, 0, 0, 0, 0, XSlot{}, XSlot{},
                                0);
       CoreGroup__PresentDialog(aTop, aA, 0, 0, 0, 0, 0, 0, XSlot{}, XSlot{},
                                0);
     }},
    {"The dialog component is already presented",
     [](CoreGroup aTop, CoreGroup aA, CoreGroup aB) {
       CoreGroup__PresentDialog(aTop, aA, 0, 0, 0, 0, 0, 0, XSlot{}, XSlot{},
                                0);
       CoreGroup__PresentDialog(aTop, aB, 0, 0, 0, 0, 0, 0, XSlot{}, XSlot{},
                                0);
       CoreGroup__SwitchToDialog(aTop, aA, 0, 0, 0, 0, 0, 0, 0, XSlot{},
                                 XSlot{}, 0);
     }},
};

// EXPECT_DEATH runs its block in a child process, so the system is powered up and the groups are
// built inside the block. The halt of one case then leaves nothing behind for the next.
TEST(DialogPresentDeathTest, MisuseStopsTheSystemWithItsMessage) {
  for (const Misuse& m : Misuses)
    EXPECT_DEATH(
        {
          PowerUpForDeath();
          CoreGroup top = NewGroup(nullptr, 1, Rect(0, 0, 480, 272));
          CoreGroup a = NewGroup(top, 2, Rect(0, 0, 10, 10));
          CoreGroup b = NewGroup(top, 3, Rect(0, 0, 10, 10));
          m.act(top, a, b);
        },
        HaltPattern(m.message))
        << m.message;
}

} // namespace
} // namespace core_test
