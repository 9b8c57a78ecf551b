/*
 * Links tasks into a doubly linked waiting list and runs them one at a time. Scheduling on an idle
 * queue posts a dispatch; the dispatch takes the first task off the list, makes it current and
 * calls its OnStart. The task stays current after OnStart returns, until completeTask or
 * CancelTask ends it, which posts the next dispatch. A task's queue pointer is set from scheduling
 * until its end and guards against double use, while the current task is never in the list.
 */
#include "CoreTaskQueue.h"

#include "CoreTask.h"
#include "vqdebug.h"
#include "vqslot.h"

static constexpr XConstantString EnqueuedTwice(
    u"Trying to enqueue a task twice!");
static constexpr XConstantString NotOfThisQueue(
    u"Trying to cancel a task not belonging to this queue!");

void CoreTaskQueue__Init(CoreTaskQueue _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreTaskQueue;
  _this->VMT = &__vmt_CoreTaskQueue;
}

void CoreTaskQueue__ReInit(CoreTaskQueue _this) { XObject__ReInit(_this); }

void CoreTaskQueue__Done(CoreTaskQueue _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

// Inside a task's OnStart the dispatch slot is being delivered and may not
// post itself, and the next task must not start inside that call: the
// pre-dispatch slot takes one more delivery and posts the dispatch.
static void PostDispatch(CoreTaskQueue _this) {
  if (_this->isInOnStart)
    VqPostSignal(VqNewSlot(_this, VqProc<CoreTaskQueue_onPreDispatchNext>),
                 _this);
  else
    VqPostSignal(VqNewSlot(_this, VqProc<CoreTaskQueue_onDispatchNext>),
                 _this);
}

// Works without a search: a missing neighbour means the task is at that end, so first or last
// moves instead. Clearing both links matters, because ScheduleTask sets just one of them and
// relies on the other being null.
static void Unlink(CoreTaskQueue _this, CoreTask aTask) {
  if (aTask->prev)
    aTask->prev->next = aTask->next;
  else
    _this->first = aTask->next;
  if (aTask->next)
    aTask->next->prev = aTask->prev;
  else
    _this->last = aTask->prev;
  aTask->prev = 0;
  aTask->next = 0;
}

static void EndCurrent(CoreTaskQueue _this) {
  // Must be null before the posted dispatch arrives, or onDispatchNext would return without
  // starting anything.
  _this->current = 0;
  _this->toContinue = 0;
  PostDispatch(_this);
}

void CoreTaskQueue_ScheduleTask(CoreTaskQueue _this, CoreTask aTask,
                                XBool aWithPriority) {
  if (!aTask)
    return;
  if (aTask->queue)
    VqThrow(EnqueuedTwice.String());

  aTask->queue = _this;
  // Priority puts the task at the head, so later priority tasks overtake earlier ones: A, then B
  // and C with priority, run as C, B, A.
  if (aWithPriority) {
    aTask->next = _this->first;
    if (_this->first)
      _this->first->prev = aTask;
    else
      _this->last = aTask;
    _this->first = aTask;
  } else {
    aTask->prev = _this->last;
    if (_this->last)
      _this->last->next = aTask;
    else
      _this->first = aTask;
    _this->last = aTask;
  }
  // With a task current no post is needed, since EndCurrent posts one.
  if (!_this->current)
    PostDispatch(_this);
}

void CoreTaskQueue_CancelTask(CoreTaskQueue _this, CoreTask aTask) {
  if (!aTask || !aTask->queue)
    return;
  if (aTask->queue != _this)
    VqThrow(NotOfThisQueue.String());

  // A waiting task just leaves the list; OnCancel is called for the current task alone.
  if (aTask != _this->current) {
    Unlink(_this, aTask);
    aTask->queue = 0;
    return;
  }
  EndCurrent(_this);
  aTask->queue = 0;
  CoreTask__OnCancel(aTask, _this);
}

void CoreTaskQueue_completeTask(CoreTaskQueue _this, CoreTask aTask) {
  if (!aTask || aTask != _this->current)
    return;
  // Cleared before OnComplete, so that the task may schedule itself again from there.
  aTask->queue = 0;
  EndCurrent(_this);
  CoreTask__OnComplete(aTask, _this);
}

void CoreTaskQueue_onDispatchNext(CoreTaskQueue _this, XObject) {
  if (_this->current)
    return;
  CoreTask task = _this->first;
  if (!task) {
    VqPostSignal(_this->OnDone, _this);
    return;
  }
  Unlink(_this, task);
  // Set before OnStart, so that a task finishing inside OnStart is recognised by completeTask.
  _this->current = task;
  _this->isInOnStart = 1;
  CoreTask__OnStart(task, _this);
  _this->isInOnStart = 0;
}

void CoreTaskQueue_onPreDispatchNext(CoreTaskQueue _this, XObject) {
  VqPostSignal(VqNewSlot(_this, VqProc<CoreTaskQueue_onDispatchNext>), _this);
}

// _GCInfo 16, 32, 40, 40, 40, 40
const XDescriptor<_vmt_CoreTaskQueue> __vmt_CoreTaskQueue = {
    VqClassHead<_obj_CoreTaskQueue, _obj_XObject>("Core::TaskQueue",
                                                  &__vmt_XObject),
    VqProc<CoreTaskQueue__Init>,
    VqProc<CoreTaskQueue__ReInit>,
    VqProc<CoreTaskQueue__Done>,
    0};
