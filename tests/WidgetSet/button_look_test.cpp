// How a push button builds its look: the size limits of its configuration
// by its own layout, the face, icon and label views made and dropped as the
// configuration and the button need them, always stacked face, icon,
// label, and the colours of the four looks, rebuilt when the configuration
// changes.
#include "WidgetSetPushButton.h"

#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "ViewsText.h"
#include "WidgetSetButtonParts.h"
#include "button_fixture.h"
#include "vqcolor.h"
#include "vqrect.h"
#include "vqstring.h"

namespace button_test {
namespace {

// One colour for each look, all different, so a label's colour tells which look is applied. Grey
// is translucent as well.
constexpr XColor Red = {255, 0, 0, 255}, Green = {0, 255, 0, 255},
                 Grey = {128, 128, 128, 128}, Blue = {0, 0, 255, 255};

// A zero in min or max leaves that axis without a limit. The given bounds go to the setter, and
// the expected ones are what the button must hold afterwards.
struct Limit {
  const char* name;
  XSet layout;
  XPoint min, max;
  XRect given, expected;
};

// ButtonTest is already a gtest fixture, so the parameter comes from the interface class alone;
// TestWithParam would bring in a second testing::Test base.
class SizeLimit : public ButtonTest,
                  public testing::WithParamInterface<Limit> {};

TEST_P(SizeLimit, BoundsGrowOrShrinkFromTheEdgesTheLayoutKeeps) {
  const Limit& p = GetParam();
  WidgetSetPushButtonConfig config =
      tree.Keep(VqNewObject(WidgetSetPushButtonConfig, 0));
  // Plain fields are enough here, as no button uses this configuration yet.
  config->WidgetMinSize = p.min;
  config->WidgetMaxSize = p.max;
  WidgetSetPushButton button = tree.Keep(VqNewObject(WidgetSetPushButton, 0));
  tree.Change([&] {
    CoreGroup__Add(tree.Root(), button, 0);
    CoreView__OnSetLayout(button, p.layout);
    WidgetSetPushButton__OnSetAppearance(button, config);
  });
  // Whatever joining the tree and taking the configuration posted is finished first, so the next
  // change tests the bounds setter by itself.
  tree.Settle();
  tree.Change([&] { CoreRectView__OnSetBounds(button, p.given); });
  // The comparison gives zero for equal rectangles. There is no Settle before it, so the limits
  // have to be applied by the time the change is done.
  EXPECT_EQ(VqCompRect(button->Bounds, p.expected), 0)
      << button->Bounds.Point1.X << "," << button->Bounds.Point1.Y << ","
      << button->Bounds.Point2.X << "," << button->Bounds.Point2.Y;
  // The touch area follows the button's size.
  XPoint size = VqGetRectSize(button->Bounds);
  // Point3 is the corner opposite the origin in the button's own coordinates, so it equals the
  // size.
  EXPECT_EQ(VqCompPoint(button->TouchHandler.Point3, size), 0);
}

constexpr XSet Left = CoreLayoutAlignToLeft, Right = CoreLayoutAlignToRight,
               Top = CoreLayoutAlignToTop, Bottom = CoreLayoutAlignToBottom;

// The first three cases grow 50 x 20 to 100 x 40. Keeping the left edge gives x 10 to 110, keeping
// the right one -40 to 60, and keeping neither adds 25 at each side, -15 to 85. Shrinking 101 x 50
// to 40 x 21 removes 61 and 29; the halves round down to 30 and 14, so the corner moves from
// (10,10) to (40,24). A maximum of 0 or -5 limits nothing.
INSTANTIATE_TEST_SUITE_P(Layouts, SizeLimit,
                         testing::Values(Limit{"LeftTop",
                                               Left | Top,
                                               {100, 40},
                                               {0, 0},
                                               Rect(10, 10, 60, 30),
                                               Rect(10, 10, 110, 50)},
                                         Limit{"CentredHorizontally",
                                               Top,
                                               {100, 40},
                                               {0, 0},
                                               Rect(10, 10, 60, 30),
                                               Rect(-15, 10, 85, 50)},
                                         Limit{"RightBottom",
                                               Right | Bottom,
                                               {100, 40},
                                               {0, 0},
                                               Rect(10, 10, 60, 30),
                                               Rect(-40, -10, 60, 30)},
                                         Limit{"BothEdgesShrinkAroundTheCentre",
                                               Left | Right | Top | Bottom,
                                               {0, 0},
                                               {40, 21},
                                               Rect(10, 10, 111, 60),
                                               Rect(40, 24, 80, 45)},
                                         Limit{"WithinTheLimits",
                                               Left | Top,
                                               {10, 10},
                                               {200, 200},
                                               Rect(10, 10, 60, 30),
                                               Rect(10, 10, 60, 30)},
                                         Limit{"NoMaximumBelowOne",
                                               Left | Top,
                                               {0, 0},
                                               {0, -5},
                                               Rect(0, 0, 400, 200),
                                               Rect(0, 0, 400, 200)}),
                         [](const testing::TestParamInfo<Limit>& aInfo) {
                           // The name becomes part of the test's name, so gtest needs it unique
                           // within the suite and made of letters, digits and underscores.
                           return std::string(aInfo.param.name);
                         });

struct Face {
  const char* name;
  XSet layout;
  XRect expected; // a 20 x 10 frame in a 150 x 50 button
};

// The placement is a plain calculation, so these cases need neither a tree nor a board.
class FacePlacement : public testing::TestWithParam<Face> {};

TEST_P(FacePlacement, FollowsTheFaceLayout) {
  // A zeroed structure on the stack serves as the bitmap, with nothing but its frame size filled
  // in. If the calculation came to read another field, it would find zero here.
  _obj_ResourcesBitmap bitmap = {};
  bitmap.FrameSize = {20, 10};
  XRect area = WidgetSetFaceArea(GetParam().layout, &bitmap, {150, 50});
  EXPECT_EQ(VqCompRect(area, GetParam().expected), 0);
  // Repeated for every layout, as none of them may matter when there is no bitmap.
  EXPECT_EQ(VqCompRect(WidgetSetFaceArea(GetParam().layout, nullptr, {150, 50}),
                       Rect(0, 0, 150, 50)),
            0)
      << "without a bitmap the face covers the button";
}

// The right and bottom edges put the face at 150 - 20 = 130 and 50 - 10 = 40; centred it starts at
// 130 / 2 = 65 and 40 / 2 = 20. Aligning to opposite edges without a resize flag centres as well,
// while resizing horizontally takes the full width and keeps the height of 10.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FacePlacement,
    testing::Values(Face{"Stretched", 63, Rect(0, 0, 150, 50)},
                    Face{"LeftTop", Left | Top, Rect(0, 0, 20, 10)},
                    Face{"RightBottom", Right | Bottom, Rect(130, 40, 150, 50)},
                    Face{"Centred", 0, Rect(65, 20, 85, 30)},
                    Face{"BothEdgesCentre", Left | Right | Top | Bottom,
                         Rect(65, 20, 85, 30)},
                    Face{"StretchedAcrossOnly", CoreLayoutResizeHorz | Bottom,
                         Rect(0, 40, 150, 50)}),
    [](const testing::TestParamInfo<Face>& aInfo) {
      return std::string(aInfo.param.name);
    });

// SetUp prepares a configuration and a button but does not join them, so each test decides when
// the configuration takes effect.
class ButtonLook : public ButtonTest {
protected:
  void SetUp() override {
    // The base clears the log and points it at this test's tree.
    ButtonTest::SetUp();
    config = tree.Keep(VqNewObject(WidgetSetPushButtonConfig, 0));
    button = tree.Keep(VqNewObject(WidgetSetPushButton, 0));
    tree.Change([&] {
      WidgetSetPushButtonConfig__OnSetLabelFont(config, TestFont());
      WidgetSetPushButtonConfig__OnSetLabelColorActive(config, Red);
      WidgetSetPushButtonConfig__OnSetLabelColorFocused(config, Green);
      WidgetSetPushButtonConfig__OnSetLabelColorDisabled(config, Grey);
      WidgetSetPushButtonConfig__OnSetLabelColorDefault(config, Blue);
    });
    // The button is 150 x 50 on the screen at (100,100). Its own views count from its corner, so
    // one that fills it has the bounds (0,0)-(150,50).
    Add(button, Rect(100, 100, 250, 150));
  }

  // Settling after the change lets posted updates finish, so the checks that follow see the
  // rebuilt look.
  void Set(const std::function<void()>& aChange) {
    tree.Change(aChange);
    tree.Settle();
  }

  // The button's views from back to front: T(ouch), F(ace), I(con), L(abel).
  std::string Stack() {
    // Walks the button's list of views. A part that was not made is null and matches nothing, and
    // a view that is none of the known parts gives a question mark and fails the comparison.
    std::string stack;
    for (CoreView v = button->first; v; v = v->next)
      stack += v == &button->TouchHandler ? 'T'
               : v == button->frameView   ? 'F'
               : v == button->imageView   ? 'I'
               : v == button->textView    ? 'L'
                                          : '?';
    return stack;
  }

  // Needs a label view, so call it once the button has both a label and a configuration with a
  // font.
  XColor LabelColor() { return button->textView->ColorTL; }

  WidgetSetPushButtonConfig config = nullptr;
  WidgetSetPushButton button = nullptr;
};

TEST_F(ButtonLook, ViewsComeAndGoWithWhatTheLookNeeds) {
  EXPECT_EQ(Stack(), "T");
  Set([&] { WidgetSetPushButton__OnSetLabel(button, VqNewStringAnsi("OK")); });
  EXPECT_EQ(Stack(), "T") << "no configuration, no label";
  Set([&] { WidgetSetPushButton__OnSetAppearance(button, config); });
  EXPECT_EQ(Stack(), "TL");
  EXPECT_TRUE(button->textView->EnableBidiText);
  EXPECT_TRUE(button->textView->WrapText);
  EXPECT_TRUE(button->textView->Ellipsis);

  ResourcesBitmap white =
      VqLoadResourceOf(&ResourcesWhiteBitmap, ResourcesBitmap);
  // The icon is made after the label and must still end up beneath it. The face below has to slip
  // in under both in the same way.
  Set([&] { WidgetSetPushButton__OnSetIcon(button, white); });
  EXPECT_EQ(Stack(), "TIL");
  // A face for one look is enough to create the frame view, even while another look is showing.
  Set([&] { WidgetSetPushButtonConfig__OnSetFaceDisabled(config, white); });
  EXPECT_EQ(Stack(), "TFIL");
  // With no bitmap for the current look the frame covers the whole button, the same rule
  // FacePlacement checks for a null bitmap.
  EXPECT_EQ(VqCompRect(button->frameView->Bounds, Rect(0, 0, 150, 50)), 0);
  EXPECT_EQ(button->frameView->Bitmap, nullptr) << "no face for Default";

  Set([&] { WidgetSetPushButton__OnSetLabel(button, nullptr); });
  EXPECT_EQ(Stack(), "TFI");
  // This was the one face in the configuration, so the frame view goes with it.
  Set([&] { WidgetSetPushButtonConfig__OnSetFaceDisabled(config, nullptr); });
  EXPECT_EQ(Stack(), "TI");
}

TEST_F(ButtonLook, LabelTakesTheColourOfEachLook) {
  Set([&] {
    WidgetSetPushButton__OnSetLabel(button, VqNewStringAnsi("OK"));
    WidgetSetPushButton__OnSetAppearance(button, config);
  });
  // The first colour check relies on this state; the test stops if the button did not get the
  // focus.
  ASSERT_TRUE(button->viewState & CoreViewStateFocused)
      << "the only button in the focused root";
  EXPECT_EQ(VqCompColor(LabelColor(), Green), 0);

  // Without the focus the button falls back to its default look, which the touch steps below start
  // from.
  Set([&] { CoreGroup__OnSetFocus(tree.Root(), nullptr); });
  EXPECT_EQ(VqCompColor(LabelColor(), Blue), 0);

  // The point (150,120) is in screen coordinates and lies inside the button. Blue after the
  // release shows that the touch did not leave the focused look behind.
  touches.Play("0.000 down 0 150 120\n", 5);
  EXPECT_EQ(VqCompColor(LabelColor(), Red), 0);
  touches.Play("0.100 up 0\n", 5);
  EXPECT_EQ(VqCompColor(LabelColor(), Blue), 0);

  // The second argument names the states to set, none here, and the third those to clear.
  Set([&] { CoreView__ChangeViewState(button, 0, CoreViewStateEnabled); });
  EXPECT_EQ(VqCompColor(LabelColor(), Grey), 0);
}

TEST_F(ButtonLook, ConfigurationChangesReachItsButtons) {
  WidgetSetPushButton other =
      Add(VqNewObject(WidgetSetPushButton, 0), Rect(0, 0, 150, 50));
  Set([&] {
    for (WidgetSetPushButton b : {button, other}) {
      WidgetSetPushButton__OnSetLabel(b, VqNewStringAnsi("OK"));
      WidgetSetPushButton__OnSetAppearance(b, config);
    }
    // Neither button may keep the focus, or it would show its focused colour and miss the change
    // to the default one.
    CoreGroup__OnSetFocus(tree.Root(), nullptr);
  });
  Set([&] {
    // Two properties change in one step, and both must have reached both buttons after a single
    // Settle.
    WidgetSetPushButtonConfig__OnSetLabelColorDefault(config, Red);
    WidgetSetPushButtonConfig__OnSetLabelMarginLeft(config, 7);
  });
  for (WidgetSetPushButton b : {button, other}) {
    EXPECT_EQ(VqCompColor(b->textView->ColorTL, Red), 0);
    EXPECT_EQ(b->textView->Bounds.Point1.X, 7);
  }

  // A button given another configuration no longer follows the first.
  WidgetSetPushButtonConfig second =
      tree.Keep(VqNewObject(WidgetSetPushButtonConfig, 0));
  // The second configuration gets a font, without which there would be no label to look at, but no
  // colours.
  Set([&] {
    WidgetSetPushButtonConfig__OnSetLabelFont(second, TestFont());
    WidgetSetPushButton__OnSetAppearance(other, second);
  });
  Set([&] {
    WidgetSetPushButtonConfig__OnSetLabelColorDefault(config, Green);
  });
  // The first button follows the change to green. The other shows black, the default colour of a
  // configuration that sets none, so it no longer listens to the first.
  EXPECT_EQ(VqCompColor(button->textView->ColorTL, Green), 0);
  EXPECT_EQ(VqCompColor(other->textView->ColorTL, WidgetSetBlack), 0);
}

TEST_F(ButtonLook, WithoutConfigurationOnlyTheIconShowsCentredAndUntinted) {
  ResourcesBitmap white =
      VqLoadResourceOf(&ResourcesWhiteBitmap, ResourcesBitmap);
  Set([&] { WidgetSetPushButton__OnSetIcon(button, white); });
  // The pointer is used again after the configuration is applied, so the button has to keep this
  // view and update it in place.
  ViewsImage icon = button->imageView;
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(VqCompRect(icon->Bounds, Rect(0, 0, 150, 50)), 0);
  EXPECT_EQ(icon->Alignment, 18u);
  EXPECT_EQ(VqCompColor(icon->ColorTL, WidgetSetWhite), 0);
  EXPECT_EQ(button->KeyHandler.Filter, XEnum(CoreKeyCodeEnter));

  // With one, the margins, the alignment and the tint of the look apply.
  Set([&] {
    // The configuration is not attached yet, so plain fields will do; the button reads them when
    // it is given the appearance.
    config->IconMarginLeft = 5;
    config->IconMarginBottom = 10;
    config->IconAlignment = ViewsImageAlignmentAlignHorzLeft;
    // The button is alone in the tree and has the focus, so the focused tint is the one that
    // applies.
    WidgetSetPushButtonConfig__OnSetIconTintFocused(config, Red);
    WidgetSetPushButton__OnSetAppearance(button, config);
  });
  // The left margin moves x from 0 to 5 and the bottom margin moves the lower edge from 50 to 40;
  // the other two sides stay put.
  EXPECT_EQ(VqCompRect(icon->Bounds, Rect(5, 0, 150, 40)), 0);
  // The configured alignment replaces the earlier one whole, with no vertical flag carried over.
  EXPECT_EQ(icon->Alignment, XSet(ViewsImageAlignmentAlignHorzLeft));
  EXPECT_EQ(icon->FrameNumber, 0);
  EXPECT_TRUE(icon->Animated);
  EXPECT_EQ(VqCompColor(icon->ColorTL, Red), 0);
}

} // namespace
} // namespace button_test
