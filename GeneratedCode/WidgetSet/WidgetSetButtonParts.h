// What the push and the radio button share: the four looks, the size
// limits, the placement of the face, the sub-views that the look needs and
// the handling of touches, the key and the feedback time. The buttons'
// records differ, so the shared steps are templates over the button; each
// button says what a completed click does (Click).
#pragma once

#include "CoreEvent.h"
#include "CoreGroup.h"
#include "CoreKeyPressHandler.h"
#include "CoreSimpleTouchHandler.h"
#include "CoreTimer.h"
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "ViewsText.h"
#include "vqslot.h"

// In the order of the configurations' groups of four.
enum WidgetSetLook {
  WidgetSetActive,
  WidgetSetFocused,
  WidgetSetDisabled,
  WidgetSetDefault
};

template <typename T>
inline T WidgetSetPick(WidgetSetLook aLook, T aActive, T aFocused, T aDisabled,
                       T aDefault) {
  switch (aLook) {
  case WidgetSetActive:
    return aActive;
  case WidgetSetFocused:
    return aFocused;
  case WidgetSetDisabled:
    return aDisabled;
  default:
    return aDefault;
  }
}

// The requested bounds grown to aMin and cut to aMax (a component below 1:
// no maximum); the button's own Layout says which edge stays.
XRect WidgetSetLimitBounds(XRect aBounds, XSet aLayout, XPoint aMin,
                           XPoint aMax);

// Where a face bitmap of aFrameSize lies in a button of aSize.
XRect WidgetSetFaceArea(XSet aFaceLayout, const ResourcesBitmap aBitmap,
                        XPoint aSize);

// Disabled, pressed (or still flashing), focused or none of these.
template <typename Button>
WidgetSetLook WidgetSetLookOf(Button _this, XSet aState) {
  if (!(aState & CoreViewStateEnabled)) return WidgetSetDisabled;
  CoreSimpleTouchHandler touch = &_this->TouchHandler;
  if ((touch->Down && touch->Inside) || _this->KeyHandler.Down ||
      _this->FlashTimer.Enabled)
    return WidgetSetActive;
  if (aState & CoreViewStateFocused) return WidgetSetFocused;
  return WidgetSetDefault;
}

// Makes or drops one sub-view; true when it was made.
template <typename View>
bool WidgetSetNeedView(CoreGroup aButton, View& aView, bool aWanted,
                       const XDescriptor<_vmt_CoreRectView>* aClass) {
  if (aWanted && !aView) {
    aView = static_cast<View>(VqNewObjectIndirect(aClass, 0));
    CoreGroup__Add(aButton, aView, 0);
    return true;
  }
  if (!aWanted && aView) {
    CoreGroup__Remove(aButton, aView);
    aView = nullptr;
  }
  return false;
}

// The face, the icon and the label as the look needs them, always in this
// order with the label on top.
template <typename Button>
void WidgetSetNeedViews(Button _this, bool aFace, bool aIcon, bool aLabel) {
  bool made =
      WidgetSetNeedView(_this, _this->frameView, aFace, &__vmt_ViewsFrame);
  made |= WidgetSetNeedView(_this, _this->imageView, aIcon, &__vmt_ViewsImage);
  if (WidgetSetNeedView(_this, _this->textView, aLabel, &__vmt_ViewsText)) {
    ViewsText__OnSetEnableBidiText(_this->textView, 1);
    made = true;
  }
  if (!made) return;
  if (_this->frameView) CoreGroup__RestackTop(_this, _this->frameView);
  if (_this->imageView) CoreGroup__RestackTop(_this, _this->imageView);
  if (_this->textView) CoreGroup__RestackTop(_this, _this->textView);
}

void WidgetSetShowFace(ViewsFrame aFace, XSet aFaceLayout,
                       ResourcesBitmap aBitmap, XColor aTint, XInt32 aFrame,
                       XPoint aSize);
void WidgetSetShowLabel(ViewsText aText, XRect aBounds, XSet aAlignment,
                        ResourcesFont aFont, XString aString, XColor aColor);

// A new configuration: its key and size limits take effect, and a button
// without key cannot take the focus.
template <typename Button>
void WidgetSetApplyConfig(Button _this) {
  XEnum old = _this->KeyHandler.Filter;
  XEnum code =
      _this->Appearance ? _this->Appearance->KeyCode : XEnum(CoreKeyCodeEnter);
  _this->KeyHandler.Filter = code;
  if (old && !code) CoreView__ChangeViewState(_this, 0, CoreViewStateFocusable);
  if (!old && code) CoreView__ChangeViewState(_this, CoreViewStateFocusable, 0);
  if (_this->Appearance) CoreRectView__OnSetBounds(_this, _this->Bounds);
  CoreGroup_InvalidateViewState(_this);
}

template <typename Button>
XRect WidgetSetOwnBounds(Button _this, XRect aValue) {
  if (!_this->Appearance) return aValue;
  return WidgetSetLimitBounds(aValue, _this->Layout,
                              _this->Appearance->WidgetMinSize,
                              _this->Appearance->WidgetMaxSize);
}

template <typename Button>
XInt32 WidgetSetFeedbackTime(Button _this) {
  return _this->Appearance ? _this->Appearance->PressedFeedbackDuration : 0;
}

inline void WidgetSetPost(XSlot aSlot, XObject aSender) {
  VqPostSignal(aSlot, aSender);
}

// A click that is still flashing completes before a new press.
template <typename Button, void (*Click)(Button)>
void WidgetSetCompleteFlash(Button _this) {
  if (!_this->FlashTimer.Enabled) return;
  CoreTimer__OnSetEnabled(&_this->FlashTimer, 0);
  Click(_this);
}

// A click held shorter than the feedback time keeps the Active look until
// the time is over.
template <typename Button, void (*Click)(Button)>
void WidgetSetClickAfter(Button _this, XInt32 aHeld) {
  XInt32 feedback = WidgetSetFeedbackTime(_this);
  if (aHeld >= feedback) {
    Click(_this);
    return;
  }
  CoreTimer__OnSetBegin(&_this->FlashTimer, feedback - aHeld);
  CoreTimer__OnSetEnabled(&_this->FlashTimer, 1);
}

template <typename Button, void (*Click)(Button)>
void WidgetSetPressTouch(Button _this) {
  _this->KeyHandler.Enabled = 0;
  WidgetSetCompleteFlash<Button, Click>(_this);
  WidgetSetPost(_this->OnPress, _this);
}

// A release outside or a finger handed over to another handler is no
// click.
template <typename Button, void (*Click)(Button)>
void WidgetSetReleaseTouch(Button _this) {
  _this->KeyHandler.Enabled = 1;
  WidgetSetPost(_this->OnRelease, _this);
  CoreSimpleTouchHandler touch = &_this->TouchHandler;
  if (!touch->Inside || touch->AutoDeflected) return;
  WidgetSetClickAfter<Button, Click>(_this, touch->HoldPeriod);
}

template <typename Button, void (*Click)(Button)>
void WidgetSetPressKey(Button _this) {
  CoreSimpleTouchHandler__OnSetEnabled(&_this->TouchHandler, 0);
  CoreGroup_InvalidateViewState(_this);
  WidgetSetCompleteFlash<Button, Click>(_this);
  _this->onPressKeyTime = _this->KeyHandler.Time;
  WidgetSetPost(_this->OnPress, _this);
  WidgetSetPost(_this->OnEnter, _this);
}

template <typename Button, void (*Click)(Button)>
void WidgetSetReleaseKey(Button _this) {
  CoreSimpleTouchHandler__OnSetEnabled(&_this->TouchHandler, 1);
  WidgetSetPost(_this->OnLeave, _this);
  WidgetSetPost(_this->OnRelease, _this);
  CoreGroup_InvalidateViewState(_this);
  WidgetSetClickAfter<Button, Click>(
      _this, XInt32(_this->KeyHandler.Time - _this->onPressKeyTime));
}

// The embedded timer and handlers live and die with the button.
template <typename Button>
void WidgetSetEmbedParts(Button _this) {
  CoreTimer__Init(&_this->FlashTimer, _this, 0);
  CoreKeyPressHandler__Init(&_this->KeyHandler, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->TouchHandler, _this, 0);
}

template <typename Button>
void WidgetSetReInitParts(Button _this) {
  CoreTimer__ReInit(&_this->FlashTimer);
  CoreKeyPressHandler__ReInit(&_this->KeyHandler);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandler);
}

template <typename Button>
void WidgetSetDoneParts(Button _this) {
  CoreTimer__Done(&_this->FlashTimer);
  CoreKeyPressHandler__Done(&_this->KeyHandler);
  CoreSimpleTouchHandler__Done(&_this->TouchHandler);
}

// The button observes its configuration, and only that one.
template <typename Button, typename Config, void (*Changed)(Button, XObject)>
void WidgetSetAttachAppearance(Button _this, Config aValue) {
  if (_this->Appearance == aValue) return;
  XSlot changed = VqNewSlot(_this, VqProc<Changed>);
  if (_this->Appearance) VqDetachObjObserver(changed, _this->Appearance, 0);
  _this->Appearance = aValue;
  if (aValue) VqAttachObjObserver(changed, aValue, 0);
  VqPostSignal(changed, _this);
}

template <typename Button>
void WidgetSetChangeIcon(Button _this, ResourcesBitmap aValue) {
  if (_this->Icon == aValue) return;
  _this->Icon = aValue;
  CoreGroup_InvalidateViewState(_this);
}

// The finger came in or went out: the look may change.
template <typename Button>
void WidgetSetCrossed(Button _this, XSlot aSlot) {
  CoreGroup_InvalidateViewState(_this);
  WidgetSetPost(aSlot, _this);
}

// Embeds the timer and both handlers and wires them to the button's slots.
template <typename Button, void (*OnFlash)(Button, XObject),
          void (*OnPressKey)(Button, XObject),
          void (*OnReleaseKey)(Button, XObject),
          void (*OnLeave)(Button, XObject), void (*OnEnter)(Button, XObject),
          void (*OnRelease)(Button, XObject), void (*OnPress)(Button, XObject)>
void WidgetSetInitParts(Button _this) {
  CoreTimer timer = &_this->FlashTimer;
  CoreTimer__OnSetPeriod(timer, 0);
  CoreTimer__OnSetBegin(timer, 50);
  timer->OnTrigger = VqNewSlot(_this, VqProc<OnFlash>);

  CoreKeyPressHandler key = &_this->KeyHandler;
  key->Filter = CoreKeyCodeEnter;
  key->OnRelease = VqNewSlot(_this, VqProc<OnReleaseKey>);
  key->OnPress = VqNewSlot(_this, VqProc<OnPressKey>);

  // The touch area follows the button's size.
  CoreSimpleTouchHandler touch = &_this->TouchHandler;
  CoreView__OnSetLayout(touch, 63);
  CoreQuadView__OnSetPoint1(touch, XPoint{0, 0});
  CoreQuadView__OnSetPoint2(touch, XPoint{150, 0});
  CoreQuadView__OnSetPoint3(touch, XPoint{150, 50});
  CoreQuadView__OnSetPoint4(touch, XPoint{0, 50});
  CoreSimpleTouchHandler__OnSetRetargetOffset(touch, 16);
  CoreSimpleTouchHandler__OnSetMaxStrikeCount(touch, 100);
  touch->OnLeave = VqNewSlot(_this, VqProc<OnLeave>);
  touch->OnEnter = VqNewSlot(_this, VqProc<OnEnter>);
  touch->OnRelease = VqNewSlot(_this, VqProc<OnRelease>);
  touch->OnPress = VqNewSlot(_this, VqProc<OnPress>);
  CoreGroup__Add(_this, touch, 0);
}
