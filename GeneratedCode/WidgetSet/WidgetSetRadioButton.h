// A button that is either selected (On) or not (Off), with a look for each,
// built and operated as the push button. A click selects and never
// deselects; buttons whose Outlet refers to one integer property, each with
// its own OutletSelector, behave as one group: the property holds the
// selector of the selected button.
#pragma once

#include "CoreGroup.h"
#include "CoreKeyPressHandler.h"
#include "CoreSimpleTouchHandler.h"
#include "CoreTimer.h"
#include "WidgetSetRadioButtonConfig.h"

struct _obj_WidgetSetRadioButton : _obj_CoreGroup {
  XSection _Objects;
  ViewsText textView; // the sub-views exist while the look needs them
  ViewsImage imageView;
  ViewsFrame frameView;
  ResourcesBitmap Icon;
  WidgetSetRadioButtonConfig Appearance;
  XSection _Slots;
  // All posted, after the event that caused them.
  XSlot OnLeave;
  XSlot OnEnter;
  XSlot OnRelease;
  XSlot OnPress;
  XSlot OnSelect;
  XSection _Refs;
  XRef Outlet; // an XInt32 property shared by the group's buttons
  XSection _Embedded;
  _obj_CoreTimer FlashTimer; // runs from a short click to its selection
  _obj_CoreKeyPressHandler KeyHandler;
  _obj_CoreSimpleTouchHandler TouchHandler;
  XSection _Strings;
  XString LabelOn;
  XString LabelOff;
  XSection _Others;
  XUInt32 onPressKeyTime;   // the key handler's Time at the press
  XInt32 OutletSelector;    // the Outlet's value that selects this button
  XInt32 IconOnFrameActive; // -1: play the icon's animation
  XInt32 IconOnFrameFocused;
  XInt32 IconOnFrameDisabled;
  XInt32 IconOnFrameDefault;
  XInt32 IconOffFrameActive;
  XInt32 IconOffFrameFocused;
  XInt32 IconOffFrameDisabled;
  XInt32 IconOffFrameDefault;
  XBool Selected;
};

typedef _vmt_CoreGroup _vmt_WidgetSetRadioButton;

extern const XDescriptor<_vmt_WidgetSetRadioButton> __vmt_WidgetSetRadioButton;

void WidgetSetRadioButton__Init(WidgetSetRadioButton _this, XObject aLink,
                                XHandle aArg);
void WidgetSetRadioButton__ReInit(WidgetSetRadioButton _this);
void WidgetSetRadioButton__Done(WidgetSetRadioButton _this);

// Overrides of the group: the size limits of the configuration, the look.
void WidgetSetRadioButton_OnSetBounds(WidgetSetRadioButton _this, XRect value);
void WidgetSetRadioButton_UpdateViewState(WidgetSetRadioButton _this,
                                          XSet aState);

void WidgetSetRadioButton_OnSetAppearance(WidgetSetRadioButton _this,
                                          WidgetSetRadioButtonConfig value);
void WidgetSetRadioButton_OnSetIcon(WidgetSetRadioButton _this,
                                    ResourcesBitmap value);
void WidgetSetRadioButton_OnSetLabelOn(WidgetSetRadioButton _this,
                                       XString value);
void WidgetSetRadioButton_OnSetLabelOff(WidgetSetRadioButton _this,
                                        XString value);
void WidgetSetRadioButton_OnSetSelected(WidgetSetRadioButton _this,
                                        XBool value);
void WidgetSetRadioButton_OnSetOutlet(WidgetSetRadioButton _this, XRef value);
void WidgetSetRadioButton_OnSetOutletSelector(WidgetSetRadioButton _this,
                                              XInt32 value);
// Write-only: all eight icon frame numbers at once.
void WidgetSetRadioButton_OnSetIconFrame(WidgetSetRadioButton _this,
                                         XInt32 value);

// Slots of the configuration, the outlet, the timer and the handlers.
void WidgetSetRadioButton_onConfigChanged(WidgetSetRadioButton _this,
                                          XObject sender);
void WidgetSetRadioButton_onOutlet(WidgetSetRadioButton _this, XObject sender);
void WidgetSetRadioButton_onFlashTimer(WidgetSetRadioButton _this,
                                       XObject sender);
void WidgetSetRadioButton_onPressKey(WidgetSetRadioButton _this,
                                     XObject sender);
void WidgetSetRadioButton_onReleaseKey(WidgetSetRadioButton _this,
                                       XObject sender);
void WidgetSetRadioButton_onPressTouch(WidgetSetRadioButton _this,
                                       XObject sender);
void WidgetSetRadioButton_onReleaseTouch(WidgetSetRadioButton _this,
                                         XObject sender);
void WidgetSetRadioButton_onEnterTouch(WidgetSetRadioButton _this,
                                       XObject sender);
void WidgetSetRadioButton_onLeaveTouch(WidgetSetRadioButton _this,
                                       XObject sender);

inline void
WidgetSetRadioButton__OnSetAppearance(WidgetSetRadioButton _this,
                                      WidgetSetRadioButtonConfig value) {
  WidgetSetRadioButton_OnSetAppearance(_this, value);
}
inline void WidgetSetRadioButton__OnSetIcon(WidgetSetRadioButton _this,
                                            ResourcesBitmap value) {
  WidgetSetRadioButton_OnSetIcon(_this, value);
}
inline void WidgetSetRadioButton__OnSetLabelOn(WidgetSetRadioButton _this,
                                               XString value) {
  WidgetSetRadioButton_OnSetLabelOn(_this, value);
}
inline void WidgetSetRadioButton__OnSetLabelOff(WidgetSetRadioButton _this,
                                                XString value) {
  WidgetSetRadioButton_OnSetLabelOff(_this, value);
}
inline void WidgetSetRadioButton__OnSetSelected(WidgetSetRadioButton _this,
                                                XBool value) {
  WidgetSetRadioButton_OnSetSelected(_this, value);
}
inline void WidgetSetRadioButton__OnSetOutlet(WidgetSetRadioButton _this,
                                              XRef value) {
  WidgetSetRadioButton_OnSetOutlet(_this, value);
}
inline void
WidgetSetRadioButton__OnSetOutletSelector(WidgetSetRadioButton _this,
                                          XInt32 value) {
  WidgetSetRadioButton_OnSetOutletSelector(_this, value);
}
inline void WidgetSetRadioButton__OnSetIconFrame(WidgetSetRadioButton _this,
                                                 XInt32 value) {
  WidgetSetRadioButton_OnSetIconFrame(_this, value);
}
