// The text gallery: lines in the application's fonts and in the kerned test
// font, a paragraph wrapped at soft hyphens, and mixed Hebrew, Arabic and
// Latin in display order, drawn by the engine into an RGB565 frame buffer
// and compared exactly with the golden PNGs in tests/RGB565/golden (make
// golden rewrites them). The ink of every line stays within the extent the
// engine measures for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TempixRes.h"
#include "TestFontsRes.h"
#include "console_capture.h"
#include "png_image.h"
#include "test_heap.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqgfxattrtext.h"
#include "vqgfxbidi.h"
#include "vqgfxfont.h"
#include "vqstring.h"

namespace {

using Text = std::u16string;

constexpr int W = 240, H = 136;
constexpr XColor Background{14, 20, 34, 255};
constexpr XColor White{255, 255, 255, 255};
constexpr XColor Amber{255, 176, 48, 255};
constexpr XColor Sky{120, 200, 255, 255};

const XChar* Chars(const Text& aText) {
  return reinterpret_cast<const XChar*>(aText.c_str());
}

// A drawn line: its font, its characters in display order, its pen start
// on the baseline and the columns it has to itself.
struct Line {
  XFont* Font;
  Text Chars;
  XPoint Origin;
  int Left = 0, Right = W;
};

// The engine with a viewport of its own over two host buffers; each test
// draws one update, which goes to the second buffer.
class TextGallery : public testing::Test {
protected:
  TextGallery() : front(W * H), back(W * H) { VqBspDisplayInit(nullptr); }

  void SetUp() override {
    ASSERT_EQ(VqInitGraphicsEngine(nullptr), 1);
    viewport = VqInitViewport({W, H}, {{0, 0}, {W, H}}, 0, 255, front.data(),
                              back.data(), nullptr, nullptr);
    ASSERT_NE(viewport, nullptr);
    large = VqLoadFont(&TempixFontLRes);
    huge = VqLoadFont(&TempixFontXXLRes);
    sans = VqLoadFont(&TestFontsSansRes);
    ASSERT_TRUE(large && huge && sans);
    screen = VqBeginUpdate(viewport);
    ASSERT_NE(screen, nullptr);
    VqFillRectangle(screen, 0, All(), All(), Background, Background, Background,
                    Background, 0);
    console.Take();
  }

  void TearDown() override {
    for (XBidiContext* bidi : contexts)
      VqFreeBidi(bidi);
    VqFreeFont(sans);
    VqFreeFont(huge);
    VqFreeFont(large);
    VqDoneViewport(viewport);
    VqDoneGraphicsEngine();
  }

  static XRect All() { return {{0, 0}, {W, H}}; }

  // Colours top-left, top-right, bottom-right, bottom-left. The rectangle
  // starts at the screen's left edge, so that a first glyph reaching left
  // of the pen is not cut.
  void Draw(const Line& aLine, XColor aTL, XColor aTR, XColor aBR, XColor aBL) {
    const XInt32 ascent = aLine.Font->Ascent;
    VqDrawText(screen, aLine.Font, Chars(aLine.Chars),
               (XInt32)aLine.Chars.size(), 0, All(),
               {{0, aLine.Origin.Y - ascent},
                {W, aLine.Origin.Y + aLine.Font->Descent + 1}},
               {-aLine.Origin.X, -ascent}, 0, 0, aTL, aTR, aBR, aBL, 1);
    lines.push_back(aLine);
  }
  void Draw(const Line& aLine, XColor aColor) {
    Draw(aLine, aColor, aColor, aColor, aColor);
  }

  // Ends the update; the picture is the buffer it drew into.
  pngimage::Image Finish() {
    VqEndUpdate(viewport, All());
    return pngimage::FromPixels(back.data(), 2 * W, W, H,
                                pngimage::PixelFormat::RGB565);
  }

  // Every drawn line's ink, found in its band from ascent above to descent
  // below the baseline, lies within its measured extent and reaches its
  // ends, but for a glyph's outer column whose faint coverage the font's 16
  // levels round away.
  void ExpectInkWithinExtents() {
    const XUInt16 ground = Rgb565(Background);
    for (const Line& line : lines) {
      SCOPED_TRACE(Describe(line.Chars));
      XRect ink{{W, H}, {0, 0}};
      for (int y = line.Origin.Y - line.Font->Ascent;
           y < line.Origin.Y + line.Font->Descent; y++)
        for (int x = line.Left; x < line.Right; x++)
          if (back[y * W + x] != ground) {
            ink.Point1.X = std::min(ink.Point1.X, x - line.Origin.X);
            ink.Point1.Y = std::min(ink.Point1.Y, y - line.Origin.Y);
            ink.Point2.X = std::max(ink.Point2.X, x + 1 - line.Origin.X);
            ink.Point2.Y = std::max(ink.Point2.Y, y + 1 - line.Origin.Y);
          }
      const XRect extent = VqGetTextExtent(line.Font, Chars(line.Chars),
                                           (XInt32)line.Chars.size());
      ASSERT_LT(ink.Point1.X, ink.Point2.X) << "nothing drawn";
      EXPECT_GE(ink.Point1.X, extent.Point1.X);
      EXPECT_LE(ink.Point1.X, extent.Point1.X + 1);
      EXPECT_LE(ink.Point2.X, extent.Point2.X);
      EXPECT_GE(ink.Point2.X, extent.Point2.X - 1);
      EXPECT_GE(ink.Point1.Y, extent.Point1.Y);
      EXPECT_LE(ink.Point2.Y, extent.Point2.Y);
    }
  }

  // The rows of a flow string, in display order.
  static std::vector<Text> Rows(XString aFlow) {
    std::vector<Text> rows;
    if (!aFlow) return rows;
    int position = 1;
    for (int row = 0; row < aFlow[0]; row++) {
      rows.emplace_back(reinterpret_cast<const char16_t*>(aFlow) + position + 1,
                        aFlow[position] - 1);
      position += aFlow[position];
    }
    return rows;
  }

  std::vector<Text> Flow(XFont* aFont, const Text& aText, int aWidth,
                         XBidiContext* aBidi = nullptr) {
    XString string = VqNewStringChar(' ', (int)aText.size());
    for (size_t i = 0; i < aText.size(); i++)
      string[i] = aText[i];
    return Rows(VqParseFlowString(aFont, string, aWidth, -1, aBidi));
  }

  XBidiContext* Bidi(int aSize) {
    XBidiContext* bidi = VqCreateBidi(aSize);
    contexts.push_back(bidi);
    return bidi;
  }

  static XUInt16 Rgb565(XColor aColor) {
    return (XUInt16)((aColor.Red >> 3) << 11 | (aColor.Green >> 2) << 5 |
                     aColor.Blue >> 3);
  }

  static std::string Describe(const Text& aText) {
    std::string text;
    for (char16_t c : aText) {
      if (c >= 0x20 && c < 0x7F) {
        text += (char)c;
      } else {
        char code[12];
        std::snprintf(code, sizeof code, "<%04X>", (unsigned)c);
        text += code;
      }
    }
    return text;
  }

  static std::string GoldenPath(const std::string& aName) {
    return std::string(TEMPIX_GALLERY_DIR) + "/" + aName + ".png";
  }

  static constexpr int PoolBytes = 8 << 20;
  ConsoleCapture console;
  TestHeap heap{PoolBytes};
  std::vector<uint16_t> front, back;
  XViewport* viewport = nullptr;
  XBitmap* screen = nullptr;
  XFont *large = nullptr, *huge = nullptr, *sans = nullptr;
  std::vector<Line> lines;
  std::vector<XBidiContext*> contexts;
};

// The application's two fonts, one line with a gradient, and the test
// font's kerned pairs above the same letters set at their bare advances.
TEST_F(TextGallery, LinesInEachFont) {
  Draw({large, u"Wednesday, 24 June", {6, 22}}, White);
  Draw({huge, u"07:45 Alarm", {6, 60}}, Amber, Amber, Sky, Sky);
  const Text kerned = u"AT LT Ty To Va P. F:";
  Draw({sans, kerned, {6, 86}}, White);
  Draw({sans, u"Tempix keeps the time", {6, 130}}, Sky);
  // The bare advances, one glyph at a time.
  int pen = 6, kerning = 0;
  for (size_t i = 0; i < kerned.size(); i++) {
    VqDrawText(screen, sans, Chars(kerned) + i, 1, 0, All(),
               {{0, 108 - sans->Ascent}, {W, H}}, {-pen, -sans->Ascent}, 0, 0,
               Amber, Amber, Amber, Amber, 1);
    pen += VqGetTextAdvance(sans, Chars(kerned) + i, 1);
    if (i == 0) continue;
    const XInt32 pair = VqGetKerning(sans, kerned[i - 1], kerned[i]);
    if (kerned[i - 1] != ' ' && kerned[i] != ' ') {
      EXPECT_LT(pair, 0) << "every pair of the line is kerned, not "
                         << (char)kerned[i - 1] << (char)kerned[i];
    }
    kerning += pair;
  }
  EXPECT_EQ(VqGetTextAdvance(sans, Chars(kerned), -1), pen - 6 + kerning);
  EXPECT_TRUE(pngimage::MatchesGolden(Finish(), GoldenPath("text_fonts")));
  ExpectInkWithinExtents();
  EXPECT_EQ(console.Take(), "");
}

// A paragraph broken at a width that forces hyphenation, drawn row by row
// in the test font and, beside it, in the application's font, which has no
// soft hyphen and shows the hyphen-minus.
TEST_F(TextGallery, ParagraphHyphenatedAtSoftHyphens) {
  struct Column {
    XFont* Font;
    Text Paragraph;
    int Left, Width;
    XColor Color;
  };
  const Column columns[] = {
      {sans, u"The alarm~clock wakes you gent~ly with a bright~en~ing screen.",
       4, 80, White},
      {large, u"Your tea is ready in three min~utes.", 104, 112, Amber}};
  int hyphenated = 0;
  for (const Column& column : columns) {
    std::vector<Text> rows = Flow(column.Font, column.Paragraph, column.Width);
    ASSERT_GE(rows.size(), 4u);
    const int height =
        column.Font->Ascent + column.Font->Descent + column.Font->Leading;
    ASSERT_LE((int)rows.size() * height, H) << "the column fits the screen";
    for (size_t i = 0; i < rows.size(); i++) {
      const int top = (int)i * height;
      Draw({column.Font,
            rows[i],
            {column.Left, top + column.Font->Ascent},
            column.Left - 4,
            column.Left + column.Width + 4},
           column.Color);
      EXPECT_LE(
          VqGetTextAdvance(column.Font, Chars(rows[i]), (XInt32)rows[i].size()),
          column.Width)
          << Describe(rows[i]);
      if (rows[i].find(u'\u00AD') != Text::npos) {
        EXPECT_EQ(rows[i].find_last_not_of(u'\uFEFF'), rows[i].find(u'\u00AD'))
            << "the hyphen ends its row: " << Describe(rows[i]);
        hyphenated++;
      }
    }
  }
  EXPECT_GE(hyphenated, 2);
  EXPECT_TRUE(pngimage::MatchesGolden(Finish(), GoldenPath("text_paragraph")));
  ExpectInkWithinExtents();
  EXPECT_EQ(console.Take(), "");
}

// Mixed directions: each text goes through the flow parser with a bidi
// context (reordering, bracket mirroring and Arabic shaping) and its rows
// are drawn in display order, right-aligned when the paragraph is
// right-to-left. The last one wraps: its first row's broken space moves to
// the row's visual end, on the left.
TEST_F(TextGallery, MixedDirectionsInDisplayOrder) {
  struct Paragraph {
    Text Chars;
    int Width;
    size_t Rows;
  };
  const Paragraph paragraphs[] = {
      {u"Tempix [\u05E9\u05E2\u05D5\u05DF] 7:30 \u0633\u0627\u0639\u0629!", -1,
       1},
      {u"\u05D4\u05E9\u05E2\u05D5\u05DF \u05DE\u05E6\u05DC\u05E6\u05DC "
       u"(Tempix) \u05D1-7:30",
       -1, 1},
      {u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 "
       u"(\u0645\u0631\u062D\u0628\u0627) 12:45",
       -1, 1},
      {u"\u05E9\u05E2\u05D5\u05DF = \u0633\u0627\u0639\u0629 = clock "
       u"\u0644\u0627",
       -1, 1},
      {u"\u05D4\u05E9\u05E2\u05D5\u05DF \u05DE\u05E6\u05DC\u05E6\u05DC "
       u"\u05D1\u05E9\u05D1\u05E2 \u05D5\u05E9\u05DC\u05D5\u05E9\u05D9\u05DD "
       u"\u05D1\u05D1\u05D5\u05E7\u05E8",
       150, 2},
  };
  int baseline = 2 + sans->Ascent;
  for (const Paragraph& paragraph : paragraphs) {
    XBidiContext* bidi = Bidi((int)paragraph.Chars.size() + 1);
    std::vector<Text> rows = Flow(sans, paragraph.Chars, paragraph.Width, bidi);
    ASSERT_EQ(rows.size(), paragraph.Rows) << Describe(paragraph.Chars);
    for (const Text& row : rows) {
      const int advance =
          VqGetTextAdvance(sans, Chars(row), (XInt32)row.size());
      const int left = VqBidiIsRTL(bidi) ? W - 6 - advance : 6;
      Draw({sans, row, {left, baseline}}, White);
      baseline += 22;
    }
  }
  EXPECT_EQ(lines[4].Chars[0], 0xFEFF) << Describe(lines[4].Chars);
  EXPECT_TRUE(pngimage::MatchesGolden(Finish(), GoldenPath("text_bidi")));
  ExpectInkWithinExtents();
  EXPECT_EQ(console.Take(), "");
}

// Drawing a line in two pieces, the second at the first's advance, gives
// the very pixels of the whole line: the pen moves as far as measured.
TEST_F(TextGallery, PiecesDrawnAtTheirAdvancesMakeTheWholeLine) {
  struct Case {
    XFont* Font;
    Text First, Second;
  };
  const Case cases[] = {{large, u"Set ", u"7:45"},
                        {huge, u"12:", u"30"},
                        {sans, u"Tempix ", u"To Va"},
                        {sans, u"\uFE97\uFE98", u"\uFE94 \u05D0"}};
  int baseline = 0;
  for (const Case& c : cases) {
    baseline += c.Font->Ascent + 2;
    Draw({c.Font, c.First + c.Second, {4, baseline}}, White);
    const int advance =
        VqGetTextAdvance(c.Font, Chars(c.First), (XInt32)c.First.size());
    Draw({c.Font, c.First, {124, baseline}}, White);
    Draw({c.Font, c.Second, {124 + advance, baseline}}, White);
    baseline += c.Font->Descent;
  }
  Finish();
  for (int y = 0; y < H; y++)
    for (int x = 0; x < 120; x++)
      ASSERT_EQ(back[y * W + x], back[y * W + x + 120])
          << "at (" << x << ", " << y << ")";
}

} // namespace
