/*
 * Gives the three layout context classes their lifecycle and descriptors. Construction runs from
 * the base outward: a derived Init calls the one of CoreLayoutContext, which calls that of
 * XObject, and then installs its own tables. Done goes the other way, one class at a time. No
 * geometry is filled in here; that is left to the code that creates a context.
 */
#include "CoreLayoutContext.h"

void CoreLayoutContext__Init(CoreLayoutContext _this, XObject aLink,
                             XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreLayoutContext;
  _this->VMT = &__vmt_CoreLayoutContext;
}

void CoreLayoutContext__ReInit(CoreLayoutContext _this) {
  XObject__ReInit(_this);
}

void CoreLayoutContext__Done(CoreLayoutContext _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void CoreLayoutLineContext__Init(CoreLayoutLineContext _this, XObject aLink,
                                 XHandle aArg) {
  CoreLayoutContext__Init(_this, aLink, aArg);
  // CoreLayoutContext__Init has just set both fields to the base class, so they have to be
  // overwritten after that call, not before it.
  _this->GCT = &__vmt_CoreLayoutLineContext;
  _this->VMT = &__vmt_CoreLayoutLineContext;
}

void CoreLayoutLineContext__ReInit(CoreLayoutLineContext _this) {
  CoreLayoutContext__ReInit(_this);
}

void CoreLayoutLineContext__Done(CoreLayoutLineContext _this) {
  // The method table steps back to the parent before the parent's Done runs, which in turn steps
  // back to XObject.
  _this->VMT = &__vmt_CoreLayoutContext;
  CoreLayoutContext__Done(_this);
}

void CoreLayoutQuadContext__Init(CoreLayoutQuadContext _this, XObject aLink,
                                 XHandle aArg) {
  CoreLayoutContext__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreLayoutQuadContext;
  _this->VMT = &__vmt_CoreLayoutQuadContext;
}

void CoreLayoutQuadContext__ReInit(CoreLayoutQuadContext _this) {
  CoreLayoutContext__ReInit(_this);
}

void CoreLayoutQuadContext__Done(CoreLayoutQuadContext _this) {
  _this->VMT = &__vmt_CoreLayoutContext;
  CoreLayoutContext__Done(_this);
}

// _GCInfo 16, 20, 20, 20, 20, 20
const XDescriptor<_vmt_CoreLayoutContext> __vmt_CoreLayoutContext = {
    VqClassHead<_obj_CoreLayoutContext, _obj_XObject>("Core::LayoutContext",
                                                      &__vmt_XObject),
    VqProc<CoreLayoutContext__Init>, VqProc<CoreLayoutContext__ReInit>,
    VqProc<CoreLayoutContext__Done>, 0};

// _GCInfo 56, 56, 56, 56, 56, 56 for both: no references of their own
const XDescriptor<_vmt_CoreLayoutLineContext> __vmt_CoreLayoutLineContext = {
    VqClassHead<_obj_CoreLayoutLineContext, _obj_CoreLayoutContext>(
        "Core::LayoutLineContext", &__vmt_CoreLayoutContext),
    VqProc<CoreLayoutLineContext__Init>, VqProc<CoreLayoutLineContext__ReInit>,
    VqProc<CoreLayoutLineContext__Done>, 0};

// The line and quad classes both name CoreLayoutContext as their parent, so a view can hold either
// in its layoutContext field and cast it to its own kind, as the line view does.
const XDescriptor<_vmt_CoreLayoutQuadContext> __vmt_CoreLayoutQuadContext = {
    VqClassHead<_obj_CoreLayoutQuadContext, _obj_CoreLayoutContext>(
        "Core::LayoutQuadContext", &__vmt_CoreLayoutContext),
    VqProc<CoreLayoutQuadContext__Init>, VqProc<CoreLayoutQuadContext__ReInit>,
    VqProc<CoreLayoutQuadContext__Done>, 0};
