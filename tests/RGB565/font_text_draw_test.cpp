// Drawing text: the ink on a surface is where the pen model and the text
// measures say it is, in every orientation, clipped, justified and split
// over several tasks.
#include <set>

#include "TempixRes.h"
#include "font_text_fixture.h"
#include "vqgfx.h"

namespace text_test {
namespace {

constexpr int W = 160, H = 48;
constexpr XColor Black{0, 0, 0, 255}, White{255, 255, 255, 255};

using Pixels = std::set<std::pair<int, int>>;

// Only the pixels that differ, for readable failures.
std::string Difference(const Pixels& aInk, const Pixels& aExpected) {
  // A plus marks ink that was not expected, a minus expected ink that is missing. Equal sets give
  // an empty string, which is what EXPECT_INK compares with.
  std::string text;
  for (auto p : aInk)
    if (!aExpected.count(p))
      text += " +(" + std::to_string(p.first) + "," + std::to_string(p.second) +
              ")";
  for (auto p : aExpected)
    if (!aInk.count(p))
      text += " -(" + std::to_string(p.first) + "," + std::to_string(p.second) +
              ")";
  return text;
}
// Being a macro, it lets a failure report the line of the test that used it.
#define EXPECT_INK(aInk, aExpected) EXPECT_EQ(Difference(aInk, aExpected), "")

// Totals over the text tasks seen since the last Clear, with one entry in Flags for each task.
struct Traced {
  int Tasks = 0;
  int Glyphs = 0;
  std::vector<int> Flags;
};

// Called by the engine with the address of the fixture's record as aArg. Other kinds of task, such
// as the fill in Clear, are left out of the counts.
void Trace(XSurface*, XTask* aTask, XHandle aArg, XHandle) {
  if (aTask->Token != VQ_TASKID_DRAW_TEXT) return;
  auto* traced = reinterpret_cast<Traced*>(aArg);
  traced->Tasks++;
  traced->Glyphs += static_cast<XDrawTextData*>(aTask->Data)->NoOfGlyphs;
  // Only the low twelve bits are kept, so that tests can compare them directly with the mode and
  // blend flags.
  traced->Flags.push_back(aTask->Flags & 0x0FFF);
}

class DrawTextTest : public TextTest {
protected:
  void SetUp() override {
    TextTest::SetUp();
    bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {W, H}, 0, 1);
    ASSERT_NE(bitmap, nullptr);
    Clear();
    // The engine keeps the address of the member from here on, and TearDown has to take the
    // callback away before the fixture dies.
    VqTraceTasks(Trace, (XHandle)&traced, 0);
  }
  // Undoes SetUp backwards: the trace goes first because it points into this object, and the
  // bitmap is freed while the base class still has its core running.
  void TearDown() override {
    VqTraceTasks(nullptr, 0, 0);
    VqFreeBitmap(bitmap);
    TextTest::TearDown();
  }

  // The flush comes before the reset, so that work still pending on the bitmap does not show up in
  // the counts of the next drawing.
  void Clear() {
    VqFillRectangle(bitmap, 0, All(), All(), Black, Black, Black, Black, 0);
    VqFlushBitmap(bitmap);
    traced = {};
  }

  static XRect All() { return {{0, 0}, {W, H}}; }

  // With orientation 0 the text origin is the rectangle's top left corner minus aSrc, so a
  // negative source point moves the text right and down: corner (10, 4) and source (-3, -20) put
  // it at (13, 24). The flush makes the ink readable and the task counts final.
  void Draw(const Text& aText, XRect aRect, XPoint aSrc = {0, 0},
            int aOrientation = 0, XRect aClip = All(), int aMinWidth = 0) {
    VqDrawText(bitmap, font, Chars(aText), (XInt32)aText.size(), 0, aClip,
               aRect, aSrc, aMinWidth, aOrientation, White, White, White, White,
               1);
    VqFlushBitmap(bitmap);
  }

  Pixels Ink() {
    Pixels ink;
    XBitmapLockRecord* lock = VqLockBitmap(bitmap, 0, All(), 1, 0);
    // EXPECT with an early return, since ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(lock, nullptr);
    if (!lock) return ink;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        XUInt32 pixel =
            *reinterpret_cast<XUInt32*>(static_cast<XUInt8*>(lock->Pixel1) +
                                        y * lock->Pitch1Y + x * lock->Pitch1X);
        // A pixel with any trace of colour counts as ink, however faint. The top eight bits are
        // masked off on both sides and do not matter.
        if ((pixel & 0xFFFFFF) != (Pack(Black) & 0xFFFFFF)) ink.insert({x, y});
      }
    VqUnlockBitmap(lock);
    return ink;
  }

  static XUInt32 Pack(XColor aColor) {
    return VqPackColor(aColor.Red, aColor.Green, aColor.Blue, aColor.Alpha);
  }

  // Text-space pixel (u, v) of the model on the frame for an origin and
  // orientation; aPen0 shifts the pen (justification tests pass their own).
  Pixels Expected(const Text& aText, XPoint aOrigin, int aOrientation,
                  XRect aClip = All()) {
    // A set, because kerned boxes may overlap and a pixel covered twice is still one pixel of ink.
    Pixels pixels;
    for (const Reference::Placed& p : reference.Layout(aText))
      for (int v = p.Glyph.OriginY; v < p.Glyph.OriginY + p.Glyph.Height; v++)
        for (int u = p.Left; u < p.Left + p.Glyph.Width; u++) {
          int x, y;
          // The -1 appears where an axis runs backwards: a pixel fills the cell from u to u + 1,
          // and mirrored it ends at the origin instead of starting there. With origin (32, 42) at
          // 90 degrees, text pixel (0, -8) lands on (24, 41).
          switch (aOrientation) {
          case 90:
            x = aOrigin.X + v, y = aOrigin.Y - 1 - u;
            break;
          case 180:
            x = aOrigin.X - 1 - u, y = aOrigin.Y - 1 - v;
            break;
          case 270:
            x = aOrigin.X - 1 - v, y = aOrigin.Y + u;
            break;
          default:
            x = aOrigin.X + u, y = aOrigin.Y + v;
            break;
          }
          // Right and bottom edges are exclusive.
          if (x >= aClip.Point1.X && x < aClip.Point2.X &&
              y >= aClip.Point1.Y && y < aClip.Point2.Y)
            pixels.insert({x, y});
        }
    return pixels;
  }

  // Starts inside out, so the first pixel sets all four edges, and an empty set returns that
  // inverted rectangle. The far edges are exclusive: a lone pixel (3, 5) gives (3, 5)-(4, 6).
  static XRect Bounds(const Pixels& aPixels) {
    XRect r{{1 << 20, 1 << 20}, {-(1 << 20), -(1 << 20)}};
    for (auto [x, y] : aPixels) {
      r.Point1.X = std::min(r.Point1.X, x);
      r.Point1.Y = std::min(r.Point1.Y, y);
      r.Point2.X = std::max(r.Point2.X, x + 1);
      r.Point2.Y = std::max(r.Point2.Y, y + 1);
    }
    return r;
  }

  XBitmap* bitmap = nullptr;
  Traced traced;
};

TEST_F(DrawTextTest, InkIsWhereTheMeasuresSayItIs) {
  // The samples cover kerning, a 'j' whose ink starts left of the pen, an ellipsis that the font
  // lacks and shows as three full stops, a line feed, and a 'Z' replaced by the default glyph.
  for (Text text : {Text(u"AVAT"), Text(u"Tojab"), Text(u"g\u2026w x"),
                    Text(u"A\nV"), Text(u"jZb")}) {
    SCOPED_TRACE(testing::Message() << "length " << text.size());
    Clear();
    Draw(text, {{10, 4}, {150, 40}}, {-3, -20});
    const Pixels ink = Ink();
    EXPECT_INK(ink, Expected(text, {13, 24}, 0));
    XRect extent = VqGetTextExtent(font, Chars(text), (XInt32)text.size());
    XRect bounds = Bounds(ink);
    // The extent is relative to the text origin, so (13, 24) is taken off the ink's bounds first.
    // Exact equality works because the test glyphs are solid boxes.
    EXPECT_EQ(bounds.Point1.X - 13, extent.Point1.X);
    EXPECT_EQ(bounds.Point2.X - 13, extent.Point2.X);
    EXPECT_EQ(bounds.Point1.Y - 24, extent.Point1.Y);
    EXPECT_EQ(bounds.Point2.Y - 24, extent.Point2.Y);
  }
  // A line feed joins both parts: AV kerned as if it were not there.
  EXPECT_EQ(Count(Console(), "code: 180"), 2); // Z drawn and measured
}

// The advance is where the next text continues without a gap.
TEST_F(DrawTextTest, AdvanceContinuesTheText) {
  // 14 by the glyph table: A 7, V 6 less 2 for kerning, j 3. The cut falls between 'j' and 'a',
  // which have no kerning pair, so drawing in two parts loses nothing.
  const XInt32 advance = Advance(u"AVj");
  Draw(u"AVj", {{10, 4}, {150, 40}}, {0, -20});
  Draw(u"ab", {{10 + advance, 4}, {150, 40}}, {0, -20});
  Pixels apart = Ink();
  Clear();
  Draw(u"AVjab", {{10, 4}, {150, 40}}, {0, -20});
  EXPECT_INK(apart, Ink());
}

struct OrientationCase {
  int Orientation;
  XPoint Origin; // for the rectangle (20, 4)-(120, 44) and source (-2, -12)
};

class OrientationTest : public DrawTextTest,
                        public testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, RotatedTextStartsAtItsCorner) {
  const OrientationCase& c = GetParam();
  // For 90 degrees the origin is (20 + 12, 44 - 2) = (32, 42). The text fits into the rectangle in
  // each of the four orientations, so the model needs no clip.
  Draw(u"Tojab", {{20, 4}, {120, 44}}, {-2, -12}, c.Orientation);
  EXPECT_INK(Ink(), Expected(u"Tojab", c.Origin, c.Orientation));
  EXPECT_EQ(traced.Tasks, 1);
}

// 0: (x1 - sx, y1 - sy); 90: (x1 - sy, y2 + sx); 180: (x2 + sx, y2 + sy);
// 270: (x2 + sy, y1 - sx).
INSTANTIATE_TEST_SUITE_P(Orientations, OrientationTest,
                         testing::Values(OrientationCase{0, {22, 16}},
                                         OrientationCase{90, {32, 42}},
                                         OrientationCase{180, {118, 32}},
                                         OrientationCase{270, {108, 6}}));

TEST_F(DrawTextTest, ClippedTextRecordsOnlyVisibleGlyphs) {
  // Ten 'x' of 5 pixels at 10, 15, ...; the clip starts inside the fourth.
  const Text text(10, u'x');
  // The glyph at 25 loses its first two pixels and the one at 40 its last. The glyph at 20 ends at
  // 25 and the next starts at 45, both outside.
  const XRect clip{{27, 0}, {44, H}};
  Draw(text, {{10, 4}, {150, 40}}, {0, -20}, 0, clip);
  EXPECT_INK(Ink(), Expected(text, {10, 24}, 0, clip));
  EXPECT_EQ(traced.Tasks, 1);
  EXPECT_EQ(traced.Glyphs, 4); // x at 25, 30, 35, 40
}

TEST_F(DrawTextTest, NothingVisibleRecordsNothing) {
  Draw(u"abx", {{10, 4}, {150, 40}}, {0, -20}, 0, {{0, 0}, {5, H}});
  // A source Y of 100 puts the baseline at 4 - 100 = -96, far above the bitmap.
  Draw(u"abx", {{10, 4}, {150, 40}}, {0, 100});
  Draw(u"", {{10, 4}, {150, 40}});
  // One transparent corner is not enough to skip the text, as the others still show. The call
  // after it has four transparent corners and must record nothing.
  VqDrawText(bitmap, font, Chars(u"abx"), 3, 0, All(), {{10, 4}, {150, 40}},
             {0, -20}, 0, 0, White, White, White, {255, 255, 255, 0}, 1);
  VqDrawText(bitmap, font, Chars(u"abx"), 3, 0, All(), {{10, 4}, {150, 40}},
             {0, -20}, 0, 0, XColor{}, XColor{}, XColor{}, XColor{}, 1);
  VqFlushBitmap(bitmap);
  EXPECT_EQ(traced.Tasks, 1); // only the one with some visible colour
  EXPECT_EQ(Console(), "");
}

TEST_F(DrawTextTest, ColourModeAndBlendFlags) {
  // Colours that match in neighbouring pairs need only a linear gradient, while the alternating
  // ones of the second call need the full one. The last argument alone decides about the blend
  // flag.
  VqDrawText(bitmap, font, Chars(u"ab"), 2, 0, All(), {{10, 4}, {150, 40}},
             {0, -20}, 0, 0, White, White, Black, Black, 0);
  VqDrawText(bitmap, font, Chars(u"ab"), 2, 0, All(), {{10, 4}, {150, 40}},
             {0, -20}, 0, 0, White, Black, White, Black, 1);
  VqFlushBitmap(bitmap);
  ASSERT_EQ(traced.Flags.size(), 2u);
  EXPECT_EQ(traced.Flags[0], VQ_TASK_LINEAR_GRADIENT);
  EXPECT_EQ(traced.Flags[1], VQ_TASK_GRADIENT | VQ_TASK_ALPHABLEND);
}

// Ten extra pixels over three spaces move the words by 3, 7 and 10.
TEST_F(DrawTextTest, JustifiedTextWidensItsSpaces) {
  const Text text = u"a b x o";
  const int natural = Advance(text);
  Draw(text, {{10, 4}, {150, 40}}, {0, -20}, 0, All(), natural + 10);
  Pixels expected;
  // Each space gets its rounded share of the running total, 10/3, 20/3 and 10, so no pixel is
  // lost. With the natural advances 10, 20 and 29 in front of them, the later words start at 13,
  // 27 and 39.
  const std::pair<Text, int> words[] = {{u"a", 0},
                                        {u"b", Advance(u"a ") + 3},
                                        {u"x", Advance(u"a b ") + 7},
                                        {u"o", Advance(u"a b x ") + 10}};
  for (auto& [word, pen] : words)
    for (auto p : Expected(word, {10 + pen, 24}, 0))
      expected.insert(p);
  EXPECT_INK(Ink(), expected);
  // The caret in front of the 'o' must include the widened spaces too, so measuring and drawing
  // agree on 39.
  EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(text), -1, 6, natural + 10),
            Advance(u"a b x ") + 10);
}

// With a tiny issue heap one line needs several tasks; each continues with
// the pen where the last stopped.
TEST_F(DrawTextTest, LongTextIsSplitOverSeveralTasks) {
  // The bitmap belongs to the old core and goes first, and the limit is set before the new core
  // starts. The trace is not installed again: the counts below rely on it surviving the restart.
  VqFreeBitmap(bitmap);
  VqDoneGfxCore();
  VqMaxIssueTasks = 1;
  ASSERT_EQ(VqInitGfxCore(), 1);
  bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {W, H}, 0, 1);
  ASSERT_NE(bitmap, nullptr);
  Clear();
  // Kerned full stops: 70 glyphs 2 pixels apart, more than one issue holds.
  const Text text(70, u'.');
  // Each full stop advances 3 less 1 for kerning, so the last pen is at 138 and the whole line
  // fits into the 160 pixels without clipping.
  Draw(text, {{0, 4}, {W, 40}}, {0, -20});
  EXPECT_INK(Ink(), Expected(text, {0, 24}, 0));
  EXPECT_GT(traced.Tasks, 1);
  // The sum over the tasks shows that no glyph is dropped or recorded twice where the text is
  // split.
  EXPECT_EQ(traced.Glyphs, (int)text.size());
}

// Every use the tasks took is given back once they ran.
TEST_F(DrawTextTest, GlyphUsesAreReleasedAfterDrawing) {
  Draw(u"AVA", {{10, 4}, {150, 40}}, {0, -20});
  for (char16_t c : {u'A', u'V'}) {
    XCachedGlyph* glyph = VqFindGlyph((void*)(XHandle)font->Tag, c);
    ASSERT_NE(glyph, nullptr);
    // The one use left is that of the look-up just above, which VqFreeGlyph returns. A use kept by
    // the drawing would make it 2 or more.
    EXPECT_EQ(glyph->Used, 1);
    VqFreeGlyph(glyph);
  }
}

TEST_F(DrawTextTest, DestinationErrors) {
  VqDrawText(bitmap, nullptr, Chars(u"a"), 1, 0, All(), All(), {0, 0}, 0, 0,
             White, White, White, White, 1);
  // Console() hands out only what was printed since its last call, so the counts in this test
  // start afresh after each check.
  EXPECT_EQ(Count(Console(), "code: 168"), 1);
  VqDrawText(bitmap, font, Chars(u"a"), 1, 1, All(), All(), {0, 0}, 0, 0, White,
             White, White, White, 1);
  VqDrawText(nullptr, font, Chars(u"a"), 1, 0, All(), All(), {0, 0}, 0, 0,
             White, White, White, White, 1);
  EXPECT_EQ(Count(Console(), "code: 167"), 2);
  // An alpha-only bitmap is refused as a destination with the same code as a missing one.
  XBitmap* alpha = VqCreateBitmap(VQ_PIXEL_FORMAT_ALPHA8, {8, 8}, 0, 1);
  VqDrawText(alpha, font, Chars(u"a"), 1, 0, All(), All(), {0, 0}, 0, 0, White,
             White, White, White, 1);
  EXPECT_EQ(Count(Console(), "code: 167"), 1);
  VqFreeBitmap(alpha);
}

} // namespace
} // namespace text_test

namespace text_test {
namespace {

// The application's font: drawn coverage sits where the caret positions and
// glyph metrics put it.
class AppFontTest : public DrawTextTest {};

TEST_F(AppFontTest, ApplicationFontDrawsWhereItMeasures) {
  XFont* app = VqLoadFont(&TempixFontLRes);
  ASSERT_NE(app, nullptr);
  const Text text = u"Tempix 12:45 AV";
  const XChar* chars = Chars(text);
  // The length -1 means up to the terminating zero. The rectangle's corner (4, 4) and source (0,
  // -24) put the origin at (4, 28), the numbers used for px and py below.
  VqDrawText(bitmap, app, chars, -1, 0, All(), {{4, 4}, {W, H}}, {0, -24}, 0, 0,
             White, White, White, White, 1);
  VqFlushBitmap(bitmap);

  Pixels expected;
  for (size_t i = 0; i < text.size(); i++) {
    const int pen = VqGetPositionAtTextColumn(app, chars, -1, (int)i, 0);
    const int next = VqGetPositionAtTextColumn(app, chars, -1, (int)i + 1, 0);
    XGlyphMetricsRecord m{};
    ASSERT_TRUE(VqGetGlyphMetrics(app, chars[i], &m));
    XGlyphLockRecord* lock = VqLockGlyph(app, chars[i]);
    ASSERT_NE(lock, nullptr);
    // The glyph ends where the next caret is, kerned or not.
    EXPECT_EQ(next - pen,
              m.Advance + (i ? VqGetKerning(app, chars[i - 1], chars[i]) : 0));
    // Real glyphs are not solid boxes, so the expected ink is gathered from the coverage in the
    // cache, counting each value other than zero.
    for (int y = 0; y < m.Height; y++)
      for (int x = 0; x < m.Width; x++)
        if (lock->Pixel[y * lock->PitchY + x * lock->PitchX]) {
          const int px = 4 + pen + m.OriginX + x, py = 28 + m.OriginY + y;
          if (px >= 4 && px < W) // the rectangle's left edge and the frame
            expected.insert({px, py});
        }
    VqUnlockGlyph(lock);
  }
  const Pixels ink = Ink();
  EXPECT_INK(ink, expected);
  XRect extent = VqGetTextExtent(app, chars, -1);
  XRect bounds = Bounds(ink);
  // Only bounds here, no equality: a glyph's outer columns may have no coverage, and ink left of
  // the rectangle is cut off, so the drawn ink can be narrower than the extent.
  EXPECT_GE(bounds.Point1.X - 4, extent.Point1.X);
  EXPECT_LE(bounds.Point2.X - 4, extent.Point2.X);
  EXPECT_EQ(VqGetTextAdvance(app, chars, -1),
            VqGetPositionAtTextColumn(app, chars, -1, (int)text.size(), 0));
  // The base class frees only its own test font, so this one is released here while the core is
  // still up.
  VqFreeFont(app);
}

} // namespace
} // namespace text_test
