// The style screen in a tree on the simulated board: its three radio
// buttons bound to the device's CurrentBackground, pressed through the
// simulated touch panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempixDeviceClass.h"
#include "TempixStyleScreen.h"
#include "touch_script.h"
#include "view_tree_fixture.h"
#include "vqrect.h"
#include "vqref.h"
#include "vqslot.h"

namespace {

// The centres of the dark, orange and blue buttons on the panel.
constexpr XPoint Centres[] = {{85, 125}, {240, 125}, {395, 125}};

class StyleScreen : public testing::Test {
protected:
  void SetUp() override {
    device = tree.Keep(TempixDevice());
    screen = tree.Keep(VqNewObject(TempixStyleScreen, 0));
    tree.Change([&] { CoreGroup__Add(tree.Root(), screen, 0); });
    tree.Settle();
  }

  // A tap of 100 ms on the panel, and the passes until 100 ms after it.
  void Tap(XPoint aAt) {
    touch.Play("0.000 down 0 " + std::to_string(aAt.X) + " " +
                   std::to_string(aAt.Y) + "\n0.100 up 0\n",
               100);
  }

  std::vector<bool> Selected() {
    return {screen->RadioButtonDark.Selected != 0,
            screen->RadioButtonOrange.Selected != 0,
            screen->RadioButtonBlue.Selected != 0};
  }

  ViewTree tree;
  TouchScript touch{tree, "style"};
  TempixDeviceClass device;
  TempixStyleScreen screen;
};

// The constructor marks the dark one; the outlets' first reading wins.
TEST_F(StyleScreen, TheBackgroundInUseShowsAsSelected) {
  EXPECT_EQ(device->CurrentBackground, 1);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
}

TEST_F(StyleScreen, APressChoosesThatBackgroundAndDeselectsTheOthers) {
  const std::vector<bool> expected[] = {
      {true, false, false}, {false, true, false}, {false, false, true}};
  for (int choice : {2, 0, 1}) {
    SCOPED_TRACE(choice);
    Tap(Centres[choice]);
    EXPECT_EQ(device->CurrentBackground, choice);
    EXPECT_EQ(Selected(), expected[choice]);
  }
}

int Notices = 0;
void CountNotice(XObject, XObject) {
  Notices++;
}

// Only a real change of the device's background is announced.
TEST_F(StyleScreen, PressingTheSelectedButtonChangesNothing) {
  const XRef background =
      VqNewRefTo<TempixDeviceClass_OnGetCurrentBackground,
                 TempixDeviceClass_OnSetCurrentBackground>(device);
  const XSlot count = VqNewSlot(screen, CountNotice);
  VqAttachRefObserver(count, background, 0);
  Notices = 0;
  Tap(Centres[1]);
  EXPECT_EQ(Notices, 0);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  Tap(Centres[2]);
  EXPECT_EQ(Notices, 1);
  VqDetachRefObserver(count, background, 0);
}

TEST_F(StyleScreen, TheButtonsFollowAChangeMadeElsewhere) {
  tree.Change([&] { TempixDeviceClass__OnSetCurrentBackground(device, 0); });
  tree.Settle();
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
}

// Each button shows one frame of the previews, on a face that fills it.
TEST_F(StyleScreen, EachButtonShowsItsPreview) {
  WidgetSetRadioButton buttons[] = {&screen->RadioButtonDark,
                                    &screen->RadioButtonOrange,
                                    &screen->RadioButtonBlue};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(buttons[i]->OutletSelector, i);
    EXPECT_EQ(buttons[i]->IconOnFrameDefault, i);
    EXPECT_EQ(buttons[i]->IconOffFrameActive, i);
    EXPECT_EQ(buttons[i]->Appearance, &screen->RadioButtonConfig);
    EXPECT_EQ(VqGetRectW(buttons[i]->Bounds), 130);
  }
  EXPECT_EQ(screen->RadioButtonConfig.FaceLayout, 63);
}

} // namespace
