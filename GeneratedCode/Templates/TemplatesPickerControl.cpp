#include "TemplatesPickerControl.h"

#include "CoreRectView.h"

void TemplatesPickerControl__Init(TemplatesPickerControl _this, XObject aLink,
                                  XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TemplatesPickerControl;
  _this->VMT = &__vmt_TemplatesPickerControl;
}

void TemplatesPickerControl__ReInit(TemplatesPickerControl _this) {
  CoreGroup__ReInit(_this);
}

void TemplatesPickerControl__Done(TemplatesPickerControl _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// The group's own procedures in every slot: the template overrides none.
const XDescriptor<_vmt_TemplatesPickerControl> __vmt_TemplatesPickerControl = {
    VqClassHead<_obj_TemplatesPickerControl, _obj_CoreGroup>(
        "Templates::PickerControl", &__vmt_CoreGroup),
    VqProc<TemplatesPickerControl__Init>,
    VqProc<TemplatesPickerControl__ReInit>,
    VqProc<TemplatesPickerControl__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<CoreGroup_Draw>,
    CoreView_HandleEvent,
    VqProc<CoreGroup_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    VqProc<CoreGroup_ChangeViewState>,
    VqProc<CoreGroup_OnSetBounds>,
    CoreGroup_drawContent,
    CoreGroup_OnSetFocus,
    CoreGroup_OnSetBuffered,
    CoreGroup_OnSetOpacity,
    CoreGroup_IsDialog,
    CoreGroup_DispatchEvent,
    CoreGroup_BroadcastEvent,
    CoreGroup_UpdateLayout,
    CoreGroup_UpdateViewState,
    CoreGroup_InvalidateArea,
    CoreGroup_FindSiblingView,
    CoreGroup_RestackTop,
    CoreGroup_Remove,
    CoreGroup_Add,
    0};
