// What the drawing operations record: areas, colour modes, blending dropped
// where it cannot matter, the kinds of warp, and the errors of bad frames.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "drawing_fixture.h"
#include "vqgfxbitmap.h"

namespace gfx_test {
namespace {

// Inspects what drawing records rather than the pixels it leaves: token, flags, area and data of
// the waiting tasks. DrawTaskTest keeps a destination, a native source and the origin of the
// destination frame, because tasks hold surface coordinates. Only hands out a copy of the one
// waiting task and flushes, so that several draws in a test are judged one at a time. Tests that
// follow a task's Data pointer take it from Pending and do so before any flush.
constexpr int W = 40, H = 30;
constexpr XRect Everything = {{-1000, -1000}, {1000, 1000}};
// Their alpha is what decides on blending: A and B are opaque, Half is translucent, Clear is
// invisible.
constexpr XColor A = {255, 0, 0, 255}, B = {0, 255, 0, 255},
                 Half = {0, 0, 255, 128}, Clear = {9, 9, 9, 0};

class DrawTaskTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    dst = Create(VQ_PIXEL_FORMAT_NATIVE, W, H);
    src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
    ASSERT_TRUE(dst && src);
    origin = GetBitmapFrame(dst, 0)->Origin;
  }
  // The single task recorded since the last call, then the issue emptied.
  XTask Only() {
    std::vector<XTask*> tasks = Pending(dst);
    EXPECT_EQ(tasks.size(), 1u);
    // Copied before the flush takes the task out of the issue. With nothing recorded an empty task
    // is returned, so the test goes on after the failed count instead of reading past an empty
    // list.
    XTask task = tasks.empty() ? XTask{} : *tasks[0];
    VqFlushBitmap(dst);
    return task;
  }
  std::array<int, 4> AreaInFrame(const XTask& aTask) {
    return {aTask.X1 - origin.X, aTask.Y1 - origin.Y, aTask.X2 - origin.X,
            aTask.Y2 - origin.Y};
  }
  XBitmap* dst = nullptr;
  XBitmap* src = nullptr;
  XPoint origin{};
};

struct ModeCase {
  // Colours run clockwise from the top left, so A, B, B, A changes from left to right and A, A, B,
  // B from top to bottom.
  const char* name;
  XColor tl, tr, br, bl;
  bool blend;
  int fill;      // flags of a fill
  int copy;      // flags of a copy of a native source
};

// Short names that keep the tables of expected flags readable.
constexpr int E = VQ_TASK_ENTIRE_AREA;
constexpr int Blend = VQ_TASK_ALPHABLEND;

class DrawModes : public DrawTaskTest,
                  public testing::WithParamInterface<ModeCase> {};

TEST_P(DrawModes, PickTheCheapestMode) {
  const ModeCase c = GetParam();
  const XRect rect = {{2, 2}, {12, 12}};
  VqFillRectangle(dst, 0, Everything, rect, c.tl, c.tr, c.br, c.bl, c.blend);
  EXPECT_EQ(Only().Flags, c.fill);
  VqCopyBitmap(dst, src, 0, 0, Everything, rect, {0, 0}, c.tl, c.tr, c.br,
               c.bl, c.blend);
  EXPECT_EQ(Only().Flags, c.copy);
}

// An opaque fill hides what lies below and drops blending, but a copy keeps it since a native
// source may have translucent pixels of its own. Colours that change along one axis count as a
// linear gradient; A, B, A, B changes along both and needs the full one. Without blending even an
// invisible colour is recorded, because its value is written as it is.
INSTANTIATE_TEST_SUITE_P(
    Colours, DrawModes,
    testing::Values(
        ModeCase{"OpaqueSolid", A, A, A, A, true, E | VQ_TASK_SOLID, E | Blend},
        ModeCase{"OpaqueSolidNoBlend", A, A, A, A, false, E | VQ_TASK_SOLID,
                 E},
        ModeCase{"Horizontal", A, B, B, A, true, E | VQ_TASK_LINEAR_GRADIENT,
                 E | VQ_TASK_LINEAR_GRADIENT | Blend},
        ModeCase{"Vertical", A, A, B, B, true, E | VQ_TASK_LINEAR_GRADIENT,
                 E | VQ_TASK_LINEAR_GRADIENT | Blend},
        ModeCase{"FourCorners", A, B, A, B, true, E | VQ_TASK_GRADIENT,
                 E | VQ_TASK_GRADIENT | Blend},
        ModeCase{"Translucent", Half, Half, Half, Half, true,
                 E | VQ_TASK_SOLID | Blend, E | VQ_TASK_SOLID | Blend},
        ModeCase{"TranslucentGradient", A, Half, Half, A, true,
                 E | VQ_TASK_LINEAR_GRADIENT | Blend,
                 E | VQ_TASK_LINEAR_GRADIENT | Blend},
        ModeCase{"TransparentNoBlend", Clear, Clear, Clear, Clear, false,
                 E | VQ_TASK_SOLID, E | VQ_TASK_SOLID}),
    [](const testing::TestParamInfo<ModeCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(DrawTaskTest, OpaqueSourcesNeedNoBlending) {
  XBitmap* rgb = Create(VQ_PIXEL_FORMAT_RGB565, 24, 20);
  XBitmap* alpha = Create(VQ_PIXEL_FORMAT_ALPHA8, 24, 20);
  const XRect rect = {{2, 2}, {12, 12}};
  VqCopyBitmap(dst, rgb, 0, 0, Everything, rect, {0, 0}, A, A, A, A, 1);
  // RGB565 pixels carry no alpha, so with an opaque colour there is nothing to blend although
  // blending was asked for.
  EXPECT_EQ(Only().Flags, E);
  VqTileBitmap(dst, rgb, 0, 0, Everything, rect, {{0, 0}, {5, 5}}, {0, 0}, A,
               A, A, A, 1);
  EXPECT_EQ(Only().Flags, E);
  // An alpha mask is coloured even by one opaque colour.
  VqCopyBitmap(dst, alpha, 0, 0, Everything, rect, {0, 0}, A, A, A, A, 1);
  EXPECT_EQ(Only().Flags, E | VQ_TASK_SOLID | Blend);
}

// Copies from a source with an opaque region: blending only where needed.
TEST_F(DrawTaskTest, OpaqueRegionsOfTheSourceSplitTheCopy) {
  XBitmapFrame* frame = GetBitmapFrame(src, 0);
  // Set straight on the frame, in frame coordinates, so the tests decide what counts as opaque
  // without drawing it: 20 x 18 pixels.
  frame->OpaqueRect = {{2, 2}, {22, 20}};
  // The area lies completely inside: one task without blending.
  VqCopyBitmap(dst, src, 0, 0, Everything, {{10, 10}, {20, 20}}, {5, 5}, A, A,
               A, A, 1);
  // Destination 10 to 20 taken from position (5, 5) reads source pixels 5 to 15, well inside the
  // opaque region.
  EXPECT_EQ(Only().Flags, E);
  // Partly inside, more than 15 x 15: a second, overlapping opaque task.
  VqCopyBitmap(dst, src, 0, 0, Everything, {{0, 0}, {24, 20}}, {0, 0}, A, A,
               A, A, 1);
  std::vector<XTask*> tasks = Pending(dst);
  ASSERT_EQ(tasks.size(), 2u);
  // The blended task covers the whole copy and comes first; the opaque one then goes over the part
  // known to be opaque. Reversing them would blend over pixels already finished.
  EXPECT_EQ(tasks[0]->Flags, E | Blend);
  EXPECT_EQ(AreaInFrame(*tasks[0]), (std::array<int, 4>{0, 0, 24, 20}));
  EXPECT_EQ(tasks[1]->Flags, E | VQ_TASK_OVERLAP);
  EXPECT_EQ(AreaInFrame(*tasks[1]), (std::array<int, 4>{2, 2, 22, 20}));
  // Both tasks point to one data record, which must therefore stay valid until the second has run.
  EXPECT_EQ(tasks[0]->Data, tasks[1]->Data);
  VqFlushBitmap(dst);
  // Covered part of 15 rows only: not worth a task of its own.
  VqCopyBitmap(dst, src, 0, 0, Everything, {{0, 0}, {24, 17}}, {0, 0}, A, A,
               A, A, 1);
  // The copy ends at row 17 and the opaque region starts at row 2, which leaves exactly 15 rows:
  // the limit itself is not yet enough.
  EXPECT_EQ(Only().Flags, E | Blend);
}

TEST_F(DrawTaskTest, LinesCoverTheirPointsWithoutTheEnd) {
  // The end is left out along the longer axis only. From (10, 5) to (2, 8) the columns stop at 3,
  // but row 8 stays in the area because the line may reach it before its end. A single point still
  // records an area of 1 x 1, and the last line is cut to the frame.
  const struct {
    XPoint p1, p2;
    std::array<int, 4> area;
  } cases[] = {{{0, 0}, {10, 0}, {0, 0, 10, 1}},
               {{0, 0}, {0, 0}, {0, 0, 1, 1}},
               {{10, 5}, {2, 8}, {3, 5, 11, 9}},
               {{4, 20}, {6, 3}, {4, 4, 7, 21}},
               {{-5, -5}, {50, 50}, {0, 0, W, H}}};
  for (const auto& c : cases) {
    VqDrawLine(dst, 0, Everything, c.p1, c.p2, A, A, 1);
    const XTask task = Only();
    EXPECT_EQ(AreaInFrame(task), c.area) << c.p1.X << "," << c.p1.Y;
    // Blending was asked for but A is opaque, so it is dropped. The entire-area flag is absent, as
    // a line need not fill the box around it.
    EXPECT_EQ(task.Flags, VQ_TASK_SOLID);
  }
  VqDrawLine(dst, 0, Everything, {0, 0}, {10, 0}, A, Half, 1);
  // One translucent end is enough to keep blending, and two different ends make a gradient.
  EXPECT_EQ(Only().Flags, VQ_TASK_GRADIENT | Blend);
}

// Warps: scaling, affine and perspective by their corners and weights.
struct WarpCase {
  // Corners and weights run clockwise from the top left. The stored weights are those expected in
  // the task; the error code is read only when the token is 0.
  const char* name;
  float x[4], y[4], w[4];
  int token;  // 0: an error instead
  float stored[4];
  int error;
};

class DrawWarpKinds : public DrawTaskTest,
                      public testing::WithParamInterface<WarpCase> {};

TEST_P(DrawWarpKinds, FollowCornersAndWeights) {
  const WarpCase c = GetParam();
  // Larger than the fixture's destination, so that the usual quads of 100 x 50 fit without being
  // cut.
  XBitmap* big = Create(VQ_PIXEL_FORMAT_NATIVE, 120, 60);
  VqWarpBitmap(big, src, 0, 0, c.x[0], c.y[0], c.w[0], c.x[1], c.y[1], c.w[1],
               c.x[2], c.y[2], c.w[2], c.x[3], c.y[3], c.w[3], Everything,
               {{0, 0}, {24, 20}}, A, A, A, A, 0, 0);
  std::vector<XTask*> tasks = Pending(big);
  // An error must leave no task behind, so there is no data to look at and the test ends here.
  if (!c.token) {
    EXPECT_TRUE(tasks.empty());
    EXPECT_NE(Console().find("code: " + std::to_string(c.error)),
              std::string::npos);
    return;
  }
  EXPECT_EQ(Console(), "");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0]->Token, c.token);
  // A scaled quad fills its whole box. A turned or slanted one can leave corners of the box bare,
  // so the flag must not be set for it.
  EXPECT_EQ(tasks[0]->Flags & E, c.token == VQ_TASKID_WARP_SCALE_SURFACE ? E
                                                                          : 0);
  const auto* data = static_cast<const XWarpSurfaceData*>(tasks[0]->Data);
  const XPoint o = GetBitmapFrame(big, 0)->Origin;
  EXPECT_FLOAT_EQ(data->X1, c.x[0] + o.X);
  EXPECT_FLOAT_EQ(data->Y3, c.y[2] + o.Y);
  // Weights of 1, 2, 4, 1 are stored as 1, 0.5, 0.25, 1, while equal weights, be they 3 or -1, all
  // become 1.
  EXPECT_FLOAT_EQ(data->W1, c.stored[0]);
  EXPECT_FLOAT_EQ(data->W2, c.stored[1]);
  EXPECT_FLOAT_EQ(data->W3, c.stored[2]);
  EXPECT_FLOAT_EQ(data->W4, c.stored[3]);
}

// Only upright quads with corners on whole pixels count as scaling: moving one side by half a
// pixel makes the warp affine. Weights may all be negative, but mixed signs are an error. TooHigh
// runs from -3000 to 1200, so it is the extent of 4200 that is refused and not a single
// coordinate.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawWarpKinds,
    testing::Values(
        WarpCase{"Scale", {0, 100, 100, 0}, {0, 0, 50, 50}, {1, 1, 1, 1},
                 VQ_TASKID_WARP_SCALE_SURFACE, {1, 1, 1, 1}, 0},
        WarpCase{"ScaleWithOtherWeights", {0, 100, 100, 0}, {0, 0, 50, 50},
                 {3, 3, 3, 3}, VQ_TASKID_WARP_SCALE_SURFACE, {1, 1, 1, 1}, 0},
        WarpCase{"HalfPixelIsAffine", {0.5f, 100, 100, 0.5f}, {0, 0, 50, 50},
                 {1, 1, 1, 1}, VQ_TASKID_WARP_AFFINE_SURFACE, {1, 1, 1, 1},
                 0},
        WarpCase{"Rotated", {50, 100, 50, 0}, {0, 25, 50, 25}, {1, 1, 1, 1},
                 VQ_TASKID_WARP_AFFINE_SURFACE, {1, 1, 1, 1}, 0},
        WarpCase{"Perspective", {0, 100, 100, 0}, {0, 0, 50, 50}, {1, 2, 4, 1},
                 VQ_TASKID_WARP_PERSP_SURFACE, {1, 0.5f, 0.25f, 1}, 0},
        WarpCase{"NegatedWeights", {0, 100, 100, 0}, {0, 0, 50, 50},
                 {-1, -1, -1, -1}, VQ_TASKID_WARP_SCALE_SURFACE, {1, 1, 1, 1},
                 0},
        WarpCase{"NegativeWeight", {0, 100, 100, 0}, {0, 0, 50, 50},
                 {1, -1, 1, 1}, 0, {}, 166},
        WarpCase{"TooWide", {0, 4200, 4200, 0}, {0, 0, 50, 50}, {1, 1, 1, 1},
                 0, {}, 189},
        WarpCase{"TooHigh", {0, 10, 10, 0}, {-3000, -3000, 1200, 1200},
                 {1, 1, 1, 1}, 0, {}, 189}),
    [](const testing::TestParamInfo<WarpCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Frames that cannot be drawn into report the operation's own error and
// record nothing; frames clipped to nothing report nothing.
TEST_F(DrawTaskTest, BadFramesAreReported) {
  // Serves as a destination here: native frames can be filled, RGB565 ones report an error.
  XBitmap* rgb = Create(VQ_PIXEL_FORMAT_RGB565, 24, 20);
  const XRect r = {{0, 0}, {10, 10}};
  const XRect s = {{0, 0}, {5, 5}};
  struct Case {
    const char* name;
    std::function<void()> draw;
    int code;
  };
  const Case cases[] = {
      {"fill, frame past the end",
       [&] { VqFillRectangle(dst, 1, Everything, r, A, A, A, A, 0); }, 156},
      {"fill, negative frame",
       [&] { VqFillRectangle(dst, -1, Everything, r, A, A, A, A, 0); }, 156},
      {"fill into RGB565",
       [&] { VqFillRectangle(rgb, 0, Everything, r, A, A, A, A, 0); }, 156},
      {"fill, no bitmap",
       [&] { VqFillRectangle(nullptr, 0, Everything, r, A, A, A, A, 0); },
       156},
      {"border", [&] { VqDrawBorder(dst, 1, Everything, r, 1, A, A, A, A, 0); },
       156},
      {"line", [&] { VqDrawLine(dst, 1, Everything, {0, 0}, {5, 5}, A, A, 0); },
       159},
      {"copy, destination",
       [&] { VqCopyBitmap(dst, src, 2, 0, Everything, r, {0, 0}, A, A, A, A,
                          0); },
       160},
      {"copy, source",
       [&] { VqCopyBitmap(dst, src, 0, 1, Everything, r, {0, 0}, A, A, A, A,
                          0); },
       163},
      {"tile, destination",
       [&] { VqTileBitmap(dst, src, 1, 0, Everything, r, s, {0, 0}, A, A, A,
                          A, 0); },
       161},
      {"tile, source",
       [&] { VqTileBitmap(dst, nullptr, 0, 0, Everything, r, s, {0, 0}, A, A,
                          A, A, 0); },
       164},
      {"warp, destination",
       [&] { VqWarpBitmap(dst, src, 1, 0, 0, 0, 1, 5, 0, 1, 5, 5, 1, 0, 5, 1,
                          Everything, s, A, A, A, A, 0, 0); },
       162},
      {"warp, source",
       [&] { VqWarpBitmap(dst, src, 0, -1, 0, 0, 1, 5, 0, 1, 5, 5, 1, 0, 5, 1,
                          Everything, s, A, A, A, A, 0, 0); },
       165},
  };
  for (const Case& c : cases) {
    c.draw();
    // Reading the console must also empty it, or a 156 from an earlier case would satisfy a later
    // one and the final check for silence could not hold.
    EXPECT_NE(Console().find("code: " + std::to_string(c.code)),
              std::string::npos)
        << c.name;
    EXPECT_TRUE(Pending(dst).empty()) << c.name;
    // Checked as well because one of the fills aims at this bitmap and not at the usual
    // destination.
    EXPECT_TRUE(Pending(rgb).empty()) << c.name;
  }
  // The clip starts at 50 beside a frame of 40 pixels, and the copy below starts at column 30 of a
  // source 24 wide. Nothing is left to draw in either case, which is no error.
  VqFillRectangle(dst, 0, {{50, 50}, {60, 60}}, r, A, A, A, A, 0);
  VqCopyBitmap(dst, src, 0, 0, Everything, r, {30, 0}, A, A, A, A, 0);
  EXPECT_EQ(Console(), "");
}

// Border strips keep the whole rectangle, so one gradient spans all four.
TEST_F(DrawTaskTest, BorderStripsShareTheGradientOfTheRectangle) {
  VqDrawBorder(dst, 0, Everything, {{2, 3}, {22, 18}}, 4, A, B, A, B, 0);
  const std::vector<XTask*> tasks = Pending(dst);
  ASSERT_EQ(tasks.size(), 4u);
  // Top and bottom take the full width, left and right only rows 7 to 14 between them. No corner
  // is covered twice, which would show with translucent colours.
  const std::array<int, 4> strips[4] = {
      {2, 3, 22, 7}, {2, 14, 22, 18}, {2, 7, 6, 14}, {18, 7, 22, 14}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(AreaInFrame(*tasks[i]), strips[i]) << i;
    // The task's area is the strip, but its data keeps the uncut rectangle from which the colours
    // are worked out. With the strip's own corners each side would start a gradient of its own.
    const auto* data = static_cast<const XFillRectangleData*>(tasks[i]->Data);
    EXPECT_EQ(data->X1 - origin.X, 2);
    EXPECT_EQ(data->Y1 - origin.Y, 3);
    EXPECT_EQ(data->X2 - origin.X, 22);
    EXPECT_EQ(data->Y2 - origin.Y, 18);
    EXPECT_EQ(tasks[i]->Flags, E | VQ_TASK_GRADIENT);
  }
  VqFlushBitmap(dst);
  // Clipped to the top strip only.
  VqDrawBorder(dst, 0, {{0, 0}, {W, 5}}, {{2, 3}, {22, 18}}, 4, A, A, A, A,
               0);
  // The clip ends at row 5 and the side strips begin at row 7, so only rows 3 and 4 of the top
  // strip remain.
  ASSERT_EQ(Pending(dst).size(), 1u);
  EXPECT_EQ(AreaInFrame(*Pending(dst)[0]), (std::array<int, 4>{2, 3, 22, 5}));
}

// Blending is dropped when the part of the source read is known opaque;
// filtering reads one pixel further.
TEST_F(DrawTaskTest, OpaqueSourcePartsNeedNoBlending) {
  GetBitmapFrame(src, 0)->OpaqueRect = {{0, 0}, {24, 20}};
  // The whole source is opaque. Filtering at its rim reaches outside the opaque region and has to
  // blend, while a part set in by one pixel still reads only known pixels.
  const struct {
    XRect srcRect;
    bool filter;
    int blend;
  } cases[] = {{{{0, 0}, {24, 20}}, false, 0},
               {{{0, 0}, {24, 20}}, true, Blend},
               {{{1, 1}, {23, 19}}, true, 0}};
  for (const auto& c : cases) {
    VqWarpBitmap(dst, src, 0, 0, 0, 0, 1, 24, 0, 1, 24, 20, 1, 0, 20, 1,
                 Everything, c.srcRect, A, A, A, A, 1, c.filter);
    EXPECT_EQ(Only().Flags & (Blend | VQ_TASK_HIGH_QUALITY),
              c.blend | (c.filter ? VQ_TASK_HIGH_QUALITY : 0));
  }
  VqTileBitmap(dst, src, 0, 0, Everything, {{0, 0}, {30, 30}},
               {{0, 0}, {24, 20}}, {0, 0}, A, A, A, A, 1);
  // The area of 30 x 30 is larger than the source, but only the source part counts, since the
  // repeats read the same pixels again.
  EXPECT_EQ(Only().Flags, E);
  GetBitmapFrame(src, 0)->OpaqueRect = {{0, 0}, {24, 19}};
  VqTileBitmap(dst, src, 0, 0, Everything, {{0, 0}, {30, 30}},
               {{0, 0}, {24, 20}}, {0, 0}, A, A, A, A, 1);
  // One source row outside the opaque region is enough to blend everything; unlike a copy, a tile
  // is not split in two.
  EXPECT_EQ(Only().Flags, E | Blend);
  // Translucent colours blend whatever the source.
  VqTileBitmap(dst, src, 0, 0, Everything, {{0, 0}, {30, 30}},
               {{0, 0}, {10, 10}}, {0, 0}, Half, Half, Half, Half, 1);
  EXPECT_EQ(Only().Flags, E | VQ_TASK_SOLID | Blend);
}

// Offsets are stored within the cut source rectangle, whatever was passed.
TEST_F(DrawTaskTest, TileOffsetsAreBroughtIntoTheSource) {
  // The tile of 7 x 5 turns (-2, -6) into (5, 4) and (16, 11) into (2, 1). In the last case the
  // source is cut first, so -1 wraps at the remaining width of 5 and becomes 4, not 8.
  const struct {
    XRect srcRect;
    XPoint offset, stored;
  } cases[] = {{{{3, 4}, {10, 9}}, {0, 0}, {0, 0}},
               {{{3, 4}, {10, 9}}, {-7, -5}, {0, 0}},
               {{{3, 4}, {10, 9}}, {-2, -6}, {5, 4}},
               {{{3, 4}, {10, 9}}, {16, 11}, {2, 1}},
               {{{-4, 15}, {5, 30}}, {-1, 6}, {4, 1}}}; // cut to 5 x 5
  for (const auto& c : cases) {
    VqTileBitmap(dst, src, 0, 0, Everything, {{0, 0}, {20, 20}}, c.srcRect,
                 c.offset, A, A, A, A, 0);
    std::vector<XTask*> tasks = Pending(dst);
    ASSERT_EQ(tasks.size(), 1u);
    const auto* data = static_cast<const XTileSurfaceData*>(tasks[0]->Data);
    EXPECT_EQ(data->OfsX, c.stored.X) << c.offset.X;
    EXPECT_EQ(data->OfsY, c.stored.Y) << c.offset.Y;
    // Empties the issue so that the next case again finds exactly one task.
    VqFlushBitmap(dst);
  }
}

// The source is held while its task waits and let go once it has run.
TEST_F(DrawTaskTest, SourcesAreHeldUntilTheirTasksRan) {
  XSurface* surface = GetBitmapFrame(src, 0)->Surface;
  // Kept as a starting point, so the test depends only on how the counts change and not on their
  // values.
  const int owned = surface->Owned, used = surface->Used;
  VqCopyBitmap(dst, src, 0, 0, Everything, {{0, 0}, {10, 10}}, {0, 0}, A, A,
               A, A, 0);
  VqTileBitmap(dst, src, 0, 0, Everything, {{0, 0}, {10, 10}},
               {{0, 0}, {4, 4}}, {0, 0}, A, A, A, A, 0);
  EXPECT_EQ(surface->Owned, owned);
  // Each waiting task adds one use, so the copy and the tile together make two; Owned stays as it
  // was.
  EXPECT_EQ(surface->Used, used + 2);
  VqFlushBitmap(dst);
  // Running the tasks must give back each use exactly once, or the count would not return to where
  // it began.
  EXPECT_EQ(surface->Used, used);
}

} // namespace
} // namespace gfx_test
