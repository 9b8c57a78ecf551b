/*
 * Gives derived knobs a class level between themselves and CoreGroup, whose construction,
 * reinitialisation and destruction it runs without adding state or behaviour.
 */
#include "TemplatesRotaryKnob.h"

#include "CoreRectView.h"

void TemplatesRotaryKnob__Init(TemplatesRotaryKnob _this, XObject aLink,
                               XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  // Must come after CoreGroup__Init: the last assignment decides which class the finished object
  // belongs to.
  _this->GCT = &__vmt_TemplatesRotaryKnob;
  _this->VMT = &__vmt_TemplatesRotaryKnob;
}

void TemplatesRotaryKnob__ReInit(TemplatesRotaryKnob _this) {
  CoreGroup__ReInit(_this);
}

void TemplatesRotaryKnob__Done(TemplatesRotaryKnob _this) {
  // From here on the object counts as a plain CoreGroup, which is all that the base Done should
  // see.
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// The group's own procedures in every slot: the template overrides none.
constinit const XDescriptor<_vmt_TemplatesRotaryKnob>
    __vmt_TemplatesRotaryKnob = VqDerivedDescriptor<_vmt_TemplatesRotaryKnob>(
        __vmt_CoreGroup,
        VqClassHead<_obj_TemplatesRotaryKnob, _obj_CoreGroup>(
            "Templates::RotaryKnob", &__vmt_CoreGroup),
        VqProc<TemplatesRotaryKnob__Init>, VqProc<TemplatesRotaryKnob__ReInit>,
        VqProc<TemplatesRotaryKnob__Done>);
