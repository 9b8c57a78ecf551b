// One decimal digit as a stroked outline of four cubic Bezier curves. Each
// digit is 13 points computed from the view's size; a change of the value
// moves every point on a straight line from the old digit to the new one.
#pragma once

#include "CoreGroup.h"
#include "EffectsFloatEffect.h"
#include "GraphicsPath.h"
#include "ViewsStrokePath.h"

struct _obj_TempixDigit;
typedef _obj_TempixDigit* TempixDigit;

// A start point and three points (two controls, one end) per curve.
constexpr int TempixDigitNoOfPoints = 13;
typedef XPoint TempixDigitShape[TempixDigitNoOfPoints];

struct _obj_TempixDigit : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_EffectsFloatEffect FloatEffect; // the morph's t, 0..1
  _obj_GraphicsPath Path;              // the current outline
  _obj_ViewsStrokePath StrokePath;     // strokes Path
  XSection _Strings;
  XSection _Others;
  XInt32 Value; // the digit shown is Value modulo 10
  TempixDigitShape Points; // interpolated
  XInt32 Edges;            // for the whole outline, a quarter per curve
  XColor Color;
  XFloat StrokeWidth;
  TempixDigitShape Points0;
  TempixDigitShape Points1;
  TempixDigitShape Points2;
  TempixDigitShape Points3;
  TempixDigitShape Points4;
  TempixDigitShape Points5;
  TempixDigitShape Points6;
  TempixDigitShape Points7;
  TempixDigitShape Points8;
  TempixDigitShape Points9;
  XInt32 oldDigit; // the morph's start; outside 0..9 it starts at the centre
  XInt32 AnimationDuration; // ms
  XBool Helpers;            // control points and polygon drawn on top
};

typedef _vmt_CoreGroup _vmt_TempixDigit;

extern const XDescriptor<_vmt_TempixDigit> __vmt_TempixDigit;

void TempixDigit__Init(TempixDigit _this, XObject aLink, XHandle aArg);
void TempixDigit__ReInit(TempixDigit _this);
void TempixDigit__Done(TempixDigit _this);

// Overrides of the group's slots.
void TempixDigit_drawContent(TempixDigit _this, GraphicsCanvas aCanvas,
                             XRect aClip, XPoint aOffset, XInt32 aOpacity,
                             XBool aBlend);
void TempixDigit_UpdateLayout(TempixDigit _this, XPoint aSize);

// Properties.
void TempixDigit_OnSetValue(TempixDigit _this, XInt32 value);
void TempixDigit_OnSetColor(TempixDigit _this, XColor value);
void TempixDigit_OnSetStrokeWidth(TempixDigit _this, XFloat value);
void TempixDigit_OnSetAnimationDuration(TempixDigit _this, XInt32 value);
void TempixDigit_OnSetEdges(TempixDigit _this, XInt32 value);
void TempixDigit_OnSetHelpers(TempixDigit _this, XBool value);

// Slots: the ten shapes for the current bounds, and the outline at the
// effect's current t (rebuilt in place, allocating nothing).
void TempixDigit_updatePoints(TempixDigit _this, XObject sender);
void TempixDigit_updatePath(TempixDigit _this, XObject sender);

// The shape of aDigit (0..9) for the current size.
const XPoint* TempixDigit_Shape(TempixDigit _this, XInt32 aDigit);

inline void TempixDigit__OnSetValue(TempixDigit _this, XInt32 value) {
  TempixDigit_OnSetValue(_this, value);
}
inline void TempixDigit__OnSetColor(TempixDigit _this, XColor value) {
  TempixDigit_OnSetColor(_this, value);
}
inline void TempixDigit__OnSetStrokeWidth(TempixDigit _this, XFloat value) {
  TempixDigit_OnSetStrokeWidth(_this, value);
}
inline void TempixDigit__OnSetAnimationDuration(TempixDigit _this,
                                                XInt32 value) {
  TempixDigit_OnSetAnimationDuration(_this, value);
}
inline void TempixDigit__OnSetEdges(TempixDigit _this, XInt32 value) {
  TempixDigit_OnSetEdges(_this, value);
}
inline void TempixDigit__OnSetHelpers(TempixDigit _this, XBool value) {
  TempixDigit_OnSetHelpers(_this, value);
}
