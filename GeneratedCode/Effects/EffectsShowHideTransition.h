// Shows and hides a dialog without animation, placed by alignment and
// margins in its owner.
#pragma once

#include "EffectsTransition.h"

// Carries the settings of a transition that switches a dialog on or off at once, and the functions
// that turn them into faders. The settings are read at two moments: the start flags when a fader
// is created, the alignment and margins when that fader initialises. A change in between therefore
// affects just the placement.
struct _obj_EffectsShowHideTransition;
typedef _obj_EffectsShowHideTransition* EffectsShowHideTransition;

struct _obj_EffectsShowHideTransition : _obj_EffectsTransition {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // The margins and Alignment reach EffectsAlignedPosition through the transition itself, which
  // onPlace passes along.
  XInt32 MarginBottom;
  XInt32 MarginRight;
  XInt32 MarginTop;
  XInt32 MarginLeft;
  EffectsDialogAlignment Alignment;
  // Copied into present and restore faders.
  XBool ShowAtStart;
  // Copied into dismiss and overlay faders.
  XBool HideAtStart;
};

typedef _vmt_EffectsTransition _vmt_EffectsShowHideTransition;

extern const XDescriptor<_vmt_EffectsShowHideTransition>
    __vmt_EffectsShowHideTransition;

void EffectsShowHideTransition__Init(EffectsShowHideTransition _this,
                                     XObject aLink, XHandle aArg);
void EffectsShowHideTransition__ReInit(EffectsShowHideTransition _this);
void EffectsShowHideTransition__Done(EffectsShowHideTransition _this);

EffectsFader
EffectsShowHideTransition_CreatePresentFader(EffectsShowHideTransition _this);
EffectsFader
EffectsShowHideTransition_CreateDismissFader(EffectsShowHideTransition _this);
EffectsFader
EffectsShowHideTransition_CreateRestoreFader(EffectsShowHideTransition _this);
EffectsFader
EffectsShowHideTransition_CreateOverlayFader(EffectsShowHideTransition _this);
// OnInitialize of a present fader (the sender): its Position from the
// alignment.
void EffectsShowHideTransition_onPlace(EffectsShowHideTransition _this,
                                       XObject sender);
