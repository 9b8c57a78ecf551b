// A button built from its configuration's face, an icon and a label, taking
// touches through an embedded simple touch handler and one key through an
// embedded key handler. A short click keeps the Active look for the
// configuration's feedback time before OnActivate.
#pragma once

#include "CoreGroup.h"
#include "CoreKeyPressHandler.h"
#include "CoreSimpleTouchHandler.h"
#include "CoreTimer.h"
#include "WidgetSetPushButtonConfig.h"

struct _obj_WidgetSetPushButton : _obj_CoreGroup {
  XSection _Objects;
  ViewsText textView; // the sub-views exist while the look needs them
  ViewsImage imageView;
  ViewsFrame frameView;
  ResourcesBitmap Icon;
  WidgetSetPushButtonConfig Appearance;
  XSection _Slots;
  // All posted, after the event that caused them.
  XSlot OnLeave;
  XSlot OnEnter;
  XSlot OnRelease;
  XSlot OnPress;
  XSlot OnActivate;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreTimer FlashTimer; // runs from a short click to its activation
  _obj_CoreKeyPressHandler KeyHandler;
  _obj_CoreSimpleTouchHandler TouchHandler;
  XSection _Strings;
  XString Label;
  XSection _Others;
  XUInt32 onPressKeyTime; // the key handler's Time at the press
  XInt32 IconFrameActive; // -1: play the icon's animation
  XInt32 IconFrameFocused;
  XInt32 IconFrameDisabled;
  XInt32 IconFrameDefault;
};

typedef _vmt_CoreGroup _vmt_WidgetSetPushButton;

extern const XDescriptor<_vmt_WidgetSetPushButton> __vmt_WidgetSetPushButton;

void WidgetSetPushButton__Init(WidgetSetPushButton _this, XObject aLink,
                               XHandle aArg);
void WidgetSetPushButton__ReInit(WidgetSetPushButton _this);
void WidgetSetPushButton__Done(WidgetSetPushButton _this);

// Overrides of the group: the size limits of the configuration, the look.
void WidgetSetPushButton_OnSetBounds(WidgetSetPushButton _this, XRect value);
void WidgetSetPushButton_UpdateViewState(WidgetSetPushButton _this,
                                         XSet aState);

void WidgetSetPushButton_OnSetLabel(WidgetSetPushButton _this, XString value);
void WidgetSetPushButton_OnSetIcon(WidgetSetPushButton _this,
                                   ResourcesBitmap value);
void WidgetSetPushButton_OnSetAppearance(WidgetSetPushButton _this,
                                         WidgetSetPushButtonConfig value);

// Slots of the configuration, the timer and the embedded handlers.
void WidgetSetPushButton_onConfigChanged(WidgetSetPushButton _this,
                                         XObject sender);
void WidgetSetPushButton_onFlashTimer(WidgetSetPushButton _this,
                                      XObject sender);
void WidgetSetPushButton_onPressKey(WidgetSetPushButton _this, XObject sender);
void WidgetSetPushButton_onReleaseKey(WidgetSetPushButton _this,
                                      XObject sender);
void WidgetSetPushButton_onPressTouch(WidgetSetPushButton _this,
                                      XObject sender);
void WidgetSetPushButton_onReleaseTouch(WidgetSetPushButton _this,
                                        XObject sender);
void WidgetSetPushButton_onEnterTouch(WidgetSetPushButton _this,
                                      XObject sender);
void WidgetSetPushButton_onLeaveTouch(WidgetSetPushButton _this,
                                      XObject sender);

inline void WidgetSetPushButton__OnSetLabel(WidgetSetPushButton _this,
                                            XString value) {
  WidgetSetPushButton_OnSetLabel(_this, value);
}
inline void WidgetSetPushButton__OnSetIcon(WidgetSetPushButton _this,
                                           ResourcesBitmap value) {
  WidgetSetPushButton_OnSetIcon(_this, value);
}
inline void
WidgetSetPushButton__OnSetAppearance(WidgetSetPushButton _this,
                                     WidgetSetPushButtonConfig value) {
  WidgetSetPushButton_OnSetAppearance(_this, value);
}
