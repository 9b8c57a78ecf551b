// What the visibility and the position fader do alike to their group when
// a fade starts and ends.
#pragma once

#include "EffectsFader.h"

// The group placed with its top-left corner at aPosition, size unchanged.
void EffectsFaderPlace(CoreGroup aGroup, XPoint aPosition);
// Whether a rectangle meets the owner's area (origin 0).
XBool EffectsFaderMeetsOwner(CoreGroup aOwner, XRect aBounds);
// Adding to Owner (invisible), restacking and focus for a group being
// shown, or giving up the focus of a group being hidden.
void EffectsFaderPrepare(EffectsFader _this);
