// Drawing through the canvas: each method leaves exactly the pixels of the
// engine operation it stands for, draws nothing when an argument is missing
// or out of range, skips and traces what is too large, and draws thick
// lines as quads of the white stripe.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GraphicsCanvas.h"
#include "GraphicsPath.h"
#include "ResourcesFont.h"
#include "ResourcesRes.h"
#include "TempixRes.h"
#include "class_fixture.h"
#include "vqextrte.h"
#include "vqgfxfont.h"
#include "vqgfxpath.h"
#include "vqstring.h"

namespace class_test {
namespace {

// The size of both compared bitmaps. W is also the row length when a pixel is looked up as y * W +
// x.
constexpr int W = 120, H = 80;
const XRect All = {{0, 0}, {W, H}};
const XColor Background = Rgba(20, 40, 60);
// Different colours at the corners make a swapped corner show. Green has alpha 200, so blending
// and plain copying give different pixels.
const XColor Red = Rgba(230, 30, 20), Green = Rgba(20, 220, 60, 200),
             Blue = Rgba(30, 60, 240), White = Rgba(255, 255, 255);

// The fixture keeps two equal bitmaps: screen is lent to the canvas, direct is drawn with the
// engine's functions. ExpectSame draws the same thing both ways and compares the pixels, while
// ExpectNothing checks that a canvas call leaves screen at the background. Icons, font, text,
// picture and path are the shared sources.
class CanvasDraw : public ClassTest {
protected:
  void SetUp() override {
    ClassTest::SetUp();
    screen = NewBitmap(W, H, Background);
    direct = NewBitmap(W, H, Background);
    canvas = VqNewObject(GraphicsCanvas, 0);
    // With a bitmap attached, the canvas draws straight into screen and makes none of its own.
    GraphicsCanvas__AttachBitmap(canvas, (XHandle)screen);

    icons = VqLoadResourceOf(&ResourcesNavigationIconsMedium, ResourcesBitmap);
    font = VqLoadResourceOf(&TempixFontL, ResourcesFont);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use these
    // resources without checking them again.
    ASSERT_TRUE(icons && icons->bitmap && font && font->font);
    text = VqNewStringAnsi("12:34");

    // A native source: a canvas of its own with a gradient.
    picture = VqNewObject(GraphicsCanvas, 0);
    ResourcesBitmap__OnSetFrameSize(picture, XPoint{32, 24});
    // Makes the bitmap, which setting the size alone does not do. The picture has no OnDraw slot,
    // so its pixels are filled through the engine below.
    ResourcesBitmap__Update(picture);
    ASSERT_NE(picture->bitmap, 0u);
    VqFillRectangle(Engine(picture), 0, {{0, 0}, {32, 24}}, {{0, 0}, {32, 24}},
                    Red, Blue, Green, White, 0);

    path = VqNewObject(GraphicsPath, 0);
    // The sub-path is set up first, then Begin gives the starting point. Each later edge names no
    // start of its own and goes on from where the last one ended, so the order of these calls is
    // the shape.
    GraphicsPath__InitSubPath(path, 0, 40);
    GraphicsPath__Begin(path, 0, 10, 10);
    GraphicsPath__AddLine(path, 0, 70, 20);
    GraphicsPath__AddBezier3(path, 0, 90, 60, 20, 70, 30, 40, 16);
    GraphicsPath__AddLine(path, 0, 60, 30);
    GraphicsPath__Close(path, 0);
  }

  // Works for a canvas as well as for a loaded bitmap. The object itself must not be null.
  static XBitmap* Engine(ResourcesBitmap aBitmap) {
    return reinterpret_cast<XBitmap*>(aBitmap->bitmap);
  }
  XFont* EngineFont() { return reinterpret_cast<XFont*>(font->font); }
  XPath* EnginePath() { return reinterpret_cast<XPath*>(path->path); }

  // Clears both bitmaps, draws one through the canvas and one directly,
  // and compares them; the direct one must show something.
  void ExpectSame(const std::function<void()>& aThroughCanvas,
                  const std::function<void(XBitmap*)>& aDirect,
                  const std::string& aWhat) {
    // Both are cleared on each call, because tests call this several times and in loops, and
    // pixels left by an earlier case would mix with the new ones.
    for (XBitmap* bitmap : {screen, direct})
      VqFillRectangle(bitmap, 0, All, All, Background, Background, Background,
                      Background, 0);
    aThroughCanvas();
    aDirect(direct);
    const Image expected = Read(direct);
    // Two blank bitmaps would also be equal, so more than 20 pixels of the engine's drawing must
    // differ from the background before the comparison counts.
    EXPECT_GT(CountDiffering(expected, BackgroundPixel()), 20)
        << aWhat << " draws too little to tell";
    // Diff gives an empty text for equal images, so a failure prints what differs.
    EXPECT_EQ(Diff(Read(screen), expected, W), "") << aWhat;
  }

  XUInt32 BackgroundPixel() {
    // Reads the background back from a 1 by 1 bitmap, so it is in the form Read delivers and no
    // pixel layout has to be assumed here.
    XBitmap* probe = NewBitmap(1, 1, Background);
    return Read(probe)[0];
  }

  // Draws through the canvas and expects the screen untouched.
  void ExpectNothing(const std::function<void()>& aThroughCanvas,
                     const std::string& aWhat) {
    // Cleared first, so that a pixel off the background can only come from the call under test.
    VqFillRectangle(screen, 0, All, All, Background, Background, Background,
                    Background, 0);
    aThroughCanvas();
    EXPECT_EQ(CountDiffering(Read(screen), BackgroundPixel()), 0) << aWhat;
  }

  static ResourcesBitmap stripe() {
    return VqLoadResourceOf(&ResourcesWhiteBitmapStripe, ResourcesBitmap);
  }

  XBitmap* screen = nullptr;
  XBitmap* direct = nullptr;
  GraphicsCanvas canvas = nullptr;
  GraphicsCanvas picture = nullptr;
  ResourcesBitmap icons = nullptr;
  ResourcesFont font = nullptr;
  GraphicsPath path = nullptr;
  XString text = nullptr;
};

TEST_F(CanvasDraw, RectanglesLinesAndCopiesAreTheEnginesOwn) {
  // Smaller than the bitmap on all four sides. The filled rectangle starts at x = -5, left of
  // both, so clipping is compared along with the colours.
  const XRect clip = {{4, 3}, {110, 70}};
  ExpectSame(
      [&] {
        GraphicsCanvas__FillRectangle(canvas, clip, {{-5, 10}, {90, 60}}, Red,
                                      Green, Blue, White, 1);
      },
      [&](XBitmap* aDst) {
        VqFillRectangle(aDst, 0, clip, {{-5, 10}, {90, 60}}, Red, Green, Blue,
                        White, 1);
      },
      "FillRectangle");
  ExpectSame(
      [&] {
        GraphicsCanvas__DrawLine(canvas, clip, {2, 70}, {100, 5}, Red, Green,
                                 1);
      },
      [&](XBitmap* aDst) {
        VqDrawLine(aDst, 0, clip, {2, 70}, {100, 5}, Red, Green, 1);
      },
      "DrawLine");
  ExpectSame(
      [&] {
        // The canvas takes only the source frame, 3. In the engine call below, the 0 before the 3
        // is the destination frame, which the canvas takes from DstFrameNr.
        GraphicsCanvas__CopyBitmap(canvas, clip, icons, 3, {{10, 10}, {46, 46}},
                                   {0, 0}, Red, Green, Blue, White, 1);
      },
      [&](XBitmap* aDst) {
        VqCopyBitmap(aDst, Engine(icons), 0, 3, clip, {{10, 10}, {46, 46}},
                     {0, 0}, Red, Green, Blue, White, 1);
      },
      "CopyBitmap of an icon");
  ExpectSame(
      [&] {
        // The 40 by 30 destination is larger than the 32 by 24 source, so what happens beyond the
        // source's edge is compared too. The one corner with alpha 128 makes the opacity vary
        // across the copy.
        GraphicsCanvas__CopyBitmap(canvas, clip, picture, 0,
                                   {{50, 30}, {90, 60}}, {4, 2}, White, White,
                                   White, Rgba(255, 255, 255, 128), 1);
      },
      [&](XBitmap* aDst) {
        VqCopyBitmap(aDst, Engine(picture), 0, 0, clip, {{50, 30}, {90, 60}},
                     {4, 2}, White, White, White, Rgba(255, 255, 255, 128), 1);
      },
      "CopyBitmap of a native bitmap");
}

TEST_F(CanvasDraw, ScaledAndWarpedBitmapsAreTheEnginesWarps) {
  ExpectSame(
      [&] {
        // A scale is a warp onto an upright rectangle: {5, 8} to {105, 70} becomes the corners (5,
        // 8), (105, 8), (105, 70) and (5, 70), clockwise from the top left, each with weight 1 so
        // that there is no perspective.
        GraphicsCanvas__ScaleBitmap(canvas, All, icons, 1, {{5, 8}, {105, 70}},
                                    {{2, 2}, {34, 30}}, Red, Green, Blue, White,
                                    1, 1);
      },
      [&](XBitmap* aDst) {
        VqWarpBitmap(aDst, Engine(icons), 0, 1, 5, 8, 1, 105, 8, 1, 105, 70, 1,
                     5, 70, 1, All, {{2, 2}, {34, 30}}, Red, Green, Blue, White,
                     1, 1);
      },
      "ScaleBitmap");
  ExpectSame(
      [&] {
        // The weights 0.8 and 1.2 at two corners bring in perspective, which a scale never has.
        // The clip comes before the corners here and after them in the engine's call.
        GraphicsCanvas__WarpBitmap(
            canvas, All, picture, 0, 10, 5, 1, 100, 15, 0.8f, 90, 75, 1.2f, 3,
            60, 1, {{0, 0}, {32, 24}}, Red, White, Blue, Green, 1, 0);
      },
      [&](XBitmap* aDst) {
        VqWarpBitmap(aDst, Engine(picture), 0, 0, 10, 5, 1, 100, 15, 0.8f, 90,
                     75, 1.2f, 3, 60, 1, All, {{0, 0}, {32, 24}}, Red, White,
                     Blue, Green, 1, 0);
      },
      "WarpBitmap");
}

TEST_F(CanvasDraw, BitmapFramesDrawTheEdgesOfTheSet) {
  struct Case {
    GraphicsEdges Edges;
    // The flags the engine should get for the set in Edges. Left with bottom and top with right
    // are separate rows, so that two swapped edges cannot cancel out.
    XBool Left, Top, Right, Bottom, Interior;
  };
  const Case cases[] = {
      {GraphicsEdgesLeft | GraphicsEdgesTop | GraphicsEdgesRight |
           GraphicsEdgesBottom | GraphicsEdgesInterior,
       1, 1, 1, 1, 1},
      {GraphicsEdgesInterior, 0, 0, 0, 0, 1},
      {GraphicsEdgesLeft | GraphicsEdgesBottom, 1, 0, 0, 1, 0},
      {GraphicsEdgesTop | GraphicsEdgesRight, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases)
    ExpectSame(
        [&] {
          // No source rectangle is given here; the engine's call below shows that the whole 32 by
          // 24 frame is used.
          GraphicsCanvas__DrawBitmapFrame(canvas, All, picture, 0,
                                          {{6, 4}, {110, 76}}, c.Edges, Red,
                                          White, White, Blue, 1);
        },
        [&](XBitmap* aDst) {
          VqDrawBitmapFrame(aDst, Engine(picture), 0, 0, All,
                            {{6, 4}, {110, 76}}, {{0, 0}, {32, 24}}, c.Left,
                            c.Top, c.Right, c.Bottom, c.Interior, Red, White,
                            White, Blue, 1);
        },
        "DrawBitmapFrame edges " + std::to_string(c.Edges));
}

TEST_F(CanvasDraw, TextStartsAtTheOffsetAndTurnsWithTheOrientation) {
  // The negative values move the text 4 pixels right and one ascent down, so that the glyphs lie
  // within the bitmap and not above its top edge.
  const XPoint srcPos = {-4, -font->Ascent};
  struct Case {
    // Offset goes to the canvas; Skip is how many characters the engine's text pointer is moved
    // on. With "12:34", offset 2 leaves ":34", offset 1 with count 3 draws "2:3", and offset -2
    // counts as 0. Count is passed on unchanged.
    XInt32 Offset, Count, Skip;
    ViewsOrientation Orientation;
    XInt32 Degrees;
  };
  const Case cases[] = {{0, -1, 0, ViewsOrientationNormal, 0},
                        {-2, -1, 0, ViewsOrientationNormal, 0},
                        {2, -1, 2, ViewsOrientationNormal, 0},
                        {1, 3, 1, ViewsOrientationNormal, 0},
                        {0, -1, 0, ViewsOrientationRotated_90, 90},
                        {0, -1, 0, ViewsOrientationRotated_180, 180},
                        {0, -1, 0, ViewsOrientationRotated_270, 270}};
  for (const Case& c : cases) {
    // A rotated text turns about the rectangle: it is drawn into the far
    // corner for 180 degrees.
    ExpectSame(
        [&] {
          GraphicsCanvas__DrawText(canvas, All, font, text, c.Offset, c.Count,
                                   All, srcPos, 0, c.Orientation, Red, Green,
                                   Blue, White, 1);
        },
        [&](XBitmap* aDst) {
          VqDrawText(aDst, EngineFont(), text + c.Skip, c.Count, 0, All, All,
                     srcPos, 0, c.Degrees, Red, Green, Blue, White, 1);
        },
        "DrawText offset " + std::to_string(c.Offset) + ", orientation " +
            std::to_string(c.Orientation));
  }
}

TEST_F(CanvasDraw, PathsAreFilledWithTheRuleAndStrokedWithTheEngineStyle) {
  // The same value goes to both calls, so the enumeration has to keep the engine's numbering.
  for (GraphicsFillRule rule :
       {GraphicsFillRuleEvenOdd, GraphicsFillRuleNonZero})
    ExpectSame(
        [&] {
          // The path's rectangle starts at {2, 3} and the source position is {1, 2}; with zeros, a
          // lost or swapped offset would go unnoticed.
          GraphicsCanvas__FillPath(canvas, All, path, {{2, 3}, {W, H}}, 0,
                                   {1, 2}, Red, Green, Blue, White, 1, 1, rule);
        },
        [&](XBitmap* aDst) {
          VqFillPath(aDst, EnginePath(), 0, All, {{2, 3}, {W, H}}, 0, {1, 2},
                     Red, Green, Blue, White, 1, 1, rule);
        },
        "FillPath rule " + std::to_string(rule));

  struct Case {
    GraphicsPathCap Start, End;
    GraphicsPathJoin Join;
    // The engine packs caps and join into one number. The start cap is 1 for square, 2 for
    // triangle and 3 for round; the end cap is the same times 0x100; the join adds 0x10000 for
    // miter and 0x20000 for round. Flat and bevel add nothing.
    XInt32 Style;
  };
  const Case cases[] = {
      {GraphicsPathCapRound, GraphicsPathCapFlat, GraphicsPathJoinBevel, 0x3},
      {GraphicsPathCapSquare, GraphicsPathCapSquare, GraphicsPathJoinRound,
       0x20000 + 0x100 + 1},
      {GraphicsPathCapTriangle, GraphicsPathCapTriangle, GraphicsPathJoinMiter,
       0x10000 + 0x200 + 2},
      {GraphicsPathCapFlat, GraphicsPathCapRound, GraphicsPathJoinBevel, 0x300},
  };
  // An open path, so that the caps show.
  GraphicsPath open = VqNewObject(GraphicsPath, 0);
  GraphicsPath__InitSubPath(open, 0, 4);
  GraphicsPath__Begin(open, 0, 20, 20);
  GraphicsPath__AddLine(open, 0, 90, 25);
  GraphicsPath__AddLine(open, 0, 40, 60);
  // Both strokes use this one engine path, so a difference can only come from the arguments.
  XPath* engineOpen = reinterpret_cast<XPath*>(open->path);
  for (const Case& c : cases) {
    ExpectSame(
        [&] {
          GraphicsCanvas__StrokePath(canvas, All, open, All, 0, {0, 0}, 9,
                                     c.Start, c.End, c.Join, 4, Red, Green,
                                     Blue, White, 1, 1);
        },
        [&](XBitmap* aDst) {
          VqStrokePath(aDst, engineOpen, 0, All, All, 0, {0, 0}, 9, c.Style, 4,
                       Red, Green, Blue, White, 1, 1);
        },
        "StrokePath style " + std::to_string(c.Style));
    // The style matters: plain flat ends and bevels look different.
    VqFillRectangle(direct, 0, All, All, Background, Background, Background,
                    Background, 0);
    // Overwrites direct, which ExpectSame no longer needs, while screen still holds the canvas's
    // stroke. If the two matched, the comparison above could not tell a lost style from a right
    // one. For this reason no row of the table may have style 0.
    VqStrokePath(direct, engineOpen, 0, All, All, 0, {0, 0}, 9, 0, 4, Red,
                 Green, Blue, White, 1, 1);
    EXPECT_NE(Diff(Read(screen), Read(direct), W), "")
        << "style " << c.Style << " looks like style 0";
  }
}

// Calls the conversion directly, without a bitmap. A triangle start, round end and miter join give
// 2 + 0x300 + 0x10000 = 0x10302; the rows with different start and end caps show that the two are
// not swapped.
TEST(StrokeStyle, CapsAndJoinsGiveTheEngineCodes) {
  struct Case {
    GraphicsPathCap Start, End;
    GraphicsPathJoin Join;
    XInt32 Style;
  };
  const Case cases[] = {
      {GraphicsPathCapFlat, GraphicsPathCapFlat, GraphicsPathJoinBevel, 0},
      {GraphicsPathCapRound, GraphicsPathCapFlat, GraphicsPathJoinBevel, 0x3},
      {GraphicsPathCapSquare, GraphicsPathCapSquare, GraphicsPathJoinRound,
       0x20000 + 0x100 + 1},
      {GraphicsPathCapTriangle, GraphicsPathCapRound, GraphicsPathJoinMiter,
       0x10000 + 0x300 + 2},
      {GraphicsPathCapFlat, GraphicsPathCapTriangle, GraphicsPathJoinBevel,
       0x200},
      // Values beyond the enumerations count as flat and bevel.
      {4, 9, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GraphicsCanvas_strokeStyle(c.Start, c.End, c.Join), c.Style)
        << c.Start << " " << c.End << " " << c.Join;
}

TEST_F(CanvasDraw, MissingOrOutOfRangeArgumentsDrawNothing) {
  // These objects exist but hold no engine path, bitmap or font, which is a different case from a
  // null object; the table tries both kinds.
  GraphicsPath noPath = VqNewObject(GraphicsPath, 0);
  ResourcesBitmap noBitmap = VqNewObject(ResourcesBitmap, 0);
  ResourcesFont noFont = VqNewObject(ResourcesFont, 0);
  XString abc = VqNewStringAnsi("abc");
  const XColor c = Red;
  struct Case {
    const char* What;
    // A std::function, as the lambdas capture the locals above by reference. They must therefore
    // run within this test.
    std::function<void()> Draw;
  };
  const Case cases[] = {
      {"text at its end",
       [&] {
         // "abc" has three characters, so offset 3 is the terminator and nothing is left to draw.
         GraphicsCanvas__DrawText(canvas, All, font, abc, 3, -1, All, {0, -30},
                                  0, 0, c, c, c, c, 1);
       }},
      {"text past its end",
       [&] {
         // Offset 7 lies beyond the terminator. The length has to be compared with the offset
         // before the pointer is moved, or memory outside the string would be read.
         GraphicsCanvas__DrawText(canvas, All, font, abc, 7, -1, All, {0, -30},
                                  0, 0, c, c, c, c, 1);
       }},
      {"no text",
       [&] {
         GraphicsCanvas__DrawText(canvas, All, font, nullptr, 0, -1, All,
                                  {0, -30}, 0, 0, c, c, c, c, 1);
       }},
      {"text without a font object",
       [&] {
         GraphicsCanvas__DrawText(canvas, All, nullptr, abc, 0, -1, All,
                                  {0, -30}, 0, 0, c, c, c, c, 1);
       }},
      {"text with an empty font",
       [&] {
         GraphicsCanvas__DrawText(canvas, All, noFont, abc, 0, -1, All,
                                  {0, -30}, 0, 0, c, c, c, c, 1);
       }},
      {"a frame with no edges",
       [&] {
         GraphicsCanvas__DrawBitmapFrame(canvas, All, icons, 0, All, 0, c, c, c,
                                         c, 1);
       }},
      {"a frame past the last",
       [&] {
         GraphicsCanvas__DrawBitmapFrame(canvas, All, icons, 20, All,
                                         GraphicsEdgesInterior, c, c, c, c, 1);
       }},
      {"a copy of frame -1",
       [&] {
         // A negative frame number needs a check of its own; a test against the number of frames
         // alone would let -1 through.
         GraphicsCanvas__CopyBitmap(canvas, All, icons, -1, All, {0, 0}, c, c,
                                    c, c, 1);
       }},
      {"a copy of frame 20",
       [&] {
         GraphicsCanvas__CopyBitmap(canvas, All, icons, 20, All, {0, 0}, c, c,
                                    c, c, 1);
       }},
      {"a copy of an empty bitmap object",
       [&] {
         GraphicsCanvas__CopyBitmap(canvas, All, noBitmap, 0, All, {0, 0}, c, c,
                                    c, c, 1);
       }},
      {"a copy without a bitmap object",
       [&] {
         GraphicsCanvas__CopyBitmap(canvas, All, nullptr, 0, All, {0, 0}, c, c,
                                    c, c, 1);
       }},
      {"a scale of frame 20",
       [&] {
         GraphicsCanvas__ScaleBitmap(canvas, All, icons, 20, All, All, c, c, c,
                                     c, 1, 0);
       }},
      {"a warp of an empty bitmap object",
       [&] {
         GraphicsCanvas__WarpBitmap(canvas, All, noBitmap, 0, 0, 0, 1, 50, 0, 1,
                                    50, 50, 1, 0, 50, 1, All, c, c, c, c, 1, 0);
       }},
      {"a fill without a path object",
       [&] {
         GraphicsCanvas__FillPath(canvas, All, nullptr, All, 0, {0, 0}, c, c, c,
                                  c, 1, 1, 0);
       }},
      {"a fill of a path object without a path",
       [&] {
         GraphicsCanvas__FillPath(canvas, All, noPath, All, 0, {0, 0}, c, c, c,
                                  c, 1, 1, 0);
       }},
      {"a stroke of a path object without a path",
       [&] {
         GraphicsCanvas__StrokePath(canvas, All, noPath, All, 0, {0, 0}, 4, 0,
                                    0, 0, 4, c, c, c, c, 1, 1);
       }},
      {"a thick line between equal points",
       [&] {
         // The length is 0 here, so the line has no direction and dividing by the length would
         // fail. The widths of 10 do not make it a dot.
         GraphicsCanvas__DrawThickLine(canvas, All, {30, 30}, {30, 30}, 10, 10,
                                       c, c, 1);
       }},
  };
  for (const Case& test : cases)
    ExpectNothing(test.Draw, test.What);
  // These requests are skipped silently, unlike the too large ones in the next test, which leave a
  // trace.
  EXPECT_EQ(Console(), "");
}

std::string Traced(const char* aOperation) {
  // The console line is compared as a whole, so the quotes, the wording and the line break have to
  // match what the canvas prints, letter for letter.
  return std::string("trace: \"") + aOperation +
         "() operation has been omitted due to the resulting area being wider "
         "or higher than 4069 pixel.\"\n";
}

// Sizes of 5000 are skipped with a trace and sizes of exactly 4096 are still drawn. The extremes
// lie far outside the bitmap, so the check is on the requested size and not on the part left after
// clipping.
TEST_F(CanvasDraw, TooLargeRequestsAreTracedAndSkipped) {
  const XColor c = Red;
  struct Case {
    const char* What;
    std::function<void()> Draw;
    const char* Operation; // null: drawn, not traced
  };
  const Case cases[] = {
      {"a scale 5000 wide",
       [&] {
         // From -2000 to 3000 is 5000 wide, although only 120 columns could be seen.
         GraphicsCanvas__ScaleBitmap(canvas, All, icons, 0,
                                     {{-2000, 0}, {3000, 50}},
                                     {{0, 0}, {36, 36}}, c, c, c, c, 1, 0);
       },
       "ScaleBitmap"},
      {"a scale -5000 high",
       [&] {
         // The bottom lies above the top, which gives a height of -2000 - 3000 = -5000. The size
         // must be taken without its sign, or this would pass as small.
         GraphicsCanvas__ScaleBitmap(canvas, All, icons, 0,
                                     {{0, 3000}, {50, -2000}},
                                     {{0, 0}, {36, 36}}, c, c, c, c, 1, 0);
       },
       "ScaleBitmap"},
      {"a scale 4096 wide",
       [&] {
         // From -2000 to 2096 is exactly 4096, which is still accepted.
         GraphicsCanvas__ScaleBitmap(canvas, All, picture, 0,
                                     {{-2000, 0}, {2096, 60}},
                                     {{0, 0}, {32, 24}}, c, c, c, c, 1, 0);
       },
       nullptr},
      {"a warp whose first corner lies 5000 to the right",
       [&] {
         // The corners' x values are 5010, 60, 60 and 10, so the width is 5010 - 10 = 5000. The
         // first corner is the rightmost one, so the extent must be taken over all corners and not
         // from their usual places.
         GraphicsCanvas__WarpBitmap(canvas, All, icons, 0, 5010, 0, 1, 60, 0, 1,
                                    60, 60, 1, 10, 60, 1, {{0, 0}, {36, 36}}, c,
                                    c, c, c, 1, 0);
       },
       "WarpBitmap"},
      {"a warp 5000 high",
       [&] {
         // The y values run from -4940 to 60, which makes 5000, and here the last corner is the
         // highest.
         GraphicsCanvas__WarpBitmap(canvas, All, icons, 0, 0, 0, 1, 60, 0, 1,
                                    60, 60, 1, 0, -4940, 1, {{0, 0}, {36, 36}},
                                    c, c, c, c, 1, 0);
       },
       "WarpBitmap"},
      {"a warp 4096 wide",
       [&] {
         // From -4000 to 96 is exactly 4096, so this warp is drawn.
         GraphicsCanvas__WarpBitmap(canvas, All, picture, 0, -4000, 0, 1, 96, 0,
                                    1, 96, 60, 1, -4000, 60, 1,
                                    {{0, 0}, {32, 24}}, c, c, c, c, 1, 0);
       },
       nullptr},
      {"a thick line 5000 wide",
       [&] {
         // The width is checked at each end: this row has the large one at the start, the next row
         // at the end.
         GraphicsCanvas__DrawThickLine(canvas, All, {10, 10}, {60, 60}, 5000, 2,
                                       c, c, 1);
       },
       "DrawThickLine"},
      {"a thick line ending 5000 wide",
       [&] {
         GraphicsCanvas__DrawThickLine(canvas, All, {10, 10}, {60, 60}, 2, 5000,
                                       c, c, 1);
       },
       "DrawThickLine"},
      {"a thick line 5000 long",
       [&] {
         // The line runs 3000 across and 4000 down, so it is 5000 long although neither side alone
         // exceeds 4096. The length itself must be checked.
         GraphicsCanvas__DrawThickLine(canvas, All, {10, 10}, {3010, 4010}, 3,
                                       3, c, c, 1);
       },
       "DrawThickLine"},
      {"a thick line 4096 long",
       [&] {
         // 4106 - 10 = 4096, so the line is drawn, clipped to the bitmap.
         GraphicsCanvas__DrawThickLine(canvas, All, {10, 10}, {4106, 10}, 3, 3,
                                       c, c, 1);
       },
       nullptr},
  };
  for (const Case& test : cases) {
    VqFillRectangle(screen, 0, All, All, Background, Background, Background,
                    Background, 0);
    test.Draw();
    const int drawn = CountDiffering(Read(screen), BackgroundPixel());
    if (test.Operation) {
      // Each row expects just its own trace, which works because Console gives only what was
      // printed since it was last read.
      EXPECT_EQ(Console(), Traced(test.Operation)) << test.What;
      EXPECT_EQ(drawn, 0) << test.What;
    } else {
      EXPECT_EQ(Console(), "") << test.What;
      // Guards against a request that is dropped without a trace.
      EXPECT_GT(drawn, 0) << test.What;
    }
  }
}

// Pixels of a column that are not black.
int ColumnInk(const Image& aImage, int aX) {
  // The mask drops the top byte, so only the colour counts. The result is useful only on a bitmap
  // cleared to black.
  int ink = 0;
  for (int y = 0; y < H; y++)
    ink += (aImage[y * W + aX] & 0xFFFFFF) != 0;
  return ink;
}

TEST_F(CanvasDraw, ThickLinesAreQuadsAsWideAsTheirEnds) {
  // Widths 0 and 3: the corners worked out by hand, a width below 1
  // counting as 1.
  ExpectSame(
      [&] {
        // The line lies at y = 20. The start width 0 counts as 1, half of it 0.5, giving 19.5 and
        // 20.5; the end width 3 has half 1.5, giving 18.5 and 21.5. The source is the area {1, 1}
        // to {254, 2} of the stripe.
        GraphicsCanvas__DrawThickLine(canvas, All, {10, 20}, {110, 20}, 0, 3,
                                      White, White, 1);
      },
      [&](XBitmap* aDst) {
        VqWarpBitmap(aDst, Engine(stripe()), 0, 0, 10, 19.5f, 1, 110, 18.5f, 1,
                     110, 21.5f, 1, 10, 20.5f, 1, All, {{1, 1}, {254, 2}},
                     White, White, White, White, 1, 0);
      },
      "a wedge from width 0 to 3");

  // A horizontal line widening from 2 to 10 and a vertical one 2 wide;
  // the colours run from the first end to the second.
  const XColor black = Rgba(0, 0, 0);
  // Black instead of the usual background, because ColumnInk counts whatever is not black.
  VqFillRectangle(screen, 0, All, All, black, black, black, black, 0);
  GraphicsCanvas__DrawThickLine(canvas, All, {10, 30}, {110, 30}, 2, 10, Red,
                                Blue, 1);
  GraphicsCanvas__DrawThickLine(canvas, All, {5, 50}, {5, 78}, 2, 2, White,
                                White, 1);
  const Image lines = Read(screen);
  auto at = [&](int aX, int aY) { return lines[aY * W + aX]; };
  // Red is in bits 16 to 23 of a pixel and blue in bits 0 to 7.
  auto red = [](XUInt32 aPixel) { return (int)(aPixel >> 16 & 0xFF); };
  auto blue = [](XUInt32 aPixel) { return (int)(aPixel & 0xFF); };
  // The width grows by 8 over 100 columns: about 2.1 at column 11, 6 at column 60 and 9.9 at
  // column 109. One pixel of tolerance allows for the edges.
  EXPECT_NEAR(ColumnInk(lines, 11), 2, 1);
  EXPECT_NEAR(ColumnInk(lines, 60), 6, 1);
  EXPECT_NEAR(ColumnInk(lines, 109), 10, 1);
  // Columns 8 and 112 lie just outside the ends at 10 and 110, so the line does not reach past its
  // end points. The vertical line around x = 5 does not touch column 8 either.
  EXPECT_EQ(ColumnInk(lines, 8), 0);
  EXPECT_EQ(ColumnInk(lines, 112), 0);
  // Only 2 of 100 columns from the red end there is hardly any blue yet; the next check is its
  // mirror image at the blue end.
  EXPECT_GT(red(at(12, 30)), 4 * blue(at(12, 30)));
  EXPECT_GT(blue(at(108, 30)), 4 * red(at(108, 30)));
  int columns = 0;
  // Row 64 crosses only the vertical line, which runs from 50 to 78, well below the horizontal
  // one. It must be exactly 2 pixels wide.
  for (int x = 0; x < 12; x++)
    columns += (at(x, 64) & 0xFFFFFF) != 0;
  EXPECT_EQ(columns, 2);

  // A slanted line: the quad around it, warped from the stripe.
  ExpectSame(
      [&] {
        // The direction is (0.8, 0.6), so the sideways step is (0.6, -0.8). The first corner is
        // (15 + 2.1, 12 - 2.8) = (17.1, 9.2). Red goes to both corners of the first end and Green
        // to both of the second. The clip ends at y = 70, above the end point at 72, so clipping
        // is compared as well.
        GraphicsCanvas__DrawThickLine(canvas, {{0, 0}, {100, 70}}, {15, 12},
                                      {95, 72}, 7, 12, Red, Green, 1);
      },
      [&](XBitmap* aDst) {
        // Direction (80, 60) / 100; half widths 3.5 and 6.
        VqWarpBitmap(aDst, Engine(stripe()), 0, 0, 15 + 3.5f * 0.6f,
                     12 - 3.5f * 0.8f, 1, 95 + 6 * 0.6f, 72 - 6 * 0.8f, 1,
                     95 - 6 * 0.6f, 72 + 6 * 0.8f, 1, 15 - 3.5f * 0.6f,
                     12 + 3.5f * 0.8f, 1, {{0, 0}, {100, 70}},
                     {{1, 1}, {254, 2}}, Red, Green, Green, Red, 1, 0);
      },
      "a slanted thick line");
}

TEST_F(CanvasDraw, AllDrawingGoesToTheDestinationFrame) {
  XBitmap* frames = NewBitmap(20, 10, Background, 2);
  // The reference has one frame and gets the same drawing straight from the engine, to be compared
  // with frame 1 of the other bitmap.
  XBitmap* single = NewBitmap(20, 10, Background);
  GraphicsCanvas two = VqNewObject(GraphicsCanvas, 0);
  GraphicsCanvas__AttachBitmap(two, (XHandle)frames);
  two->DstFrameNr = 1;
  const XRect clip = {{0, 0}, {20, 10}};
  GraphicsCanvas__FillRectangle(two, clip, {{2, 2}, {8, 8}}, Red, Red, Red, Red,
                                0);
  GraphicsCanvas__DrawLine(two, clip, {0, 9}, {19, 9}, Red, Red, 0);
  VqFillRectangle(single, 0, clip, {{2, 2}, {8, 8}}, Red, Red, Red, Red, 0);
  VqDrawLine(single, 0, clip, {0, 9}, {19, 9}, Red, Red, 0);
  // Frame 0 must stay at the background; drawing that ignored DstFrameNr would land there.
  EXPECT_EQ(CountDiffering(Read(frames, 0), BackgroundPixel()), 0);
  EXPECT_EQ(Diff(Read(frames, 1), Read(single), 20), "");
  // The rectangle covers 6 x 6 = 36 pixels and the line at y = 9 does not touch it, so more than
  // 36 means that both were drawn.
  EXPECT_GT(CountDiffering(Read(single), BackgroundPixel()), 36);
}

TEST_F(CanvasDraw, ACanvasWithoutBitmapMakesOneAndLetsItsOwnerDrawFirst) {
  GraphicsCanvas own = VqNewObject(GraphicsCanvas, 0);
  SlotProbe probe = VqNewObject(SlotProbe, 0);
  own->OnDraw = SlotOf(probe);
  ResourcesBitmap__OnSetFrameSize(own, XPoint{16, 16});
  // Update is not called here: the drawing call itself makes the bitmap and calls OnDraw. The
  // second call finds the bitmap in place, so the probe's count stays at 1.
  GraphicsCanvas__FillRectangle(own, {{0, 0}, {16, 16}}, {{0, 0}, {4, 4}}, Red,
                                Red, Red, Red, 0);
  ASSERT_NE(own->bitmap, 0u);
  EXPECT_EQ(probe->Calls, 1);
  GraphicsCanvas__FillRectangle(own, {{0, 0}, {16, 16}}, {{4, 4}, {8, 8}}, Red,
                                Red, Red, Red, 0);
  EXPECT_EQ(probe->Calls, 1);
  const Image pixels = Read(Engine(own));
  // Pixel (0, 0) comes from the first fill and (5, 5) from the second, with 16 pixels to a row.
  // Equal values show that the second call kept the first one's result; (15, 15) was filled by
  // neither.
  EXPECT_EQ(pixels[0], pixels[5 * 16 + 5]);
  EXPECT_NE(pixels[0], pixels[15 * 16 + 15]);

  // Without a size there is nothing to draw into.
  GraphicsCanvas none = VqNewObject(GraphicsCanvas, 0);
  // The frame size is still {0, 0}, so the call returns without making a bitmap and without
  // stopping the system.
  GraphicsCanvas__FillRectangle(none, All, All, Red, Red, Red, Red, 0);
  EXPECT_EQ(none->bitmap, 0u);
}

} // namespace
} // namespace class_test
