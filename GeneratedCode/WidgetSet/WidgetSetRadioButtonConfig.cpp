/*
 * Holds the settings that give radio buttons their look: On and Off sets of bitmaps, tints,
 * colours and frame numbers, each with four variants, plus the layout, margins, size limits and
 * key code common to both sets. Init fills in defaults, and each setter changes one field through
 * WidgetSetWidgetConfig_store without checks of its own. The button reads the fields directly when
 * it updates its view, and its onConfigChanged slot is there to apply changes made later.
 */
#include "WidgetSetRadioButtonConfig.h"

#include "CoreEvent.h"
#include "CoreView.h"
#include "ResourcesBitmap.h"
#include "ResourcesFont.h"
#include "ViewsImage.h"
#include "ViewsText.h"

// The base Init runs first, so the values assigned below replace whatever it left in these fields.
// Bitmaps, fonts, margins and size limits get no value here. Without a font the button wants no
// label, and without a bitmap no face, whatever the colours and tints say.
void WidgetSetRadioButtonConfig__Init(WidgetSetRadioButtonConfig _this,
                                      XObject aLink, XHandle aArg) {
  WidgetSetWidgetConfig__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_WidgetSetRadioButtonConfig;
  _this->VMT = &__vmt_WidgetSetRadioButtonConfig;
  _this->PressedFeedbackDuration = 50;
  // The eight label colours start out alike, so the text does not change colour with the state
  // until a setter gives one of them its own value.
  _this->LabelOnColorActive = WidgetSetBlack;
  _this->LabelOnColorFocused = WidgetSetBlack;
  _this->LabelOnColorDisabled = WidgetSetBlack;
  _this->LabelOnColorDefault = WidgetSetBlack;
  _this->LabelOffColorActive = WidgetSetBlack;
  _this->LabelOffColorFocused = WidgetSetBlack;
  _this->LabelOffColorDisabled = WidgetSetBlack;
  _this->LabelOffColorDefault = WidgetSetBlack;
  // White is also the tint the button gives its icon when it has no Appearance, so attaching a
  // fresh configuration leaves the icon's tint as it was.
  _this->IconOnTintActive = WidgetSetWhite;
  _this->IconOnTintFocused = WidgetSetWhite;
  _this->IconOnTintDisabled = WidgetSetWhite;
  _this->IconOnTintDefault = WidgetSetWhite;
  _this->IconOffTintActive = WidgetSetWhite;
  _this->IconOffTintFocused = WidgetSetWhite;
  _this->IconOffTintDisabled = WidgetSetWhite;
  _this->IconOffTintDefault = WidgetSetWhite;
  _this->LabelAlignment =
      ViewsTextAlignmentAlignHorzCenter | ViewsTextAlignmentAlignVertCenter;
  // Centring both ways matches what the button does with its icon when no configuration is
  // attached.
  _this->IconAlignment =
      ViewsImageAlignmentAlignHorzCenter | ViewsImageAlignmentAlignVertCenter;
  _this->FaceLayout = WidgetSetAllLayoutFlags;
  _this->FaceOnTintActive = WidgetSetWhite;
  _this->FaceOnTintFocused = WidgetSetWhite;
  _this->FaceOnTintDisabled = WidgetSetWhite;
  _this->FaceOnTintDefault = WidgetSetWhite;
  _this->FaceOnFrameActive = -1;
  _this->FaceOnFrameFocused = -1;
  _this->FaceOnFrameDisabled = -1;
  _this->FaceOnFrameDefault = -1;
  _this->FaceOffTintActive = WidgetSetWhite;
  _this->FaceOffTintFocused = WidgetSetWhite;
  _this->FaceOffTintDisabled = WidgetSetWhite;
  _this->FaceOffTintDefault = WidgetSetWhite;
  _this->FaceOffFrameActive = -1;
  _this->FaceOffFrameFocused = -1;
  _this->FaceOffFrameDisabled = -1;
  _this->FaceOffFrameDefault = -1;
  _this->KeyCode = CoreKeyCodeEnter;
}

void WidgetSetRadioButtonConfig__ReInit(WidgetSetRadioButtonConfig _this) {
  WidgetSetWidgetConfig__ReInit(_this);
}

void WidgetSetRadioButtonConfig__Done(WidgetSetRadioButtonConfig _this) {
  // VMT is set back before the base Done runs, so that the base class takes down an object that
  // already counts as one of its own.
  _this->VMT = &__vmt_WidgetSetWidgetConfig;
  WidgetSetWidgetConfig__Done(_this);
}

// A font counts only together with a text of the same state. Setting just this one leaves a button
// that has only a LabelOff text without a label.
void WidgetSetRadioButtonConfig_OnSetLabelOnFont(
    WidgetSetRadioButtonConfig _this, ResourcesFont value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOnFont, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOffFont(
    WidgetSetRadioButtonConfig _this, ResourcesFont value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOffFont, value);
}
// The On bitmaps are used while the button is selected. One bitmap out of the eight is enough for
// the button to want a frame view, even if it belongs to a look that is not showing.
void WidgetSetRadioButtonConfig_OnSetFaceOnActive(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnFocused(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnDefault(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnDefault, value);
}
// ShowFace turns to the Off set whenever Selected is false and does not fall back to the On set,
// so a button that should keep its face when deselected needs bitmaps here too.
void WidgetSetRadioButtonConfig_OnSetFaceOffActive(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffFocused(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffDisabled(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffDefault(
    WidgetSetRadioButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffDefault, value);
}
void WidgetSetRadioButtonConfig_OnSetPressedFeedbackDuration(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->PressedFeedbackDuration, value);
}
// These colours reach the text view only while the button is selected. A change made while it is
// off becomes visible at the next selection.
void WidgetSetRadioButtonConfig_OnSetLabelOnColorActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOnColorActive, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOnColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOnColorFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOnColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOnColorDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOnColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOnColorDefault, value);
}
// The Off colours go with LabelOff and LabelOffFont. With equal texts and fonts in both sets, the
// colour alone can show the selection.
void WidgetSetRadioButtonConfig_OnSetLabelOffColorActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOffColorActive, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOffColorFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOffColorFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOffColorDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOffColorDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelOffColorDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelOffColorDefault, value);
}
// Margins are distances from the button's edges; bottom and right are subtracted from its size. In
// a button 50 high, a top margin of 5 and a bottom margin of 10 let the label area run from 5 to
// 40.
void WidgetSetRadioButtonConfig_OnSetLabelMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginBottom, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelMarginTop(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginTop, value);
}
void WidgetSetRadioButtonConfig_OnSetLabelMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginRight, value);
}
// Label and icon have separate margins, so they can stand side by side. In a button 150 wide, a
// left margin of 50 here and a right margin of 0 give the text 50 to 150, clear of an icon with
// left margin 0 and right margin 100, which gets 0 to 50.
void WidgetSetRadioButtonConfig_OnSetLabelMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginLeft, value);
}
// The tints are kept here, but the icon bitmap and its frame numbers are kept in the button.
// Buttons that share one configuration can thus show different icons in the same colours.
void WidgetSetRadioButtonConfig_OnSetIconOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOnTintActive, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOnTintFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOnTintDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOnTintDefault, value);
}
// A button has a single Icon for both states, so only the tint and the frame number can tell On
// from Off.
void WidgetSetRadioButtonConfig_OnSetIconOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOffTintActive, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOffTintFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOffTintDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetIconOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconOffTintDefault, value);
}
// The icon margins apply only through an attached configuration; without one the icon gets the
// button's whole area.
void WidgetSetRadioButtonConfig_OnSetIconMarginBottom(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginBottom, value);
}
void WidgetSetRadioButtonConfig_OnSetIconMarginTop(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginTop, value);
}
void WidgetSetRadioButtonConfig_OnSetIconMarginRight(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginRight, value);
}
void WidgetSetRadioButtonConfig_OnSetIconMarginLeft(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginLeft, value);
}
// The value replaces the whole set of flags. To change only the horizontal part of the default,
// the caller must pass the vertical flag again.
void WidgetSetRadioButtonConfig_OnSetLabelAlignment(
    WidgetSetRadioButtonConfig _this, XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelAlignment, value);
}
// This field takes ViewsImage flags, while LabelAlignment takes ViewsText flags. Both are plain
// XSet values, so the compiler does not catch a mix-up.
void WidgetSetRadioButtonConfig_OnSetIconAlignment(
    WidgetSetRadioButtonConfig _this, XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->IconAlignment, value);
}
// One layout serves the On and the Off face, so it does not change with the selection.
void WidgetSetRadioButtonConfig_OnSetFaceLayout(
    WidgetSetRadioButtonConfig _this, XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceLayout, value);
}
// Bitmap, tint and frame are picked by the same look, so fields with the same ending belong
// together: FaceOnActive is shown with FaceOnTintActive and FaceOnFrameActive.
void WidgetSetRadioButtonConfig_OnSetFaceOnTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnTintActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnTintFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnTintDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnTintDefault, value);
}
// Face frames are kept in the configuration, unlike the icon's, so buttons that share it also
// share these numbers.
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnFrameActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnFrameFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnFrameDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOnFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOnFrameDefault, value);
}
// With the same bitmaps in both sets, a different tint here is enough to set a deselected button
// apart.
void WidgetSetRadioButtonConfig_OnSetFaceOffTintActive(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffTintActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffTintFocused(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffTintFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffTintDisabled(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffTintDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffTintDefault(
    WidgetSetRadioButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffTintDefault, value);
}
// An Off frame is read only while the button is not selected. With one bitmap of eight frames in
// all eight places, On frames 0 to 3 and Off frames 4 to 7 would give each case its own picture.
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameActive(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffFrameActive, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameFocused(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffFrameFocused, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameDisabled(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffFrameDisabled, value);
}
void WidgetSetRadioButtonConfig_OnSetFaceOffFrameDefault(
    WidgetSetRadioButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceOffFrameDefault, value);
}
// The size limits matter when the button's bounds are set, not when its face, icon or label is
// drawn; the drawing code works from the resulting Bounds.
void WidgetSetRadioButtonConfig_OnSetWidgetMaxSize(
    WidgetSetRadioButtonConfig _this, XPoint value) {
  WidgetSetWidgetConfig_store(_this, _this->WidgetMaxSize, value);
}
void WidgetSetRadioButtonConfig_OnSetWidgetMinSize(
    WidgetSetRadioButtonConfig _this, XPoint value) {
  WidgetSetWidgetConfig_store(_this, _this->WidgetMinSize, value);
}
// The field holds one key code, so a new value takes the place of Enter and does not add a second
// key.
void WidgetSetRadioButtonConfig_OnSetKeyCode(WidgetSetRadioButtonConfig _this,
                                             XEnum value) {
  WidgetSetWidgetConfig_store(_this, _this->KeyCode, value);
}

// Beyond Init, ReInit and Done no entry is replaced: this class adds data and setters, not
// overrides. The setters are plain functions outside the table, so a derived class could not
// override them through it.
constinit const XDescriptor<_vmt_WidgetSetRadioButtonConfig>
    __vmt_WidgetSetRadioButtonConfig =
        VqDerivedDescriptor<_vmt_WidgetSetRadioButtonConfig>(
            __vmt_WidgetSetWidgetConfig,
            VqClassHead<_obj_WidgetSetRadioButtonConfig,
                        _obj_WidgetSetWidgetConfig>(
                "WidgetSet::RadioButtonConfig", &__vmt_WidgetSetWidgetConfig),
            VqProc<WidgetSetRadioButtonConfig__Init>,
            VqProc<WidgetSetRadioButtonConfig__ReInit>,
            VqProc<WidgetSetRadioButtonConfig__Done>);
