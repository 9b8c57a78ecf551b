// The look and behaviour shared by radio buttons: as for push buttons, with
// one set of faces, colours and tints while selected (On) and one while
// not (Off).
#pragma once

#include "WidgetSetWidgetConfig.h"

// Fields are grouped by kind between the section markers: object references follow _Objects and
// plain values follow _Others, while the sections in between stay empty. The base struct declares
// markers with the same names, which these hide, so each class in the chain marks out its own
// fields. A new field belongs in the section of its kind, as StandInScreen shows by placing its
// embedded TouchHandler after _Embedded.
struct _obj_WidgetSetRadioButtonConfig : _obj_WidgetSetWidgetConfig {
  XSection _Objects;
  // The font depends only on whether the button is selected. There is one per side and none per
  // state, so a label going from focused to disabled can change its colour through this
  // configuration but not its font.
  ResourcesFont LabelOnFont;
  ResourcesFont LabelOffFont;
  // Eight bitmaps, one for each pairing of On or Off with the states Active, Focused, Disabled and
  // Default. The face tints and frame numbers further down use the same suffixes, so FaceOnActive
  // goes with FaceOnTintActive and FaceOnFrameActive. A state added here needs its partners in
  // those groups too.
  ResourcesBitmap FaceOnActive;
  ResourcesBitmap FaceOnFocused;
  ResourcesBitmap FaceOnDisabled;
  ResourcesBitmap FaceOnDefault;
  ResourcesBitmap FaceOffActive;
  ResourcesBitmap FaceOffFocused;
  ResourcesBitmap FaceOffDisabled;
  ResourcesBitmap FaceOffDefault;
  // The class has no slots, references, embedded objects or strings of its own; the empty markers
  // keep the sections in the same order as in the other classes.
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // One value serves both sides, unlike the colours and faces, which have On and Off variants.
  XInt32 PressedFeedbackDuration;
  // An XColor has four components, as in WidgetSetWhite = {255, 255, 255, 255}, so colours are not
  // compared with the generic == but with VqCompColor, through the XColor overload of
  // WidgetSetSameValue.
  XColor LabelOnColorActive;
  XColor LabelOnColorFocused;
  XColor LabelOnColorDisabled;
  XColor LabelOnColorDefault;
  XColor LabelOffColorActive;
  XColor LabelOffColorFocused;
  XColor LabelOffColorDisabled;
  XColor LabelOffColorDefault;
  // The margins have no variants by side or state, so selecting, focusing or disabling a button
  // does not shift its label through these values.
  XInt32 LabelMarginBottom;
  XInt32 LabelMarginTop;
  XInt32 LabelMarginRight;
  XInt32 LabelMarginLeft;
  // For the icon only tints and placement are kept. Its image has no field here, so buttons with
  // different icons can share one configuration.
  XColor IconOnTintActive;
  XColor IconOnTintFocused;
  XColor IconOnTintDisabled;
  XColor IconOnTintDefault;
  XColor IconOffTintActive;
  XColor IconOffTintFocused;
  XColor IconOffTintDisabled;
  XColor IconOffTintDefault;
  // Kept apart from the label's margins, so that icon and label can be inset independently within
  // the same button.
  XInt32 IconMarginBottom;
  XInt32 IconMarginTop;
  XInt32 IconMarginRight;
  XInt32 IconMarginLeft;
  // Each alignment is a set of flags held in one value and compared as a whole, so a difference in
  // a single flag already counts as a change.
  XSet LabelAlignment;
  XSet IconAlignment;
  // Also a set of flags. WidgetSetAllLayoutFlags, the default named in the base header, is 63 = 32
  // + 16 + 8 + 4 + 2 + 1, which turns on the six lowest bits.
  XSet FaceLayout;
  XColor FaceOnTintActive;
  XColor FaceOnTintFocused;
  XColor FaceOnTintDisabled;
  XColor FaceOnTintDefault;
  // Each number goes with the bitmap of the same suffix, so several states can use one bitmap with
  // several frames and differ only here.
  XInt32 FaceOnFrameActive;
  XInt32 FaceOnFrameFocused;
  XInt32 FaceOnFrameDisabled;
  XInt32 FaceOnFrameDefault;
  XColor FaceOffTintActive;
  XColor FaceOffTintFocused;
  XColor FaceOffTintDisabled;
  XColor FaceOffTintDefault;
  XInt32 FaceOffFrameActive;
  XInt32 FaceOffFrameFocused;
  XInt32 FaceOffFrameDisabled;
  XInt32 FaceOffFrameDefault;
  // Width and height travel together in one XPoint, so altering just the width still means passing
  // the full pair.
  XPoint WidgetMaxSize;
  XPoint WidgetMinSize;
  // Shared like the colours: buttons using the same configuration object see the same key code.
  XEnum KeyCode;
};

// The class adds no virtual methods, so the base's table type is reused, and that one is in turn
// the table of XObject. A virtual method added here would need a table type of its own.
typedef _vmt_WidgetSetWidgetConfig _vmt_WidgetSetRadioButtonConfig;

// Only declared here, whereas the base class has its descriptor as an inline constexpr in its
// header. Including sources can therefore take the address of this one but cannot copy its
// contents at compile time.
extern const XDescriptor<_vmt_WidgetSetRadioButtonConfig>
    __vmt_WidgetSetRadioButtonConfig;

// WidgetSetWidgetConfig__Init leaves GCT and VMT pointing at the base descriptor, so the pointers
// to this class's descriptor have to be written after that call; written before it, they would be
// lost.
void WidgetSetRadioButtonConfig__Init(WidgetSetRadioButtonConfig _this,
                                      XObject aLink, XHandle aArg);
void WidgetSetRadioButtonConfig__ReInit(WidgetSetRadioButtonConfig _this);
// The base Done switches VMT to the XObject descriptor before it goes on, so whatever relies on
// this class's own table has to happen before the base Done is called.
void WidgetSetRadioButtonConfig__Done(WidgetSetRadioButtonConfig _this);

// One setter per property: a changed value is stored and the buttons
// using the configuration are told.
void WidgetSetRadioButtonConfig_OnSetLabelOnFont(
    WidgetSetRadioButtonConfig _this, ResourcesFont value);
// Fonts fall under the generic ==, which compares the references and not what they refer to:
// another font object counts as a change even if it would look the same.
void WidgetSetRadioButtonConfig_OnSetLabelOffFont(
    WidgetSetRadioButtonConfig _this, ResourcesFont value);
// A face setter touches only its own field. The tint and frame number of the same state stay as
// they were, so a bitmap with fewer frames may need its frame number set as well.
void WidgetSetRadioButtonConfig_OnSetFaceOnActive(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOnFocused(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOnDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOnDefault(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOffActive(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOffFocused(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOffDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
void WidgetSetRadioButtonConfig_OnSetFaceOffDefault(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value);
// With the generic comparison, storing 50 over 50 returns at once and posts nothing, while storing
// 50 over 0 writes the field and posts the announcement.
void WidgetSetRadioButtonConfig_OnSetPressedFeedbackDuration(
    WidgetSetRadioButtonConfig _this, XInt32 value);
// A new colour can be read from the field as soon as it is stored, but the buttons hear of it
// later, because the store posts the slot instead of calling it directly.
void WidgetSetRadioButtonConfig_OnSetLabelOnColorActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOnColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOnColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOnColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOffColorActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOffColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOffColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetLabelOffColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
// Suppose all four margins are 0 and are set to 4, 4, 8 and 0 in one pass. The first three calls
// store and post, the fourth finds its value unchanged and returns, and the buttons rebuild once
// with all the new margins in place.
void WidgetSetRadioButtonConfig_OnSetLabelMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetLabelMarginTop(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetLabelMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetLabelMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetIconOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetIconMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetIconMarginTop(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetIconMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetIconMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value);
// The given set replaces the old one and is not merged with it. To add a flag, pass the present
// value with the new bit or'ed in.
void WidgetSetRadioButtonConfig_OnSetLabelAlignment(
    WidgetSetRadioButtonConfig _this, XSet value);
void WidgetSetRadioButtonConfig_OnSetIconAlignment(
    WidgetSetRadioButtonConfig _this, XSet value);
// With FaceLayout at 63, passing 1 leaves only the lowest flag on and clears the other five.
void WidgetSetRadioButtonConfig_OnSetFaceLayout(
    WidgetSetRadioButtonConfig _this, XSet value);
void WidgetSetRadioButtonConfig_OnSetFaceOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
// Within one pass a bitmap and its frame number can be set in either order, since the buttons are
// told only afterwards and then find both new values.
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value);
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value);
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value);
// The store compares a value only with its own field, never the maximum with the minimum, so the
// two sizes can be set in either order.
void WidgetSetRadioButtonConfig_OnSetWidgetMaxSize(
    WidgetSetRadioButtonConfig _this, XPoint value);
void WidgetSetRadioButtonConfig_OnSetWidgetMinSize(
    WidgetSetRadioButtonConfig _this, XPoint value);
// A new key code is announced just like a change of looks, under the single identifier 0. The
// notification does not say which property changed, so an observer has to read again whatever it
// depends on.
void WidgetSetRadioButtonConfig_OnSetKeyCode(WidgetSetRadioButtonConfig _this,
                                             XEnum value);

// The double-underscore forms are the names by which other code sets properties, as StandInScreen
// does with CoreRectView__OnSetBounds. Each one here forwards to its single-underscore namesake by
// a direct call: the table type has no entries for these setters, so VMT plays no part. Being
// inline, they may be defined in a header that several sources include.
inline void
WidgetSetRadioButtonConfig__OnSetLabelOnFont(WidgetSetRadioButtonConfig _this,
                                             ResourcesFont value) {
  WidgetSetRadioButtonConfig_OnSetLabelOnFont(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetLabelOffFont(WidgetSetRadioButtonConfig _this,
                                              ResourcesFont value) {
  WidgetSetRadioButtonConfig_OnSetLabelOffFont(_this, value);
}
// The check for an unchanged value lies behind the forwarded call, so callers need not compare
// with the current bitmap first.
inline void
WidgetSetRadioButtonConfig__OnSetFaceOnActive(WidgetSetRadioButtonConfig _this,
                                              ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnActive(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetFaceOnFocused(WidgetSetRadioButtonConfig _this,
                                               ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnDisabled(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetFaceOnDefault(WidgetSetRadioButtonConfig _this,
                                               ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnDefault(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetFaceOffActive(WidgetSetRadioButtonConfig _this,
                                               ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffFocused(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffDefault(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffDefault(_this, value);
}
// Nothing is converted or limited on the way: the number reaches the setter exactly as given.
inline void WidgetSetRadioButtonConfig__OnSetPressedFeedbackDuration(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetPressedFeedbackDuration(_this, value);
}
// Recolouring the label for both sides and all states takes eight calls, one per field, yet still
// costs one rebuild if they are made in one pass.
inline void WidgetSetRadioButtonConfig__OnSetLabelOnColorActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOnColorActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOnColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOnColorFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOnColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOnColorDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOnColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOnColorDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOffColorActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOffColorActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOffColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOffColorFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOffColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOffColorDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelOffColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetLabelOffColorDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetLabelMarginBottom(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelMarginTop(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetLabelMarginTop(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetLabelMarginRight(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetLabelMarginLeft(_this, value);
}
// A property takes up three places in this header: the field, the setter's declaration and this
// forwarding function. The value type has to agree in all three, XColor in this case.
inline void WidgetSetRadioButtonConfig__OnSetIconOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOnTintActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOnTintFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOnTintDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOnTintDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOffTintActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOffTintFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOffTintDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetIconOffTintDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetIconMarginBottom(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetIconMarginTop(WidgetSetRadioButtonConfig _this,
                                               XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetIconMarginTop(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetIconMarginRight(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetIconMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetIconMarginLeft(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetLabelAlignment(
    WidgetSetRadioButtonConfig _this, XSet value) {
  WidgetSetRadioButtonConfig_OnSetLabelAlignment(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetIconAlignment(WidgetSetRadioButtonConfig _this,
                                               XSet value) {
  WidgetSetRadioButtonConfig_OnSetIconAlignment(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetFaceLayout(WidgetSetRadioButtonConfig _this,
                                            XSet value) {
  WidgetSetRadioButtonConfig_OnSetFaceLayout(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnTintActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnTintFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnTintDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnTintDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnFrameActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnFrameFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnFrameDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOnFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOnFrameDefault(_this, value);
}
// These differ from the On group by one word and take the same parameter types, so a call that
// mixes up the sides still compiles. When adding or copying one, check that the name matches in
// the signature and in the body.
inline void WidgetSetRadioButtonConfig__OnSetFaceOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffTintActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffTintFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffTintDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffTintDefault(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffFrameActive(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffFrameFocused(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffFrameDisabled(_this, value);
}
inline void WidgetSetRadioButtonConfig__OnSetFaceOffFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetRadioButtonConfig_OnSetFaceOffFrameDefault(_this, value);
}
// The pair is passed by value, so a braced literal such as {120, 40} can be given directly.
inline void
WidgetSetRadioButtonConfig__OnSetWidgetMaxSize(WidgetSetRadioButtonConfig _this,
                                               XPoint value) {
  WidgetSetRadioButtonConfig_OnSetWidgetMaxSize(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetWidgetMinSize(WidgetSetRadioButtonConfig _this,
                                               XPoint value) {
  WidgetSetRadioButtonConfig_OnSetWidgetMinSize(_this, value);
}
inline void
WidgetSetRadioButtonConfig__OnSetKeyCode(WidgetSetRadioButtonConfig _this,
                                         XEnum value) {
  WidgetSetRadioButtonConfig_OnSetKeyCode(_this, value);
}
