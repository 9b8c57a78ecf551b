// An empty group that the clock's date and time pickers derive from.
#pragma once

#include "CoreGroup.h"

struct _obj_TemplatesPickerControl;
typedef _obj_TemplatesPickerControl* TemplatesPickerControl;

// The base comes first and the sections hold no fields, so code written for a CoreGroup works on
// this record unchanged.
struct _obj_TemplatesPickerControl : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

// The table layout is CoreGroup's own; a new virtual slot would need a separate table type here.
typedef _vmt_CoreGroup _vmt_TemplatesPickerControl;

extern const XDescriptor<_vmt_TemplatesPickerControl>
    __vmt_TemplatesPickerControl;

void TemplatesPickerControl__Init(TemplatesPickerControl _this, XObject aLink,
                                  XHandle aArg);
void TemplatesPickerControl__ReInit(TemplatesPickerControl _this);
void TemplatesPickerControl__Done(TemplatesPickerControl _this);
