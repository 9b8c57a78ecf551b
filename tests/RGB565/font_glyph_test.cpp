// Glyphs through the encoder and the font reader: every colour depth, the
// sizes that matter, hand-made streams for the code itself, and the
// decoding buffer's memory.
#include "font_fixture.h"
#include "vqfntaccess.h"

namespace resource_test {
namespace {

struct GlyphShape {
  const char* name;
  int width, height;
  // Coverage level at (x, y) of a font with n colours; null: random.
  int (*level)(int x, int y, int n);
};

const GlyphShape Shapes[] = {
    {"Pixel", 1, 1, nullptr},
    {"Row", 7, 1, nullptr},
    {"Column", 1, 9, nullptr},
    {"OddWidth", 3, 5, nullptr},
    {"Digit", 13, 18, nullptr},
    {"Large", 40, 37, nullptr},
    {"Blank", 9, 7, [](int, int, int) { return 0; }},
    {"Full", 9, 7, [](int, int, int n) { return n - 1; }},
    {"Checkerboard", 11, 6,
     [](int x, int y, int n) { return (x + y) % 2 * (n - 1); }},
    {"VerticalStripes", 10, 8,
     [](int x, int, int n) { return x % 3 ? n - 1 : 0; }},
    {"HorizontalStripes", 10, 8,
     [](int, int y, int n) { return y % 2 ? n - 1 : 0; }},
    {"Ramp", 16, 4, [](int x, int y, int n) { return (x + y) % n; }},
};

struct GlyphCase {
  int colors;
  GlyphShape shape;
};

class GlyphRoundTrip : public ResourceTest,
                       public testing::WithParamInterface<GlyphCase> {};

// A font of many glyphs of one shape (each glyph's code starts at another
// bit of the stream); every glyph loads exactly.
TEST_P(GlyphRoundTrip, LoadsEveryGlyphExactly) {
  const GlyphCase& c = GetParam();
  int w = c.shape.width, h = c.shape.height;
  std::vector<encoders::GlyphSource> glyphs;
  for (uint16_t code = 0x30; code < 0x30 + 37; code++) {
    std::vector<uint8_t> coverage = RandomCoverage(c.colors, w * h, code);
    if (c.shape.level)
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
          coverage[y * w + x] = encoders::GlyphLevelValue(
              c.colors, c.shape.level(x + code % 2, y, c.colors));
    glyphs.push_back(Glyph(code, w, h, coverage));
  }
  auto font = encoders::MakeFont(FontOf(c.colors, glyphs));
  XHandle handle = VqFntOpen(font->Record());
  ASSERT_EQ(handle, (XHandle)font->Record());
  for (const encoders::GlyphSource& glyph : glyphs) {
    int result = -1;
    std::vector<uint8_t> loaded =
        LoadGlyph(handle, glyph.CharCode, w, h, &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(loaded, glyph.Coverage) << "glyph " << glyph.CharCode;
  }
}

std::vector<GlyphCase> GlyphCases() {
  std::vector<GlyphCase> cases;
  for (int colors : {2, 4, 16})
    for (const GlyphShape& shape : Shapes)
      cases.push_back({colors, shape});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, GlyphRoundTrip,
                         testing::ValuesIn(GlyphCases()),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.shape.name) + "_" +
                                  std::to_string(aInfo.param.colors) + "Colors";
                         });

// Coverage between the levels is rounded to the nearest level.
TEST_F(ResourceTest, QuantisesCoverageToTheNearestLevel) {
  std::vector<uint8_t> coverage(256);
  for (int i = 0; i < 256; i++)
    coverage[i] = (uint8_t)i;
  for (int colors : {2, 4, 16}) {
    auto font =
        encoders::MakeFont(FontOf(colors, {Glyph('A', 16, 16, coverage)}));
    int result = 0;
    std::vector<uint8_t> loaded =
        LoadGlyph(VqFntOpen(font->Record()), 'A', 16, 16, &result);
    ASSERT_EQ(result, 1);
    int step = 255 / (colors - 1);
    for (int i = 0; i < 256; i++) {
      int nearest = (i + step / 2) / step * step;
      ASSERT_EQ(loaded[i], nearest) << colors << " colours, coverage " << i;
    }
  }
}

// Empty glyphs load at once, whatever their code bits, and write nothing.
TEST_F(ResourceTest, EmptyGlyphsLoadWithoutPixels) {
  auto font = encoders::MakeFont(
      FontOf(16, {Glyph(' ', 0, 0, {}), Glyph('_', 0, 5, {}),
                  Glyph('-', 6, 0, {}), Glyph('x', 2, 2, {255, 0, 0, 255})}));
  XHandle handle = VqFntOpen(font->Record());
  EXPECT_EQ(font->Data().Glyphs[0].Pixel, font->Data().Glyphs[1].Pixel);
  for (uint32_t code : {' ', '_', '-'}) {
    uint8_t area[4] = {1, 2, 3, 4};
    XSurfaceMemory memory{area, 1, 2, nullptr, 0, 0, nullptr};
    EXPECT_EQ(VqFntLoadGlyph(handle, code, &memory), 1) << code;
    EXPECT_EQ(area[0], 1);
    EXPECT_EQ(area[3], 4);
  }
}

TEST_F(ResourceTest, MissingGlyphsAreNotLoaded) {
  auto font = encoders::MakeFont(
      FontOf(4, {Glyph('b', 2, 1, {85, 170}), Glyph('d', 1, 1, {255})}));
  XHandle handle = VqFntOpen(font->Record());
  for (uint32_t code : {0u, (uint32_t)'a', (uint32_t)'c', (uint32_t)'e',
                        0x10062u /* 'b' beyond 16 bits */}) {
    int result = -1;
    std::vector<uint8_t> loaded = LoadGlyph(handle, code, 2, 1, &result);
    EXPECT_EQ(result, 0) << code;
    EXPECT_EQ(loaded, std::vector<uint8_t>(2, GlyphGuard)) << code;
  }
  EXPECT_EQ(console.Take(), "");
}

// The code of every symbol, written here in reading order, decoded from a
// one-pixel glyph of a 16-colour font.
TEST_F(ResourceTest, DecodesEverySymbolOfThePrefixCode) {
  const char* const codes[16] = {"0",     "1000",    "1001",   "11000",
                                 "1010",  "111100",  "11001",  "11010",
                                 "1011",  "111101",  "111110", "1111110",
                                 "11011", "1111111", "11100",  "11101"};
  for (int s = 0; s < 16; s++) {
    // The code starts at bit 29 of the first word so that long codes cross
    // into the next word.
    std::vector<uint32_t> stream(2, 0);
    uint32_t bit = 29;
    for (const char* c = codes[s]; *c; c++, bit++)
      if (*c == '1') stream[bit / 32] |= 1u << (bit % 32);
    encoders::FontData data =
        encoders::EncodeFont(FontOf(16, {Glyph('a', 1, 1, {0})}));
    data.Glyphs[0].Pixel = 29;
    data.Glyphs[1].Pixel = bit;
    data.Pixel = stream;
    encoders::FontResource font(data);
    int result = 0;
    std::vector<uint8_t> loaded =
        LoadGlyph(VqFntOpen(font.Record()), 'a', 1, 1, &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(loaded[0], s * 17) << "code " << codes[s];

    encoders::PrefixCode code = encoders::GlyphSymbolCode(s);
    std::string bits;
    for (int i = code.Length - 1; i >= 0; i--)
      bits += (code.Bits >> i & 1) ? '1' : '0';
    EXPECT_EQ(bits, codes[s]) << "encoder, symbol " << s;
  }
}

// A 2-colour glyph of width 3, made by hand: a symbol's four pixels run on
// into the next row, surplus pixels of the last symbol are dropped, and the
// second row is stored as its difference to the first.
TEST_F(ResourceTest, TwoColourSymbolsRunAcrossRows) {
  // Symbol 6 (pixels 0 1 1 0, code 11001), then symbol 1 (1 0 0 0, code
  // 1000): bits 1 1 0 0 1 1 0 0 0 from bit 0 up.
  encoders::FontData data = encoders::EncodeFont(
      FontOf(2, {Glyph('a', 3, 2, std::vector<uint8_t>(6))}));
  data.Pixel = {0x33};
  data.Glyphs[1].Pixel = 9;
  encoders::FontResource font(data);
  int result = 0;
  std::vector<uint8_t> loaded =
      LoadGlyph(VqFntOpen(font.Record()), 'a', 3, 2, &result);
  ASSERT_EQ(result, 1);
  // Stored rows 0 255 255 / 0 255 0; the second XOR the first: 0 0 255.
  EXPECT_EQ(loaded, (std::vector<uint8_t>{0, 255, 255, 0, 0, 255}));
}

// 4 colours: bits 0..1 of a symbol give the first pixel.
TEST_F(ResourceTest, FourColourSymbolsGiveTheLowBitsFirst) {
  // Symbol 9 = 0b1001: levels 1 then 2; code 111101.
  encoders::FontData data = encoders::EncodeFont(
      FontOf(4, {Glyph('a', 2, 1, std::vector<uint8_t>(2))}));
  data.Pixel = {0b101111};
  data.Glyphs[1].Pixel = 6;
  encoders::FontResource font(data);
  int result = 0;
  EXPECT_EQ(LoadGlyph(VqFntOpen(font.Record()), 'a', 2, 1, &result),
            (std::vector<uint8_t>{85, 170}));
  EXPECT_EQ(result, 1);
}

// A code that ends before the glyph is full leaves the remaining stored
// pixels 0; the next glyph's bits are never taken.
TEST_F(ResourceTest, ShortCodeStopsAtTheNextGlyph) {
  encoders::FontData data = encoders::EncodeFont(FontOf(
      16, {Glyph('a', 2, 2, {255, 255, 255, 255}), Glyph('b', 1, 1, {255})}));
  // 'a' gets symbol 15 (11101) once; 'b' follows at bit 5 with symbol 15.
  data.Pixel = {0b10111'10111};
  data.Glyphs[1].Pixel = 5;
  data.Glyphs[2].Pixel = 10;
  encoders::FontResource font(data);
  XHandle handle = VqFntOpen(font.Record());
  int result = 0;
  // Stored 255 0 / 0 0; the second row XOR the first.
  EXPECT_EQ(LoadGlyph(handle, 'a', 2, 2, &result),
            (std::vector<uint8_t>{255, 0, 255, 0}));
  EXPECT_EQ(LoadGlyph(handle, 'b', 1, 1, &result), (std::vector<uint8_t>{255}));
}

// A stream that ends exactly at a word boundary: the reader must not look
// at the word after it (the sanitizer build sees such a read).
TEST_F(ResourceTest, ReadsNoWordBeyondTheStream) {
  auto font = encoders::MakeFont(
      FontOf(16, {Glyph('a', 8, 4, std::vector<uint8_t>(32, 0))}));
  ASSERT_EQ(font->Data().Pixel.size(), 1u);
  ASSERT_EQ(font->Data().Glyphs[1].Pixel, 32u);
  std::vector<uint32_t> exact(font->Data().Pixel);
  font->MutableRecord().Pixel = exact.data();
  int result = 0;
  EXPECT_EQ(LoadGlyph(VqFntOpen(font->Record()), 'a', 8, 4, &result),
            std::vector<uint8_t>(32, 0));
}

// The decoding buffer is counted while it exists; without memory for it the
// glyph is not loaded and error 35 is reported.
TEST_F(ResourceTest, CountsTheDecodingBufferAndReportsWhenMemoryRunsOut) {
  auto font = encoders::MakeFont(
      FontOf(16, {Glyph('a', 30, 20, RandomCoverage(16, 600, 5))}));
  XHandle handle = VqFntOpen(font->Record());
  VqResourcesMemoryPeak = VqResourcesMemory;
  int result = 0;
  LoadGlyph(handle, 'a', 30, 20, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(VqResourcesMemoryPeak, resourcesAtStart + 600);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);

  std::vector<void*> blocks;
  while (void* block = VqAlloc(64))
    blocks.push_back(block);
  std::vector<uint8_t> loaded = LoadGlyph(handle, 'a', 30, 20, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(loaded, std::vector<uint8_t>(600, GlyphGuard));
  EXPECT_EQ(console.Take().rfind("VEQA ERROR: code: 35\n", 0), 0u);
  for (void* block : blocks)
    VqFree(block);
  LoadGlyph(handle, 'a', 30, 20, &result);
  EXPECT_EQ(result, 1);
}

} // namespace
} // namespace resource_test
