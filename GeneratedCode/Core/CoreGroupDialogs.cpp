// The dialog stack of a group and the fader queue that changes it.
#include "CoreDialogContext.h"
#include "CoreGroup.h"
#include "CoreTaskQueue.h"
#include "EffectsFader.h"
#include "EffectsFaderTask.h"
#include "EffectsTransition.h"
#include "vqdebug.h"

// Turns changes of a group's dialog stack into fades run by the group's fader queue. PresentDialog
// pushes a context on dialogStack, SwitchToDialog replaces the top one, and the two hand over to
// each other depending on what the stack holds. Both update the stack and the view states at once
// and then pass faders to FadeGroup, which binds them to a group and places them in tasks. The
// transitions kept in a context serve the later changes that cover, uncover or dismiss its dialog.
static constexpr XConstantString NoFader(
    u"No fader to perform the fade-in/out operation");
static constexpr XConstantString FaderUsedTwice(
    u"Trying to use the same fader twice");
static constexpr XConstantString GroupOfOtherOwner(
    u"Trying to fade-in/out a group which belongs to another owner");
static constexpr XConstantString AlreadyPresented(
    u"The dialog component is already presented");

// MakeDialog compares against the whole mask, since a plain bit test would accept a dialog with
// just one of the two flags.
static const XSet FocusableEnabled =
    CoreViewStateFocusable | CoreViewStateEnabled;

void CoreGroup_FadeGroup(CoreGroup _this, CoreGroup aGroup,
                         EffectsFader aFader, XSlot aComplete, XSlot aCancel,
                         XBool aCombine) {
  if (!aGroup)
    return;
  if (!aFader)
    VqThrow(NoFader.String());
  // A fader serves a single fade. Group and Owner are filled below, so finding one of them or a
  // task set means that the fader is already in use.
  if (aFader->Group || aFader->Owner || aFader->task)
    VqThrow(FaderUsedTwice.String());
  // A group with no owner is accepted; one in another group is refused before anything has been
  // changed.
  if (aGroup->Owner && aGroup->Owner != _this)
    VqThrow(GroupOfOtherOwner.String());

  if (!_this->fadersQueue)
    _this->fadersQueue = VqNewObject(CoreTaskQueue, 0);
  aFader->Owner = _this;
  aFader->Group = aGroup;
  aFader->onComplete = aComplete;
  aFader->onCancel = aCancel;

  // A newer fade of the same group replaces the one still waiting.
  if (EffectsFader pending = aGroup->pendingFader)
    EffectsFaderTask__RemoveFader(pending->task, pending);
  // Recorded after the older fader has been taken out, so that the next call finds this one.
  aGroup->pendingFader = aFader;
  CoreView__ChangeViewState(aGroup, CoreViewStatePendingFader, 0);

  CoreTaskQueue queue = _this->fadersQueue;
  // Combining needs a task to join: with an empty queue a combined fade still gets a task of its
  // own.
  if (aCombine && queue->last) {
    EffectsFaderTask__AddFader(static_cast<EffectsFaderTask>(queue->last),
                               aFader);
    return;
  }
  EffectsFaderTask task = VqNewObject(EffectsFaderTask, 0);
  EffectsFaderTask__AddFader(task, aFader);
  CoreTaskQueue__ScheduleTask(queue, task, 0);
}

// The context of a dialog remembers its transitions for the changes after.
static CoreDialogContext NewContext(CoreGroup aDialog,
                                    EffectsTransition aPresent,
                                    EffectsTransition aDismiss,
                                    EffectsTransition aOverlay,
                                    EffectsTransition aRestore,
                                    EffectsTransition aOverrideRestore) {
  CoreDialogContext context = VqNewObject(CoreDialogContext, 0);
  context->group = aDialog;
  context->overrideRestoreTransition = aOverrideRestore;
  // Overlay and restore stand in for each other, and present for a missing dismiss. With aPresent
  // P, aRestore R and the others null, the dialog is dismissed with P and both overlaid and
  // restored with R. With neither overlay nor restore given, both stay null.
  context->overlayTransition = aOverlay ? aOverlay : aRestore;
  context->dismissTransition = aDismiss ? aDismiss : aPresent;
  context->restoreTransition = aRestore ? aRestore : aOverlay;
  return context;
}

// The dialog becomes one: never the group's focus, Focused when the group
// is and the dialog can be focused.
static void MakeDialog(CoreGroup _this, CoreGroup aDialog) {
  if (_this->Focus == aDialog)
    CoreGroup__OnSetFocus(_this, nullptr);
  XSet set = CoreViewStateDialog;
  if ((_this->viewState & CoreViewStateFocused) &&
      (aDialog->viewState & FocusableEnabled) == FocusableEnabled)
    set |= CoreViewStateFocused;
  CoreView__ChangeViewState(aDialog, set, 0);
}

static EffectsTransition PresentOrDefault(EffectsTransition aPresent) {
  return aPresent ? aPresent : EffectsShowHideCentered();
}

void CoreGroup_PresentDialog(
    CoreGroup _this, CoreGroup aDialogGroup, EffectsTransition aPresent,
    EffectsTransition aDismiss, EffectsTransition aOverlay,
    EffectsTransition aRestore, EffectsTransition aOverrideOverlay,
    EffectsTransition aOverrideRestore, XSlot aComplete, XSlot aCancel,
    XBool aCombine) {
  if (!aDialogGroup)
    return;
  CoreDialogContext below = _this->dialogStack;
  // The dialog on top is presented again as a switch to itself. The two functions cannot call each
  // other forever: this branch needs a stack that is not empty, and SwitchToDialog comes back here
  // only when it is empty.
  if (below && below->group == aDialogGroup) {
    CoreGroup_SwitchToDialog(_this, aDialogGroup, aPresent, aDismiss,
                             aOverlay, aRestore, nullptr, aOverrideOverlay,
                             aOverrideRestore, aComplete, aCancel, aCombine);
    return;
  }
  if (aDialogGroup->viewState & CoreViewStateDialog)
    VqThrow(AlreadyPresented.String());

  EffectsTransition belowTransition = nullptr;
  if (below) {
    // The first transition available wins: the caller's override, the lower dialog's own overlay,
    // then the override restore. Without one the lower dialog is not faded.
    belowTransition = aOverrideOverlay ? aOverrideOverlay
                      : below->overlayTransition ? below->overlayTransition
                                                 : aOverrideRestore;
  }
  // An override for covering the lower dialog also serves for uncovering it, unless the caller
  // gave one for that.
  if (aOverrideOverlay && !aOverrideRestore)
    aOverrideRestore = aOverrideOverlay;

  // The default is applied before the context is made, so a dialog given neither transition is
  // also dismissed with it.
  aPresent = PresentOrDefault(aPresent);
  CoreDialogContext context = NewContext(aDialogGroup, aPresent, aDismiss,
                                         aOverlay, aRestore, aOverrideRestore);
  // The lower dialog loses Focused but keeps Dialog, as it is still on the stack.
  if (below)
    CoreView__ChangeViewState(below->group, 0, CoreViewStateFocused);
  MakeDialog(_this, aDialogGroup);
  context->next = below;
  _this->dialogStack = context;

  if (belowTransition) {
    CoreGroup_FadeGroup(_this, below->group,
                        EffectsTransition__CreateOverlayFader(belowTransition),
                        XSlot{}, XSlot{}, 1);
    aCombine = 1;
  }
  CoreGroup_FadeGroup(_this, aDialogGroup,
                      EffectsTransition__CreatePresentFader(aPresent),
                      aComplete, aCancel, aCombine);
}

void CoreGroup_SwitchToDialog(
    CoreGroup _this, CoreGroup aDialogGroup, EffectsTransition aPresent,
    EffectsTransition aDismiss, EffectsTransition aOverlay,
    EffectsTransition aRestore, EffectsTransition aOverrideDismiss,
    EffectsTransition aOverrideOverlay, EffectsTransition aOverrideRestore,
    XSlot aComplete, XSlot aCancel, XBool aCombine) {
  CoreDialogContext old = _this->dialogStack;
  if (!old) {
    // With an empty stack there is no dialog to dismiss, cover or restore, so the overrides are
    // not passed on.
    CoreGroup_PresentDialog(_this, aDialogGroup, aPresent, aDismiss, aOverlay,
                            aRestore, nullptr, nullptr, aComplete, aCancel,
                            aCombine);
    return;
  }
  // Nothing to put in the old one's place.
  if (!aDialogGroup)
    return;
  if (aDialogGroup != old->group &&
      (aDialogGroup->viewState & CoreViewStateDialog))
    VqThrow(AlreadyPresented.String());

  CoreDialogContext below = old->next;
  EffectsTransition overlay = nullptr;
  EffectsTransition restore = nullptr;
  if (below) {
    overlay = aOverrideOverlay ? aOverrideOverlay : below->overlayTransition;
    // A restore is considered only when there is no overlay, so the lower dialog gets at most one
    // fade. The override left by the outgoing dialog comes before the lower dialog's own
    // transition.
    if (!overlay)
      restore = old->overrideRestoreTransition ? old->overrideRestoreTransition
                                               : below->restoreTransition;
  }

  aPresent = PresentOrDefault(aPresent);
  CoreDialogContext context = NewContext(aDialogGroup, aPresent, aDismiss,
                                         aOverlay, aRestore, aOverrideRestore);
  context->next = below;
  _this->dialogStack = context;

  // Cleared before MakeDialog sets the flags: in a switch to the same dialog the other order would
  // leave it without Dialog and Focused.
  CoreView__ChangeViewState(old->group, 0,
                            CoreViewStateDialog | CoreViewStateFocused);
  MakeDialog(_this, aDialogGroup);

  EffectsTransition dismiss =
      aOverrideDismiss ? aOverrideDismiss : old->dismissTransition;

  if (overlay || restore) {
    CoreGroup_FadeGroup(
        _this, below->group,
        overlay ? EffectsTransition__CreateOverlayFader(overlay)
                : EffectsTransition__CreateRestoreFader(restore),
        XSlot{}, XSlot{}, aCombine);
    aCombine = 1;
  }
  if (dismiss) {
    CoreGroup_FadeGroup(_this, old->group,
                        EffectsTransition__CreateDismissFader(dismiss),
                        XSlot{}, XSlot{}, aCombine);
    aCombine = 1;
  }
  // In a switch to the same dialog this fade replaces the dismiss fade queued above if that one is
  // still pending.
  CoreGroup_FadeGroup(_this, aDialogGroup,
                      EffectsTransition__CreatePresentFader(aPresent),
                      aComplete, aCancel, aCombine);
}
