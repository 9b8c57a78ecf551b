// One dialog of a group's dialog stack: the dialog group, the dialog below
// it and the transitions given when it was presented, kept for the changes
// that come later.
#pragma once

#include "CoreTypes.h"

struct _obj_CoreDialogContext : _obj_XObject {
  XSection _Objects;
  CoreGroup group;
  CoreDialogContext next; // the dialog below
  EffectsTransition dismissTransition;
  EffectsTransition restoreTransition;
  EffectsTransition overlayTransition;
  EffectsTransition overrideRestoreTransition;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_XObject _vmt_CoreDialogContext;

extern const XDescriptor<_vmt_CoreDialogContext> __vmt_CoreDialogContext;

void CoreDialogContext__Init(CoreDialogContext _this, XObject aLink,
                             XHandle aArg);
void CoreDialogContext__ReInit(CoreDialogContext _this);
void CoreDialogContext__Done(CoreDialogContext _this);
