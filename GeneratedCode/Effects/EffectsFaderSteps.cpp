/*
 * Moves a group, tests its visibility within an owner and prepares it for a fade, using the
 * switches stored in the fader.
 */
#include "EffectsFaderSteps.h"

#include "CoreGroup.h"

void EffectsFaderPlace(CoreGroup aGroup, XPoint aPosition) {
  XRect b = aGroup->Bounds;
  XPoint size = {b.Point2.X - b.Point1.X, b.Point2.Y - b.Point1.Y};
  CoreRectView__OnSetBounds(
      aGroup, XRect{aPosition, {aPosition.X + size.X, aPosition.Y + size.Y}});
}

// aBounds is relative to the owner's corner. Touching edges do not count and an empty rectangle
// never meets: in an owner 100 wide, one starting at X = 100 is outside.
XBool EffectsFaderMeetsOwner(CoreGroup aOwner, XRect aBounds) {
  XRect o = aOwner->Bounds;
  XInt32 w = o.Point2.X - o.Point1.X, h = o.Point2.Y - o.Point1.Y;
  return aBounds.Point1.X < w && aBounds.Point2.X > 0 && aBounds.Point1.Y < h &&
         aBounds.Point2.Y > 0 && aBounds.Point1.X < aBounds.Point2.X &&
         aBounds.Point1.Y < aBounds.Point2.Y;
}

void EffectsFaderPrepare(EffectsFader _this) {
  CoreGroup group = _this->Group;
  CoreGroup owner = _this->Owner;
  if ((_this->Visible || _this->AddToOwner) && !group->Owner) {
    // Hidden before it is added, so the group does not show up in the owner ahead of the fade.
    CoreGroup__OnSetVisible(group, 0);
    CoreGroup__Add(owner, group, 0);
  }
  if (_this->Visible) {
    if (_this->RestackTopmost) CoreGroup__RestackTop(owner, group);
    if (_this->AssignFocus) CoreGroup__OnSetFocus(owner, group);
  } else if (group->Owner && group->Owner->Focus == group) {
    CoreGroup__OnSetFocus(group->Owner, nullptr);
  }
}
