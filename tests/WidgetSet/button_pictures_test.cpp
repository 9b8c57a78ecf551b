// The buttons as the LCD scans them out, compared exactly with
// golden/buttons_looks.png beside this file (`make golden` writes it anew):
// push buttons in their Default, Focused, Disabled and Active looks (the
// last held by a finger) and radio buttons selected and not, all with a
// stretched face, tinted per look, and a label. The picture must also
// equal the tree drawn from scratch.
#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "WidgetSetPushButton.h"
#include "WidgetSetRadioButton.h"
#include "button_fixture.h"
#include "screen_golden.h"
#include "vqstring.h"

namespace button_test {
namespace {

constexpr XColor White = {255, 255, 255, 255}, Grey = {150, 150, 150, 255};

// Supplies the appearance objects that the buttons share. The same white face goes into each look,
// so in the picture the looks differ only by the face tint and the label colour, both set here.
class ButtonPictures : public ButtonTest {
protected:
  ResourcesBitmap Face() {
    return VqLoadResourceOf(&ResourcesWhiteBitmap, ResourcesBitmap);
  }

  WidgetSetPushButtonConfig PushConfig() {
    WidgetSetPushButtonConfig c =
        tree.Keep(VqNewObject(WidgetSetPushButtonConfig, 0));
    // The four setters take the same arguments, so they can be called through one list; each look
    // has its own face property and needs its own call.
    for (auto set : {WidgetSetPushButtonConfig__OnSetFaceActive,
                     WidgetSetPushButtonConfig__OnSetFaceFocused,
                     WidgetSetPushButtonConfig__OnSetFaceDisabled,
                     WidgetSetPushButtonConfig__OnSetFaceDefault})
      set(c, Face());
    WidgetSetPushButtonConfig__OnSetFaceTintActive(c, {200, 120, 0, 255});
    WidgetSetPushButtonConfig__OnSetFaceTintFocused(c, {0, 90, 160, 255});
    WidgetSetPushButtonConfig__OnSetFaceTintDisabled(c, {40, 40, 40, 255});
    WidgetSetPushButtonConfig__OnSetFaceTintDefault(c, {70, 70, 70, 255});
    WidgetSetPushButtonConfig__OnSetLabelFont(c, TestFont());
    WidgetSetPushButtonConfig__OnSetLabelColorActive(c, White);
    WidgetSetPushButtonConfig__OnSetLabelColorFocused(c, White);
    WidgetSetPushButtonConfig__OnSetLabelColorDisabled(c, Grey);
    WidgetSetPushButtonConfig__OnSetLabelColorDefault(c, White);
    return c;
  }

  WidgetSetRadioButtonConfig RadioConfig() {
    WidgetSetRadioButtonConfig c =
        tree.Keep(VqNewObject(WidgetSetRadioButtonConfig, 0));
    // Only the Default set is filled in: the two radio buttons are not touched, disabled or
    // focused while the picture is taken.
    WidgetSetRadioButtonConfig__OnSetFaceOnDefault(c, Face());
    WidgetSetRadioButtonConfig__OnSetFaceOffDefault(c, Face());
    WidgetSetRadioButtonConfig__OnSetFaceOnTintDefault(c, {0, 150, 80, 255});
    WidgetSetRadioButtonConfig__OnSetFaceOffTintDefault(c, {64, 64, 64, 255});
    WidgetSetRadioButtonConfig__OnSetLabelOnFont(c, TestFont());
    WidgetSetRadioButtonConfig__OnSetLabelOffFont(c, TestFont());
    WidgetSetRadioButtonConfig__OnSetLabelOnColorDefault(c, White);
    WidgetSetRadioButtonConfig__OnSetLabelOffColorDefault(c, Grey);
    return c;
  }
};

TEST_F(ButtonPictures, LooksOfPushAndRadioButtons) {
  WidgetSetPushButtonConfig push = PushConfig();
  const char* const names[] = {"Default", "Focused", "Disabled", "Active"};
  WidgetSetPushButton buttons[4];
  for (int i = 0; i < 4; i++) {
    buttons[i] = tree.Keep(VqNewObject(WidgetSetPushButton, 0));
    tree.Change([&] {
      WidgetSetPushButton__OnSetLabel(buttons[i], VqNewStringAnsi(names[i]));
      WidgetSetPushButton__OnSetAppearance(buttons[i], push);
    });
    // Each button is 100 wide with a gap of 10: i = 0 spans x 20 to 120 and i = 3 spans 350 to
    // 450, so the fourth one's centre is (400, 65), where the finger goes down below.
    Add(buttons[i], Rect(20 + 110 * i, 40, 120 + 110 * i, 90));
  }
  WidgetSetRadioButtonConfig radio = RadioConfig();
  for (int i = 0; i < 2; i++) {
    WidgetSetRadioButton b = tree.Keep(VqNewObject(WidgetSetRadioButton, 0));
    tree.Change([&] {
      WidgetSetRadioButton__OnSetLabelOn(b, VqNewStringAnsi("On"));
      WidgetSetRadioButton__OnSetLabelOff(b, VqNewStringAnsi("Off"));
      // The first button is selected and shows its On set and label, the second shows Off.
      WidgetSetRadioButton__OnSetSelected(b, i == 0);
      WidgetSetRadioButton__OnSetAppearance(b, radio);
    });
    Add(b, Rect(20 + 110 * i, 150, 120 + 110 * i, 200));
  }
  tree.Change([&] {
    CoreGroup__OnSetFocus(tree.Root(), buttons[1]);
    // Sets no state and clears Enabled, which gives the third button its Disabled look. The first
    // button is left alone and stays Default.
    CoreView__ChangeViewState(buttons[2], 0, CoreViewStateEnabled);
  });
  tree.Settle();
  // The script has no up event, so the finger is still down when the picture is taken.
  touches.Play("0.000 down 0 400 65\n", 30); // holds Active
  tree.Settle();

  const ScreenPixels shown = tree.Shown();
  // The picture on the display comes from partial updates. Comparing it with a full redraw finds
  // areas that a change of look failed to repaint, which the golden picture alone would not tell
  // apart from a wrong look.
  EXPECT_EQ(ScreenDifference(tree.Redrawn(), shown), "");
  EXPECT_TRUE(ScreenMatchesGolden(shown, __FILE__, "buttons_looks"));
  // Lifted only after both comparisons; an earlier release would take the Active look out of the
  // redrawn picture.
  touches.Play("0.000 up 0\n");
}

} // namespace
} // namespace button_test
