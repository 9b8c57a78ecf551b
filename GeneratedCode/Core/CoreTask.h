// A task of a task queue: it starts when its turn comes and decides itself
// when it is complete. A task that does not override OnStart ends at once.
#pragma once

#include "CoreTypes.h"

struct _obj_CoreTask : _obj_XObject {
  XSection _Objects;
  CoreTaskQueue queue; // the queue it is scheduled in, or null
  CoreTask prev;       // towards the queue's first waiting task
  CoreTask next;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

struct _vmt_CoreTask : _vmt_XObject {
  void (*OnComplete)(CoreTask _this, CoreTaskQueue aQueue);
  void (*OnCancel)(CoreTask _this, CoreTaskQueue aQueue);
  void (*OnStart)(CoreTask _this, CoreTaskQueue aQueue);
  void (*Complete)(CoreTask _this);
};

extern const XDescriptor<_vmt_CoreTask> __vmt_CoreTask;

void CoreTask__Init(CoreTask _this, XObject aLink, XHandle aArg);
void CoreTask__ReInit(CoreTask _this);
void CoreTask__Done(CoreTask _this);

void CoreTask_OnComplete(CoreTask _this, CoreTaskQueue aQueue);
void CoreTask_OnCancel(CoreTask _this, CoreTaskQueue aQueue);
void CoreTask_OnStart(CoreTask _this, CoreTaskQueue aQueue);
void CoreTask_Complete(CoreTask _this);
void CoreTask_Cancel(CoreTask _this);
XBool CoreTask_IsCurrent(CoreTask _this);

inline void CoreTask__OnComplete(CoreTask _this, CoreTaskQueue aQueue) {
  VqVmt<_vmt_CoreTask>(_this)->OnComplete(_this, aQueue);
}
inline void CoreTask__OnCancel(CoreTask _this, CoreTaskQueue aQueue) {
  VqVmt<_vmt_CoreTask>(_this)->OnCancel(_this, aQueue);
}
inline void CoreTask__OnStart(CoreTask _this, CoreTaskQueue aQueue) {
  VqVmt<_vmt_CoreTask>(_this)->OnStart(_this, aQueue);
}
inline void CoreTask__Complete(CoreTask _this) {
  VqVmt<_vmt_CoreTask>(_this)->Complete(_this);
}
inline void CoreTask__Cancel(CoreTask _this) { CoreTask_Cancel(_this); }
inline XBool CoreTask__IsCurrent(CoreTask _this) {
  return CoreTask_IsCurrent(_this);
}
