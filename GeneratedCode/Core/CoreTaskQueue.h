// Runs its tasks one after another. It advances only through posted
// signals, so at most one task starts per signal delivery.
#pragma once

#include "CoreTypes.h"

struct _obj_CoreTaskQueue : _obj_XObject {
  XSection _Objects;
  CoreTask toContinue; // cleared whenever the current task ends
  CoreTask current;
  CoreTask last;  // waiting tasks, from first to last
  CoreTask first;
  XSection _Slots;
  XSlot OnDone; // posted when the queue runs empty
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XBool isInOnStart; // while the current task's OnStart runs
};

typedef _vmt_XObject _vmt_CoreTaskQueue;

extern const XDescriptor<_vmt_CoreTaskQueue> __vmt_CoreTaskQueue;

void CoreTaskQueue__Init(CoreTaskQueue _this, XObject aLink, XHandle aArg);
void CoreTaskQueue__ReInit(CoreTaskQueue _this);
void CoreTaskQueue__Done(CoreTaskQueue _this);

void CoreTaskQueue_ScheduleTask(CoreTaskQueue _this, CoreTask aTask,
                                XBool aWithPriority);
void CoreTaskQueue_CancelTask(CoreTaskQueue _this, CoreTask aTask);
// Ends the current task as completed; any other task is left alone.
void CoreTaskQueue_completeTask(CoreTaskQueue _this, CoreTask aTask);
void CoreTaskQueue_onDispatchNext(CoreTaskQueue _this, XObject sender);
void CoreTaskQueue_onPreDispatchNext(CoreTaskQueue _this, XObject sender);

inline void CoreTaskQueue__ScheduleTask(CoreTaskQueue _this, CoreTask aTask,
                                        XBool aWithPriority) {
  CoreTaskQueue_ScheduleTask(_this, aTask, aWithPriority);
}
inline void CoreTaskQueue__CancelTask(CoreTaskQueue _this, CoreTask aTask) {
  CoreTaskQueue_CancelTask(_this, aTask);
}
inline void CoreTaskQueue__completeTask(CoreTaskQueue _this, CoreTask aTask) {
  CoreTaskQueue_completeTask(_this, aTask);
}
