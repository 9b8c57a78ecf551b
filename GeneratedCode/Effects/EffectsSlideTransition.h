// Slides a dialog in from the side opposite to Direction and out in
// Direction, fading its opacity on the way.
#pragma once

#include "EffectsTiming.h"
#include "EffectsTransition.h"

// Defines the directions of a slide and the transition that holds its settings. Each fader gets
// its own copy of the timing settings when it is created, so later changes reach only new faders.
// Direction, alignment and margins are read later, when the fader initialises and slideIn or
// slideOut computes the ends of the move.
typedef XEnum CoreDirection;
// Gives no offset on either axis, so a dialog fades without leaving its place.
constexpr CoreDirection CoreDirectionNone = 0;
constexpr CoreDirection CoreDirectionTopLeft = 1;
constexpr CoreDirection CoreDirectionLeft = 2;
constexpr CoreDirection CoreDirectionBottomLeft = 3;
constexpr CoreDirection CoreDirectionTop = 4;
constexpr CoreDirection CoreDirectionBottom = 5;
constexpr CoreDirection CoreDirectionTopRight = 6;
constexpr CoreDirection CoreDirectionRight = 7;
constexpr CoreDirection CoreDirectionBottomRight = 8;

struct _obj_EffectsSlideTransition;
typedef _obj_EffectsSlideTransition* EffectsSlideTransition;

struct _obj_EffectsSlideTransition : _obj_EffectsTransition {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 MarginBottom;
  XInt32 MarginRight;
  XInt32 MarginTop;
  XInt32 MarginLeft;
  EffectsDialogAlignment Alignment;
  // From here to Exponent the values shape the movement alone. They are limited on the way into a
  // fader: Elasticity to 0 to 1, Bounces and Oscillations to 1 to 10, Amplitude to 0 to 10,
  // Exponent to 1 to 100.
  XFloat Elasticity;
  XInt32 Bounces;
  XInt32 Oscillations;
  XFloat Amplitude;
  XFloat Exponent;
  XFloat TimingCustom2;
  XFloat TimingCustom1;
  // Used for both the fade and the movement; values below 15 count as 15.
  XInt32 Duration; // ms
  CoreDirection Direction;
  EffectsTiming Timing;
  XBool Buffered;
};

typedef _vmt_EffectsTransition _vmt_EffectsSlideTransition;

extern const XDescriptor<_vmt_EffectsSlideTransition>
    __vmt_EffectsSlideTransition;

void EffectsSlideTransition__Init(EffectsSlideTransition _this, XObject aLink,
                                  XHandle aArg);
void EffectsSlideTransition__ReInit(EffectsSlideTransition _this);
void EffectsSlideTransition__Done(EffectsSlideTransition _this);

EffectsFader
EffectsSlideTransition_CreatePresentFader(EffectsSlideTransition _this);
EffectsFader
EffectsSlideTransition_CreateDismissFader(EffectsSlideTransition _this);
EffectsFader
EffectsSlideTransition_CreateRestoreFader(EffectsSlideTransition _this);
EffectsFader
EffectsSlideTransition_CreateOverlayFader(EffectsSlideTransition _this);
// OnInitialize of the faders (the sender): where the slide begins and ends.
void EffectsSlideTransition_slideIn(EffectsSlideTransition _this,
                                    XObject sender);
// Sets where the group ends, outside the owner, and leaves the group itself unmoved.
void EffectsSlideTransition_slideOut(EffectsSlideTransition _this,
                                     XObject sender);
