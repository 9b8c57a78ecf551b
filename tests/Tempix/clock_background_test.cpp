// The background behind the screens and the device object it follows, in
// the whole application on the simulated board: the chosen bitmap, the
// clamping of the choice and the silence of an unchanged one, the bubble
// hidden on the dark background, its size and drift, and the image's
// scroll with the timer screen.
#include "application_fixture.h"

#include "ResourcesBitmap.h"
#include "TempixDeviceClass.h"
#include "TempixRes.h"
#include "vqref.h"
#include "vqslot.h"

namespace {

int Announced;
void Count(XObject, XObject) {
  Announced++;
}

XRef DeviceBackground() {
  return VqNewRefTo<TempixDeviceClass_OnGetCurrentBackground,
                    TempixDeviceClass_OnSetCurrentBackground>(TempixDevice());
}

class BackgroundTest : public ApplicationTest {
protected:
  void SetUp() override { tree.Settle(); }

  void Choose(XInt32 aBackground) {
    tree.Change([&] {
      TempixDeviceClass__OnSetCurrentBackground(TempixDevice(), aBackground);
    });
    tree.Settle();
  }

  ResourcesBitmap Shown() const { return Background()->Background.Bitmap; }
};

TEST_F(BackgroundTest, FollowsTheDeviceWithClampingAndTheMatchingBitmap) {
  struct Case {
    XInt32 chosen;
    XInt32 shown;
    const XVariant* bitmap;
  };
  const Case cases[] = {
      {2, 2, &TempixBlue}, {0, 0, &TempixDark},  {1, 1, &TempixOrange},
      {5, 2, &TempixBlue}, {-3, 0, &TempixDark}, {1, 1, &TempixOrange},
  };
  for (const Case& c : cases) {
    Choose(c.chosen);
    EXPECT_EQ(Background()->CurrentBackground, c.shown) << c.chosen;
    ASSERT_TRUE(Shown()) << c.chosen;
    EXPECT_EQ(Shown(), VqLoadResourceOf(c.bitmap, ResourcesBitmap)) << c.chosen;
    EXPECT_EQ(Shown()->FrameSize.X, 510);
  }
}

TEST_F(BackgroundTest, AnUnchangedChoiceAnnouncesNothing) {
  tree.Change([&] {
    VqAttachRefObserver(VqNewSlot(tree.Root(), Count), DeviceBackground(), 0);
  });
  Announced = 0;
  Choose(1); // the device's own
  EXPECT_EQ(Announced, 0);
  Choose(2);
  EXPECT_EQ(Announced, 1);
  Choose(2);
  EXPECT_EQ(Announced, 1);
}

TEST_F(BackgroundTest, TheBubbleIsHiddenOnTheDarkBackgroundOnly) {
  for (XInt32 background : {0, 1, 2, 0}) {
    Choose(background);
    EXPECT_EQ(CoreGroup__OnGetVisible(&Background()->Bubble), background > 0)
        << background;
  }
}

// A quarter of the height across; its ellipses scale with it.
TEST_F(BackgroundTest, TheBubbleIsAQuarterOfTheHeightAndDrifts) {
  TempixBubble bubble = &Background()->Bubble;
  const XRect before = bubble->Bounds;
  EXPECT_EQ(before.Point2.X - before.Point1.X, 68);
  EXPECT_EQ(before.Point2.Y - before.Point1.Y, 68);
  EXPECT_EQ(bubble->ArcPath.RadiusX, XFloat(680 / 23));
  EXPECT_EQ(bubble->FillPath1.Offset.X, 680 / 19);
  EXPECT_EQ(bubble->FillPath2.Offset.Y, 680 / 21);

  tree.RunUntilMs(tree.NowMs() + 3000);
  const XRect after = bubble->Bounds;
  EXPECT_TRUE(after.Point1.X != before.Point1.X ||
              after.Point1.Y != before.Point1.Y);
  EXPECT_EQ(after.Point2.X - after.Point1.X, 68) << "the size stays";
}

TEST_F(BackgroundTest, ShiftsLeftByTheBitmapsExtraWidthAndBack) {
  tree.Change([&] { TempixBackground__ShiftLeft(Background()); });
  tree.RunUntilMs(tree.NowMs() + 600);
  EXPECT_EQ(Background()->Background.ScrollOffset.X, 480 - 510);
  tree.Change([&] { TempixBackground__ShiftRight(Background()); });
  tree.RunUntilMs(tree.NowMs() + 600);
  EXPECT_EQ(Background()->Background.ScrollOffset.X, 0);
}

} // namespace
