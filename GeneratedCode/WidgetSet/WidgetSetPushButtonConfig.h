// The look and behaviour shared by push buttons: faces, label and icon
// colours per look (Active, Focused, Disabled, Default), margins,
// alignments, size limits, the key and the pressed feedback time.
#pragma once

#include "WidgetSetWidgetConfig.h"

// One object can serve many buttons, each pointing to it through its Appearance. It holds no state
// of a single button: label text, icon bitmap and icon frames live in the button. A new property
// needs a field here, a setter declared and defined, and the inline forwarder further down; if it
// should not start at the memory's initial value, it needs a line in Init as well.
struct _obj_WidgetSetPushButtonConfig : _obj_WidgetSetWidgetConfig {
  // The XSection members divide the fields by kind: object references here, plain values under
  // _Others. Keep a new field under the marker that fits its kind, as the button's own struct
  // does.
  XSection _Objects;
  // Null means no text, even for a button with a label.
  ResourcesFont LabelFont;
  // The four faces are optional. If at least one is set, the button has a face view in every look,
  // and a look without a bitmap passes null on to it. With none set there is no face view at all.
  ResourcesBitmap FaceActive;
  ResourcesBitmap FaceFocused;
  ResourcesBitmap FaceDisabled;
  ResourcesBitmap FaceDefault;
  // This class has no slots, weak references, embedded objects or strings of its own, so the next
  // markers follow each other directly.
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // Starts at 50. It applies to a short click, whose activation waits until the time is over.
  XInt32 PressedFeedbackDuration;
  // The button picks one of the four by its current look, for the text only.
  XColor LabelColorActive;
  XColor LabelColorFocused;
  XColor LabelColorDisabled;
  XColor LabelColorDefault;
  // Distances from the button's edges to the text area. For a width of 150, a left margin of 12
  // and a right margin of 8, the text runs from 12 to 142 and is 130 wide. Left plus right should
  // stay below the width, and top plus bottom below the height, or the far corner falls before the
  // near one.
  XInt32 LabelMarginBottom;
  XInt32 LabelMarginTop;
  XInt32 LabelMarginRight;
  XInt32 LabelMarginLeft;
  // Picked by look like the label colours, and applied to the icon view. They start as white.
  XColor IconTintActive;
  XColor IconTintFocused;
  XColor IconTintDisabled;
  XColor IconTintDefault;
  // Independent of the label's margins, so icon and text can sit side by side. For a width of 150,
  // an icon right margin of 100 keeps the icon in 0 to 50, and a label left margin of 50 puts the
  // text in 50 to 150. With all margins at 0 both areas cover the whole button and overlap.
  XInt32 IconMarginBottom;
  XInt32 IconMarginTop;
  XInt32 IconMarginRight;
  XInt32 IconMarginLeft;
  // Takes ViewsText alignment flags, while IconAlignment takes ViewsImage ones. Both fields are
  // XSet, so the compiler does not notice when the two are mixed up.
  XSet LabelAlignment;
  XSet IconAlignment;
  // One set for the four looks, so the face keeps its layout when the state changes. It starts
  // with WidgetSetAllLayoutFlags.
  XSet FaceLayout;
  // Handed over with the face bitmap of the same look. With a single bitmap assigned to all four
  // faces, different tints are enough to tell the looks apart.
  XColor FaceTintActive;
  XColor FaceTintFocused;
  XColor FaceTintDisabled;
  XColor FaceTintDefault;
  // Lets one bitmap with several frames serve all looks: assign it to the four faces and give each
  // look its own frame number. They start at -1.
  XInt32 FaceFrameActive;
  XInt32 FaceFrameFocused;
  XInt32 FaceFrameDisabled;
  XInt32 FaceFrameDefault;
  // The limits are for the button as a whole, not for its icon or text, whose areas follow from
  // the resulting size and the margins.
  XPoint WidgetMaxSize;
  XPoint WidgetMinSize;
  // A single code, so a button reacts to one key at a time. Starts as CoreKeyCodeEnter.
  XEnum KeyCode;
};

// The class adds no entries to the method table, so the base's layout is reused under a new name.
// A new virtual method would need a struct of its own here.
typedef _vmt_WidgetSetWidgetConfig _vmt_WidgetSetPushButtonConfig;

// Only declared here; the one definition is in the source file. Init needs its address, and a
// class derived from this one would too.
extern const XDescriptor<_vmt_WidgetSetPushButtonConfig>
    __vmt_WidgetSetPushButtonConfig;

// aLink and aArg are passed on to the base unchanged. Call this before any setter, because it
// overwrites the fields that have defaults.
void WidgetSetPushButtonConfig__Init(WidgetSetPushButtonConfig _this,
                                     XObject aLink, XHandle aArg);
void WidgetSetPushButtonConfig__ReInit(WidgetSetPushButtonConfig _this);
// Ends the life of the object's contents as this class and continues with the base's clean-up.
void WidgetSetPushButtonConfig__Done(WidgetSetPushButtonConfig _this);

// One setter per property: a changed value is stored and the buttons
// using the configuration are told.
void WidgetSetPushButtonConfig_OnSetLabelFont(WidgetSetPushButtonConfig _this,
                                              ResourcesFont value);
// The faces are set one at a time. A full set takes four calls, and each of them is a store of its
// own.
void WidgetSetPushButtonConfig_OnSetFaceActive(WidgetSetPushButtonConfig _this,
                                               ResourcesBitmap value);
void WidgetSetPushButtonConfig_OnSetFaceFocused(WidgetSetPushButtonConfig _this,
                                                ResourcesBitmap value);
void WidgetSetPushButtonConfig_OnSetFaceDisabled(
    WidgetSetPushButtonConfig _this, ResourcesBitmap value);
void WidgetSetPushButtonConfig_OnSetFaceDefault(WidgetSetPushButtonConfig _this,
                                                ResourcesBitmap value);
// Affects how long the Active look lasts after a short click, not how a held press looks.
void WidgetSetPushButtonConfig_OnSetPressedFeedbackDuration(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetLabelColorActive(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetLabelColorFocused(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetLabelColorDisabled(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetLabelColorDefault(
    WidgetSetPushButtonConfig _this, XColor value);
// The margins may be set in any order, since the rectangle is worked out only when a button
// updates its look.
void WidgetSetPushButtonConfig_OnSetLabelMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetLabelMarginTop(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetLabelMarginRight(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetLabelMarginLeft(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetIconTintActive(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetIconTintFocused(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetIconTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetIconTintDefault(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetIconMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetIconMarginTop(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetIconMarginRight(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetIconMarginLeft(
    WidgetSetPushButtonConfig _this, XInt32 value);
// Expects the complete combination of flags; what was set before is not merged in.
void WidgetSetPushButtonConfig_OnSetLabelAlignment(
    WidgetSetPushButtonConfig _this, XSet value);
void WidgetSetPushButtonConfig_OnSetIconAlignment(
    WidgetSetPushButtonConfig _this, XSet value);
void WidgetSetPushButtonConfig_OnSetFaceLayout(WidgetSetPushButtonConfig _this,
                                               XSet value);
void WidgetSetPushButtonConfig_OnSetFaceTintActive(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetFaceTintFocused(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetFaceTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value);
void WidgetSetPushButtonConfig_OnSetFaceTintDefault(
    WidgetSetPushButtonConfig _this, XColor value);
// Takes a frame index for the face bitmap. The icon's frames are not set here but in each button.
void WidgetSetPushButtonConfig_OnSetFaceFrameActive(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetFaceFrameFocused(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetFaceFrameDisabled(
    WidgetSetPushButtonConfig _this, XInt32 value);
void WidgetSetPushButtonConfig_OnSetFaceFrameDefault(
    WidgetSetPushButtonConfig _this, XInt32 value);
// Setting the maximum does not compare it with the minimum, nor the other way round; keep the
// maximum at or above the minimum in both dimensions.
void WidgetSetPushButtonConfig_OnSetWidgetMaxSize(
    WidgetSetPushButtonConfig _this, XPoint value);
void WidgetSetPushButtonConfig_OnSetWidgetMinSize(
    WidgetSetPushButtonConfig _this, XPoint value);
void WidgetSetPushButtonConfig_OnSetKeyCode(WidgetSetPushButtonConfig _this,
                                            XEnum value);

// The forms with two underscores forward to the setter with one. The call is direct and does not
// go through the method table, so a derived class cannot replace a setter by changing its table.
// Being inline, they can be defined in this header without clashing when several sources include
// it.
inline void
WidgetSetPushButtonConfig__OnSetLabelFont(WidgetSetPushButtonConfig _this,
                                          ResourcesFont value) {
  WidgetSetPushButtonConfig_OnSetLabelFont(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceActive(WidgetSetPushButtonConfig _this,
                                           ResourcesBitmap value) {
  WidgetSetPushButtonConfig_OnSetFaceActive(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceFocused(WidgetSetPushButtonConfig _this,
                                            ResourcesBitmap value) {
  WidgetSetPushButtonConfig_OnSetFaceFocused(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceDisabled(WidgetSetPushButtonConfig _this,
                                             ResourcesBitmap value) {
  WidgetSetPushButtonConfig_OnSetFaceDisabled(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceDefault(WidgetSetPushButtonConfig _this,
                                            ResourcesBitmap value) {
  WidgetSetPushButtonConfig_OnSetFaceDefault(_this, value);
}
// Passes the number through as it is, without converting or limiting it.
inline void WidgetSetPushButtonConfig__OnSetPressedFeedbackDuration(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetPressedFeedbackDuration(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetLabelColorActive(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetLabelColorActive(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetLabelColorFocused(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetLabelColorFocused(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetLabelColorDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetLabelColorDisabled(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetLabelColorDefault(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetLabelColorDefault(_this, value);
}
// Negative margins are not rejected on the way. One would push that edge of the text area beyond
// the button: at height 50, a bottom margin of -5 gives 55.
inline void WidgetSetPushButtonConfig__OnSetLabelMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetLabelMarginBottom(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetLabelMarginTop(WidgetSetPushButtonConfig _this,
                                               XInt32 value) {
  WidgetSetPushButtonConfig_OnSetLabelMarginTop(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetLabelMarginRight(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetLabelMarginRight(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetLabelMarginLeft(WidgetSetPushButtonConfig _this,
                                                XInt32 value) {
  WidgetSetPushButtonConfig_OnSetLabelMarginLeft(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconTintActive(WidgetSetPushButtonConfig _this,
                                               XColor value) {
  WidgetSetPushButtonConfig_OnSetIconTintActive(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconTintFocused(WidgetSetPushButtonConfig _this,
                                                XColor value) {
  WidgetSetPushButtonConfig_OnSetIconTintFocused(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetIconTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetIconTintDisabled(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconTintDefault(WidgetSetPushButtonConfig _this,
                                                XColor value) {
  WidgetSetPushButtonConfig_OnSetIconTintDefault(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetIconMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetIconMarginBottom(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconMarginTop(WidgetSetPushButtonConfig _this,
                                              XInt32 value) {
  WidgetSetPushButtonConfig_OnSetIconMarginTop(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconMarginRight(WidgetSetPushButtonConfig _this,
                                                XInt32 value) {
  WidgetSetPushButtonConfig_OnSetIconMarginRight(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconMarginLeft(WidgetSetPushButtonConfig _this,
                                               XInt32 value) {
  WidgetSetPushButtonConfig_OnSetIconMarginLeft(_this, value);
}
// Label and icon alignment have the same parameter type, so check that the flags passed match the
// view they are meant for.
inline void
WidgetSetPushButtonConfig__OnSetLabelAlignment(WidgetSetPushButtonConfig _this,
                                               XSet value) {
  WidgetSetPushButtonConfig_OnSetLabelAlignment(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetIconAlignment(WidgetSetPushButtonConfig _this,
                                              XSet value) {
  WidgetSetPushButtonConfig_OnSetIconAlignment(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceLayout(WidgetSetPushButtonConfig _this,
                                           XSet value) {
  WidgetSetPushButtonConfig_OnSetFaceLayout(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceTintActive(WidgetSetPushButtonConfig _this,
                                               XColor value) {
  WidgetSetPushButtonConfig_OnSetFaceTintActive(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceTintFocused(WidgetSetPushButtonConfig _this,
                                                XColor value) {
  WidgetSetPushButtonConfig_OnSetFaceTintFocused(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetFaceTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetPushButtonConfig_OnSetFaceTintDisabled(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetFaceTintDefault(WidgetSetPushButtonConfig _this,
                                                XColor value) {
  WidgetSetPushButtonConfig_OnSetFaceTintDefault(_this, value);
}
// The frame takes effect together with FaceActive, the bitmap for the same look.
inline void
WidgetSetPushButtonConfig__OnSetFaceFrameActive(WidgetSetPushButtonConfig _this,
                                                XInt32 value) {
  WidgetSetPushButtonConfig_OnSetFaceFrameActive(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetFaceFrameFocused(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetFaceFrameFocused(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetFaceFrameDisabled(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetFaceFrameDisabled(_this, value);
}
inline void WidgetSetPushButtonConfig__OnSetFaceFrameDefault(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetPushButtonConfig_OnSetFaceFrameDefault(_this, value);
}
// Width and height travel in one point. To change just one of them, fill in the current value of
// the other.
inline void
WidgetSetPushButtonConfig__OnSetWidgetMaxSize(WidgetSetPushButtonConfig _this,
                                              XPoint value) {
  WidgetSetPushButtonConfig_OnSetWidgetMaxSize(_this, value);
}
inline void
WidgetSetPushButtonConfig__OnSetWidgetMinSize(WidgetSetPushButtonConfig _this,
                                              XPoint value) {
  WidgetSetPushButtonConfig_OnSetWidgetMinSize(_this, value);
}
// Replaces the previous key; it does not add a second one.
inline void
WidgetSetPushButtonConfig__OnSetKeyCode(WidgetSetPushButtonConfig _this,
                                        XEnum value) {
  WidgetSetPushButtonConfig_OnSetKeyCode(_this, value);
}
