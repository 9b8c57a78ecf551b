/*
 * Lets the user pick one of three backgrounds and go back to the clock. The three radio buttons
 * hold no choice of their own: each is connected to the same device property and differs from the
 * others in its selector. Choosing one writes its selector to the device, and a change made
 * elsewhere reaches the buttons the same way. InitViews therefore gives the buttons their
 * selectors first and connects them to the property afterwards. Leaving needs no saving, as the
 * device already has the value.
 */
#include "TempixStyleScreen.h"

#include "EffectsTransition.h"
#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "TempixDeviceClass.h"
#include "TempixRes.h"
#include "TempixScreens.h"
#include "vqclass.h"
#include "vqref.h"
#include "vqresource.h"
#include "vqslot.h"

// The face around a preview that is not chosen.
static constexpr XColor FaceOffTint = {64, 64, 64, 255};

// One number serves both uses, so the frames of the preview bitmap have to stand in the same order
// as the device's background numbers.
struct StyleChoice {
  XRect Bounds;
  XInt32 Selector; // the device's CurrentBackground, and the preview frame
};

// Three boxes of 130 by 70, with gaps of 25 between them and margins of 20 on a width of 480.
// Their order has to match the buttons in Button().
static constexpr StyleChoice Choices[] = {{{{20, 90}, {150, 160}}, 0},
                                          {{{175, 90}, {305, 160}}, 1},
                                          {{{330, 90}, {460, 160}}, 2}};

// Lets loops reach the three separate fields by index, 0 to 2, in step with Choices.
static WidgetSetRadioButton Button(TempixStyleScreen _this, int aIndex) {
  WidgetSetRadioButton buttons[] = {&_this->RadioButtonDark,
                                    &_this->RadioButtonOrange,
                                    &_this->RadioButtonBlue};
  return buttons[aIndex];
}

// Couples the property's getter and setter in one reference. Each button gets a reference of its
// own, but all lead to the same device property, which is what ties the buttons together.
static XRef DeviceBackground() {
  return VqNewRefTo<TempixDeviceClass_OnGetCurrentBackground,
                    TempixDeviceClass_OnSetCurrentBackground>(TempixDevice());
}

// A white face that fills the button, dark unless chosen.
static void InitConfig(WidgetSetRadioButtonConfig aConfig) {
  // The same white bitmap is used for on and off; the tint alone tells them apart. At 64 of 255
  // per channel, an unchosen face shows at about a quarter of full brightness.
  ResourcesBitmap white =
      VqLoadResourceOf(&ResourcesWhiteBitmap, ResourcesBitmap);
  WidgetSetRadioButtonConfig__OnSetFaceLayout(aConfig, 63);
  WidgetSetRadioButtonConfig__OnSetFaceOffTintActive(aConfig, FaceOffTint);
  WidgetSetRadioButtonConfig__OnSetFaceOffTintFocused(aConfig, FaceOffTint);
  WidgetSetRadioButtonConfig__OnSetFaceOffTintDisabled(aConfig, FaceOffTint);
  WidgetSetRadioButtonConfig__OnSetFaceOffTintDefault(aConfig, FaceOffTint);
  WidgetSetRadioButtonConfig__OnSetFaceOnActive(aConfig, white);
  WidgetSetRadioButtonConfig__OnSetFaceOnFocused(aConfig, white);
  WidgetSetRadioButtonConfig__OnSetFaceOnDefault(aConfig, white);
  WidgetSetRadioButtonConfig__OnSetFaceOffActive(aConfig, white);
  WidgetSetRadioButtonConfig__OnSetFaceOffFocused(aConfig, white);
  WidgetSetRadioButtonConfig__OnSetFaceOffDefault(aConfig, white);
}

// Runs once all members are initialised. The order inside matters as well: look, then buttons,
// then outlets.
static void InitViews(TempixStyleScreen _this) {
  CoreRectView__OnSetBounds(_this, {{0, 0}, {480, 272}});

  CoreSimpleTouchHandler down = &_this->DownTouchHandler;
  // Covers x 60 to 420 and y 224 to 270, 46 high against the 22 of the image, and stays clear of
  // the previews, which end at y 160.
  CoreQuadView__OnSetPoint1(down, {60, 270});
  CoreQuadView__OnSetPoint2(down, {420, 270});
  CoreQuadView__OnSetPoint3(down, {420, 224});
  CoreQuadView__OnSetPoint4(down, {60, 224});
  down->OnPress = VqNewSlot(_this, VqProc<TempixStyleScreen_onDismiss>);

  ViewsImage image = &_this->ImageDown;
  CoreRectView__OnSetBounds(image, {{0, 250}, {480, 272}});
  ViewsImage__OnSetBitmap(
      image,
      VqLoadResourceOf(&ResourcesNavigationIconsMedium, ResourcesBitmap));
  ViewsImage__OnSetFrameNumber(image, 0);

  // Completed before the loop below hands it to the buttons, which all share it.
  InitConfig(&_this->RadioButtonConfig);
  ResourcesBitmap previews =
      VqLoadResourceOf(&TempixBackgroundPreview, ResourcesBitmap);
  for (int i = 0; i < 3; i++) {
    WidgetSetRadioButton button = Button(_this, i);
    CoreRectView__OnSetBounds(button, Choices[i].Bounds);
    // Has to be known before the outlet is connected, since the button compares the property's
    // value with it to decide whether it is on.
    WidgetSetRadioButton__OnSetOutletSelector(button, Choices[i].Selector);
    WidgetSetRadioButton__OnSetIconFrame(button, Choices[i].Selector);
    WidgetSetRadioButton__OnSetIcon(button, previews);
    WidgetSetRadioButton__OnSetAppearance(button, &_this->RadioButtonConfig);
  }
  // The outlets' first reading shows the background in use instead.
  WidgetSetRadioButton__OnSetSelected(&_this->RadioButtonDark, 1);
  // A separate loop, so that all three buttons are fully set up before the first one reads the
  // device. With a CurrentBackground of 1, RadioButtonOrange comes on and the preset
  // RadioButtonDark goes off.
  for (int i = 0; i < 3; i++)
    WidgetSetRadioButton__OnSetOutlet(Button(_this, i), DeviceBackground());

  // The look object is no view and stays out of the group.
  CoreGroup__Add(_this, down, 0);
  CoreGroup__Add(_this, image, 0);
  for (int i = 0; i < 3; i++)
    CoreGroup__Add(_this, Button(_this, i), 0);
}

// InitViews comes last: it works on every member and creates a slot on the finished screen.
void TempixStyleScreen__Init(TempixStyleScreen _this, XObject aLink,
                             XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixStyleScreen;
  CoreSimpleTouchHandler__Init(&_this->DownTouchHandler, _this, 0);
  ViewsImage__Init(&_this->ImageDown, _this, 0);
  WidgetSetRadioButtonConfig__Init(&_this->RadioButtonConfig, _this, 0);
  WidgetSetRadioButton__Init(&_this->RadioButtonDark, _this, 0);
  WidgetSetRadioButton__Init(&_this->RadioButtonOrange, _this, 0);
  WidgetSetRadioButton__Init(&_this->RadioButtonBlue, _this, 0);
  _this->VMT = &__vmt_TempixStyleScreen;
  InitViews(_this);
}

void TempixStyleScreen__ReInit(TempixStyleScreen _this) {
  CoreGroup__ReInit(_this);
  CoreSimpleTouchHandler__ReInit(&_this->DownTouchHandler);
  ViewsImage__ReInit(&_this->ImageDown);
  WidgetSetRadioButtonConfig__ReInit(&_this->RadioButtonConfig);
  WidgetSetRadioButton__ReInit(&_this->RadioButtonDark);
  WidgetSetRadioButton__ReInit(&_this->RadioButtonOrange);
  WidgetSetRadioButton__ReInit(&_this->RadioButtonBlue);
}

// Falls back to the group's VMT before the members go, and ends with the base class, the reverse
// of how Init began.
void TempixStyleScreen__Done(TempixStyleScreen _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreSimpleTouchHandler__Done(&_this->DownTouchHandler);
  ViewsImage__Done(&_this->ImageDown);
  WidgetSetRadioButtonConfig__Done(&_this->RadioButtonConfig);
  WidgetSetRadioButton__Done(&_this->RadioButtonDark);
  WidgetSetRadioButton__Done(&_this->RadioButtonOrange);
  WidgetSetRadioButton__Done(&_this->RadioButtonBlue);
  CoreGroup__Done(_this);
}

// Ignores presses once the screen is no longer the active dialog, so a repeated touch starts no
// second switch. The new clock screen slides up, in keeping with the strip at the bottom edge.
void TempixStyleScreen_onDismiss(TempixStyleScreen _this, XObject) {
  if (!CoreGroup__IsDialog(_this, 0)) return;
  CoreGroup__SwitchToDialog(_this->Owner,
                            TempixNewScreen(__vmt_TempixClockScreen),
                            EffectsSlideUpCentered(), nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, XSlot{}, XSlot{}, 0);
}

// The group's own procedures in every slot: the screen overrides none.
constinit const XDescriptor<_vmt_TempixStyleScreen> __vmt_TempixStyleScreen =
    VqDerivedDescriptor<_vmt_TempixStyleScreen>(
        __vmt_CoreGroup,
        VqClassHead<_obj_TempixStyleScreen, _obj_CoreGroup>(
            "Tempix::StyleScreen", &__vmt_CoreGroup),
        VqProc<TempixStyleScreen__Init>, VqProc<TempixStyleScreen__ReInit>,
        VqProc<TempixStyleScreen__Done>);
