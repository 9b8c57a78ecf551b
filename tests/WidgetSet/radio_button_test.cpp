// Radio buttons bound to one integer property through their outlets: a
// click selects its button and writes its selector, the others deselect
// when the property's observers are told, a selected button ignores
// clicks, the key selects as a finger does, and the On and Off looks.
#include "WidgetSetRadioButton.h"

#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "ViewsFrame.h"
#include "ViewsText.h"
#include "button_fixture.h"
#include "vqcolor.h"
#include "vqref.h"
#include "vqstring.h"

namespace button_test {
namespace {

// The property the buttons share.
XInt32 choice = 0;
// The object the reference is bound to is ignored, since the value lives in a global. The
// parameter is there because the reference passes it to its getter and setter.
XInt32 GetChoice(XObject) {
  return choice;
}
// Stores the value and tells nobody. The other buttons deselect only because the clicked button
// notifies the outlet's observers after writing.
void SetChoice(XObject, XInt32 aValue) {
  choice = aValue;
}

constexpr XColor Dim = {64, 64, 64, 255};

class RadioButtons : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    // The global outlives each test, so without this the selection at the start would depend on
    // the test that ran before.
    choice = 0;
    ResourcesBitmap white =
        VqLoadResourceOf(&ResourcesWhiteBitmap, ResourcesBitmap);
    config = tree.Keep(VqNewObject(WidgetSetRadioButtonConfig, 0));
    tree.Change([&] {
      WidgetSetRadioButtonConfig__OnSetFaceOnDefault(config, white);
      WidgetSetRadioButtonConfig__OnSetFaceOnActive(config, white);
      WidgetSetRadioButtonConfig__OnSetFaceOffDefault(config, white);
      WidgetSetRadioButtonConfig__OnSetFaceOffActive(config, white);
      // Only the Off tints are set; the On tints keep their default white, which the test of the
      // looks relies on.
      WidgetSetRadioButtonConfig__OnSetFaceOffTintDefault(config, Dim);
      WidgetSetRadioButtonConfig__OnSetFaceOffTintActive(config, Dim);
    });
    XRef outlet = VqNewRef(tree.Root(), reinterpret_cast<XRefProc>(GetChoice),
                           reinterpret_cast<XRefProc>(SetChoice));
    for (int i = 0; i < 3; i++) {
      WidgetSetRadioButton b = tree.Keep(VqNewObject(WidgetSetRadioButton, 0));
      Connect(b, b->OnSelect);
      tree.Change([&] {
        WidgetSetRadioButton__OnSetAppearance(b, config);
        // The selectors are 0, 1 and 2. With choice at 0 the first button matches as soon as it
        // gets the outlet, so each test starts at "100".
        WidgetSetRadioButton__OnSetOutletSelector(b, i);
        WidgetSetRadioButton__OnSetOutlet(b, outlet);
      });
      // The buttons span x 10 to 150, 160 to 300 and 310 to 450, so Click's x of 80 + 150 * i
      // lands at 80, 230 and 380, near each centre.
      buttons[i] = Add(b, Rect(10 + 150 * i, 100, 150 + 150 * i, 150));
    }
    // Takes the focus from all buttons, so that they show the Default faces; the configuration has
    // no faces for the focused look.
    tree.Change([&] { CoreGroup__OnSetFocus(tree.Root(), nullptr); });
    tree.Settle();
    StartClock();
  }

  // One digit per button from left to right: "010" means that only the second is selected.
  std::string Selected() {
    std::string s;
    for (WidgetSetRadioButton b : buttons)
      s += b->Selected ? '1' : '0';
    return s;
  }

  void Click(int aIndex, int aHeldMs = 80) {
    int x = 80 + 150 * aIndex;
    char script[64];
    // The script's times are in seconds with three decimals: 80 ms becomes 0.080 and 1500 ms would
    // become 1.500.
    std::snprintf(script, sizeof script, "0.000 down 0 %d 120\n%d.%03d up 0\n",
                  x, aHeldMs / 1000, aHeldMs % 1000);
    touches.Play(script, 80);
  }

  WidgetSetRadioButtonConfig config = nullptr;
  WidgetSetRadioButton buttons[3] = {};
};

TEST_F(RadioButtons, TheOutletSelectsTheButtonOfItsValue) {
  EXPECT_EQ(Selected(), "100");
  choice = 1;
  // Assigning the global directly informs no button. The three share one outlet, so a notification
  // through the first one's reaches them all.
  tree.Change([&] { VqNotifyRefObservers(buttons[0]->Outlet, 0); });
  tree.Settle();
  EXPECT_EQ(Selected(), "010");
  EXPECT_TRUE(TheLog().entries.empty()) << "only clicks post OnSelect";
}

TEST_F(RadioButtons, ClickingTheThirdSelectsItAndDeselectsTheOthers) {
  Click(2);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Selected(), "001");
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release",
                                      "Activate"}));

  // Clicking never deselects: the selected button ignores a click.
  StartClock();
  Click(2);
  EXPECT_EQ(Selected(), "001");
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release"}));
}

TEST_F(RadioButtons, AShortClickSelectsOnceTheFeedbackTimeIsOver) {
  touches.Play("0.000 down 0 230 120\n"
               "0.020 up 0\n",
               5);
  // The selection belongs to the activation, not to the release: while the button still flashes,
  // the old one stays selected.
  EXPECT_EQ(Selected(), "100");
  EXPECT_TRUE(buttons[1]->FlashTimer.Enabled);
  tree.RunUntilMs(tree.NowMs() + 80);
  EXPECT_EQ(Selected(), "010");
  EXPECT_EQ(choice, 1);
}

TEST_F(RadioButtons, TheKeySelectsAsAFingerDoes) {
  Key(buttons[1], 1);
  tree.RunUntilMs(tree.NowMs() + 80);
  Key(buttons[1], 0);
  tree.Settle();
  EXPECT_EQ(Selected(), "010");
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release",
                                      "Activate"}));
}

TEST_F(RadioButtons, ANewSelectorIsCheckedAgainstTheOutlet) {
  tree.Change(
      [&] { WidgetSetRadioButton__OnSetOutletSelector(buttons[2], 0); });
  tree.Settle();
  EXPECT_EQ(Selected(), "101");
  tree.Change(
      [&] { WidgetSetRadioButton__OnSetOutletSelector(buttons[0], 7); });
  tree.Settle();
  EXPECT_EQ(Selected(), "001");
}

TEST_F(RadioButtons, TheOnAndOffSetsGiveTheLook) {
  // The names describe the state before the click. The pointers stay with the first and second
  // button, so after Click(1) their colours are expected to be swapped.
  ViewsFrame on = buttons[0]->frameView;
  ViewsFrame off = buttons[1]->frameView;
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(VqCompColor(on->ColorTL, WidgetSetWhite), 0);
  EXPECT_EQ(VqCompColor(off->ColorTL, Dim), 0);
  EXPECT_NE(off->Bitmap, nullptr);
  EXPECT_TRUE(off->Animated) << "frame -1 plays the bitmap";
  Click(1);
  EXPECT_EQ(VqCompColor(on->ColorTL, Dim), 0);
  EXPECT_EQ(VqCompColor(off->ColorTL, WidgetSetWhite), 0);
}

TEST_F(RadioButtons, LabelsFollowTheSelection) {
  tree.Change([&] {
    WidgetSetRadioButtonConfig__OnSetLabelOnFont(config, TestFont());
    WidgetSetRadioButtonConfig__OnSetLabelOffFont(config, TestFont());
    WidgetSetRadioButton__OnSetLabelOn(buttons[0], VqNewStringAnsi("on"));
    WidgetSetRadioButton__OnSetLabelOff(buttons[0], VqNewStringAnsi("off"));
  });
  tree.Settle();
  ASSERT_NE(buttons[0]->textView, nullptr);
  // Compares the text, not the string objects; 0 means equal.
  EXPECT_EQ(VqCompString(buttons[0]->textView->String, VqNewStringAnsi("on")),
            0);
  Click(1);
  EXPECT_EQ(VqCompString(buttons[0]->textView->String, VqNewStringAnsi("off")),
            0);
  // The fonts come from the shared configuration, but the labels belong to each button. The second
  // has none and therefore creates no text view.
  EXPECT_EQ(buttons[1]->textView, nullptr) << "no labels of its own";
}

} // namespace
} // namespace button_test
