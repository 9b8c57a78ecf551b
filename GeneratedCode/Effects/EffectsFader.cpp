/*
 * Supplies the behaviour of a fader that has nothing to animate: its start reports completion at
 * once, and its finished check is constantly true, so it never holds up its task. Faders that take
 * time replace the virtual methods and call Complete when they are done.
 */
#include "EffectsFader.h"

#include "EffectsFaderTask.h"
#include "vqclass.h"

void EffectsFader__Init(EffectsFader _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsFader;
  _this->VMT = &__vmt_EffectsFader;
  _this->Visible = 1;
  _this->UseCurrentState = 1;
  _this->AssignFocus = 1;
  _this->RestackTopmost = 1;
  _this->RemoveIfHidden = 1;
}

void EffectsFader__ReInit(EffectsFader _this) {
  XObject__ReInit(_this);
}

void EffectsFader__Done(EffectsFader _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

XBool EffectsFader_IsFinished(EffectsFader) {
  return 1;
}

void EffectsFader_OnEnd(EffectsFader) {}

void EffectsFader_OnStart(EffectsFader _this) {
  EffectsFader_Complete(_this);
}

// Only a request: the task asks each of its faders whether it is finished and goes on running if
// one is not. Without a task the call does nothing.
void EffectsFader_Complete(EffectsFader _this) {
  if (_this->task) CoreTask__Complete(_this->task);
}

// _GCInfo 16, 36, 60, 60, 60, 60
const XDescriptor<_vmt_EffectsFader> __vmt_EffectsFader = {
    VqClassHead<_obj_EffectsFader, _obj_XObject>("Effects::Fader",
                                                 &__vmt_XObject),
    VqProc<EffectsFader__Init>,
    VqProc<EffectsFader__ReInit>,
    VqProc<EffectsFader__Done>,
    EffectsFader_IsFinished,
    EffectsFader_OnEnd,
    EffectsFader_OnStart,
    0};
