// The faders that run together, as one task of a group's fader queue.
#pragma once

#include "CoreTask.h"
#include "EffectsFader.h"

// Holds a chain of faders, from first to last, that a task queue starts, completes or cancels as
// one unit. AddFader and RemoveFader change the chain, and the three On functions receive the
// queue that runs the task.
struct _obj_EffectsFaderTask : _obj_CoreTask {
  XSection _Objects;
  EffectsFader last;
  EffectsFader first;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

// An alias of CoreTask's table type, so this class can replace CoreTask's entries but has no slots
// of its own.
typedef _vmt_CoreTask _vmt_EffectsFaderTask;

extern const XDescriptor<_vmt_EffectsFaderTask> __vmt_EffectsFaderTask;

void EffectsFaderTask__Init(EffectsFaderTask _this, XObject aLink,
                            XHandle aArg);
void EffectsFaderTask__ReInit(EffectsFaderTask _this);
void EffectsFaderTask__Done(EffectsFaderTask _this);

void EffectsFaderTask_OnComplete(EffectsFaderTask _this, CoreTaskQueue aQueue);
void EffectsFaderTask_OnCancel(EffectsFaderTask _this, CoreTaskQueue aQueue);
void EffectsFaderTask_OnStart(EffectsFaderTask _this, CoreTaskQueue aQueue);
void EffectsFaderTask_Complete(EffectsFaderTask _this);
void EffectsFaderTask_AddFader(EffectsFaderTask _this, EffectsFader aFader);
void EffectsFaderTask_RemoveFader(EffectsFaderTask _this, EffectsFader aFader);

// This and the next wrapper call the function directly and not through VMT, so a replacement in a
// derived class would not be reached.
inline void EffectsFaderTask__AddFader(EffectsFaderTask _this,
                                       EffectsFader aFader) {
  EffectsFaderTask_AddFader(_this, aFader);
}
inline void EffectsFaderTask__RemoveFader(EffectsFaderTask _this,
                                          EffectsFader aFader) {
  EffectsFaderTask_RemoveFader(_this, aFader);
}
