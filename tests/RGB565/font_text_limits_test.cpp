// Text at the limits of the engine: a glyph cache too small for one line,
// glyphs too large for it, and destinations text may not be drawn into.
#include "font_text_fixture.h"
#include "vqgfx.h"

namespace text_test {
namespace {

constexpr XColor White{255, 255, 255, 255};

int TextTasks = 0;

void CountTextTasks(XSurface*, XTask* aTask, XHandle, XHandle) {
  TextTasks += aTask->Token == VQ_TASKID_DRAW_TEXT;
}

// Forty different 14 x 14 boxes: a 64 x 64 glyph cache holds a quarter.
std::vector<GlyphSpec> LargeGlyphs() {
  std::vector<GlyphSpec> glyphs;
  for (char16_t c = 'A'; c < 'A' + 40; c++)
    glyphs.push_back({c, 0, -14, 14, 14, 15});
  return glyphs;
}

class SmallCacheTest : public gfx_test::GfxTest {
protected:
  SmallCacheTest() {
    VqMaxGlyphSurfaceWidth = 64;
    VqMaxGlyphSurfaceHeight = 64;
  }
  void SetUp() override {
    GfxTest::SetUp();
    resource = MakeTestFont(LargeGlyphs(), 0);
    font = VqLoadFont(resource->Record());
    bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {Width, 20}, 0, 1);
    ASSERT_TRUE(font && bitmap);
    VqFillRectangle(bitmap, 0, All(), All(), {}, {}, {}, {}, 0);
    VqFlushBitmap(bitmap);
    TextTasks = 0;
    VqTraceTasks(CountTextTasks, 0, 0);
  }
  void TearDown() override {
    VqFreeBitmap(bitmap);
    VqFreeFont(font);
    GfxTest::TearDown();
  }
  static XRect All() { return {{0, 0}, {Width, 20}}; }

  // Columns 0 .. Width - 1 that hold ink on row 10.
  std::vector<bool> InkedColumns() {
    std::vector<bool> inked(Width);
    XBitmapLockRecord* lock = VqLockBitmap(bitmap, 0, All(), 1, 0);
    EXPECT_NE(lock, nullptr);
    for (int x = 0; lock && x < Width; x++)
      inked[x] = *reinterpret_cast<XUInt32*>(
                     static_cast<XUInt8*>(lock->Pixel1) + 10 * lock->Pitch1Y +
                     x * lock->Pitch1X) != 0;
    VqUnlockBitmap(lock);
    return inked;
  }

  static constexpr int Width = 620;
  std::unique_ptr<encoders::FontResource> resource;
  XFont* font = nullptr;
  XBitmap* bitmap = nullptr;
};

// The run that holds the cache's glyphs is closed and flushed, and the line
// goes on in a new task.
TEST_F(SmallCacheTest, LineLargerThanTheGlyphCacheIsDrawnWhole) {
  Text text;
  for (const GlyphSpec& g : LargeGlyphs())
    text += g.Code;
  VqDrawText(bitmap, font, reinterpret_cast<const XChar*>(text.c_str()), -1, 0,
             All(), All(), {0, -16}, 0, 0, White, White, White, White, 1);
  VqFlushBitmap(bitmap);
  std::vector<bool> inked = InkedColumns();
  for (int x = 0; x < Width; x++)
    ASSERT_EQ(inked[x], x < 600 && x % 15 < 14) << x;
  EXPECT_GT(TextTasks, 2);
  EXPECT_EQ(Console(), "");
}

// A glyph the cache can never hold ends the drawing (148, then 181); what
// came before it is drawn.
TEST_F(SmallCacheTest, GlyphTooLargeStopsTheDrawing) {
  auto big =
      MakeTestFont({{'a', 0, -14, 14, 14, 15}, {'W', 0, -14, 70, 14, 71}}, 0);
  XFont* bigFont = VqLoadFont(big->Record());
  VqDrawText(bitmap, bigFont, reinterpret_cast<const XChar*>(u"aWa"), -1, 0,
             All(), All(), {0, -16}, 0, 0, White, White, White, White, 1);
  VqFlushBitmap(bitmap);
  std::vector<bool> inked = InkedColumns();
  for (int x = 0; x < 120; x++)
    ASSERT_EQ(inked[x], x < 14) << x;
  const std::string console = Console();
  EXPECT_NE(console.find("code: 148"), std::string::npos) << console;
  EXPECT_NE(console.find("code: 181"), std::string::npos) << console;
  VqFreeFont(bigFont);
}

// Frames of resource bitmaps are read-only.
TEST_F(SmallCacheTest, ResourceBitmapIsReadOnly) {
  encoders::BitmapSource source;
  source.Width = source.Height = 4;
  source.Compressed = false;
  source.Frames.push_back({std::vector<uint32_t>(16, 0xFF00FF00u), {}});
  auto resource = encoders::MakeBitmap(source);
  XBitmap* constant = VqLoadBitmap(resource->Record());
  ASSERT_NE(constant, nullptr);
  VqDrawText(constant, font, reinterpret_cast<const XChar*>(u"A"), 1, 0, All(),
             All(), {0, -16}, 0, 0, White, White, White, White, 1);
  EXPECT_NE(Console().find("code: 348"), std::string::npos);
  VqFreeBitmap(constant);
}

} // namespace
} // namespace text_test
