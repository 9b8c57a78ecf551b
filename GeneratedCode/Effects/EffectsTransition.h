// A factory for the four faders a dialog change needs: present, dismiss,
// restore and overlay. The base makes none; restore and overlay default to
// present and dismiss.
#pragma once

#include "CoreGroup.h"
#include "EffectsFader.h"

// A set of bits, normally one horizontal and one vertical flag: 2 | 16 = 18 centres on both axes.
// EffectsAlignedPosition falls back to left or top where an axis has no flag.
typedef XSet EffectsDialogAlignment;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignHorzLeft = 1;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignHorzCenter = 2;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignHorzRight = 4;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignVertTop = 8;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignVertCenter = 16;
constexpr EffectsDialogAlignment EffectsDialogAlignmentAlignVertBottom = 32;

struct _obj_EffectsTransition : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

// Slots added after those of XObject. Their order must match the initialiser of
// __vmt_EffectsTransition and of every derived table, since the entries there are given by
// position.
struct _vmt_EffectsTransition : _vmt_XObject {
  EffectsFader (*CreatePresentFader)(EffectsTransition _this);
  EffectsFader (*CreateDismissFader)(EffectsTransition _this);
  EffectsFader (*CreateRestoreFader)(EffectsTransition _this);
  EffectsFader (*CreateOverlayFader)(EffectsTransition _this);
};

extern const XDescriptor<_vmt_EffectsTransition> __vmt_EffectsTransition;

void EffectsTransition__Init(EffectsTransition _this, XObject aLink,
                             XHandle aArg);
void EffectsTransition__ReInit(EffectsTransition _this);
void EffectsTransition__Done(EffectsTransition _this);

EffectsFader EffectsTransition_CreatePresentFader(EffectsTransition _this);
EffectsFader EffectsTransition_CreateDismissFader(EffectsTransition _this);
EffectsFader EffectsTransition_CreateRestoreFader(EffectsTransition _this);
EffectsFader EffectsTransition_CreateOverlayFader(EffectsTransition _this);

// The double underscore forms call through the object's own table and so reach overrides; the
// single underscore functions above are the base versions themselves.
inline EffectsFader
EffectsTransition__CreatePresentFader(EffectsTransition _this) {
  return VqVmt<_vmt_EffectsTransition>(_this)->CreatePresentFader(_this);
}
inline EffectsFader
EffectsTransition__CreateDismissFader(EffectsTransition _this) {
  return VqVmt<_vmt_EffectsTransition>(_this)->CreateDismissFader(_this);
}
inline EffectsFader
EffectsTransition__CreateRestoreFader(EffectsTransition _this) {
  return VqVmt<_vmt_EffectsTransition>(_this)->CreateRestoreFader(_this);
}
inline EffectsFader
EffectsTransition__CreateOverlayFader(EffectsTransition _this) {
  return VqVmt<_vmt_EffectsTransition>(_this)->CreateOverlayFader(_this);
}

// Where a group of aGroup's size stands in aOwner's area (origin 0) shrunk
// by the transition's margins, aligned as it says. Both transitions name
// these fields alike.
template <typename Transition>
XPoint EffectsAlignedPosition(Transition _this, CoreGroup aOwner,
                              CoreGroup aGroup) {
  // Margins and Alignment are read from the template type, because the base transition has no such
  // fields.
  XRect o = aOwner->Bounds;
  XRect g = aGroup->Bounds;
  // Uses the owner's size, not its place: an owner from X 100 to 420 with margins 10 left and 30
  // right gives an area from 10 to 290.
  XRect area = {{_this->MarginLeft, _this->MarginTop},
                {o.Point2.X - o.Point1.X - _this->MarginRight,
                 o.Point2.Y - o.Point1.Y - _this->MarginBottom}};
  XInt32 w = g.Point2.X - g.Point1.X, h = g.Point2.Y - g.Point1.Y;
  XSet a = _this->Alignment;
  // Right wins over centre, and centre over left, if several flags are set. In the area 10 to 290
  // a group 101 wide stands at 290 - 101 = 189 when right aligned, and at 10 + 140 - 50 = 100 when
  // centred, each half being truncated on its own.
  XInt32 x = a & EffectsDialogAlignmentAlignHorzRight ? area.Point2.X - w
             : a & EffectsDialogAlignmentAlignHorzCenter
                 ? area.Point1.X + (area.Point2.X - area.Point1.X) / 2 - w / 2
                 : area.Point1.X;
  // Same rule downwards: bottom wins over centre, and centre over top.
  XInt32 y = a & EffectsDialogAlignmentAlignVertBottom ? area.Point2.Y - h
             : a & EffectsDialogAlignmentAlignVertCenter
                 ? area.Point1.Y + (area.Point2.Y - area.Point1.Y) / 2 - h / 2
                 : area.Point1.Y;
  return {x, y};
}

// The shared transitions, made on first use: show/hide and slides in the
// four directions, all centred.
EffectsTransition EffectsShowHideCentered();
EffectsTransition EffectsSlideLeftCentered();
EffectsTransition EffectsSlideRightCentered();
EffectsTransition EffectsSlideUpCentered();
EffectsTransition EffectsSlideDownCentered();
