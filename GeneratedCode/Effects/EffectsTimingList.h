// The bounce table: the spans of the first fall and of each bounce, as
// parts of the whole run, and each bounce's height.
#pragma once

#include "CoreTypes.h"

struct _obj_EffectsTimingList;
typedef _obj_EffectsTimingList* EffectsTimingList;

// Room for the first fall, ten bounces and the rounding remainder.
constexpr int EffectsMaxBounces = 10;

struct _obj_EffectsTimingList : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XFloat spans[EffectsMaxBounces + 2];
  XFloat amps[EffectsMaxBounces + 2];
};

typedef _vmt_XObject _vmt_EffectsTimingList;

extern const XDescriptor<_vmt_EffectsTimingList> __vmt_EffectsTimingList;

void EffectsTimingList__Init(EffectsTimingList _this, XObject aLink,
                             XHandle aArg);
void EffectsTimingList__ReInit(EffectsTimingList _this);
void EffectsTimingList__Done(EffectsTimingList _this);

// Fills the table for the bounce height ratio and number of bounces; the
// number is kept within the table's room.
void EffectsTimingList_Build(EffectsTimingList _this, XFloat aElasticity,
                             XInt32 aBounces);
// The bounce curve at progress x: the fall, then each bounce rising from and
// returning to 1.
XFloat EffectsTimingList_Bounce(EffectsTimingList _this, XFloat x);
