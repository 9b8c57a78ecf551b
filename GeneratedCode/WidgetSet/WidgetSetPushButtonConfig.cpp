/*
 * Holds the settings that push buttons read when they draw themselves and react to input. Init
 * gives colours, alignments, frames, the feedback time and the key their start values. After that,
 * a change goes through a setter, which passes the field and the new value to
 * WidgetSetWidgetConfig_store, the one place where storing and notifying happen. Writing a field
 * directly would skip that step and leave the buttons showing the old value. The class adds data
 * but no overrides, so its table differs from the base's only in its class head and life-cycle
 * entries.
 */
#include "WidgetSetPushButtonConfig.h"

#include "CoreEvent.h"
#include "CoreView.h"
#include "ResourcesBitmap.h"
#include "ResourcesFont.h"
#include "ViewsImage.h"
#include "ViewsText.h"

// Sets only the defaults listed here. Font, faces, margins and size limits get no value in this
// function, so they must already hold their start value when it returns from the base Init.
void WidgetSetPushButtonConfig__Init(WidgetSetPushButtonConfig _this,
                                     XObject aLink, XHandle aArg) {
  WidgetSetWidgetConfig__Init(_this, aLink, aArg);
  // Set after the base Init, so that the object ends up described by this class and not by its
  // base.
  _this->GCT = &__vmt_WidgetSetPushButtonConfig;
  _this->VMT = &__vmt_WidgetSetPushButtonConfig;
  // The time a button keeps its Active look after a short click, before OnActivate is posted. A
  // larger value therefore also delays the activation.
  _this->PressedFeedbackDuration = 50;
  // The four looks share one colour, so the text does not change with the state until a setter
  // makes them differ.
  _this->LabelColorActive = WidgetSetBlack;
  _this->LabelColorFocused = WidgetSetBlack;
  _this->LabelColorDisabled = WidgetSetBlack;
  _this->LabelColorDefault = WidgetSetBlack;
  // White is also the tint a button uses for its icon when it has no configuration, so attaching a
  // fresh one leaves the icon's tint unchanged.
  _this->IconTintActive = WidgetSetWhite;
  _this->IconTintFocused = WidgetSetWhite;
  _this->IconTintDisabled = WidgetSetWhite;
  _this->IconTintDefault = WidgetSetWhite;
  // One horizontal and one vertical flag are joined with a bitwise or. The label takes the
  // ViewsText flags and the icon the ViewsImage flags; they are separate sets of constants.
  _this->LabelAlignment =
      ViewsTextAlignmentAlignHorzCenter | ViewsTextAlignmentAlignVertCenter;
  _this->IconAlignment =
      ViewsImageAlignmentAlignHorzCenter | ViewsImageAlignmentAlignVertCenter;
  _this->FaceLayout = WidgetSetAllLayoutFlags;
  _this->FaceTintActive = WidgetSetWhite;
  _this->FaceTintFocused = WidgetSetWhite;
  _this->FaceTintDisabled = WidgetSetWhite;
  _this->FaceTintDefault = WidgetSetWhite;
  // The same start value as the icon frames of the button, but these are handed to
  // WidgetSetShowFace together with the face bitmap of the look.
  _this->FaceFrameActive = -1;
  _this->FaceFrameFocused = -1;
  _this->FaceFrameDisabled = -1;
  _this->FaceFrameDefault = -1;
  // Gives a new configuration a working key without further setup.
  _this->KeyCode = CoreKeyCodeEnter;
}

void WidgetSetPushButtonConfig__ReInit(WidgetSetPushButtonConfig _this) {
  WidgetSetWidgetConfig__ReInit(_this);
}

// Puts the base's table back before the base cleans up, so that calls made from there do not land
// in a class that is already finished.
void WidgetSetPushButtonConfig__Done(WidgetSetPushButtonConfig _this) {
  _this->VMT = &__vmt_WidgetSetWidgetConfig;
  WidgetSetWidgetConfig__Done(_this);
}

// Besides the font itself, this decides whether text shows: with a null font the button asks for
// no text view, whatever its label.
void WidgetSetPushButtonConfig_OnSetLabelFont(WidgetSetPushButtonConfig _this,
                                              ResourcesFont value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelFont, value);
}
// Setting the first of the four faces makes the button ask for a frame view, and clearing the last
// one makes it drop the request.
void WidgetSetPushButtonConfig_OnSetFaceActive(WidgetSetPushButtonConfig _this,
                                               ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceActive, value);
}
void WidgetSetPushButtonConfig_OnSetFaceFocused(WidgetSetPushButtonConfig _this,
                                                ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceFocused, value);
}
void WidgetSetPushButtonConfig_OnSetFaceDisabled(
    WidgetSetPushButtonConfig _this, ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceDisabled, value);
}
void WidgetSetPushButtonConfig_OnSetFaceDefault(WidgetSetPushButtonConfig _this,
                                                ResourcesBitmap value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceDefault, value);
}
// Stored as given; no range is checked here.
void WidgetSetPushButtonConfig_OnSetPressedFeedbackDuration(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->PressedFeedbackDuration, value);
}
// The label colours are stored separately per look. To change the text colour in general, all four
// setters have to be called.
void WidgetSetPushButtonConfig_OnSetLabelColorActive(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelColorActive, value);
}
void WidgetSetPushButtonConfig_OnSetLabelColorFocused(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelColorFocused, value);
}
void WidgetSetPushButtonConfig_OnSetLabelColorDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelColorDisabled, value);
}
void WidgetSetPushButtonConfig_OnSetLabelColorDefault(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelColorDefault, value);
}
// The bottom and right margins are distances from the far edges. The button subtracts them from
// its size: at height 50 a bottom margin of 5 ends the text area at 45.
void WidgetSetPushButtonConfig_OnSetLabelMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginBottom, value);
}
void WidgetSetPushButtonConfig_OnSetLabelMarginTop(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginTop, value);
}
void WidgetSetPushButtonConfig_OnSetLabelMarginRight(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginRight, value);
}
void WidgetSetPushButtonConfig_OnSetLabelMarginLeft(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelMarginLeft, value);
}
// Used for the icon only; the face has tints of its own below.
void WidgetSetPushButtonConfig_OnSetIconTintActive(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconTintActive, value);
}
void WidgetSetPushButtonConfig_OnSetIconTintFocused(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconTintFocused, value);
}
void WidgetSetPushButtonConfig_OnSetIconTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconTintDisabled, value);
}
void WidgetSetPushButtonConfig_OnSetIconTintDefault(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->IconTintDefault, value);
}
// Applied to the icon rectangle alone. Moving the icon does not move the label, so making room
// between them means changing both sets of margins.
void WidgetSetPushButtonConfig_OnSetIconMarginBottom(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginBottom, value);
}
void WidgetSetPushButtonConfig_OnSetIconMarginTop(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginTop, value);
}
void WidgetSetPushButtonConfig_OnSetIconMarginRight(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginRight, value);
}
void WidgetSetPushButtonConfig_OnSetIconMarginLeft(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->IconMarginLeft, value);
}
// The value replaces the whole set of flags. To change only the horizontal part, pass the wanted
// vertical flag along with it.
void WidgetSetPushButtonConfig_OnSetLabelAlignment(
    WidgetSetPushButtonConfig _this, XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->LabelAlignment, value);
}
void WidgetSetPushButtonConfig_OnSetIconAlignment(
    WidgetSetPushButtonConfig _this, XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->IconAlignment, value);
}
void WidgetSetPushButtonConfig_OnSetFaceLayout(WidgetSetPushButtonConfig _this,
                                               XSet value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceLayout, value);
}
void WidgetSetPushButtonConfig_OnSetFaceTintActive(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceTintActive, value);
}
void WidgetSetPushButtonConfig_OnSetFaceTintFocused(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceTintFocused, value);
}
void WidgetSetPushButtonConfig_OnSetFaceTintDisabled(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceTintDisabled, value);
}
void WidgetSetPushButtonConfig_OnSetFaceTintDefault(
    WidgetSetPushButtonConfig _this, XColor value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceTintDefault, value);
}
// A frame number counts only together with the bitmap of the same look, since the button picks
// both by look.
void WidgetSetPushButtonConfig_OnSetFaceFrameActive(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceFrameActive, value);
}
void WidgetSetPushButtonConfig_OnSetFaceFrameFocused(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceFrameFocused, value);
}
void WidgetSetPushButtonConfig_OnSetFaceFrameDisabled(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceFrameDisabled, value);
}
void WidgetSetPushButtonConfig_OnSetFaceFrameDefault(
    WidgetSetPushButtonConfig _this, XInt32 value) {
  WidgetSetWidgetConfig_store(_this, _this->FaceFrameDefault, value);
}
// Both limits are points holding width and height, so the two dimensions change in a single store.
void WidgetSetPushButtonConfig_OnSetWidgetMaxSize(
    WidgetSetPushButtonConfig _this, XPoint value) {
  WidgetSetWidgetConfig_store(_this, _this->WidgetMaxSize, value);
}
void WidgetSetPushButtonConfig_OnSetWidgetMinSize(
    WidgetSetPushButtonConfig _this, XPoint value) {
  WidgetSetWidgetConfig_store(_this, _this->WidgetMinSize, value);
}
void WidgetSetPushButtonConfig_OnSetKeyCode(WidgetSetPushButtonConfig _this,
                                            XEnum value) {
  WidgetSetWidgetConfig_store(_this, _this->KeyCode, value);
}

// No entry is replaced after the table is derived, so unlike the button's table it needs no
// lambda. Init stores its address in each object, and constinit guarantees that it is filled in
// before any code can do so.
constinit const XDescriptor<_vmt_WidgetSetPushButtonConfig>
    __vmt_WidgetSetPushButtonConfig =
        VqDerivedDescriptor<_vmt_WidgetSetPushButtonConfig>(
            __vmt_WidgetSetWidgetConfig,
            VqClassHead<_obj_WidgetSetPushButtonConfig,
                        _obj_WidgetSetWidgetConfig>(
                "WidgetSet::PushButtonConfig", &__vmt_WidgetSetWidgetConfig),
            VqProc<WidgetSetPushButtonConfig__Init>,
            VqProc<WidgetSetPushButtonConfig__ReInit>,
            VqProc<WidgetSetPushButtonConfig__Done>);
