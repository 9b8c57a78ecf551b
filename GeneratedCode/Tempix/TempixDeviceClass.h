// What the whole application shares beyond one screen: the chosen
// background. One instance, the auto object TempixDevice, serves everybody;
// observers of its CurrentBackground hear of every change.
#pragma once

#include "CoreTypes.h"

struct _obj_TempixDeviceClass;
typedef _obj_TempixDeviceClass* TempixDeviceClass;

struct _obj_TempixDeviceClass : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 CurrentBackground; // 0 dark, 1 orange, 2 blue
};

typedef _vmt_XObject _vmt_TempixDeviceClass;

extern const XDescriptor<_vmt_TempixDeviceClass> __vmt_TempixDeviceClass;

void TempixDeviceClass__Init(TempixDeviceClass _this, XObject aLink,
                             XHandle aArg);
void TempixDeviceClass__ReInit(TempixDeviceClass _this);
void TempixDeviceClass__Done(TempixDeviceClass _this);

XInt32 TempixDeviceClass_OnGetCurrentBackground(TempixDeviceClass _this);
void TempixDeviceClass_OnSetCurrentBackground(TempixDeviceClass _this,
                                              XInt32 value);

// The shared device object, made on first use.
TempixDeviceClass TempixDevice();

inline XInt32
TempixDeviceClass__OnGetCurrentBackground(TempixDeviceClass _this) {
  return TempixDeviceClass_OnGetCurrentBackground(_this);
}
inline void TempixDeviceClass__OnSetCurrentBackground(TempixDeviceClass _this,
                                                      XInt32 value) {
  TempixDeviceClass_OnSetCurrentBackground(_this, value);
}
