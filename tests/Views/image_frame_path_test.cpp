// Drawing of the image, frame and path views into an RGB565 screen: the
// image's content area for every scaling mode and turn, frame numbers past
// the last frame, the frame's edge limit sliding a missing edge in, and
// buffered paths whose masks follow the path but not the colour.
#include <algorithm>

#include "GraphicsPath.h"
#include "ViewsFillPath.h"
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "ViewsRectangle.h"
#include "ViewsStrokePath.h"
#include "views_fixture.h"

namespace views_test {
namespace {

// Views are set up on a small black screen, drawn with or without an owner group, and judged by
// reading single pixels back or by asking a view for its content area. Expected colours go through
// Rgb565 first, because the screen keeps only that precision. Where a result is hard to state as
// numbers, two views are drawn 50 pixels apart and compared with each other. Work that a setter
// only posts, such as building a path mask, needs a Settle call before its result can be checked.
const XColor Red = {255, 0, 0, 255};
const XColor Green = {0, 255, 0, 255};
const XColor Blue = {0, 0, 255, 255};
const XColor Black = {0, 0, 0, 255};

class ViewsDrawing : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    top = Top(Rect(0, 0, 160, 100));
    StartScreen(160, 100);
    Clear(Black);
  }

  // A 30 x 30 frame in three columns: red, green and blue.
  ResourcesBitmap Columns() {
    // The bitmap starts out red all over, so only the green and blue columns have to be painted;
    // columns 0 to 9 keep the red.
    ResourcesBitmap bitmap = NativeBitmap({30, 30}, 1, 0, {Red});
    XBitmap* engine = reinterpret_cast<XBitmap*>(bitmap->bitmap);
    const XRect all = {{0, 0}, {30, 30}};
    VqFillRectangle(engine, 0, all, Rect(10, 0, 20, 30), Green, Green, Green,
                    Green, 0);
    VqFillRectangle(engine, 0, all, Rect(20, 0, 30, 30), Blue, Blue, Blue, Blue,
                    0);
    return bitmap;
  }

  // Counts over the whole screen width, so other views that cross the row are counted too.
  int CountInRow(int aY, XColor aColor) {
    int count = 0;
    for (int x = 0; x < width; x++)
      count += Pixel(x, aY) == Rgb565(aColor);
    return count;
  }

  TestGroup top = nullptr;
};

TEST_F(ViewsDrawing, TheImageContentAreaFollowsScalingAlignmentAndTurn) {
  struct Case {
    const char* name;
    XSet alignment;
    ViewsOrientation orientation;
    XRect expected; // for a 100 x 50 frame in the view (10, 20, 70, 80)
  };
  // The view is 60 x 60. Fit scales by 0.6 to 60 x 30 and centres it from y = 35; fill scales by
  // 1.2 to 120 x 60 and lets it overhang from x = -20. A turn carries the alignment with it: at 90
  // degrees the frame's bottom lies at the view's right edge and its left side at the view's
  // bottom, which gives (20, -20, 70, 80).
  const XSet centred =
      ViewsImageAlignmentAlignHorzCenter | ViewsImageAlignmentAlignVertCenter;
  const Case cases[] = {
      {"fit", centred | ViewsImageAlignmentScaleToFit, ViewsOrientationNormal,
       Rect(10, 35, 70, 65)},
      {"fill", centred | ViewsImageAlignmentScaleToFill, ViewsOrientationNormal,
       Rect(-20, 20, 100, 80)},
      {"stretch", centred | ViewsImageAlignmentStretchToFill,
       ViewsOrientationNormal, Rect(10, 20, 70, 80)},
      {"unscaled", centred, ViewsOrientationNormal, Rect(-10, 25, 90, 75)},
      {"top right",
       ViewsImageAlignmentAlignHorzRight | ViewsImageAlignmentAlignVertTop,
       ViewsOrientationNormal, Rect(-30, 20, 70, 70)},
      {"fit turned 90", centred | ViewsImageAlignmentScaleToFit,
       ViewsOrientationRotated_90, Rect(25, 20, 55, 80)},
      {"bottom left turned 90", ViewsImageAlignmentAlignVertBottom,
       ViewsOrientationRotated_90, Rect(20, -20, 70, 80)},
      {"bottom left turned 180", ViewsImageAlignmentAlignVertBottom,
       ViewsOrientationRotated_180, Rect(-30, 20, 70, 70)},
      {"bottom left turned 270", ViewsImageAlignmentAlignVertBottom,
       ViewsOrientationRotated_270, Rect(10, 20, 60, 120)},
  };
  ResourcesBitmap bitmap = Locked(NativeBitmap({100, 50}, 1, 0, {Red}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewsImage image = VqNewObject(ViewsImage, 0);
    image->Bounds = Rect(10, 20, 70, 80);
    image->Alignment = c.alignment;
    image->Orientation = c.orientation;
    ViewsImage__OnSetBitmap(image, bitmap);
    EXPECT_EQ(ViewsImage__GetContentArea(image), c.expected);
    // The offset is added after scaling and alignment and changes no size: the fit case moves from
    // (10, 35, 70, 65) to (15, 30, 75, 60).
    ViewsImage__OnSetScrollOffset(image, {5, -5});
    EXPECT_EQ(ViewsImage__GetContentArea(image),
              VqMoveRectPos(c.expected, {5, -5}));
  }
}

TEST_F(ViewsDrawing, AnAutoSizedImageTakesItsFrameSize) {
  ViewsImage image = VqNewObject(ViewsImage, 0);
  image->Bounds = Rect(10, 20, 70, 80);
  // Must be set before the bitmap, since the bitmap setter does the resizing. The 20 x 10 frame is
  // centred on the old middle (40, 50), and no Settle is needed to see it.
  image->AutoSize = 1;
  CoreGroup__Add(top, image, 0);
  ViewsImage__OnSetBitmap(image, NativeBitmap({20, 10}, 1, 0, {Red}));
  EXPECT_EQ(image->Bounds, Rect(30, 45, 50, 55));
}

TEST_F(ViewsDrawing, AFrameNumberPastTheLastFrameDrawsNothing) {
  // Two frames make 1 the last valid number and 2 the first one past the end.
  ResourcesBitmap bitmap = NativeBitmap({10, 10}, 2, 0, {Red, Green});
  ViewsImage image = VqNewObject(ViewsImage, 0);
  image->Bounds = Rect(0, 0, 10, 10);
  ViewsImage__OnSetBitmap(image, bitmap);
  ViewsFrame frame = VqNewObject(ViewsFrame, 0);
  frame->Bounds = Rect(20, 0, 50, 10);
  ViewsFrame__OnSetBitmap(frame, bitmap);
  CoreGroup__Add(top, image, 0);
  CoreGroup__Add(top, frame, 0);

  ViewsImage__OnSetFrameNumber(image, 1);
  ViewsFrame__OnSetFrameNumber(frame, 1);
  Draw(top);
  EXPECT_EQ(Pixel(5, 5), Rgb565(Green));
  EXPECT_EQ(Pixel(35, 5), Rgb565(Green));

  // Without this the green of frame 1 would still be on the screen, and drawing nothing could not
  // be told from drawing it again.
  Clear(Black);
  ViewsImage__OnSetFrameNumber(image, 2);
  ViewsFrame__OnSetFrameNumber(frame, 2);
  Draw(top);
  EXPECT_EQ(Pixel(5, 5), Rgb565(Black));
  EXPECT_EQ(Pixel(35, 5), Rgb565(Black));
}

TEST_F(ViewsDrawing, AMissingEdgeSlidesInOnceTheFrameIsWiderThanItsLimit) {
  struct Case {
    XInt32 width;
    int blue; // pixels of the right edge that show in a row
  };
  // The right edge is 10 pixels wide, a third of the bitmap. What shows is the width beyond 100,
  // held between 0 and 10: 107 gives 7, and 130 gives 10 rather than 30.
  const Case cases[] = {{100, 0}, {104, 4}, {107, 7}, {110, 10}, {130, 10}};
  ResourcesBitmap bitmap = Locked(Columns());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Clear(Black);
    ViewsFrame frame = VqNewObject(ViewsFrame, 0);
    frame->Bounds = Rect(10, 10, 10 + c.width, 40);
    frame->Edges = GraphicsEdgesLeft | GraphicsEdgesTop | GraphicsEdgesBottom |
                   GraphicsEdgesInterior;
    frame->NoEdgesLimit = {100, 0};
    ViewsFrame__OnSetBitmap(frame, bitmap);
    Draw(frame);
    EXPECT_EQ(CountInRow(25, Blue), c.blue);
    // The blue edge ends at the view's right edge, never beyond.
    EXPECT_EQ(Pixel(10 + c.width, 25), Rgb565(Black));
    // At width 100 the edge is still fully out of view, so the last column has no blue to check.
    if (c.blue) {
      EXPECT_EQ(Pixel(10 + c.width - 1, 25), Rgb565(Blue));
    }
    EXPECT_EQ(Pixel(10, 25), Rgb565(Red));
  }
}

TEST_F(ViewsDrawing, TheOwnersOpacityScalesTheAlphaOfARectangle) {
  struct Case {
    XInt32 opacity;
    XUInt8 alpha; // what a view drawn at full opacity needs for the same
  };
  // (alpha * (opacity + 1)) >> 8; at 255 nothing changes.
  const Case cases[] = {{255, 200}, {127, 100}, {0, 0}, {63, 50}};
  // Worked for an alpha of 200: opacity 127 gives 200 * 128 >> 8 = 100, and 63 gives 200 * 64 >> 8
  // = 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    ViewsRectangle dimmed = VqNewObject(ViewsRectangle, 0);
    dimmed->Bounds = Rect(0, 0, 40, 40);
    ViewsRectangle__OnSetColor(dimmed, XColor{255, 140, 20, 200});
    ViewsRectangle reference = VqNewObject(ViewsRectangle, 0);
    reference->Bounds = Rect(50, 0, 90, 40);
    ViewsRectangle__OnSetColor(reference, XColor{255, 140, 20, c.alpha});
    Clear(Blue);
    // The left view gets its dimming from the opacity passed to Draw, the right one from an alpha
    // reduced beforehand. The blue background makes a wrong blend visible.
    Draw(dimmed, All(), {0, 0}, c.opacity);
    Draw(reference);
    EXPECT_EQ(Pixel(20, 20), Pixel(70, 20));
    // The background may survive only at opacity 0; this also rules out that the two views match
    // because neither was drawn.
    EXPECT_EQ(c.opacity == 0, Pixel(20, 20) == Rgb565(Blue));
  }
}

// A triangle in a 40 x 40 area.
GraphicsPath Triangle(XFloat aTip) {
  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(path, 1);
  GraphicsPath__InitSubPath(path, 0, 4);
  // Y grows downwards, so the base lies at y = 36 and aTip moves only the upper corner.
  GraphicsPath__Begin(path, 0, 4, 36);
  GraphicsPath__AddLine(path, 0, 36, 36);
  GraphicsPath__AddLine(path, 0, aTip, 4);
  GraphicsPath__Close(path, 0);
  return path;
}

TEST_F(ViewsDrawing, ABufferedPathDrawsItsMaskAsTheDirectOneDrawsThePath) {
  GraphicsPath path = Locked(Triangle(20));
  ViewsFillPath direct = VqNewObject(ViewsFillPath, 0);
  direct->Bounds = Rect(0, 0, 40, 40);
  ViewsFillPath__OnSetPath(direct, path);
  ViewsFillPath__OnSetColor(direct, Green);
  ViewsFillPath buffered = VqNewObject(ViewsFillPath, 0);
  buffered->Bounds = Rect(50, 0, 90, 40);
  // Set before the path arrives, so that the path's first update already builds the mask.
  buffered->Buffered = 1;
  ViewsFillPath__OnSetPath(buffered, path);
  ViewsFillPath__OnSetColor(buffered, Green);
  CoreGroup__Add(top, direct, 0);
  CoreGroup__Add(top, buffered, 0);
  EXPECT_EQ(buffered->buffer, 0u); // made by the posted update
  SettleAndForget();
  ASSERT_NE(buffered->buffer, 0u);

  // Compares the views pixel by pixel, then asks for more than 20 coloured pixels in row 30, where
  // each triangle is about 26 wide. Two empty views would otherwise count as equal.
  auto same = [&](XColor aColor) {
    Clear(Black);
    Draw(top);
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++)
        if (Pixel(x, y) != Pixel(x + 50, y)) return false;
    return CountInRow(30, aColor) > 20;
  };
  EXPECT_TRUE(same(Green));

  // A colour change only redraws: the mask stays.
  const XHandle mask = buffered->buffer;
  ViewsFillPath__OnSetColor(buffered, Blue);
  ViewsFillPath__OnSetColor(direct, Blue);
  Settle();
  // An unchanged handle shows that the mask was kept and not built again with equal content.
  EXPECT_EQ(buffered->buffer, mask);
  EXPECT_TRUE(same(Blue));

  // The path's change reaches both through its observers; the buffered
  // view is invalidated and its mask rebuilt.
  Invalidated.clear();
  // The same path object is refilled in place; neither view gets a new OnSetPath call.
  GraphicsPath__Begin(path, 0, 4, 36);
  GraphicsPath__AddLine(path, 0, 36, 36);
  GraphicsPath__AddLine(path, 0, 36, 4);
  GraphicsPath__Close(path, 0);
  Settle();
  // Observers are told the most recently attached first.
  std::vector<XRect> areas = InvalidatedAreas();
  std::sort(areas.begin(), areas.end(),
            [](XRect a, XRect b) { return a.Point1.X < b.Point1.X; });
  EXPECT_EQ(areas,
            (std::vector<XRect>{Rect(0, 0, 40, 40), Rect(50, 0, 90, 40)}));
  EXPECT_TRUE(same(Blue));
  // In the view's own coordinates this is (35, 8). The old right side passed x = 22 at that
  // height, so only the new shape, with its corner at (36, 4), covers it.
  EXPECT_EQ(Pixel(85, 8), Rgb565(Blue)); // the new corner
}

TEST_F(ViewsDrawing, ABufferedStrokeFollowsItsWidthAndSize) {
  GraphicsPath path = Locked(Triangle(20));
  ViewsStrokePath direct = VqNewObject(ViewsStrokePath, 0);
  direct->Bounds = Rect(0, 0, 40, 40);
  direct->JoinPoints = GraphicsPathJoinMiter;
  ViewsStrokePath__OnSetPath(direct, path);
  ViewsStrokePath buffered = VqNewObject(ViewsStrokePath, 0);
  buffered->Bounds = Rect(50, 0, 90, 40);
  buffered->Buffered = 1;
  buffered->JoinPoints = GraphicsPathJoinMiter;
  ViewsStrokePath__OnSetPath(buffered, path);
  CoreGroup__Add(top, direct, 0);
  CoreGroup__Add(top, buffered, 0);
  // Both views get the width after they have their path, so the buffered mask has to take up a
  // change made later.
  ViewsStrokePath__OnSetWidth(direct, 5);
  ViewsStrokePath__OnSetWidth(buffered, 5);
  Settle();

  Draw(top);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      ASSERT_EQ(Pixel(x, y), Pixel(x + 50, y)) << x << ", " << y;

  // A new size makes a mask of that size.
  CoreRectView__OnSetBounds(buffered, Rect(50, 0, 70, 20));
  Settle();
  ASSERT_NE(buffered->buffer, 0u);
  // The buffer handle is read as the bitmap it stands for, to compare the mask's frame with the
  // new 20 x 20 bounds.
  EXPECT_EQ(reinterpret_cast<XBitmap*>(buffered->buffer)->FrameSize,
            (XPoint{20, 20}));
}

} // namespace
} // namespace views_test
