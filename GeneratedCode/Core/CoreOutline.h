// An invisible view that scrolls and arranges the Embedded views stacked
// above it in its group, up to the next outline.
#pragma once

#include "CoreRectView.h"

// Formation values: the main direction of arrangement. The
// two-dimensional ones fill lines in the direction of 1 (5, 6), 2 (7, 8),
// 3 (9, 10) or 4 (11, 12).
enum : XEnum {
  CoreFormationNone = 0,
  CoreFormationTopToBottom = 1,
  CoreFormationBottomToTop = 2,
  CoreFormationLeftToRight = 3,
  CoreFormationRightToLeft = 4,
  CoreFormationTopToBottom_LeftToRight = 5,
  CoreFormationTopToBottom_RightToLeft = 6,
  CoreFormationBottomToTop_LeftToRight = 7,
  CoreFormationBottomToTop_RightToLeft = 8,
  CoreFormationLeftToRight_TopToBottom = 9,
  CoreFormationLeftToRight_BottomToTop = 10,
  CoreFormationRightToLeft_TopToBottom = 11,
  CoreFormationRightToLeft_BottomToTop = 12
};

struct _obj_CoreOutline : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSlot OnUpdate; // posted after a move or rearrangement
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint ScrollOffset;
  XInt32 SpaceVert;
  XInt32 SpaceHorz;
  XInt32 Space;
  XEnum Formation;
};

typedef _vmt_CoreRectView _vmt_CoreOutline;

extern const XDescriptor<_vmt_CoreOutline> __vmt_CoreOutline;

void CoreOutline__Init(CoreOutline _this, XObject aLink, XHandle aArg);
void CoreOutline__ReInit(CoreOutline _this);
void CoreOutline__Done(CoreOutline _this);

void CoreOutline_OnSetBounds(CoreOutline _this, XRect value);

// Arrangement settings: each change rearranges the outline's views at the
// next update of the owner.
void CoreOutline_OnSetScrollOffset(CoreOutline _this, XPoint value);
void CoreOutline_OnSetSpaceVert(CoreOutline _this, XInt32 value);
void CoreOutline_OnSetSpaceHorz(CoreOutline _this, XInt32 value);
void CoreOutline_OnSetSpace(CoreOutline _this, XInt32 value);
void CoreOutline_OnSetFormation(CoreOutline _this, XEnum value);

inline void CoreOutline__OnSetScrollOffset(CoreOutline _this, XPoint value) {
  CoreOutline_OnSetScrollOffset(_this, value);
}

inline void CoreOutline__OnSetSpaceVert(CoreOutline _this, XInt32 value) {
  CoreOutline_OnSetSpaceVert(_this, value);
}

inline void CoreOutline__OnSetSpaceHorz(CoreOutline _this, XInt32 value) {
  CoreOutline_OnSetSpaceHorz(_this, value);
}

inline void CoreOutline__OnSetSpace(CoreOutline _this, XInt32 value) {
  CoreOutline_OnSetSpace(_this, value);
}

inline void CoreOutline__OnSetFormation(CoreOutline _this, XEnum value) {
  CoreOutline_OnSetFormation(_this, value);
}
