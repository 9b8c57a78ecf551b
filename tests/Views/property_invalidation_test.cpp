// Property changes invalidate the right areas in the owner: the bounds, a
// line's extent before and after, nothing for the current value, nothing
// for a hidden view, and a path view only once it shows a path.
#include <functional>

#include "GraphicsPath.h"
#include "ViewsFillPath.h"
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "ViewsLine.h"
#include "ViewsRectangle.h"
#include "ViewsStrokePath.h"
#include "ViewsText.h"
#include "views_fixture.h"

namespace views_test {
namespace {

// Views are put into one 200 x 200 group, a property is changed through its setter, and the areas
// that reach the group are compared with an exact list, order and repeats included. Add runs the
// posted work and forgets what the insertion itself invalidated, so each check starts from an
// empty list. Tests that go on to a further change clear the list in between, and they call Settle
// where a setter may leave work for later.
class PropertyInvalidation : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    top = Top(Rect(0, 0, 200, 200));
  }

  template <typename View>
  View Add(View aView, XRect aBounds) {
    aView->Bounds = aBounds;
    CoreGroup__Add(top, aView, 0);
    SettleAndForget();
    return aView;
  }

  TestGroup top = nullptr;
};

const XColor Red = {255, 0, 0, 255};
const XRect Area = {{10, 20}, {50, 60}};

TEST_F(PropertyInvalidation,
       EverySetterInvalidatesTheBoundsOnceAndOnlyOnChange) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // All four views share one area, so a single expected rectangle serves every case.
  ViewsRectangle rectangle = Add(VqNewObject(ViewsRectangle, 0), Area);
  ViewsFrame frame = Add(VqNewObject(ViewsFrame, 0), Area);
  ViewsImage image = Add(VqNewObject(ViewsImage, 0), Area);
  ViewsText text = Add(VqNewObject(ViewsText, 0), Area);
  // Two frames, so that frame number 1 exists and differs from the initial 0.
  ResourcesBitmap bitmap = NativeBitmap({8, 8}, 2, 0, {Red});
  VqLockObject(bitmap);
  // The cases run in this order on the same views and build on each other: the frame has its
  // bitmap before its number changes.
  const Case cases[] = {
      {"rectangle colour", [&] { ViewsRectangle__OnSetColor(rectangle, Red); }},
      {"frame colour", [&] { ViewsFrame__OnSetColor(frame, Red); }},
      {"frame bitmap", [&] { ViewsFrame__OnSetBitmap(frame, bitmap); }},
      {"frame number", [&] { ViewsFrame__OnSetFrameNumber(frame, 1); }},
      {"image colour", [&] { ViewsImage__OnSetColor(image, Red); }},
      {"image bitmap", [&] { ViewsImage__OnSetBitmap(image, bitmap); }},
      {"image alignment",
       [&] {
         ViewsImage__OnSetAlignment(image, ViewsImageAlignmentScaleToFit);
       }},
      {"image scroll offset",
       [&] {
         ViewsImage__OnSetScrollOffset(image, {3, 4});
       }},
      {"text colour", [&] { ViewsText__OnSetColor(text, Red); }},
      {"text scroll offset",
       [&] {
         ViewsText__OnSetScrollOffset(text, {1, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Posted work, such as a text layout, must run first; a second invalidation that came late
    // would then show up as well.
    Settle();
    EXPECT_EQ(InvalidatedAreas(), std::vector<XRect>{Area});
    Invalidated.clear();
    c.change(); // the value it has now
    Settle();
    EXPECT_TRUE(Invalidated.empty());
  }
}

TEST_F(PropertyInvalidation, AHiddenViewInvalidatesNothing) {
  ViewsRectangle rectangle = Add(VqNewObject(ViewsRectangle, 0), Area);
  // The flag is cleared directly, so the list stays empty until the colour setter runs.
  rectangle->viewState &= ~CoreViewStateVisible;
  ViewsRectangle__OnSetColor(rectangle, Red);
  EXPECT_TRUE(Invalidated.empty());
  // Hiding stops only the invalidation; the new colour is stored all the same.
  EXPECT_EQ(rectangle->ColorBL.Green, 0);
}

TEST_F(PropertyInvalidation,
       ALineInvalidatesItsExtentBeforeAndAfterAWidthChange) {
  ViewsLine line = VqNewObject(ViewsLine, 0);
  line->Point1 = {10, 10};
  line->Point2 = {50, 10};
  CoreGroup__Add(top, line, 0);
  SettleAndForget();
  const XRect thin = CoreView__GetExtent(line);
  EXPECT_EQ(thin, Rect(10, 10, 50, 11));

  ViewsLine__OnSetWidth(line, 6);
  // Horizontal: the quad reaches 3 pixels above and below the line.
  const XRect thick = Rect(10, 7, 51, 14);
  // The corners lie at y = 7 and y = 13 and at x = 10 and x = 50; the far sides get 1 added, hence
  // 51 and 14.
  EXPECT_EQ(CoreView__GetExtent(line), thick);
  // Both areas are needed, the old one first: the owner must repaint where the line was and where
  // it is now.
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{thin, thick}));
  EXPECT_NE(line->whiteBitmap, nullptr);

  Invalidated.clear();
  ViewsLine__OnSetColor(line, Red);
  EXPECT_EQ(InvalidatedAreas(), std::vector<XRect>{thick});

  // Widths of 0 and below are 1: a thin line again, without the stripe.
  Invalidated.clear();
  ViewsLine__OnSetWidth(line, -3);
  EXPECT_EQ(line->Width1, 1);
  EXPECT_EQ(line->Width2, 1);
  EXPECT_EQ(line->whiteBitmap, nullptr);
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{thick, thin}));
  Invalidated.clear();
  // The width of -3 was stored as 1, so 1 is the current value and nothing happens.
  ViewsLine__OnSetWidth(line, 1);
  EXPECT_TRUE(Invalidated.empty());
}

TEST_F(PropertyInvalidation, AThickLineExtentCoversItsSlantedQuad) {
  ViewsLine line = VqNewObject(ViewsLine, 0);
  line->Point1 = {0, 0};
  line->Point2 = {30, 40}; // length 50, direction (0.6, 0.8)
  // Half of each width is laid off across the line along (0.8, -0.6): 5 gives (4, -3) at the
  // start, 10 gives (8, -6) at the end.
  line->Width1 = 10;
  line->Width2 = 20;
  // Corners (4, -3), (38, 34), (22, 46), (-4, 3): truncated, then + 1.
  EXPECT_EQ(CoreView__GetExtent(line), Rect(-4, -3, 39, 47));
  // A line without length has no direction to build a quad from; its extent is the one pixel at
  // the point, whatever the widths.
  line->Point2 = line->Point1;
  EXPECT_EQ(CoreView__GetExtent(line), Rect(0, 0, 1, 1));
}

TEST_F(PropertyInvalidation, APathViewInvalidatesForItsColourOnlyWithAPath) {
  ViewsFillPath fill = Add(VqNewObject(ViewsFillPath, 0), Area);
  ViewsStrokePath stroke = Add(VqNewObject(ViewsStrokePath, 0), Area);
  ViewsFillPath__OnSetColor(fill, Red);
  ViewsStrokePath__OnSetColor(stroke, Red);
  ViewsFillPath__OnSetOffset(fill, {1, 1});
  ViewsStrokePath__OnSetWidth(stroke, 4);
  EXPECT_TRUE(Invalidated.empty());
  // Values set before there is a path are kept, though nothing was invalidated for them.
  EXPECT_EQ(ViewsStrokePath__OnGetColor(stroke).Red, 255);

  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  ViewsFillPath__OnSetPath(fill, path);
  ViewsStrokePath__OnSetPath(stroke, path);
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Area, Area}));
  Invalidated.clear();
  const XColor blue = {0, 0, 255, 255};
  ViewsFillPath__OnSetColor(fill, blue);
  ViewsStrokePath__OnSetColor(stroke, blue);
  // A negative width becomes 0, which still differs from the 4 set earlier and so counts as a
  // change.
  ViewsStrokePath__OnSetWidth(stroke, -1);
  EXPECT_EQ(stroke->Width, 0.0f);
  ViewsStrokePath__OnSetJoinPoints(stroke, GraphicsPathJoinRound);
  // One area for each of the four changes: two colours, the width and the join.
  EXPECT_EQ(InvalidatedAreas(), std::vector<XRect>(4, Area));
}

} // namespace
} // namespace views_test
