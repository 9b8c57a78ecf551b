/*
 * Gives the shared configurations their common lifetime steps and their announcement, adding to
 * XObject only the class pointers and a notification.
 */
#include "WidgetSetWidgetConfig.h"

void WidgetSetWidgetConfig__Init(WidgetSetWidgetConfig _this, XObject aLink,
                                 XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_WidgetSetWidgetConfig;
  _this->VMT = &__vmt_WidgetSetWidgetConfig;
}

void WidgetSetWidgetConfig__ReInit(WidgetSetWidgetConfig _this) {
  XObject__ReInit(_this);
}

void WidgetSetWidgetConfig__Done(WidgetSetWidgetConfig _this) {
  // Virtual calls made during XObject's teardown then reach XObject's own procedures.
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void WidgetSetWidgetConfig_onInvalidate(WidgetSetWidgetConfig _this, XObject) {
  VqNotifyObjObservers(_this, 0);
}
