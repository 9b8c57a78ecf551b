/*
 * Turns key, touch and timer events into a selection and draws the On or Off images, text and
 * colours named by the button's Appearance. A completed click ends in Select, which marks the
 * button, posts OnSelect and writes OutletSelector to the Outlet. Changes of the Outlet come back
 * through the onOutlet slot, which is also how a button of a group loses its selection. Setters
 * for labels, selection and icon frames store the value and invalidate the view state;
 * UpdateViewState builds the look from the stored fields.
 */
#include "WidgetSetRadioButton.h"

#include "CoreEvent.h"
#include "WidgetSetButtonParts.h"
#include "vqrect.h"
#include "vqref.h"
#include "vqstring.h"

// A completed click selects; it never deselects. The outlet's other
// buttons learn of it through the reference's observers.
static void Select(WidgetSetRadioButton _this) {
  // A click on the selected button ends here: it posts no second OnSelect and leaves the Outlet
  // untouched.
  if (_this->Selected) return;
  // Selected is set before the observers are told. This button observes the Outlet too, and its
  // own onOutlet then finds a matching value and changes nothing.
  _this->Selected = 1;
  CoreGroup_InvalidateViewState(_this);
  WidgetSetPost(_this->OnSelect, _this);
  if (!_this->Outlet.Object) return;
  VqOnSetInt32(_this->Outlet, _this->OutletSelector);
  VqNotifyRefObservers(_this->Outlet, 0);
}

// The base Init comes first, and VMT is set only after the embedded parts are in place. Done works
// through the same steps in the opposite order.
void WidgetSetRadioButton__Init(WidgetSetRadioButton _this, XObject aLink,
                                XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_WidgetSetRadioButton;
  WidgetSetEmbedParts(_this);
  _this->VMT = &__vmt_WidgetSetRadioButton;

  CoreRectView__OnSetBounds(_this, XRect{{0, 0}, {150, 50}});
  // With an Appearance attached, a negative frame makes ShowIcon animate the icon, so every look
  // plays the animation until a frame is set.
  _this->IconOnFrameActive = -1;
  _this->IconOnFrameFocused = -1;
  _this->IconOnFrameDisabled = -1;
  _this->IconOnFrameDefault = -1;
  _this->IconOffFrameActive = -1;
  _this->IconOffFrameFocused = -1;
  _this->IconOffFrameDisabled = -1;
  _this->IconOffFrameDefault = -1;
  WidgetSetInitParts<
      WidgetSetRadioButton, WidgetSetRadioButton_onFlashTimer,
      WidgetSetRadioButton_onPressKey, WidgetSetRadioButton_onReleaseKey,
      WidgetSetRadioButton_onLeaveTouch, WidgetSetRadioButton_onEnterTouch,
      WidgetSetRadioButton_onReleaseTouch, WidgetSetRadioButton_onPressTouch>(
      _this);
}

void WidgetSetRadioButton__ReInit(WidgetSetRadioButton _this) {
  CoreGroup__ReInit(_this);
  WidgetSetReInitParts(_this);
}

void WidgetSetRadioButton__Done(WidgetSetRadioButton _this) {
  // VMT goes back to the base class before the parts are taken down, so calls dispatched from here
  // on no longer reach this class's overrides.
  _this->VMT = &__vmt_CoreGroup;
  WidgetSetDoneParts(_this);
  CoreGroup__Done(_this);
}

// The base class gets the bounds that WidgetSetOwnBounds returns, not the requested ones, so
// Bounds can differ from what the caller passed.
void WidgetSetRadioButton_OnSetBounds(WidgetSetRadioButton _this, XRect value) {
  CoreGroup_OnSetBounds(_this, WidgetSetOwnBounds(_this, value));
}

// ---------------------------------------------------------------------------
// The look: the On set while selected, the Off set otherwise

static bool HasFace(WidgetSetRadioButtonConfig c) {
  // Both sets count, whichever is showing: a single Off bitmap asks for the frame view even while
  // the button is selected. Without an Appearance the answer is false, which ShowFace relies on.
  return c && (c->FaceOnActive || c->FaceOnFocused || c->FaceOnDisabled ||
               c->FaceOnDefault || c->FaceOffActive || c->FaceOffFocused ||
               c->FaceOffDisabled || c->FaceOffDefault);
}

static bool HasLabel(WidgetSetRadioButton _this) {
  WidgetSetRadioButtonConfig c = _this->Appearance;
  // Text and font must belong to the same state. A LabelOn with only LabelOffFont set gives false,
  // since neither pair is complete.
  return c && ((VqGetStringLength(_this->LabelOff) > 0 && c->LabelOffFont) ||
               (VqGetStringLength(_this->LabelOn) > 0 && c->LabelOnFont));
}

// Appearance is read unchecked and must not be null. WidgetSetPick takes its values in the order
// active, focused, disabled, default; they share one type, so a swapped pair would compile and
// show the wrong look.
static void ShowFace(WidgetSetRadioButton _this, WidgetSetLook look,
                     XPoint size) {
  WidgetSetRadioButtonConfig c = _this->Appearance;
  if (_this->Selected)
    WidgetSetShowFace(
        _this->frameView, c->FaceLayout,
        WidgetSetPick(look, c->FaceOnActive, c->FaceOnFocused,
                      c->FaceOnDisabled, c->FaceOnDefault),
        WidgetSetPick(look, c->FaceOnTintActive, c->FaceOnTintFocused,
                      c->FaceOnTintDisabled, c->FaceOnTintDefault),
        WidgetSetPick(look, c->FaceOnFrameActive, c->FaceOnFrameFocused,
                      c->FaceOnFrameDisabled, c->FaceOnFrameDefault),
        size);
  else
    WidgetSetShowFace(
        _this->frameView, c->FaceLayout,
        WidgetSetPick(look, c->FaceOffActive, c->FaceOffFocused,
                      c->FaceOffDisabled, c->FaceOffDefault),
        WidgetSetPick(look, c->FaceOffTintActive, c->FaceOffTintFocused,
                      c->FaceOffTintDisabled, c->FaceOffTintDefault),
        WidgetSetPick(look, c->FaceOffFrameActive, c->FaceOffFrameFocused,
                      c->FaceOffFrameDisabled, c->FaceOffFrameDefault),
        size);
}

static void ShowIcon(WidgetSetRadioButton _this, WidgetSetLook look,
                     XPoint size) {
  WidgetSetRadioButtonConfig c = _this->Appearance;
  ViewsImage icon = _this->imageView;
  bool on = _this->Selected;
  XInt32 frame =
      on ? WidgetSetPick(look, _this->IconOnFrameActive,
                         _this->IconOnFrameFocused, _this->IconOnFrameDisabled,
                         _this->IconOnFrameDefault)
         : WidgetSetPick(
               look, _this->IconOffFrameActive, _this->IconOffFrameFocused,
               _this->IconOffFrameDisabled, _this->IconOffFrameDefault);
  // The icon belongs to the button itself and can be shown without an Appearance; it then gets the
  // whole area, centred and tinted white.
  if (!c) {
    CoreRectView__OnSetBounds(icon, XRect{{0, 0}, size});
    ViewsImage__OnSetAlignment(icon, ViewsImageAlignmentAlignHorzCenter |
                                         ViewsImageAlignmentAlignVertCenter);
    ViewsImage__OnSetBitmap(icon, _this->Icon);
    ViewsImage__OnSetFrameNumber(icon, frame);
    ViewsImage__OnSetColor(icon, WidgetSetWhite);
    return;
  }
  XColor tint =
      on ? WidgetSetPick(look, c->IconOnTintActive, c->IconOnTintFocused,
                         c->IconOnTintDisabled, c->IconOnTintDefault)
         : WidgetSetPick(look, c->IconOffTintActive, c->IconOffTintFocused,
                         c->IconOffTintDisabled, c->IconOffTintDefault);
  // Frame -1 gives an animated icon with frame number 0; frame 3 gives a still icon with frame
  // number 3.
  ViewsImage__OnSetAnimated(icon, frame < 0);
  CoreRectView__OnSetBounds(
      icon, XRect{{c->IconMarginLeft, c->IconMarginTop},
                  {size.X - c->IconMarginRight, size.Y - c->IconMarginBottom}});
  ViewsImage__OnSetAlignment(icon, c->IconAlignment);
  ViewsImage__OnSetBitmap(icon, _this->Icon);
  ViewsImage__OnSetFrameNumber(icon, frame > 0 ? frame : 0);
  ViewsImage__OnSetColor(icon, tint);
}

// Font, text and colour switch together on Selected, so the label does not mix the two states.
// Like ShowFace it needs an Appearance.
static void ShowLabel(WidgetSetRadioButton _this, WidgetSetLook look,
                      XPoint size) {
  WidgetSetRadioButtonConfig c = _this->Appearance;
  bool on = _this->Selected;
  XColor color =
      on ? WidgetSetPick(look, c->LabelOnColorActive, c->LabelOnColorFocused,
                         c->LabelOnColorDisabled, c->LabelOnColorDefault)
         : WidgetSetPick(look, c->LabelOffColorActive, c->LabelOffColorFocused,
                         c->LabelOffColorDisabled, c->LabelOffColorDefault);
  WidgetSetShowLabel(
      _this->textView,
      XRect{{c->LabelMarginLeft, c->LabelMarginTop},
            {size.X - c->LabelMarginRight, size.Y - c->LabelMarginBottom}},
      c->LabelAlignment, on ? c->LabelOnFont : c->LabelOffFont,
      on ? _this->LabelOn : _this->LabelOff, color);
}

void WidgetSetRadioButton_UpdateViewState(WidgetSetRadioButton _this,
                                          XSet aState) {
  // The need for sub-views is settled first, because the pointers tested below depend on it. Only
  // the icon can be wanted without an Appearance, so only ShowIcon handles a null one.
  WidgetSetNeedViews(_this, HasFace(_this->Appearance), _this->Icon != nullptr,
                     HasLabel(_this));
  WidgetSetLook look = WidgetSetLookOf(_this, aState);
  XPoint size = VqGetRectSize(_this->Bounds);
  if (_this->frameView) ShowFace(_this, look, size);
  if (_this->imageView) ShowIcon(_this, look, size);
  if (_this->textView) ShowLabel(_this, look, size);
}

// ---------------------------------------------------------------------------
// Properties

static XSlot OutletChanged(WidgetSetRadioButton _this) {
  // Attach, detach and post all build their slot here, so the slot detached names the same object
  // and method as the one attached.
  return VqNewSlot(_this, VqProc<WidgetSetRadioButton_onOutlet>);
}

void WidgetSetRadioButton_OnSetAppearance(WidgetSetRadioButton _this,
                                          WidgetSetRadioButtonConfig value) {
  WidgetSetAttachAppearance<WidgetSetRadioButton, WidgetSetRadioButtonConfig,
                            WidgetSetRadioButton_onConfigChanged>(_this, value);
}

void WidgetSetRadioButton_OnSetIcon(WidgetSetRadioButton _this,
                                    ResourcesBitmap value) {
  WidgetSetChangeIcon(_this, value);
}

void WidgetSetRadioButton_OnSetLabelOn(WidgetSetRadioButton _this,
                                       XString value) {
  if (!VqCompString(_this->LabelOn, value)) return;
  _this->LabelOn = VqShareString(value);
  CoreGroup_InvalidateViewState(_this);
}

void WidgetSetRadioButton_OnSetLabelOff(WidgetSetRadioButton _this,
                                        XString value) {
  if (!VqCompString(_this->LabelOff, value)) return;
  _this->LabelOff = VqShareString(value);
  CoreGroup_InvalidateViewState(_this);
}

// Unlike Select, this neither posts OnSelect nor writes the Outlet. onOutlet can therefore call it
// without starting another round of notifications, and it can also clear the selection.
void WidgetSetRadioButton_OnSetSelected(WidgetSetRadioButton _this,
                                        XBool value) {
  if (_this->Selected == value) return;
  _this->Selected = value;
  CoreGroup_InvalidateViewState(_this);
}

void WidgetSetRadioButton_OnSetOutlet(WidgetSetRadioButton _this, XRef value) {
  if (!VqCompRef(_this->Outlet, value)) return;
  // The old Outlet must be detached while the field still holds it; afterwards the reference
  // needed for that is gone.
  if (_this->Outlet.Object)
    VqDetachRefObserver(OutletChanged(_this), _this->Outlet, 0);
  _this->Outlet = value;
  // Clearing the Outlet keeps the current selection. With a new one, the posted slot takes over
  // the property's present value.
  if (!value.Object) return;
  VqAttachRefObserver(OutletChanged(_this), value, 0);
  VqPostSignal(OutletChanged(_this), _this);
}

void WidgetSetRadioButton_OnSetOutletSelector(WidgetSetRadioButton _this,
                                              XInt32 value) {
  if (_this->OutletSelector == value) return;
  _this->OutletSelector = value;
  // The selection is worked out at once: with 2 in the Outlet, changing the selector from 1 to 2
  // selects the button.
  WidgetSetRadioButton_onOutlet(_this, _this);
}

void WidgetSetRadioButton_OnSetIconFrame(WidgetSetRadioButton _this,
                                         XInt32 value) {
  _this->IconOnFrameActive = value;
  _this->IconOnFrameFocused = value;
  _this->IconOnFrameDisabled = value;
  _this->IconOnFrameDefault = value;
  _this->IconOffFrameActive = value;
  _this->IconOffFrameFocused = value;
  _this->IconOffFrameDisabled = value;
  _this->IconOffFrameDefault = value;
  CoreGroup_InvalidateViewState(_this);
}

// ---------------------------------------------------------------------------
// Slots

void WidgetSetRadioButton_onConfigChanged(WidgetSetRadioButton _this, XObject) {
  WidgetSetApplyConfig(_this);
}

void WidgetSetRadioButton_onOutlet(WidgetSetRadioButton _this, XObject) {
  if (!_this->Outlet.Object) return;
  // In a group with selectors 0, 1 and 2, a property value of 1 selects the second button and
  // deselects the others. A value that matches no selector leaves them all deselected.
  XBool selected = VqOnGetInt32(_this->Outlet) == _this->OutletSelector;
  WidgetSetRadioButton_OnSetSelected(_this, selected);
}

void WidgetSetRadioButton_onFlashTimer(WidgetSetRadioButton _this, XObject) {
  // Select does nothing on a button that is already selected, so the view update for the end of
  // the flash is requested here.
  CoreGroup_InvalidateViewState(_this);
  Select(_this);
}

void WidgetSetRadioButton_onPressKey(WidgetSetRadioButton _this, XObject) {
  WidgetSetPressKey<WidgetSetRadioButton, Select>(_this);
}

void WidgetSetRadioButton_onReleaseKey(WidgetSetRadioButton _this, XObject) {
  WidgetSetReleaseKey<WidgetSetRadioButton, Select>(_this);
}

void WidgetSetRadioButton_onPressTouch(WidgetSetRadioButton _this, XObject) {
  WidgetSetPressTouch<WidgetSetRadioButton, Select>(_this);
}

void WidgetSetRadioButton_onReleaseTouch(WidgetSetRadioButton _this, XObject) {
  WidgetSetReleaseTouch<WidgetSetRadioButton, Select>(_this);
}

void WidgetSetRadioButton_onEnterTouch(WidgetSetRadioButton _this, XObject) {
  WidgetSetCrossed(_this, _this->OnEnter);
}

void WidgetSetRadioButton_onLeaveTouch(WidgetSetRadioButton _this, XObject) {
  WidgetSetCrossed(_this, _this->OnLeave);
}

// The table starts from CoreGroup's descriptor and replaces two entries, so other calls made
// through it keep the group's behaviour. A further override needs its own assignment here.
constinit const XDescriptor<_vmt_WidgetSetRadioButton>
    __vmt_WidgetSetRadioButton = [] {
      auto vmt = VqDerivedDescriptor<_vmt_WidgetSetRadioButton>(
          __vmt_CoreGroup,
          VqClassHead<_obj_WidgetSetRadioButton, _obj_CoreGroup>(
              "WidgetSet::RadioButton", &__vmt_CoreGroup),
          VqProc<WidgetSetRadioButton__Init>,
          VqProc<WidgetSetRadioButton__ReInit>,
          VqProc<WidgetSetRadioButton__Done>);
      vmt.OnSetBounds = VqProc<WidgetSetRadioButton_OnSetBounds>;
      vmt.UpdateViewState = VqProc<WidgetSetRadioButton_UpdateViewState>;
      return vmt;
    }();
