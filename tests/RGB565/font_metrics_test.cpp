// Font records: opening, metrics, glyph look-up and kerning.
#include "font_fixture.h"
#include "vqfntaccess.h"

namespace resource_test {
namespace {

// A font handle is the address of its record, so the resource has to outlive the handle; here the
// local unique pointer keeps it alive to the end of the test. The expected metrics are not set in
// this test, they come with the source that FontOf builds.
TEST_F(ResourceTest, OpensFontsAndReportsTheirMetrics) {
  auto font = encoders::MakeFont(FontOf(4, {Glyph('a', 1, 1, {0})}));
  XHandle handle = VqFntOpen(font->Record());
  ASSERT_EQ(handle, (XHandle)font->Record());
  XInt32 ascent = 0, descent = 0, leading = 0;
  XChar defChar = 0;
  EXPECT_EQ(VqFntGetMetrics(handle, &ascent, &descent, &leading, &defChar), 1);
  EXPECT_EQ(ascent, 14);
  EXPECT_EQ(descent, 4);
  EXPECT_EQ(leading, 1);
  EXPECT_EQ(defChar, 0x25A1);
  VqFntClose(handle);
  // A null record gives handle 0 without an error message: the console check below covers the
  // whole test, this call included.
  EXPECT_EQ(VqFntOpen(nullptr), 0u);
  EXPECT_EQ(console.Take(), "");
}

// The statement runs in a child process. A refused record ends it with code 3, while an accepted
// one would reach exit(0) and fail the test. The 0x in the pattern is optional because its
// presence in a printed pointer depends on the platform.
TEST(FontDeathTest, WrongMagicStopsTheSystem) {
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        auto font = encoders::MakeFont(FontOf(16, {}));
        font->MutableRecord().MagicNo = VQ_MAGIC_NO_BITMAP;
        char address[32];
        std::snprintf(address, sizeof(address), "%p",
                      (const void*)font->Record());
        std::fprintf(stderr, "record at %s\n", address);
        VqFntOpen(font->Record());
        std::exit(0);
      },
      testing::ExitedWithCode(3),
      testing::ContainsRegex("VEQA ERROR: code: 207, info1: (0x)?[0-9a-fA-F]+, "
                             "info2: 0\r\n.*PANIC: System halted\r\n"));
}

// Glyph look-up by binary search over sparse codes: the first, the last,
// every one between, and the gaps around them.
TEST_F(ResourceTest, FindsEveryGlyphAndNoOther) {
  // Holds direct neighbours (0x20, 0x21), wide gaps and the largest 16-bit code, so both ends of
  // the search range are hit.
  std::vector<uint16_t> codes = {0x20, 0x21,   0x30,   0x39,
                                 0xA0, 0x2013, 0x25A1, 0xFFFF};
  std::vector<encoders::GlyphSource> glyphs;
  for (size_t i = 0; i < codes.size(); i++) {
    // Sizes cycle through 0 by 1, 1 by 2 and 2 by 3, so the coverage has 0, 2 or 6 values and
    // glyphs without pixels are looked up as well.
    int size = (int)i % 3;
    glyphs.push_back(Glyph(codes[i], size, size + 1,
                           RandomCoverage(16, size * (size + 1), (uint32_t)i)));
  }
  // Handing the glyphs over in descending order keeps the look-ups from depending on the order of
  // the source.
  std::vector<encoders::GlyphSource> shuffled(glyphs.rbegin(), glyphs.rend());
  auto font = encoders::MakeFont(FontOf(16, shuffled));
  XHandle handle = VqFntOpen(font->Record());
  for (const encoders::GlyphSource& g : glyphs) {
    XInt32 ox = -99, oy = -99, w = -99, h = -99, advance = -99;
    ASSERT_EQ(
        VqFntGetGlyphMetrics(handle, g.CharCode, &ox, &oy, &w, &h, &advance), 1)
        << g.CharCode;
    EXPECT_EQ(ox, g.OriginX);
    EXPECT_EQ(oy, g.OriginY);
    EXPECT_EQ(w, g.Width);
    EXPECT_EQ(h, g.Height);
    EXPECT_EQ(advance, g.Advance);
    EXPECT_EQ(VqFntIsGlyphAvailable(handle, g.CharCode), 1);
  }
  // The last two do not fit in 16 bits. Cut down, 0x10020 would become 0x20 and wrongly find the
  // first glyph.
  for (uint32_t missing : {0x0u, 0x1Fu, 0x22u, 0x31u, 0x9Fu, 0x2014u, 0xFFFEu,
                           0x10000u, 0x10020u}) {
    XInt32 ox = -99, oy = -99, w = -99, h = -99, advance = -99;
    EXPECT_EQ(VqFntGetGlyphMetrics(handle, missing, &ox, &oy, &w, &h, &advance),
              0)
        << missing;
    // A failed look-up leaves the caller's width as it was.
    EXPECT_EQ(w, -99);
    EXPECT_EQ(VqFntIsGlyphAvailable(handle, missing), 0) << missing;
  }

  auto empty = encoders::MakeFont(FontOf(16, {}));
  EXPECT_EQ(VqFntIsGlyphAvailable(VqFntOpen(empty->Record()), 0), 0);
}

class KerningTest : public ResourceTest {
protected:
  // The pairs are deliberately unsorted and include -128 and 127, the limits of a kerning value
  // stored in one byte with 128 added.
  KerningTest() {
    encoders::FontSource source = FontOf(16, {});
    source.Kerning = {{'A', 'V', -3},  {'V', 'A', -2}, {'T', 'o', -128},
                      {'f', 'f', 127}, {'A', 'W', 1},  {0xFFFF, 0xFFFF, 5}};
    font = encoders::MakeFont(source);
    handle = VqFntOpen(font->Record());
  }
  std::unique_ptr<encoders::FontResource> font;
  XHandle handle = 0;
};

TEST_F(KerningTest, FindsEveryPairAndOnlyInItsOrder) {
  struct Case {
    uint32_t first, second;
    int kerning;
  };
  // Swapped and doubled letters must give 0. 0x10056 is 'V' plus a bit above the low 16, so
  // dropping that bit would wrongly return the -3 of A-V.
  for (Case c : {Case{'A', 'V', -3}, Case{'V', 'A', -2}, Case{'T', 'o', -128},
                 Case{'f', 'f', 127}, Case{'A', 'W', 1},
                 Case{0xFFFF, 0xFFFF, 5}, Case{'o', 'T', 0}, Case{'A', 'A', 0},
                 Case{'V', 'V', 0}, Case{'A', 0x10056, 0}})
    EXPECT_EQ(VqFntGetKerning(handle, c.first, c.second), c.kerning)
        << (char)c.first << (char)c.second;
}

// Code 0 stands for "no character": never kerned, even if a damaged table
// held a key with it.
TEST_F(KerningTest, CodeZeroIsNeverKerned) {
  // The first entry counts the entries, itself included. A key has the first character in its low
  // half and the second in its high half, so a plain 'A' is the pair of 'A' with code 0.
  std::vector<uint32_t> codes = {2, 'A'};
  std::vector<uint8_t> values = {128 + 9};
  // The record now points into these local vectors, which must neither reallocate nor go away
  // before the last look-up.
  font->MutableRecord().KerningCodes = codes.data();
  font->MutableRecord().KerningValues = values.data();
  EXPECT_EQ(VqFntGetKerning(handle, 'A', 0), 0);
  EXPECT_EQ(VqFntGetKerning(handle, 0, 'A'), 0);
  // Changing the entry in place is seen through the same handle. The result 137 - 128 = 9 proves
  // that the patched table is read, so the zeros above come from the rule for code 0.
  codes[1] = 'A' | 'B' << 16;
  EXPECT_EQ(VqFntGetKerning(handle, 'A', 'B'), 9);
}

// No table, an empty one (N = 0) and one holding only its count (N = 1).
TEST_F(KerningTest, FontsWithoutKerningGiveZero) {
  // The A-V key lies beyond both counts tried below. Reading it anyway would give 1 - 128 = -127
  // instead of 0.
  std::vector<uint32_t> codes = {0, 'A' | 'V' << 16};
  std::vector<uint8_t> values = {1};
  font->MutableRecord().KerningValues = values.data();
  for (uint32_t n : {0u, 1u}) {
    codes[0] = n;
    font->MutableRecord().KerningCodes = codes.data();
    EXPECT_EQ(VqFntGetKerning(handle, 'A', 'V'), 0) << "N = " << n;
  }
  font->MutableRecord().KerningCodes = nullptr;
  EXPECT_EQ(VqFntGetKerning(handle, 'A', 'V'), 0);
  auto plain = encoders::MakeFont(FontOf(16, {}));
  // A font built without pairs still gets a table, holding just the count 0.
  EXPECT_EQ(plain->Data().KerningCodes, std::vector<uint32_t>{0});
  EXPECT_EQ(VqFntGetKerning(VqFntOpen(plain->Record()), 'A', 'V'), 0);
}

} // namespace
} // namespace resource_test
