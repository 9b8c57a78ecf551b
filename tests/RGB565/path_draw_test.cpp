// Filling and stroking paths: where the path lands, what area its task
// covers, the fill rules, the stroke's margins, caps, joins and rings, the
// coverage masks made from paths, the errors, and polygon lists that need a
// flush first or do not fit an issue at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "path_draw_fixture.h"
#include "resource_records.h"
#include "task_recording.h"
#include "vqgfxbitmap.h"
#include "vqgfxpathgeometry.h"
#include "vqrect.h"

namespace gfx_test {
namespace {

// Draws paths into small native bitmaps and checks them at two stages: the pending task with its
// area, flags and data, and the pixels read back once it has run. The fixtures build on one
// another: PathDraw supplies the target and short forms of fill and stroke, PathBitmap adds masks
// made at once without a task, and PathIssue fills an issue's heap to a known level. Expected
// images are computed here, or taken from a second drawing that must give the same result. Tests
// that run out of memory create their paths before the heap is exhausted.
constexpr int W = 24, H = 20;
constexpr XColor White = {255, 255, 255, 255};
constexpr XColor Transparent = {0, 0, 0, 0};
// Reaches far beyond every bitmap here, so as a clip it cuts nothing and the other limits decide
// alone.
constexpr XRect Everything = {{-1000, -1000}, {1000, 1000}};
// Opaque and neither black nor white, so that a pixel left alone can be told from one painted
// white and from one cleared to 0.
const XUInt32 Background = Native({10, 20, 30, 255});

// All corners lie on whole pixels, so no pixel is partly covered and anti-aliasing has nothing to
// soften.
const Nodes Rectangle5x3 = {{0, 0}, {5, 0}, {5, 3}, {0, 3}};

// The image of a bitmap cleared to the background with aRect painted.
Image WithRect(int aWidth, int aHeight, XRect aRect, XUInt32 aColor) {
  // Point2 is exclusive: {{2, 15}, {7, 18}} paints columns 2 to 6 and rows 15 to 17. The rectangle
  // is not cut here, so it has to lie inside the image.
  Image image(aWidth * aHeight, Background);
  for (int y = aRect.Point1.Y; y < aRect.Point2.Y; y++)
    for (int x = aRect.Point1.X; x < aRect.Point2.X; x++)
      image[y * aWidth + x] = aColor;
  return image;
}

// Gives each test a fresh 24 x 20 bitmap in the native format, cleared to the background, and
// helpers that leave only the arguments of interest to the caller.
class PathDraw : public PathDrawTest {
protected:
  void SetUp() override {
    PathDrawTest::SetUp();
    dst = Create(VQ_PIXEL_FORMAT_NATIVE, W, H);
    ASSERT_TRUE(dst);
    Clear(dst, Background);
  }

  // Always draws into frame 0 of dst with one colour at all four corners. The default rule 1 is
  // non-zero, 0 is even-odd. A null path is passed on as it is, which the tests for empty input
  // rely on.
  void Fill(XPath* aPath, XRect aDstRect, XBool aFlipY = 0,
            XPoint aOffset = {0, 0}, XInt32 aRule = 1, XRect aClip = Everything,
            XColor aColor = White, XBool aBlend = 1, XBool aAntialiased = 1) {
    VqFillPath(dst, aPath, 0, aClip, aDstRect, aFlipY, aOffset, aColor, aColor,
               aColor, aColor, aBlend, aAntialiased, aRule);
  }

  // Takes the target as an argument because some tests compare strokes in two bitmaps. The
  // destination rectangle is the whole frame and anti-aliasing stays on, so position depends only
  // on the path, the flip and the offset.
  void Stroke(XBitmap* aDst, XPath* aPath, XFloat aWidth, XInt32 aStyle,
              XFloat aMiter = 4, XBool aFlipY = 0, XPoint aOffset = {0, 0},
              XBool aBlend = 1) {
    const XRect all = {{0, 0}, aDst->FrameSize};
    VqStrokePath(aDst, aPath, 0, Everything, all, aFlipY, aOffset, aWidth,
                 aStyle, aMiter, White, White, White, White, aBlend, 1);
  }

  // The only pending task, as a test failure when there is not exactly one.
  XTask* OnlyTask(XBitmap* aBitmap) {
    // The failed count does not stop the test by itself; the null returned with it does, so
    // callers assert the result before they use it.
    std::vector<XTask*> tasks = Pending(aBitmap);
    EXPECT_EQ(tasks.size(), 1u);
    return tasks.size() == 1 ? tasks[0] : nullptr;
  }

  // The task's area in frame coordinates.
  static Area FrameArea(XBitmap* aBitmap, const XTask* aTask) {
    // Tasks keep surface coordinates, and a frame may start anywhere on its surface. Taking the
    // origin off makes the expected areas independent of where the bitmap was placed.
    const XPoint o = GetBitmapFrame(aBitmap, 0)->Origin;
    return {aTask->X1 - o.X, aTask->Y1 - o.Y, aTask->X2 - o.X, aTask->Y2 - o.Y};
  }

  XBitmap* dst = nullptr;
};

// --- Placement --------------------------------------------------------------

struct PlacementCase {
  const char* name;
  // Does two jobs: its corner is where the path's origin goes (the bottom left one when flipped),
  // and its edges cut the drawing.
  XRect dstRect;
  bool flipY;
  XPoint offset;
  XRect expected; // the 5 x 3 rectangle in the frame
};

class FillPlacement : public PathDraw,
                      public testing::WithParamInterface<PlacementCase> {};

// A pixel-aligned rectangle fills exactly its pixels, with or without
// anti-aliasing, wherever it is placed.
TEST_P(FillPlacement, RectanglePathCoversExactlyItsPixels) {
  const PlacementCase& c = GetParam();
  XPath* path = Polyline(Rectangle5x3, true);
  for (XBool antialiased : {0, 1}) {
    // Wiped for each pass, or the second one would find the pixels of the first and pass without
    // drawing.
    Clear(dst, Background);
    Fill(path, c.dstRect, c.flipY, c.offset, 1, Everything, White, 1,
         antialiased);
    EXPECT_EQ(Console(), "");
    EXPECT_EQ(Diff(Read(dst), WithRect(W, H, c.expected, Native(White)), W), "")
        << (antialiased ? "anti-aliased" : "aliased");
  }
}

// RectangleAndOffset puts the corner at (4 + 3, 6 + 2) = (7, 8). CutByTheRectangle would cover x 7
// to 12 and y 5 to 8, and loses what lies right of 10 and above 6. Flipped, the path stands on the
// bottom edge: 18 - 3 = 15 is its top, and the offset of -4 lifts both ends to 11 and 14.
// CutByTheFrame would reach (26, 21) and stops at (24, 20).
INSTANTIATE_TEST_SUITE_P(Cases, FillPlacement,
                         testing::Values(PlacementCase{"Origin",
                                                       {{0, 0}, {W, H}},
                                                       false,
                                                       {0, 0},
                                                       {{0, 0}, {5, 3}}},
                                         PlacementCase{"RectangleAndOffset",
                                                       {{4, 6}, {20, 18}},
                                                       false,
                                                       {3, 2},
                                                       {{7, 8}, {12, 11}}},
                                         PlacementCase{"CutByTheRectangle",
                                                       {{4, 6}, {10, 18}},
                                                       false,
                                                       {3, -1},
                                                       {{7, 6}, {10, 8}}},
                                         PlacementCase{"FlipYOnTheBottomEdge",
                                                       {{2, 2}, {20, 18}},
                                                       true,
                                                       {0, 0},
                                                       {{2, 15}, {7, 18}}},
                                         PlacementCase{"FlipYWithOffset",
                                                       {{2, 2}, {20, 18}},
                                                       true,
                                                       {1, -4},
                                                       {{3, 11}, {8, 14}}},
                                         PlacementCase{"CutByTheFrame",
                                                       {{0, 0}, {W, H}},
                                                       false,
                                                       {21, 18},
                                                       {{21, 18}, {W, H}}}),
                         [](const auto& aInfo) {
                           // GoogleTest makes this string part of the test's name, so it must be
                           // unique in the suite and hold no spaces or punctuation.
                           return std::string(aInfo.param.name);
                         });

// --- Recorded task ------------------------------------------------------

struct AreaCase {
  const char* name;
  // Both limit the area, but only dstRect also moves the path: its corner is added to the nodes.
  XRect clip, dstRect;
  XPoint offset;
  bool flipY;
  Area expected; // frame coordinates
};

class FillArea : public PathDraw,
                 public testing::WithParamInterface<AreaCase> {};

// The bounds (2, 3, 10, 8) of the nodes, placed and widened by one pixel,
// then cut by the clip, the destination rectangle and the frame.
TEST_P(FillArea, IsTheBoundsWidenedByOnePixelAndCut) {
  const AreaCase& c = GetParam();
  // Fractions of a pixel on purpose: the bounds round outwards, 2.5 down to 2 and 9.75 up to 10.
  // The next line pins them down first, so a failure further on points at the area and not at the
  // bounds.
  XPath* path = Polyline({{2.5f, 3.25f}, {9.75f, 3.25f}, {9.75f, 7.5f}}, true);
  ASSERT_EQ(VqCompRect(VqGetPathBounds(path), {{2, 3}, {10, 8}}), 0);
  Fill(path, c.dstRect, c.flipY, c.offset, 0, c.clip);
  XTask* task = OnlyTask(dst);
  ASSERT_TRUE(task);
  EXPECT_EQ(FrameArea(dst, task), c.expected);
}

// Widened, (2, 3, 10, 8) becomes (1, 2, 11, 9). The cuts come after that: Frame moves it to (-1,
// 16, 8, 23) and keeps (0, 16, 8, 20). DestinationRectangle starts from its corner (3, 3), giving
// (4, 5, 14, 12), and is cut at x = 8. FlipY mirrors the bounds at the bottom edge, y 20 - 8 = 12
// to 20 - 3 = 17, before widening.
INSTANTIATE_TEST_SUITE_P(Cases, FillArea,
                         testing::Values(AreaCase{"Widened",
                                                  Everything,
                                                  {{0, 0}, {W, H}},
                                                  {0, 0},
                                                  false,
                                                  {1, 2, 11, 9}},
                                         AreaCase{"Offset",
                                                  Everything,
                                                  {{0, 0}, {W, H}},
                                                  {5, 4},
                                                  false,
                                                  {6, 6, 16, 13}},
                                         AreaCase{"Clip",
                                                  {{4, 0}, {W, 6}},
                                                  {{0, 0}, {W, H}},
                                                  {0, 0},
                                                  false,
                                                  {4, 2, 11, 6}},
                                         AreaCase{"Frame",
                                                  Everything,
                                                  {{0, 0}, {W, H}},
                                                  {-3, 14},
                                                  false,
                                                  {0, 16, 8, H}},
                                         AreaCase{"DestinationRectangle",
                                                  Everything,
                                                  {{3, 3}, {8, H}},
                                                  {0, 0},
                                                  false,
                                                  {4, 5, 8, 12}},
                                         AreaCase{"FlipY",
                                                  Everything,
                                                  {{0, 0}, {W, H}},
                                                  {0, 0},
                                                  true,
                                                  {1, 11, 11, 18}}),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// The task data: the unclipped rectangle in surface coordinates, the rule,
// the colours, and the polygons placed at the rectangle plus the offset in
// 1/16 pixel of the surface.
TEST_F(PathDraw, TaskDataHoldsTheHeaderAndThePlacedPolygons) {
  // One closed and one open sub-path, so the list has to carry both kinds, one after the other.
  XPath* path = NewPath(2);
  AddPolyline(path, 0, {{1, 1}, {6.5f, 1}, {4, 5.25f}}, true);
  AddPolyline(path, 1, {{8, 2}, {12, 2}, {12, 9}}, false);
  // The four colour arguments run clockwise from the top left, so passing tl, tr, tr, tl gives a
  // left and a right colour, and the data must keep that order.
  const XColor tl = {255, 0, 0, 200}, tr = {0, 255, 0, 200};
  const XRect rect = {{2, 3}, {22, 19}};
  VqFillPath(dst, path, 0, Everything, rect, 1, {1, -2}, tl, tr, tr, tl, 1, 1,
             0);
  XTask* task = OnlyTask(dst);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->Token, VQ_TASKID_FILL_POLYGON);
  const auto* data = static_cast<const XFillPolygonData*>(task->Data);
  const XPoint o = GetBitmapFrame(dst, 0)->Origin;
  EXPECT_EQ((Area{data->X1, data->Y1, data->X2, data->Y2}),
            (Area{2 + o.X, 3 + o.Y, 22 + o.X, 19 + o.Y}));
  EXPECT_EQ(data->NonZero, 0);
  EXPECT_EQ(data->Colors[0], Packed(tl));
  EXPECT_EQ(data->Colors[1], Packed(tr));
  EXPECT_EQ(data->Colors[2], Packed(tr));
  EXPECT_EQ(data->Colors[3], Packed(tl));

  // Flipped: y = 0 on the bottom edge, 19 - 2, growing upwards.
  std::vector<XInt32> expected(256);
  // The reference list comes from the same conversion, called with the placement worked out by
  // hand. With the frame at the surface's origin that is x = 16 * 3 = 48 and y = 16 * 17 = 272;
  // the -1 turns the y axis round.
  const XInt32 words = VqGetPathPolygons(
      path, 16 * (2 + 1 + o.X), 16 * (19 - 2 + o.Y), -1, expected.data(), 256);
  // Guards the loop below, which would compare nothing and pass if the conversion had failed.
  ASSERT_GT(words, 0);
  // The polygon words follow the fixed header directly in the task's memory, so the list begins
  // one header further on.
  const auto* list = reinterpret_cast<const XInt32*>(data + 1);
  for (XInt32 i = 0; i < words; i++)
    ASSERT_EQ(list[i], expected[i]) << "word " << i;
}

struct FlagsCase {
  const char* name;
  XColor tl, tr, br, bl;
  bool blend, antialiased;
  int flags; // -1: no task
};

class FillFlags : public PathDraw,
                  public testing::WithParamInterface<FlagsCase> {};

// Blending stays as requested even for opaque colours (the edges are
// blended by their coverage); never a task covering its entire area.
TEST_P(FillFlags, FollowColoursBlendingAndQuality) {
  const FlagsCase& c = GetParam();
  XPath* path = Polyline(Rectangle5x3, true);
  VqFillPath(dst, path, 0, Everything, {{0, 0}, {W, H}}, 0, {0, 0}, c.tl, c.tr,
             c.br, c.bl, c.blend, c.antialiased, 1);
  std::vector<XTask*> tasks = Pending(dst);
  // Checked before the count, because for these cases an empty list is the right answer and there
  // are no flags to read.
  if (c.flags < 0) {
    EXPECT_TRUE(tasks.empty());
    return;
  }
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0]->Flags, c.flags);
}

constexpr XColor Red = {255, 0, 0, 255}, Half = {0, 0, 255, 128};
// Short names that keep the table below readable.
constexpr int Blend = VQ_TASK_ALPHABLEND, Quality = VQ_TASK_HIGH_QUALITY;

// The colours choose the kind: four equal ones are solid, two equal pairs along one axis a linear
// gradient, anything else a full gradient. Fully transparent colours change nothing when blended,
// so no task is made; written without blending they do replace the pixels, and the task has to
// stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillFlags,
    testing::Values(
        FlagsCase{"OpaqueBlended", Red, Red, Red, Red, true, true,
                  VQ_TASK_SOLID | Blend | Quality},
        FlagsCase{"Plain", Red, Red, Red, Red, false, false, VQ_TASK_SOLID},
        FlagsCase{"Vertical", Red, Red, Half, Half, true, false,
                  VQ_TASK_LINEAR_GRADIENT | Blend},
        FlagsCase{"Horizontal", Red, Half, Half, Red, false, true,
                  VQ_TASK_LINEAR_GRADIENT | Quality},
        FlagsCase{"FourColours", Red, Half, White, Transparent, true, true,
                  VQ_TASK_GRADIENT | Blend | Quality},
        FlagsCase{"InvisibleBlended", Transparent, Transparent, Transparent,
                  Transparent, true, true, -1},
        FlagsCase{"InvisibleWritten", Transparent, Transparent, Transparent,
                  Transparent, false, true, VQ_TASK_SOLID | Quality}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// --- Fill rules -------------------------------------------------------------

struct RuleCase {
  const char* name;
  // Whether the inner square runs against the outer one, which matters to the non-zero rule only.
  bool innerReversed;
  int rule;
  bool innerFilled;
};

class FillRule : public PathDraw,
                 public testing::WithParamInterface<RuleCase> {};

// Two nested squares: even-odd always leaves the inner one empty, non-zero
// only when it runs the other way round.
TEST_P(FillRule, DecidesAboutTheInnerSquare) {
  const RuleCase& c = GetParam();
  XPath* path = NewPath(2);
  AddPolyline(path, 0, {{2, 2}, {18, 2}, {18, 18}, {2, 18}}, true);
  Nodes inner = {{6, 6}, {14, 6}, {14, 14}, {6, 14}};
  // Swapping the second and the last corner keeps the start point and the shape but reverses the
  // direction. The winding inside is then 1 - 1 = 0 instead of 1 + 1 = 2.
  if (c.innerReversed) std::swap(inner[1], inner[3]);
  AddPolyline(path, 1, inner, true);
  Fill(path, {{0, 0}, {W, H}}, 0, {0, 0}, c.rule);
  const Image image = Read(dst);
  // The three samples lie in row 10, well away from any edge: x = 10 in the inner square, x = 4 in
  // the ring between the squares, x = 20 outside both.
  EXPECT_EQ(image[10 * W + 10], c.innerFilled ? Native(White) : Background);
  EXPECT_EQ(image[10 * W + 4], Native(White));
  EXPECT_EQ(image[10 * W + 20], Background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillRule,
    testing::Values(RuleCase{"EvenOdd", false, 0, false},
                    RuleCase{"EvenOddReversed", true, 0, false},
                    RuleCase{"NonZero", false, 1, true},
                    RuleCase{"NonZeroReversed", true, 1, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A pentagram drawn in one go: its centre is crossed twice.
TEST_F(PathDraw, StarCentreDependsOnTheRule) {
  Nodes star;
  for (int i = 0; i < 5; i++) {
    // Each step turns by 4 / 5 of pi, 144 degrees, and so skips one of the five tips. The outline
    // winds round the centre twice: even for rule 0, which leaves it empty, but not zero for rule
    // 1.
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({float(10 + 9 * std::cos(a)), float(10 + 9 * std::sin(a))});
  }
  XPath* path = Polyline(star, true);
  // Even-odd has to come first. Both fills go into the same bitmap without a clear between them,
  // and after the non-zero fill the centre would already be white.
  Fill(path, {{0, 0}, {W, H}}, 0, {0, 0}, 0);
  EXPECT_EQ(Read(dst)[10 * W + 10], Background);
  Fill(path, {{0, 0}, {W, H}}, 0, {0, 0}, 1);
  EXPECT_EQ(Read(dst)[10 * W + 10], Native(White));
}

// Clipped fills leave every pixel outside the clip as it was.
TEST_F(PathDraw, ClipKeepsThePixelsOutside) {
  // Larger than the frame on all sides, so the clip alone decides which pixels turn white.
  XPath* path = Polyline({{-5, -5}, {30, -5}, {30, 30}, {-5, 30}}, true);
  const XRect clip = {{3, 4}, {9, 15}};
  Fill(path, {{0, 0}, {W, H}}, 0, {0, 0}, 1, clip);
  EXPECT_EQ(Diff(Read(dst), WithRect(W, H, clip, Native(White)), W), "");
}

// --- Nothing to draw, errors ------------------------------------------------

// Nothing recorded and nothing reported.
TEST_F(PathDraw, PathsWithoutEdgesDrawNothing) {
  // Sub-path 0 is not even initialised and sub-path 1 has a start point but no line, two ways to
  // have no edge in a path that exists.
  XPath* begun = NewPath(2);
  ASSERT_TRUE(VqInitSubPath(begun, 1, 4));
  VqBeginSubPath(begun, 1, 3, 3);
  XPath* empty = NewPath(3);
  // A real line, so the cases that use it draw nothing because of the width or the position and
  // not because of the path. A width of NaN needs its own case: it compares false with everything,
  // and a plain test for width <= 0 would let it through.
  XPath* line = Polyline({{2, 2}, {9, 9}});
  const struct {
    const char* name;
    std::function<void()> draw;
  } cases[] = {
      {"null fill",
       [&] {
         Fill(nullptr, {{0, 0}, {W, H}});
       }},
      {"null stroke", [&] { Stroke(dst, nullptr, 2, 0); }},
      {"begun only",
       [&] {
         Fill(begun, {{0, 0}, {W, H}});
       }},
      {"begun only, stroked", [&] { Stroke(dst, begun, 2, 0); }},
      {"no sub-paths",
       [&] {
         Fill(empty, {{0, 0}, {W, H}});
       }},
      {"width 0", [&] { Stroke(dst, line, 0, 0); }},
      {"negative width", [&] { Stroke(dst, line, -3, 0); }},
      {"width NaN",
       [&] { Stroke(dst, line, std::numeric_limits<float>::quiet_NaN(), 0); }},
      {"clipped away",
       [&] {
         // The line's area ends at x = 11 even after widening, and the clip starts at 15.
         Fill(line, {{0, 0}, {W, H}}, 0, {0, 0}, 1, {{15, 0}, {W, H}});
       }},
      {"outside the frame",
       [&] {
         Fill(line, {{0, 0}, {W, H}}, 0, {40, 0});
       }},
  };
  for (const auto& c : cases) {
    c.draw();
    // Checked after each case so that the name printed belongs to the call that recorded
    // something.
    EXPECT_TRUE(Pending(dst).empty()) << c.name;
    EXPECT_EQ(Console(), "") << c.name;
  }
  EXPECT_EQ(Diff(Read(dst), Image(W * H, Background), W), "");
}

// Frames that cannot be drawn into report the operation's own codes.
TEST_F(PathDraw, BadDestinationsAreReported) {
  XPath* path = Polyline(Rectangle5x3, true);
  // A valid bitmap, but not in the native format these operations draw into.
  XBitmap* rgb = Create(VQ_PIXEL_FORMAT_RGB565, 8, 8);
  encoders::BitmapSource source;
  source.Width = source.Height = 8;
  source.Compressed = false;
  // One uncompressed frame of 8 x 8 = 64 pixels, just enough to load a bitmap whose pixels come
  // from a resource. Such a bitmap is refused with a code of its own, different from that for a
  // bad frame or format.
  source.Frames.push_back({std::vector<uint32_t>(64, 0xFF00FF00u), {}});
  auto resource = encoders::MakeBitmap(source);
  XBitmap* loaded = VqLoadBitmap(resource->Record());
  ASSERT_TRUE(loaded);
  const XRect r = {{0, 0}, {8, 8}};
  auto fill = [&](XBitmap* aDst, int aFrame) {
    VqFillPath(aDst, path, aFrame, r, r, 0, {0, 0}, White, White, White, White,
               1, 1, 1);
  };
  auto stroke = [&](XBitmap* aDst, int aFrame) {
    VqStrokePath(aDst, path, aFrame, r, r, 0, {0, 0}, 2, 0, 4, White, White,
                 White, White, 1, 1);
  };
  const struct {
    const char* name;
    std::function<void()> draw;
    const char* code;
  } cases[] = {
      {"fill, frame past the end", [&] { fill(dst, 1); }, "code: 157"},
      {"fill, no bitmap", [&] { fill(nullptr, 0); }, "code: 157"},
      {"fill into RGB565", [&] { fill(rgb, 0); }, "code: 157"},
      {"fill into a resource", [&] { fill(loaded, 0); }, "code: 342"},
      {"stroke, negative frame", [&] { stroke(dst, -1); }, "code: 158"},
      {"stroke into RGB565", [&] { stroke(rgb, 0); }, "code: 158"},
      {"stroke into a resource", [&] { stroke(loaded, 0); }, "code: 343"},
  };
  for (const auto& c : cases) {
    c.draw();
    // Looks for the code within the text instead of comparing all of it, so other words in the
    // message do not matter.
    EXPECT_NE(Console().find(c.code), std::string::npos) << c.name;
  }
  EXPECT_TRUE(Pending(dst).empty());
  EXPECT_TRUE(Pending(loaded).empty());
  // Loaded directly and not through the fixture's Create, so the test frees it itself.
  VqFreeBitmap(loaded);
}

// Without memory for an issue the operation reports its own code after the
// issue layer's.
TEST_F(PathDraw, NoIssueIsReported) {
  XPath* path = Polyline(Rectangle5x3, true);
  // The path exists by now, so what fails is the issue the operation asks for. Fill and stroke are
  // told apart by their codes, 125 and 126.
  ExhaustHeap();
  Fill(path, {{0, 0}, {W, H}});
  EXPECT_NE(Console().find("code: 125"), std::string::npos);
  Stroke(dst, path, 2, 0);
  EXPECT_NE(Console().find("code: 126"), std::string::npos);
  RestoreHeap();
  EXPECT_TRUE(Pending(dst).empty());
}

// --- Strokes ----------------------------------------------------------------

struct MarginCase {
  const char* name;
  XFloat width;
  // Caps and joins are combined in one value, and both influence the margin.
  XInt32 style;
  XFloat miter;
  Area expected;
};

class StrokeArea : public PathDraw,
                   public testing::WithParamInterface<MarginCase> {};

// A line from (10, 10) to (20, 10) has the bounds (10, 10, 21, 11); the
// margin M widens them by M + 2 on the left and M + 1 elsewhere.
TEST_P(StrokeArea, IsTheBoundsWidenedByTheMargin) {
  const MarginCase& c = GetParam();
  // Larger than dst because the widest case, Miter, reaches x = 28, which a frame 24 pixels wide
  // would cut off.
  XBitmap* big = Create(VQ_PIXEL_FORMAT_NATIVE, 40, 30);
  // The second node lies half a pixel lower, which makes the bounds one pixel high: 10.5 rounds up
  // to 11.
  XPath* path = Polyline({{10, 10}, {20, 10.5f}});
  Stroke(big, path, c.width, c.style, c.miter);
  XTask* task = OnlyTask(big);
  ASSERT_TRUE(task);
  EXPECT_EQ(FrameArea(big, task), c.expected);
  EXPECT_EQ(task->Token, VQ_TASKID_FILL_POLYGON);
  // The outline of a stroke may overlap itself at corners, and under even-odd such places would
  // become holes; the task therefore asks for non-zero.
  EXPECT_EQ(static_cast<const XFillPolygonData*>(task->Data)->NonZero, 1);
}

// L is half the stroke's width. Flat has M = 2, so the left edge is 10 - 4 = 6, the top 10 - 3 =
// 7, the right 21 + 3 = 24 and the bottom 11 + 3 = 14. The miter case multiplies L by its limit, 2
// * 3 = 6, and moves the left edge to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeArea,
    testing::Values(
        // int(L + 0.5) = 2
        MarginCase{"Flat", 4, VQ_PATH_CAP_FLAT, 4, {6, 7, 24, 14}},
        // int(1.5 L) = 3
        MarginCase{"Square", 4, VQ_PATH_CAP_START_SQUARE, 4, {5, 6, 25, 15}},
        // int(L * limit) = 6
        MarginCase{"Miter", 4, VQ_PATH_JOIN_MITER, 3, {2, 3, 28, 18}},
        // int(L) = 2
        MarginCase{
            "MiterLimitOne", 5.2f, VQ_PATH_JOIN_MITER, 1, {6, 7, 24, 14}},
        // int(L + 0.5) = 3
        MarginCase{"Round",
                   5,
                   VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND,
                   4,
                   {5, 6, 25, 15}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A straight line with flat caps, 4 pixels wide on whole pixels.
TEST_F(PathDraw, StraightStrokeIsAnExactRectangle) {
  // Half the width goes to either side of y = 10, rows 8 to 11, and flat caps add nothing beyond x
  // = 10 and x = 20. No pixel is partly covered, so the comparison can be exact.
  XPath* path = Polyline({{10, 10}, {20, 10}});
  Stroke(dst, path, 4, VQ_PATH_CAP_FLAT);
  EXPECT_EQ(
      Diff(Read(dst), WithRect(W, H, {{10, 8}, {20, 12}}, Native(White)), W),
      "");
}

struct SameStrokeCase {
  const char* name;
  XFloat width;
  // The same path is drawn once with each of the two styles; same tells whether the pictures must
  // agree.
  XInt32 style, sameAs;
  XFloat miter;
  bool same;
};

class StrokeStyles : public PathDraw,
                     public testing::WithParamInterface<SameStrokeCase> {};

// Narrow strokes give up their round parts; a miter limit of 1 never
// miters. An open path with a sharp corner shows caps and joins.
TEST_P(StrokeStyles, NarrowRoundPartsAndMiterLimits) {
  const SameStrokeCase& c = GetParam();
  // The corner at (20, 5) measures about 42 degrees, a miter about 2.8 times as long as the stroke
  // is wide. That is within a limit of 4 and beyond a limit of 1, so the two miter cases fall on
  // different sides.
  XPath* path = Polyline({{4, 4}, {20, 5}, {6, 16}});
  XBitmap* other = Create(VQ_PIXEL_FORMAT_NATIVE, W, H);
  Clear(other, Background);
  Stroke(dst, path, c.width, c.style, c.miter);
  Stroke(other, path, c.width, c.sameAs, c.miter);
  const std::string diff = Diff(Read(dst), Read(other), W);
  if (c.same)
    EXPECT_EQ(diff, "");
  else
    EXPECT_NE(diff, "");
}

// Round caps need a width of 4 and round joins a width of 3, so the cases sit just below and
// exactly on these values. The cases that must differ also prove that the path shows caps and
// joins at all; without them the equal ones could pass for the wrong reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeStyles,
    testing::Values(
        SameStrokeCase{"RoundCapBelow4IsTriangle", 3.9f, VQ_PATH_CAP_ROUND,
                       VQ_PATH_CAP_TRIANGLE, 4, true},
        SameStrokeCase{"RoundCapBelow4IsNotFlat", 3.9f, VQ_PATH_CAP_ROUND,
                       VQ_PATH_CAP_FLAT, 4, false},
        SameStrokeCase{"RoundCapAt4StaysRound", 4, VQ_PATH_CAP_ROUND,
                       VQ_PATH_CAP_TRIANGLE, 4, false},
        SameStrokeCase{"RoundJoinBelow3IsBevel", 2.9f, VQ_PATH_JOIN_ROUND,
                       VQ_PATH_JOIN_BEVEL, 4, true},
        SameStrokeCase{"RoundJoinAt3StaysRound", 3, VQ_PATH_JOIN_ROUND,
                       VQ_PATH_JOIN_BEVEL, 4, false},
        SameStrokeCase{"MiterLimitOneBevels", 4, VQ_PATH_JOIN_MITER,
                       VQ_PATH_JOIN_BEVEL, 1, true},
        SameStrokeCase{"MiterLimitFourMiters", 4, VQ_PATH_JOIN_MITER,
                       VQ_PATH_JOIN_BEVEL, 4, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

class StrokeRing : public PathDraw, public testing::WithParamInterface<int> {};

// A closed square is a ring under every join: its inside stays unfilled.
TEST_P(StrokeRing, ClosedSquareLeavesItsInside) {
  XPath* path = Polyline({{6, 5}, {18, 5}, {18, 17}, {6, 17}}, true);
  Stroke(dst, path, 3, GetParam());
  const Image image = Read(dst);
  // The left and right bands end at x = 7.5 and 16.5, the top and bottom ones at y = 6.5 and 15.5.
  // The block tested keeps more than a pixel away from all four, so no partly covered pixel comes
  // into it.
  for (int y = 8; y < 14; y++)
    for (int x = 9; x < 15; x++)
      ASSERT_EQ(image[y * W + x], Background) << x << ", " << y;
  // The line itself runs 1.5 pixels to either side of the nodes.
  for (int i = 7; i < 16; i++) {
    // Column 5 lies wholly within the left band, 4.5 to 7.5, and column 18 within the right one,
    // 16.5 to 19.5. Rows 5 and 17 do the same for top and bottom. The i + 1 is there because the
    // square starts one pixel further right than down.
    EXPECT_EQ(image[i * W + 5], Native(White)) << "left " << i;
    EXPECT_EQ(image[i * W + 18], Native(White)) << "right " << i;
    EXPECT_EQ(image[5 * W + i + 1], Native(White)) << "top " << i;
    EXPECT_EQ(image[17 * W + i + 1], Native(White)) << "bottom " << i;
  }
  EXPECT_EQ(image[11 * W + 2], Background);
  EXPECT_EQ(image[11 * W + 21], Background);
}

INSTANTIATE_TEST_SUITE_P(Joins, StrokeRing,
                         testing::Values(VQ_PATH_JOIN_BEVEL, VQ_PATH_JOIN_MITER,
                                         VQ_PATH_JOIN_ROUND));

// --- Bitmaps from paths -------------------------------------------------

class PathBitmap : public PathDraw {
protected:
  // Hands back its argument, null included, so that it can be wrapped round any call, even one
  // expected to fail; only real bitmaps enter the list.
  XBitmap* Keep(XBitmap* aBitmap) {
    if (aBitmap) bitmaps.push_back(aBitmap);
    return aBitmap;
  }
};

// Alpha8 masks: a pixel-aligned rectangle is exactly its pixels at 255;
// half-covered columns get half the samples (8 of 16).
TEST_F(PathBitmap, FillCoverageOfRectangles) {
  XPath* whole = Polyline({{2, 3}, {7, 3}, {7, 9}, {2, 9}}, true);
  // Covers the right half of column 2 and the left half of column 6, so both sides of a pixel are
  // tried.
  XPath* halves = Polyline({{2.5f, 3}, {6.5f, 3}, {6.5f, 5}, {2.5f, 5}}, true);
  // Whole pixels must give the same mask in both qualities, with even-odd here and non-zero in the
  // mask after the loop.
  for (XBool antialiased : {0, 1}) {
    XBitmap* mask = Keep(
        VqGetBitmapFromFillPath({12, 10}, whole, 0, {0, 0}, antialiased, 0));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->Format, VQ_PIXEL_FORMAT_ALPHA8);
    EXPECT_EQ(mask->FrameSize.X, 12);
    EXPECT_EQ(mask->FrameSize.Y, 10);
    Image expected(12 * 10, 0);
    for (int y = 3; y < 9; y++)
      for (int x = 2; x < 7; x++)
        expected[y * 12 + x] = 255;
    EXPECT_EQ(Diff(Read(mask), expected, 12), "");
  }
  XBitmap* mask =
      Keep(VqGetBitmapFromFillPath({10, 8}, halves, 0, {0, 0}, 1, 1));
  ASSERT_TRUE(mask);
  Image expected(10 * 8, 0);
  for (int y = 3; y < 5; y++) {
    // 8 of 16 samples are half of 255, 127.5, and the fraction is dropped.
    expected[y * 10 + 2] = expected[y * 10 + 6] = 127;
    for (int x = 3; x < 6; x++)
      expected[y * 10 + x] = 255;
  }
  EXPECT_EQ(Diff(Read(mask), expected, 10), "");
  EXPECT_EQ(Console(), "");
}

TEST_F(PathBitmap, FillPlacementWithFlipAndOffset) {
  XPath* path = Polyline({{0, 0}, {3, 0}, {3, 2}, {0, 2}}, true);
  XBitmap* mask =
      Keep(VqGetBitmapFromFillPath({10, 8}, path, 1, {1, -1}, 1, 1));
  ASSERT_TRUE(mask);
  Image expected(10 * 8, 0);
  // The flip starts from the bottom of the mask: 8 with the offset of -1 is 7, and the path is 2
  // high, which leaves rows 5 and 6. The x offset of 1 gives columns 1 to 3.
  for (int y = 5; y < 7; y++)
    for (int x = 1; x < 4; x++)
      expected[y * 10 + x] = 255;
  EXPECT_EQ(Diff(Read(mask), expected, 10), "");
}

struct MaskCase {
  const char* name;
  Nodes nodes;
  bool closed;
  XFloat width;
  XInt32 style;
  bool flipY;
  XPoint offset;
};

class StrokeMask : public PathBitmap,
                   public testing::WithParamInterface<MaskCase> {};

// The mask made at once holds the very coverage that the recorded stroke
// writes as alpha when it draws white without blending.
TEST_P(StrokeMask, EqualsTheAlphaOfTheRecordedStroke) {
  const MaskCase& c = GetParam();
  XPath* path = Polyline(c.nodes, c.closed);
  XBitmap* mask = Keep(VqGetBitmapFromStrokePath(
      {W, H}, path, c.flipY, c.offset, c.width, c.style, 3, 1));
  ASSERT_TRUE(mask);
  // Cleared to 0 and not to the background, whose alpha of 255 would look like full coverage
  // wherever the stroke does not reach.
  Clear(dst, 0);
  Stroke(dst, path, c.width, c.style, 3, c.flipY, c.offset, 0);
  Image alpha = Read(dst);
  // Alpha is the top byte of a native pixel; shifted down, it has the same range, 0 to 255, as the
  // mask.
  for (XUInt32& pixel : alpha)
    pixel >>= 24;
  const Image coverage = Read(mask);
  EXPECT_EQ(Diff(coverage, alpha, W), "");
  // Two empty images would also be equal, so a number of fully covered pixels is required.
  EXPECT_GT(std::count(coverage.begin(), coverage.end(), 255u), 10);
}

// OpenRound is wide enough, 4.5, to keep both its round caps and its round joins.
// FlippedSquareCaps turns y = 2 into 20 - 3 - 2 = 15 and y = 9.25 into 7.75, so the whole line
// stays inside the mask.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeMask,
    testing::Values(MaskCase{"OpenRound",
                             {{3, 3}, {19, 6.5f}, {8, 15}},
                             false,
                             4.5f,
                             VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND,
                             false,
                             {0, 0}},
                    MaskCase{"ClosedMiter",
                             {{4, 4}, {18, 4}, {11, 15}},
                             true,
                             2.5f,
                             VQ_PATH_JOIN_MITER,
                             false,
                             {1, 0}},
                    MaskCase{"FlippedSquareCaps",
                             {{3, 2}, {17, 9.25f}},
                             false,
                             3,
                             VQ_PATH_CAP_SQUARE,
                             true,
                             {2, -3}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Nothing to make: null, and nothing reported.
TEST_F(PathBitmap, NullCases) {
  XPath* line = Polyline({{2, 2}, {9, 9}});
  XPath* begun = NewPath(1);
  ASSERT_TRUE(VqInitSubPath(begun, 0, 3));
  VqBeginSubPath(begun, 0, 1, 1);
  const struct {
    const char* name;
    std::function<XBitmap*()> make;
  } cases[] = {
      {"null path",
       [&] {
         return VqGetBitmapFromFillPath({8, 8}, nullptr, 0, {0, 0}, 1, 1);
       }},
      {"zero width",
       [&] {
         return VqGetBitmapFromFillPath({0, 8}, line, 0, {0, 0}, 1, 1);
       }},
      {"negative height",
       [&] {
         return VqGetBitmapFromFillPath({8, -1}, line, 0, {0, 0}, 1, 1);
       }},
      {"no edges",
       [&] {
         return VqGetBitmapFromFillPath({8, 8}, begun, 0, {0, 0}, 1, 1);
       }},
      {"outside",
       [&] {
         // The offset of 20 moves the line far past the right edge of a mask 8 pixels wide.
         return VqGetBitmapFromFillPath({8, 8}, line, 0, {20, 0}, 1, 1);
       }},
      {"null stroke",
       [&] {
         return VqGetBitmapFromStrokePath({8, 8}, nullptr, 0, {0, 0}, 2, 0, 3,
                                          1);
       }},
      {"stroke width 0",
       [&] {
         return VqGetBitmapFromStrokePath({8, 8}, line, 0, {0, 0}, 0, 0, 3, 1);
       }},
      {"stroke, no size",
       [&] {
         return VqGetBitmapFromStrokePath({8, 0}, line, 0, {0, 0}, 2, 0, 3, 1);
       }},
      {"stroke outside",
       [&] {
         // Flipped, the line starts from 8 - 30 = -22 and goes up from there, so all of it lies
         // above the mask.
         return VqGetBitmapFromStrokePath({8, 8}, line, 1, {0, -30}, 2, 0, 3,
                                          1);
       }},
  };
  for (const auto& c : cases) {
    // Null is also the answer when memory runs out; the silent console is what tells the two
    // apart.
    EXPECT_EQ(Keep(c.make()), nullptr) << c.name;
    EXPECT_EQ(Console(), "") << c.name;
  }
}

// Without memory for the polygon list: the operation's own code, no
// bitmap and nothing left behind.
TEST_F(PathBitmap, NoMemoryForThePolygonsIsReported) {
  XPath* line = Polyline({{2, 2}, {9, 9}});
  // The line is a valid path that lies inside the mask, so the calls get as far as asking for
  // memory. Fill and stroke again have different codes, 30 and 31.
  ExhaustHeap();
  EXPECT_EQ(Keep(VqGetBitmapFromFillPath({8, 8}, line, 0, {0, 0}, 1, 1)),
            nullptr);
  EXPECT_NE(Console().find("code: 30"), std::string::npos);
  EXPECT_EQ(
      Keep(VqGetBitmapFromStrokePath({8, 8}, line, 0, {0, 0}, 2, 0, 3, 1)),
      nullptr);
  EXPECT_NE(Console().find("code: 31"), std::string::npos);
  RestoreHeap();
}

// --- Issue memory -------------------------------------------------------

// 100 tasks per issue give it 6912 bytes of heap; 90 fills take 3960 of
// them.
class PathIssue : public PathDraw {
protected:
  void RecordFills(XBitmap* aBitmap, int aCount) {
    for (int i = 0; i < aCount; i++) {
      // Single pixels, 40 to a row and three rows apart: fill 41 lands at (1, 3). No two touch the
      // same pixel, so one that is lost cannot be hidden by another. From 25 fills on, the bitmap
      // has to be wider than dst.
      const XRect pixel = {{i % 40, i / 40 * 3}, {i % 40 + 1, i / 40 * 3 + 1}};
      // The colour changes with i, so fills that end up in the wrong place also show in the
      // comparison.
      const XColor c = {XUInt8(i * 5), 100, XUInt8(255 - i), 255};
      VqFillRectangle(aBitmap, 0, Everything, pixel, c, c, c, c, 0);
    }
  }
};

// A disc of 400 edges needs about 3.2 KB: the tasks before it are carried
// out to make room, and the picture is the same as with a flush in between.
TEST_F(PathIssue, ListThatDoesNotFitFlushesTheTasksBeforeIt) {
  XBitmap* a = Create(VQ_PIXEL_FORMAT_NATIVE, 48, 40);
  XBitmap* b = Create(VQ_PIXEL_FORMAT_NATIVE, 48, 40);
  XPath* disc = NewPath(1);
  // The disc reaches up to y = 3, where the second row of fills lies, so its top edge covers some
  // of them and a wrong order of fills and disc would show.
  AddEllipse(disc, 0, 24, 20, 17, 17, 400);
  Clear(a, Background);
  Clear(b, Background);

  RecordFills(a, 90);
  ASSERT_EQ(Pending(a).size(), 90u) << "the fills wait in one issue";
  // The fills leave 6912 - 3960 = 2952 bytes, too few for this list. 91 tasks would still be
  // within the limit of 100, so it is the heap that forces the flush and not the number of tasks.
  VqFillPath(a, disc, 0, Everything, {{0, 0}, {48, 40}}, 0, {0, 0}, Half, Half,
             Half, Half, 1, 1, 1);
  EXPECT_EQ(Console(), "");
  ASSERT_EQ(Pending(a).size(), 1u) << "the fills ran first";
  EXPECT_EQ(Pending(a)[0]->Token, VQ_TASKID_FILL_POLYGON);

  RecordFills(b, 90);
  // The reference: the same drawing, but flushed by hand at the point where the other bitmap must
  // do it by itself.
  VqFlushBitmap(b);
  VqFillPath(b, disc, 0, Everything, {{0, 0}, {48, 40}}, 0, {0, 0}, Half, Half,
             Half, Half, 1, 1, 1);
  EXPECT_EQ(Diff(Read(a), Read(b), 48), "");
  // The disc itself: opaque blue blended half over the background.
  const Image image = Read(a);
  EXPECT_NE(image[20 * 48 + 24], Background);
  // Both pixels are inside the disc, the second about 13 from its centre with a radius of 17, and
  // no fill touches their rows. The same colour over the same background must give the same
  // result.
  EXPECT_EQ(image[20 * 48 + 24], image[30 * 48 + 15]);
}

// The room a list's plain estimate names (header and terminator 32 bytes,
// per sub-path its points) falls short of what recording it reserves (each
// sub-path's worst case before giving back the rest, and a stroke's
// header). An issue left with room in between must be flushed first too.
struct TightCase {
  const char* name;
  bool stroke;
  int estimate, reserved; // bytes, each with the task record's 20
};

class PathIssueTight : public PathIssue,
                       public testing::WithParamInterface<TightCase> {
protected:
  // Records a large polygon, then lines (36 bytes) and fills (44 bytes)
  // until the issue's free heap lies in [aLow, aHigh).
  bool LeaveFree(int aLow, int aHigh) {
    // 700 edges take about 5.7 KB of the 6912 bytes, so a few small tasks are enough to bring the
    // rest down to the range wanted.
    XPath* big = NewPath(1);
    AddEllipse(big, 0, 12, 10, 9, 9, 700);
    Fill(big, {{0, 0}, {W, H}});
    XIssue* issue = GetBitmapFrame(dst, 0)->Surface->Tasks;
    // The free heap is the gap between the two pointers. It is measured after the large polygon is
    // recorded, so what that really took is already included.
    const int start = static_cast<int>(issue->UpperHeap - issue->LowerHeap);
    for (int fills = 0; fills < 10; fills++)
      for (int lines = 0; lines < 10; lines++) {
        // Tries up to nine of each kind. Two sizes, 44 and 36, reach many more totals than one
        // would, which is needed because the range can be as narrow as 8 bytes.
        const int left = start - 44 * fills - 36 * lines;
        if (left < aLow || left >= aHigh) continue;
        RecordFills(dst, fills);
        for (int i = 0; i < lines; i++)
          VqDrawLine(dst, 0, Everything, {0, i}, {5, i}, White, White, 0);
        // Measures again instead of trusting the sum: if a record took a different size, the
        // caller's assertion stops the test before it checks the wrong situation.
        return issue->UpperHeap - issue->LowerHeap == left;
      }
    return false;
  }
};

TEST_P(PathIssueTight, FlushesWhenTheRecordingWouldNotFit) {
  const TightCase& c = GetParam();
  ASSERT_TRUE(LeaveFree(c.estimate, c.reserved));
  // Later compared with 1, to show that tasks were waiting which the new polygon had to push out.
  const size_t before = Pending(dst).size();
  XPath* path = NewPath(1);
  if (c.stroke) {
    Nodes zigzag;
    // 21 nodes make the 20 edges that the byte counts of the stroke case are worked out for; the
    // ellipse below has the 100 edges of the fill case.
    for (int i = 0; i <= 20; i++)
      zigzag.push_back({2.f + i, 8.f + 3 * (i % 2)});
    AddPolyline(path, 0, zigzag, false);
    Stroke(dst, path, 2, VQ_PATH_CAP_FLAT | VQ_PATH_JOIN_BEVEL);
  } else {
    AddEllipse(path, 0, 12, 10, 6, 6, 100);
    Fill(path, {{0, 0}, {W, H}});
  }
  EXPECT_EQ(Console(), "");
  EXPECT_GT(before, 1u);
  ASSERT_EQ(Pending(dst).size(), 1u) << "the tasks before it ran first";
  EXPECT_EQ(Pending(dst)[0]->Token, VQ_TASKID_FILL_POLYGON);
}

// In bytes, the fill is estimated at 864 and reserves 872, the stroke at 676 and 704. With 868
// free, the estimate would say that the fill fits although recording it needs 4 more, which is the
// gap LeaveFree aims for.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathIssueTight,
    testing::Values(
        // 8 e + 12 + 32 + 20 against 28 + 8 (e + 3) + 20 for the last
        // closed sub-path of e = 100 edges.
        TightCase{"ClosedFill", false, 8 * 100 + 64, 8 * 100 + 72},
        // 4 (3 + 8 e + 1) + 20 against the header's 28 more, e = 20.
        TightCase{"OpenStroke", true, 4 * 164 + 20, 28 + 4 * 164 + 20}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A sub-path whose polygon exceeds even an empty issue: the code, the words
// it asked for, and nothing of the operation recorded.
TEST_F(PathIssue, ListLargerThanAnIssueIsAbandoned) {
  XPath* path = NewPath(2);
  // Small enough to be stored, so the operation fails only at the second sub-path and has to take
  // back what it has already written.
  AddEllipse(path, 0, 10, 10, 5, 5, 10);
  AddEllipse(path, 1, 10, 10, 8, 8, 1000);
  Fill(path, {{0, 0}, {W, H}});
  std::string console = Console();
  EXPECT_NE(console.find("code: 187"), std::string::npos) << console;
  // 1000 edges ask for 2 * (1000 + 3) = 2006 words, 8024 bytes, more than the 6912 of an empty
  // issue. No flush can make room for that.
  EXPECT_NE(console.find("info2: 2006"), std::string::npos) << console;
  EXPECT_TRUE(Pending(dst).empty());

  XPath* wave = NewPath(1);
  // By the formula of the tight stroke case, 800 edges need 4 * (3 + 8 * 800 + 1) = 25616 bytes,
  // far beyond an issue.
  ASSERT_TRUE(VqInitSubPath(wave, 0, 800));
  VqBeginSubPath(wave, 0, 0, 10);
  for (int i = 1; i <= 800; i++)
    VqAddSubPathLine(wave, 0, i * 0.03f, 10 + (i % 2));
  Stroke(dst, wave, 2, VQ_PATH_CAP_FLAT);
  console = Console();
  EXPECT_NE(console.find("code: 188"), std::string::npos) << console;
  EXPECT_TRUE(Pending(dst).empty());
  // Covers both operations at once: neither the fill nor the stroke has left a pixel behind.
  EXPECT_EQ(Diff(Read(dst), Image(W * H, Background), W), "");
}

} // namespace
} // namespace gfx_test
