// The picture behind every screen: one of three wide bitmaps, scrolled a
// little sideways when the timer screen comes and goes, with the bubble
// drifting over it along two slow effects.
#pragma once

#include "CoreGroup.h"
#include "EffectsFloatEffect.h"
#include "EffectsPointEffect.h"
#include "TempixBubble.h"
#include "ViewsImage.h"
#include "ViewsRectangle.h"

struct _obj_TempixBackground;
typedef _obj_TempixBackground* TempixBackground;

// The backgrounds there are: 0 dark, 1 orange, 2 blue.
constexpr XInt32 TempixBackgroundCount = 3;

struct _obj_TempixBackground : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_EffectsFloatEffect BubbleEffect1; // the bubble's diagonal drift
  _obj_EffectsFloatEffect BubbleEffect2; // and its slower cross drift
  _obj_ViewsRectangle Rectangle;         // black while no bitmap is loaded
  _obj_ViewsImage Background;
  _obj_TempixBubble Bubble;
  _obj_EffectsPointEffect ShiftEffect; // scrolls the image
  XSection _Strings;
  XSection _Others;
  XInt32 CurrentBackground;
};

typedef _vmt_CoreGroup _vmt_TempixBackground;

extern const XDescriptor<_vmt_TempixBackground> __vmt_TempixBackground;

void TempixBackground__Init(TempixBackground _this, XObject aLink,
                            XHandle aArg);
void TempixBackground__ReInit(TempixBackground _this);
void TempixBackground__Done(TempixBackground _this);

// Overrides of the group's slots.
void TempixBackground_UpdateLayout(TempixBackground _this, XPoint aSize);
void TempixBackground_UpdateViewState(TempixBackground _this, XSet aState);

// Clamped to 0..2; a change is announced to the property's observers.
XInt32 TempixBackground_OnGetCurrentBackground(TempixBackground _this);
void TempixBackground_OnSetCurrentBackground(TempixBackground _this,
                                             XInt32 value);

// Scroll the image to its right end (the timer screen slides in from the
// right) and back to its left end.
void TempixBackground_ShiftLeft(TempixBackground _this);
void TempixBackground_ShiftRight(TempixBackground _this);

// Slots: the bubble's position on every step of its effects, and the
// chosen bitmap loaded one pass after the old one was let go.
void TempixBackground_onAnimate(TempixBackground _this, XObject sender);
void TempixBackground_setBitmap(TempixBackground _this, XObject sender);

inline XInt32 TempixBackground__OnGetCurrentBackground(TempixBackground _this) {
  return TempixBackground_OnGetCurrentBackground(_this);
}
inline void TempixBackground__OnSetCurrentBackground(TempixBackground _this,
                                                     XInt32 value) {
  TempixBackground_OnSetCurrentBackground(_this, value);
}
inline void TempixBackground__ShiftLeft(TempixBackground _this) {
  TempixBackground_ShiftLeft(_this);
}
inline void TempixBackground__ShiftRight(TempixBackground _this) {
  TempixBackground_ShiftRight(_this);
}
