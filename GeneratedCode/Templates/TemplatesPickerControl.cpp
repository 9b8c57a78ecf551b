/*
 * Builds and tears down a group that adds no behaviour of its own: construction, reinitialisation
 * and destruction each run the CoreGroup step, and the descriptor at the end ties them to the
 * class.
 */
#include "TemplatesPickerControl.h"

#include "CoreRectView.h"

void TemplatesPickerControl__Init(TemplatesPickerControl _this, XObject aLink,
                                  XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  // Follows the base Init, so that this class's tables are the ones that stay in the object.
  _this->GCT = &__vmt_TemplatesPickerControl;
  _this->VMT = &__vmt_TemplatesPickerControl;
}

void TemplatesPickerControl__ReInit(TemplatesPickerControl _this) {
  CoreGroup__ReInit(_this);
}

void TemplatesPickerControl__Done(TemplatesPickerControl _this) {
  // Back to the parent's table first, so virtual calls made during the base teardown resolve to
  // CoreGroup's procedures.
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// The group's own procedures in every slot: the template overrides none.
constinit const XDescriptor<_vmt_TemplatesPickerControl>
    __vmt_TemplatesPickerControl =
        VqDerivedDescriptor<_vmt_TemplatesPickerControl>(
            __vmt_CoreGroup,
            VqClassHead<_obj_TemplatesPickerControl, _obj_CoreGroup>(
                "Templates::PickerControl", &__vmt_CoreGroup),
            VqProc<TemplatesPickerControl__Init>,
            VqProc<TemplatesPickerControl__ReInit>,
            VqProc<TemplatesPickerControl__Done>);
