/*
 * Makes faders that show or hide a dialog in one step, with no effect running in between. The four
 * Create functions start from the same kind of fader and differ in the flags they set. Present and
 * restore faders also get onPlace as their OnInitialize, which works out the position later.
 * EffectsShowHideCentered hands out a shared transition with the default settings.
 */
#include "EffectsShowHideTransition.h"

#include "EffectsVisibilityFader.h"
#include "vqclass.h"
#include "vqresource.h"
#include "vqslot.h"

void EffectsShowHideTransition__Init(EffectsShowHideTransition _this,
                                     XObject aLink, XHandle aArg) {
  EffectsTransition__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsShowHideTransition;
  _this->VMT = &__vmt_EffectsShowHideTransition;
  // One flag for each axis, joined with a bitwise or, centres the dialog both ways.
  _this->Alignment = EffectsDialogAlignmentAlignHorzCenter |
                     EffectsDialogAlignmentAlignVertCenter;
  _this->ShowAtStart = 1;
}

void EffectsShowHideTransition__ReInit(EffectsShowHideTransition _this) {
  EffectsTransition__ReInit(_this);
}

void EffectsShowHideTransition__Done(EffectsShowHideTransition _this) {
  _this->VMT = &__vmt_EffectsTransition;
  EffectsTransition__Done(_this);
}

static EffectsVisibilityFader NewFader(XBool aVisible) {
  EffectsVisibilityFader fader = VqNewObject(EffectsVisibilityFader, 0);
  fader->Visible = aVisible;
  return fader;
}

EffectsFader
EffectsShowHideTransition_CreatePresentFader(EffectsShowHideTransition _this) {
  EffectsVisibilityFader fader = NewFader(1);
  fader->UseCurrentState = 0;
  fader->RestackTopmost = 1;
  fader->AssignFocus = 0;
  fader->ShowAtStart = _this->ShowAtStart;
  // The position depends on the fader's Owner and Group, which are not set here, so the work waits
  // until OnInitialize fires.
  fader->OnInitialize =
      VqNewSlot(_this, VqProc<EffectsShowHideTransition_onPlace>);
  return fader;
}

// No onPlace is attached, so the dialog goes from wherever it stands. RemoveIfHidden asks for it
// to leave its owner as well.
EffectsFader
EffectsShowHideTransition_CreateDismissFader(EffectsShowHideTransition _this) {
  EffectsVisibilityFader fader = NewFader(0);
  fader->RemoveIfHidden = 1;
  fader->HideAtStart = _this->HideAtStart;
  return fader;
}

// Same as presenting, placement included, but the dialog is not brought to the top of the stacking
// order.
EffectsFader
EffectsShowHideTransition_CreateRestoreFader(EffectsShowHideTransition _this) {
  EffectsFader fader = EffectsShowHideTransition_CreatePresentFader(_this);
  fader->RestackTopmost = 0;
  return fader;
}

// Unlike a dismissed dialog, an overlaid one is to stay in its owner while hidden, hence
// AddToOwner set and RemoveIfHidden cleared.
EffectsFader
EffectsShowHideTransition_CreateOverlayFader(EffectsShowHideTransition _this) {
  EffectsVisibilityFader fader = NewFader(0);
  fader->AddToOwner = 1;
  fader->RemoveIfHidden = 0;
  fader->HideAtStart = _this->HideAtStart;
  return fader;
}

void EffectsShowHideTransition_onPlace(EffectsShowHideTransition _this,
                                       XObject sender) {
  EffectsVisibilityFader fader = VqCastObjectTo(sender, EffectsVisibilityFader);
  // A sender of another class, or a fader without owner or group, leaves Position as it was.
  if (!fader || !fader->Owner || !fader->Group) return;
  fader->Position = EffectsAlignedPosition(_this, fader->Owner, fader->Group);
}

const XDescriptor<_vmt_EffectsShowHideTransition>
    __vmt_EffectsShowHideTransition = {
        VqClassHead<_obj_EffectsShowHideTransition, _obj_EffectsTransition>(
            "Effects::ShowHideTransition", &__vmt_EffectsTransition),
        VqProc<EffectsShowHideTransition__Init>,
        VqProc<EffectsShowHideTransition__ReInit>,
        VqProc<EffectsShowHideTransition__Done>,
        VqProc<EffectsShowHideTransition_CreatePresentFader>,
        VqProc<EffectsShowHideTransition_CreateDismissFader>,
        VqProc<EffectsShowHideTransition_CreateRestoreFader>,
        VqProc<EffectsShowHideTransition_CreateOverlayFader>,
        0};

// Empty because EffectsShowHideTransition__Init already sets the centred alignment and
// ShowAtStart.
static void InitShowHideCentered(XObject) {}

static const XAutoObject ShowHideCenteredKey = {InitShowHideCentered};
static const XVariant ShowHideCentered = {&ShowHideCenteredKey, 0, nullptr};

EffectsTransition EffectsShowHideCentered() {
  return VqGetAutoObjectOf(&ShowHideCentered, EffectsShowHideTransition);
}
