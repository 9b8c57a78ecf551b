/*
 * Draws and drives a push button. Touch, key and timer events arrive in the on... slots, which
 * hand them to shared WidgetSet helpers; the helpers that can complete a click receive Activate as
 * a template argument, and it posts OnActivate. Changes to the label or the flash state do not
 * touch the sub-views directly: they invalidate the view state, and UpdateViewState later builds
 * the face, icon and text from Appearance, Icon and Label. Appearance may be null, in which case
 * only the icon can show. The table at the end hooks the two overrides into the group's.
 */
#include "WidgetSetPushButton.h"

#include "CoreEvent.h"
#include "WidgetSetButtonParts.h"
#include "vqrect.h"
#include "vqstring.h"

// A completed click.
static void Activate(WidgetSetPushButton _this) {
  WidgetSetPost(_this->OnActivate, _this);
}

// Base first, then the embedded parts, then the button's own method table. The bounds follow the
// table, so a setter that dispatches through it already finds this class's override.
void WidgetSetPushButton__Init(WidgetSetPushButton _this, XObject aLink,
                               XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_WidgetSetPushButton;
  WidgetSetEmbedParts(_this);
  _this->VMT = &__vmt_WidgetSetPushButton;

  CoreRectView__OnSetBounds(_this, XRect{{0, 0}, {150, 50}});
  // A negative frame means no fixed frame for that look. The four looks start alike, so the icon
  // does not change frame with the state until a frame is set.
  _this->IconFrameActive = -1;
  _this->IconFrameFocused = -1;
  _this->IconFrameDisabled = -1;
  _this->IconFrameDefault = -1;
  // The slots are bound by position: timer, key press, key release, touch leave, enter, release,
  // press. They share one signature, so two swapped names would still compile but react to the
  // wrong event.
  WidgetSetInitParts<
      WidgetSetPushButton, WidgetSetPushButton_onFlashTimer,
      WidgetSetPushButton_onPressKey, WidgetSetPushButton_onReleaseKey,
      WidgetSetPushButton_onLeaveTouch, WidgetSetPushButton_onEnterTouch,
      WidgetSetPushButton_onReleaseTouch, WidgetSetPushButton_onPressTouch>(
      _this);
}

void WidgetSetPushButton__ReInit(WidgetSetPushButton _this) {
  CoreGroup__ReInit(_this);
  WidgetSetReInitParts(_this);
}

void WidgetSetPushButton__Done(WidgetSetPushButton _this) {
  // Undoes Init in reverse. The group's table goes in first, so a virtual call made during
  // teardown no longer reaches the button's overrides while its parts are going away.
  _this->VMT = &__vmt_CoreGroup;
  WidgetSetDoneParts(_this);
  CoreGroup__Done(_this);
}

void WidgetSetPushButton_OnSetBounds(WidgetSetPushButton _this, XRect value) {
  CoreGroup_OnSetBounds(_this, WidgetSetOwnBounds(_this, value));
}

// ---------------------------------------------------------------------------
// The look

static bool HasFace(WidgetSetPushButtonConfig c) {
  // One bitmap for any look is enough, so the face view need not come and go as the state changes.
  // A null configuration gives false.
  return c &&
         (c->FaceActive || c->FaceFocused || c->FaceDisabled || c->FaceDefault);
}

// Runs in two steps: decide which sub-views are needed, then fill those that exist. The look is
// worked out once and shared by the three parts, so face, icon and text cannot disagree about the
// state.
void WidgetSetPushButton_UpdateViewState(WidgetSetPushButton _this,
                                         XSet aState) {
  WidgetSetPushButtonConfig c = _this->Appearance;
  // Text needs a configuration, a non-empty label and a font; lacking one of them, no text view is
  // asked for.
  bool label = c && VqGetStringLength(_this->Label) > 0 && c->LabelFont;
  WidgetSetNeedViews(_this, HasFace(c), _this->Icon != nullptr, label);

  WidgetSetLook look = WidgetSetLookOf(_this, aState);
  XPoint size = VqGetRectSize(_this->Bounds);
  // c is used without a null check here and for the text below. Both views are requested only when
  // c is set, so the conditions passed to WidgetSetNeedViews must keep implying that.
  if (_this->frameView)
    WidgetSetShowFace(_this->frameView, c->FaceLayout,
                      WidgetSetPick(look, c->FaceActive, c->FaceFocused,
                                    c->FaceDisabled, c->FaceDefault),
                      WidgetSetPick(look, c->FaceTintActive, c->FaceTintFocused,
                                    c->FaceTintDisabled, c->FaceTintDefault),
                      WidgetSetPick(look, c->FaceFrameActive,
                                    c->FaceFrameFocused, c->FaceFrameDisabled,
                                    c->FaceFrameDefault),
                      size);

  if (ViewsImage icon = _this->imageView) {
    XInt32 frame =
        WidgetSetPick(look, _this->IconFrameActive, _this->IconFrameFocused,
                      _this->IconFrameDisabled, _this->IconFrameDefault);
    // An icon is allowed without a configuration, hence the check. With one, margins are taken off
    // the button's size: 150 x 50 with margins of 10 left and right and 5 top and bottom gives
    // corners (10, 5) and (140, 45).
    if (c) {
      ViewsImage__OnSetAnimated(icon, frame < 0);
      CoreRectView__OnSetBounds(
          icon,
          XRect{{c->IconMarginLeft, c->IconMarginTop},
                {size.X - c->IconMarginRight, size.Y - c->IconMarginBottom}});
      ViewsImage__OnSetAlignment(icon, c->IconAlignment);
      ViewsImage__OnSetBitmap(icon, _this->Icon);
      // Frame -1 turns the animation on above and is passed as 0 here; frame 3 turns it off and
      // shows 3.
      ViewsImage__OnSetFrameNumber(icon, frame > 0 ? frame : 0);
      ViewsImage__OnSetColor(
          icon, WidgetSetPick(look, c->IconTintActive, c->IconTintFocused,
                              c->IconTintDisabled, c->IconTintDefault));
    } else {
      // With no margins to apply, the icon gets the whole button and is centred in it.
      CoreRectView__OnSetBounds(icon, XRect{{0, 0}, size});
      ViewsImage__OnSetAlignment(icon, ViewsImageAlignmentAlignHorzCenter |
                                           ViewsImageAlignmentAlignVertCenter);
      ViewsImage__OnSetBitmap(icon, _this->Icon);
      ViewsImage__OnSetFrameNumber(icon, frame);
      ViewsImage__OnSetColor(icon, WidgetSetWhite);
    }
  }

  if (_this->textView)
    WidgetSetShowLabel(
        _this->textView,
        XRect{{c->LabelMarginLeft, c->LabelMarginTop},
              {size.X - c->LabelMarginRight, size.Y - c->LabelMarginBottom}},
        c->LabelAlignment, c->LabelFont, _this->Label,
        WidgetSetPick(look, c->LabelColorActive, c->LabelColorFocused,
                      c->LabelColorDisabled, c->LabelColorDefault));
}

// ---------------------------------------------------------------------------
// Properties

void WidgetSetPushButton_OnSetLabel(WidgetSetPushButton _this, XString value) {
  // Zero means the strings are equal, so setting the same label again causes no redraw.
  if (!VqCompString(_this->Label, value)) return;
  _this->Label = VqShareString(value);
  // The text view may have to appear or vanish when the label turns from or to empty, which
  // UpdateViewState decides.
  CoreGroup_InvalidateViewState(_this);
}

void WidgetSetPushButton_OnSetIcon(WidgetSetPushButton _this,
                                   ResourcesBitmap value) {
  WidgetSetChangeIcon(_this, value);
}

void WidgetSetPushButton_OnSetAppearance(WidgetSetPushButton _this,
                                         WidgetSetPushButtonConfig value) {
  WidgetSetAttachAppearance<WidgetSetPushButton, WidgetSetPushButtonConfig,
                            WidgetSetPushButton_onConfigChanged>(_this, value);
}

// ---------------------------------------------------------------------------
// Slots

void WidgetSetPushButton_onConfigChanged(WidgetSetPushButton _this, XObject) {
  WidgetSetApplyConfig(_this);
}

void WidgetSetPushButton_onFlashTimer(WidgetSetPushButton _this, XObject) {
  // The flash is over, so the look has to be worked out again. OnActivate is only posted here, so
  // its receiver runs after this slot.
  CoreGroup_InvalidateViewState(_this);
  Activate(_this);
}

void WidgetSetPushButton_onPressKey(WidgetSetPushButton _this, XObject) {
  WidgetSetPressKey<WidgetSetPushButton, Activate>(_this);
}

void WidgetSetPushButton_onReleaseKey(WidgetSetPushButton _this, XObject) {
  WidgetSetReleaseKey<WidgetSetPushButton, Activate>(_this);
}

void WidgetSetPushButton_onPressTouch(WidgetSetPushButton _this, XObject) {
  WidgetSetPressTouch<WidgetSetPushButton, Activate>(_this);
}

void WidgetSetPushButton_onReleaseTouch(WidgetSetPushButton _this, XObject) {
  WidgetSetReleaseTouch<WidgetSetPushButton, Activate>(_this);
}

void WidgetSetPushButton_onEnterTouch(WidgetSetPushButton _this, XObject) {
  WidgetSetCrossed(_this, _this->OnEnter);
}

void WidgetSetPushButton_onLeaveTouch(WidgetSetPushButton _this, XObject) {
  WidgetSetCrossed(_this, _this->OnLeave);
}

// Starts from a copy of the group's table and replaces two entries; the others stay the group's. A
// further override has to be assigned in the lambda too, or the group's version keeps being
// called. constinit makes the table ready before any dynamic initialisation runs.
constinit const XDescriptor<_vmt_WidgetSetPushButton>
    __vmt_WidgetSetPushButton = [] {
      auto vmt = VqDerivedDescriptor<_vmt_WidgetSetPushButton>(
          __vmt_CoreGroup,
          VqClassHead<_obj_WidgetSetPushButton, _obj_CoreGroup>(
              "WidgetSet::PushButton", &__vmt_CoreGroup),
          VqProc<WidgetSetPushButton__Init>,
          VqProc<WidgetSetPushButton__ReInit>,
          VqProc<WidgetSetPushButton__Done>);
      vmt.OnSetBounds = VqProc<WidgetSetPushButton_OnSetBounds>;
      vmt.UpdateViewState = VqProc<WidgetSetPushButton_UpdateViewState>;
      return vmt;
    }();
