// The result of a touch hit test: the view that accepts the touch, how far
// the touch point missed it and the vector that moves the point onto it.
#pragma once

#include "CoreTypes.h"

// Why a touch handler hands its finger over; handlers whose retarget
// condition holds the reason refuse the finger.
enum : XSet {
  CoreRetargetReasonWipeUp = 1,
  CoreRetargetReasonWipeDown = 2,
  CoreRetargetReasonWipeLeft = 4,
  CoreRetargetReasonWipeRight = 8,
  CoreRetargetReasonLongPress = 16,
  CoreRetargetReasonForeignPress = 32
};

struct _obj_CoreCursorHit : _obj_XObject {
  XSection _Objects;
  CoreView View;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Deviation; // squared distance to the view, 0 for a direct hit
  XPoint Offset;
};

typedef _vmt_XObject _vmt_CoreCursorHit;

extern const XDescriptor<_vmt_CoreCursorHit> __vmt_CoreCursorHit;

void CoreCursorHit__Init(CoreCursorHit _this, XObject aLink, XHandle aArg);
void CoreCursorHit__ReInit(CoreCursorHit _this);
void CoreCursorHit__Done(CoreCursorHit _this);

CoreCursorHit CoreCursorHit_Initialize(CoreCursorHit _this, CoreView aView,
                                       XInt32 aDeviation, XPoint aOffset);

inline CoreCursorHit CoreCursorHit__Initialize(CoreCursorHit _this,
                                               CoreView aView,
                                               XInt32 aDeviation,
                                               XPoint aOffset) {
  return CoreCursorHit_Initialize(_this, aView, aDeviation, aOffset);
}
