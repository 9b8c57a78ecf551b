// An empty group that the clock's timer wheel derives from.
#pragma once

#include "CoreGroup.h"

struct _obj_TemplatesRotaryKnob;
typedef _obj_TemplatesRotaryKnob* TemplatesRotaryKnob;

// Holds no fields beyond the group's; a derived record such as the timer wheel appends its own
// sections after these.
struct _obj_TemplatesRotaryKnob : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

// An alias, so the descriptor can be derived from CoreGroup's table entry by entry.
typedef _vmt_CoreGroup _vmt_TemplatesRotaryKnob;

extern const XDescriptor<_vmt_TemplatesRotaryKnob> __vmt_TemplatesRotaryKnob;

void TemplatesRotaryKnob__Init(TemplatesRotaryKnob _this, XObject aLink,
                               XHandle aArg);
void TemplatesRotaryKnob__ReInit(TemplatesRotaryKnob _this);
void TemplatesRotaryKnob__Done(TemplatesRotaryKnob _this);
