#include "TemplatesRotaryKnob.h"

#include "CoreRectView.h"

void TemplatesRotaryKnob__Init(TemplatesRotaryKnob _this, XObject aLink,
                               XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TemplatesRotaryKnob;
  _this->VMT = &__vmt_TemplatesRotaryKnob;
}

void TemplatesRotaryKnob__ReInit(TemplatesRotaryKnob _this) {
  CoreGroup__ReInit(_this);
}

void TemplatesRotaryKnob__Done(TemplatesRotaryKnob _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// The group's own procedures in every slot: the template overrides none.
const XDescriptor<_vmt_TemplatesRotaryKnob> __vmt_TemplatesRotaryKnob = {
    VqClassHead<_obj_TemplatesRotaryKnob, _obj_CoreGroup>(
        "Templates::RotaryKnob", &__vmt_CoreGroup),
    VqProc<TemplatesRotaryKnob__Init>,
    VqProc<TemplatesRotaryKnob__ReInit>,
    VqProc<TemplatesRotaryKnob__Done>,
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
