// The base of the buttons' shared configurations: a change of any of their
// properties is announced to the buttons observing the object, which then
// rebuild their looks.
#pragma once

#include "CoreTypes.h"
#include "vqclass.h"
#include "vqcolor.h"
#include "vqpoint.h"
#include "vqslot.h"

struct _obj_WidgetSetWidgetConfig : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_XObject _vmt_WidgetSetWidgetConfig;

// In the header, so that the configurations copy it at compile time.
void WidgetSetWidgetConfig__Init(WidgetSetWidgetConfig _this, XObject aLink,
                                 XHandle aArg);
void WidgetSetWidgetConfig__ReInit(WidgetSetWidgetConfig _this);
void WidgetSetWidgetConfig__Done(WidgetSetWidgetConfig _this);

inline constexpr XDescriptor<_vmt_WidgetSetWidgetConfig>
    __vmt_WidgetSetWidgetConfig = {
        VqClassHead<_obj_WidgetSetWidgetConfig, _obj_XObject>(
            "WidgetSet::WidgetConfig", &__vmt_XObject),
        VqProc<WidgetSetWidgetConfig__Init>,
        VqProc<WidgetSetWidgetConfig__ReInit>,
        VqProc<WidgetSetWidgetConfig__Done>, 0};

// Slot: tells the configuration's object observers (identifier 0).
void WidgetSetWidgetConfig_onInvalidate(WidgetSetWidgetConfig _this,
                                        XObject sender);

// Defaults of the configurations' colours and face layout.
constexpr XColor WidgetSetBlack = {0, 0, 0, 255};
constexpr XColor WidgetSetWhite = {255, 255, 255, 255};
constexpr XSet WidgetSetAllLayoutFlags = 63;

inline bool WidgetSetSameValue(XColor a, XColor b) {
  return !VqCompColor(a, b);
}
inline bool WidgetSetSameValue(XPoint a, XPoint b) {
  return !VqCompPoint(a, b);
}
template <typename T>
inline bool WidgetSetSameValue(T a, T b) {
  return a == b;
}

// What every configuration setter does: store a changed value and post the
// announcement, so that several changes in one pass cost one rebuild.
template <typename T>
inline void WidgetSetWidgetConfig_store(WidgetSetWidgetConfig _this, T& aField,
                                        T value) {
  if (WidgetSetSameValue(aField, value)) return;
  aField = value;
  VqPostSignal(VqNewSlot(_this, VqProc<WidgetSetWidgetConfig_onInvalidate>),
               _this);
}
