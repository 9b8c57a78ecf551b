/*
 * Passes a task's completion and cancellation on to the queue it points to, whose current field
 * decides which task is running; the callbacks for both do nothing unless a subclass replaces
 * them.
 */
#include "CoreTask.h"

#include "CoreTaskQueue.h"

void CoreTask__Init(CoreTask _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreTask;
  _this->VMT = &__vmt_CoreTask;
}

void CoreTask__ReInit(CoreTask _this) { XObject__ReInit(_this); }

void CoreTask__Done(CoreTask _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void CoreTask_OnComplete(CoreTask, CoreTaskQueue) {}

void CoreTask_OnCancel(CoreTask, CoreTaskQueue) {}

void CoreTask_OnStart(CoreTask _this, CoreTaskQueue aQueue) {
  CoreTaskQueue__CancelTask(aQueue, _this);
}

void CoreTask_Complete(CoreTask _this) {
  // A task that is waiting or in no queue is not current, so completing it does nothing.
  if (CoreTask_IsCurrent(_this))
    CoreTaskQueue__completeTask(_this->queue, _this);
}

void CoreTask_Cancel(CoreTask _this) {
  // Unlike Complete, this also goes through for a task that is not current.
  if (_this->queue)
    CoreTaskQueue__CancelTask(_this->queue, _this);
}

XBool CoreTask_IsCurrent(CoreTask _this) {
  return _this->queue && _this->queue->current == _this;
}

// _GCInfo 16, 28, 28, 28, 28, 28
const XDescriptor<_vmt_CoreTask> __vmt_CoreTask = {
    VqClassHead<_obj_CoreTask, _obj_XObject>("Core::Task", &__vmt_XObject),
    VqProc<CoreTask__Init>,
    VqProc<CoreTask__ReInit>,
    VqProc<CoreTask__Done>,
    CoreTask_OnComplete,
    CoreTask_OnCancel,
    CoreTask_OnStart,
    CoreTask_Complete,
    0};
