/*
 * Holds the chosen background for the whole application and tells observers when it changes.
 * TempixDevice hands out the one shared object, and the setter compares, stores and then notifies
 * through a reference made of the getter and setter pair.
 */
#include "TempixDeviceClass.h"

#include "vqclass.h"
#include "vqref.h"
#include "vqresource.h"
#include "vqslot.h"

// The orange background until somebody chooses another.
constexpr XInt32 InitialBackground = 1;

void TempixDeviceClass__Init(TempixDeviceClass _this, XObject aLink,
                             XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixDeviceClass;
  // Set after the base initialiser, so that this class's descriptor is the one that stays.
  _this->VMT = &__vmt_TempixDeviceClass;
  _this->CurrentBackground = InitialBackground;
}

void TempixDeviceClass__ReInit(TempixDeviceClass _this) {
  XObject__ReInit(_this);
}

void TempixDeviceClass__Done(TempixDeviceClass _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

XInt32 TempixDeviceClass_OnGetCurrentBackground(TempixDeviceClass _this) {
  return _this->CurrentBackground;
}

void TempixDeviceClass_OnSetCurrentBackground(TempixDeviceClass _this,
                                              XInt32 value) {
  // Setting the same value again notifies nobody, which also stops an observer that writes the
  // value back from causing an endless round.
  if (value == _this->CurrentBackground) return;
  _this->CurrentBackground = value;
  // The value is stored first, so an observer that calls the getter reads the new one.
  VqNotifyRefObservers(
      VqNewRefTo<TempixDeviceClass_OnGetCurrentBackground,
                 TempixDeviceClass_OnSetCurrentBackground>(_this),
      0);
}

// Nothing to set up beyond the initialiser's values.
static const XAutoObject DeviceKey = {nullptr};
static const XVariant Device = {&DeviceKey, 0, nullptr};

TempixDeviceClass TempixDevice() {
  return VqGetAutoObjectOf(&Device, TempixDeviceClass);
}

const XDescriptor<_vmt_TempixDeviceClass> __vmt_TempixDeviceClass = {
    VqClassHead<_obj_TempixDeviceClass, _obj_XObject>("Tempix::DeviceClass",
                                                      &__vmt_XObject),
    VqProc<TempixDeviceClass__Init>, VqProc<TempixDeviceClass__ReInit>,
    VqProc<TempixDeviceClass__Done>, 0};
