#include "ApplicationApplication.h"

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg) {
  CoreRoot__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ApplicationApplication;
  _this->VMT = &__vmt_ApplicationApplication;
}

void ApplicationApplication__ReInit(ApplicationApplication _this) {
  CoreRoot__ReInit(_this);
}

void ApplicationApplication__Done(ApplicationApplication _this) {
  _this->VMT = &__vmt_CoreRoot;
  CoreRoot__Done(_this);
}

const XDescriptor<_vmt_ApplicationApplication> __vmt_ApplicationApplication = {
    VqClassHead<_obj_ApplicationApplication, _obj_CoreRoot>(
        "Application::Application", &__vmt_CoreRoot),
    VqProc<ApplicationApplication__Init>,
    VqProc<ApplicationApplication__ReInit>,
    VqProc<ApplicationApplication__Done>,
    // CoreView
    VqProc<CoreRectView_initLayoutContext>,
    VqProc<CoreRoot_GetRoot>,
    VqProc<CoreRoot_Draw>,
    VqProc<CoreView_HandleEvent>,
    VqProc<CoreGroup_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    VqProc<CoreRoot_ChangeViewState>,
    // CoreRectView
    VqProc<CoreGroup_OnSetBounds>,
    // CoreGroup
    VqProc<CoreGroup_drawContent>,
    VqProc<CoreRoot_OnSetFocus>,
    VqProc<CoreRoot_OnSetBuffered>,
    VqProc<CoreRoot_OnSetOpacity>,
    VqProc<CoreRoot_IsDialog>,
    VqProc<CoreRoot_DispatchEvent>,
    VqProc<CoreRoot_BroadcastEvent>,
    VqProc<CoreGroup_UpdateLayout>,
    VqProc<CoreGroup_UpdateViewState>,
    VqProc<CoreRoot_InvalidateArea>,
    VqProc<CoreGroup_FindSiblingView>,
    VqProc<CoreGroup_RestackTop>,
    VqProc<CoreGroup_Remove>,
    VqProc<CoreGroup_Add>,
    0};

const XClassInfo* const VqApplicationClass = &__vmt_ApplicationApplication;
const XPoint VqScreenSize = {480, 272};
