/*
 * Runs a group of faders as one task of a queue. Faders are linked into a list before the task
 * becomes current; the start then launches them all, and each reports back through Complete until
 * the last one lets the task end. Ending calls OnEnd for each fader before completion is posted,
 * while a cancel empties the list. A fader's task, prev and next fields record its membership and
 * are cleared together.
 */
#include "EffectsFaderTask.h"

#include "CoreGroup.h"
#include "CoreTaskQueue.h"
#include "vqclass.h"
#include "vqdebug.h"
#include "vqslot.h"

static constexpr XConstantString AddWhileRunning(
    u"Trying to add a fader to a task, which is actually running");
static constexpr XConstantString
    AlreadyInTask(u"The fader belongs already to a task");
static constexpr XConstantString RemoveWhileRunning(
    u"Trying to remove a fader from a task, which is actually running");
static constexpr XConstantString
    NotInThisTask(u"The fader doesn't belong to this task");

void EffectsFaderTask__Init(EffectsFaderTask _this, XObject aLink,
                            XHandle aArg) {
  CoreTask__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsFaderTask;
  _this->VMT = &__vmt_EffectsFaderTask;
}

void EffectsFaderTask__ReInit(EffectsFaderTask _this) {
  CoreTask__ReInit(_this);
}

void EffectsFaderTask__Done(EffectsFaderTask _this) {
  _this->VMT = &__vmt_CoreTask;
  CoreTask__Done(_this);
}

void EffectsFaderTask_OnStart(EffectsFaderTask _this, CoreTaskQueue aQueue) {
  // With no fader there is nobody to call Complete later, so the task is completed here and the
  // queue can go on.
  if (!_this->first) {
    CoreTaskQueue__completeTask(aQueue, _this);
    return;
  }
  // A pass of its own, because a fader may finish within its OnStart and so complete the task: by
  // then each group must have changed from pending to running.
  for (EffectsFader f = _this->first; f; f = f->next)
    if (f->Group) {
      CoreView__ChangeViewState(f->Group, CoreViewStateRunningFader,
                                CoreViewStatePendingFader);
      f->Group->pendingFader = nullptr;
    }
  for (EffectsFader f = _this->first; f; f = f->next) {
    VqSignal(f->OnInitialize, f);
    EffectsFader__OnStart(f);
  }
}

// Called whenever a fader is done. With two faders, the first call returns while the second is
// still running, and the second call gets through.
void EffectsFaderTask_Complete(EffectsFaderTask _this) {
  for (EffectsFader f = _this->first; f; f = f->next)
    if (!EffectsFader__IsFinished(f)) return;
  // The base method is called directly, as the virtual call would come back to this one.
  CoreTask_Complete(_this);
}

void EffectsFaderTask_OnComplete(EffectsFaderTask _this, CoreTaskQueue) {
  for (EffectsFader f = _this->first; f; f = f->next) {
    EffectsFader__OnEnd(f);
    if (f->Group)
      CoreView__ChangeViewState(f->Group, 0, CoreViewStateRunningFader);
  }
  // Posted only after the first loop, so that all faders have ended and their groups have left the
  // running state.
  for (EffectsFader f = _this->first; f; f = f->next)
    VqPostSignal(f->onComplete, f);
}

// Closes the gap in the list, moving first or last when the fader was at an end. Clearing task is
// what allows the fader to be added to a task again.
static void Unlink(EffectsFaderTask _this, EffectsFader aFader) {
  if (aFader->prev)
    aFader->prev->next = aFader->next;
  else
    _this->first = aFader->next;
  if (aFader->next)
    aFader->next->prev = aFader->prev;
  else
    _this->last = aFader->prev;
  aFader->prev = aFader->next = nullptr;
  aFader->task = nullptr;
}

void EffectsFaderTask_OnCancel(EffectsFaderTask _this, CoreTaskQueue) {
  // Takes the head each time, since Unlink clears the next link that a plain walk would need.
  while (EffectsFader f = _this->first) {
    VqPostSignal(f->onCancel, f);
    Unlink(_this, f);
  }
}

void EffectsFaderTask_AddFader(EffectsFaderTask _this, EffectsFader aFader) {
  if (!aFader) return;
  if (CoreTask__IsCurrent(_this)) VqThrow(AddWhileRunning.String());
  // This also rejects a fader that is already in this same task, which would otherwise be linked
  // twice.
  if (aFader->task) VqThrow(AlreadyInTask.String());
  aFader->task = _this;
  // next is not set here: the fader becomes the tail, and Unlink leaves that link null.
  aFader->prev = _this->last;
  if (_this->last)
    _this->last->next = aFader;
  else
    _this->first = aFader;
  _this->last = aFader;
}

void EffectsFaderTask_RemoveFader(EffectsFaderTask _this, EffectsFader aFader) {
  if (!aFader) return;
  if (CoreTask__IsCurrent(_this)) VqThrow(RemoveWhileRunning.String());
  // A fader without a task is ignored; one that belongs to another task is an error.
  if (aFader->task != _this) {
    if (aFader->task) VqThrow(NotInThisTask.String());
    return;
  }
  Unlink(_this, aFader);
  // The group may by now be waiting for a different fader, whose entry must stay.
  if (aFader->Group && aFader->Group->pendingFader == aFader)
    aFader->Group->pendingFader = nullptr;
  VqPostSignal(aFader->onCancel, aFader);
  // Removing the last fader leaves nothing to run, so the task itself is cancelled.
  if (!_this->first) CoreTask__Cancel(_this);
}

// _GCInfo 28, 0, 0, 0, 0, 0
const XDescriptor<_vmt_EffectsFaderTask> __vmt_EffectsFaderTask = {
    VqClassHead<_obj_EffectsFaderTask, _obj_CoreTask>("Effects::FaderTask",
                                                      &__vmt_CoreTask),
    VqProc<EffectsFaderTask__Init>,
    VqProc<EffectsFaderTask__ReInit>,
    VqProc<EffectsFaderTask__Done>,
    VqProc<EffectsFaderTask_OnComplete>,
    VqProc<EffectsFaderTask_OnCancel>,
    VqProc<EffectsFaderTask_OnStart>,
    VqProc<EffectsFaderTask_Complete>,
    0};
