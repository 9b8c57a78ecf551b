// Shows or hides one group inside another as a part of a fader task, so
// that dialog changes run one after another. The base class does nothing
// and is finished at once.
#pragma once

#include "CoreTypes.h"

struct _obj_EffectsFader : _obj_XObject {
  XSection _Objects;
  EffectsFaderTask task;
  EffectsFader prev; // links of the faders in the task
  EffectsFader next;
  CoreGroup Owner; // in which the group is shown
  CoreGroup Group; // the group faded
  XSection _Slots;
  XSlot onCancel;     // posted when the fade is cancelled
  XSlot onComplete;   // posted when the fade is complete
  XSlot OnInitialize; // signalled just before the fade starts
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XBool Visible;         // show, else hide
  XBool UseCurrentState; // start from the group's position and opacity
  XBool AddToOwner;      // add the group to Owner if it has no owner
  XBool AssignFocus;     // make the group Owner's focus
  XBool RestackTopmost;  // bring the group to the front
  XBool RemoveIfHidden;  // remove the group when a hide completes
};

struct _vmt_EffectsFader : _vmt_XObject {
  XBool (*IsFinished)(EffectsFader _this);
  void (*OnEnd)(EffectsFader _this);
  void (*OnStart)(EffectsFader _this);
};

extern const XDescriptor<_vmt_EffectsFader> __vmt_EffectsFader;

void EffectsFader__Init(EffectsFader _this, XObject aLink, XHandle aArg);
void EffectsFader__ReInit(EffectsFader _this);
void EffectsFader__Done(EffectsFader _this);

XBool EffectsFader_IsFinished(EffectsFader _this);
void EffectsFader_OnEnd(EffectsFader _this);
void EffectsFader_OnStart(EffectsFader _this);
// Completes the task once all its faders are finished.
void EffectsFader_Complete(EffectsFader _this);

inline XBool EffectsFader__IsFinished(EffectsFader _this) {
  return VqVmt<_vmt_EffectsFader>(_this)->IsFinished(_this);
}
inline void EffectsFader__OnEnd(EffectsFader _this) {
  VqVmt<_vmt_EffectsFader>(_this)->OnEnd(_this);
}
inline void EffectsFader__OnStart(EffectsFader _this) {
  VqVmt<_vmt_EffectsFader>(_this)->OnStart(_this);
}
inline void EffectsFader__Complete(EffectsFader _this) {
  EffectsFader_Complete(_this);
}
