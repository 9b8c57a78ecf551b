// Engine fonts: loading, glyph access through the cache, and the measures
// (advance, extent, caret columns) against a plain model of the pen.
#include "font_text_fixture.h"

namespace text_test {
namespace {

TEST_F(TextTest, LoadedFontCarriesTheResourceMetrics) {
  EXPECT_EQ(font->Ascent, 10);
  EXPECT_EQ(font->Descent, 3);
  EXPECT_EQ(font->Leading, 1);
  EXPECT_EQ(font->DefChar, u'#');
  // The tag is the address of the resource record narrowed to 32 bits. Later tests pass it to
  // VqFindGlyph as the key under which this font's glyphs are cached.
  EXPECT_EQ(font->Tag, (XUInt32)(XHandle)resource->Record());
  EXPECT_EQ(Console(), "");
}

TEST_F(TextTest, FontRecordIsAccounted) {
  // The fixture's own font is loaded already, so the test compares the change in VqResourcesMemory
  // and not its value.
  const XInt32 before = VqResourcesMemory;
  XFont* second = VqLoadFont(resource->Record());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VqResourcesMemory - before, (XInt32)sizeof(XFont));
  VqFreeFont(second);
  EXPECT_EQ(VqResourcesMemory, before);
  VqFreeFont(nullptr);
}

TEST_F(TextTest, NullResourceReports146) {
  EXPECT_EQ(VqLoadFont(nullptr), nullptr);
  EXPECT_EQ(Count(Console(), "code: 146"), 1);
}

TEST_F(TextTest, NoMemoryForTheRecordReports25) {
  // The resource was built before this point, so what fails is the engine's allocation of the font
  // record.
  ExhaustHeap();
  EXPECT_EQ(VqLoadFont(resource->Record()), nullptr);
  EXPECT_EQ(Count(Console(), "code: 25"), 1);
}

// Advances and extents of strings against the pen model.
TEST_F(TextTest, AdvanceAndExtentFollowThePenModel) {
  for (Text text :
       {Text(u"A"), Text(u"AV"), Text(u"VAVA"), Text(u"To"), Text(u"jab"),
        Text(u"g.w x"), Text(u"..."), Text(u"ToTAVj")}) {
    int advance = 0;
    auto placed = reference.Layout(text, &advance);
    EXPECT_EQ(Advance(text), advance) << "text " << text.size();
    XRect extent = VqGetTextExtent(font, Chars(text), -1);
    // Y is relative to the baseline and negative above it. 100 and -100 lie outside these small
    // glyphs, so the first glyph replaces both.
    int left = placed.front().Left, right = 0, top = 100, bottom = -100;
    int pen = 0;
    for (auto& p : placed) {
      right = std::max(right, p.Left + p.Glyph.Width);
      top = std::min(top, p.Glyph.OriginY);
      bottom = std::max(bottom, p.Glyph.OriginY + p.Glyph.Height);
      // Left already includes the glyph's origin; taking that off and adding the advance gives the
      // pen behind the glyph.
      pen = p.Left - p.Glyph.OriginX + p.Glyph.Advance;
      // A glyph without pixels, such as the space, has no right edge of its own, so the extent
      // reaches to the pen behind it.
      if (p.Glyph.OriginX + p.Glyph.Width == 0) right = std::max(right, pen);
    }
    EXPECT_EQ(extent.Point1.X, left);
    EXPECT_EQ(extent.Point2.X, right);
    EXPECT_EQ(extent.Point1.Y, top);
    EXPECT_EQ(extent.Point2.Y, bottom);
  }
  EXPECT_EQ(Console(), "");
}

TEST_F(TextTest, KerningComesFromTheResource) {
  // Pairs are ordered: AV closes up by 2, VA by 1. A zero on either side means no neighbour and
  // gives 0.
  EXPECT_EQ(VqGetKerning(font, 'A', 'V'), -2);
  EXPECT_EQ(VqGetKerning(font, 'V', 'A'), -1);
  EXPECT_EQ(VqGetKerning(font, 'A', 'A'), 0);
  EXPECT_EQ(VqGetKerning(font, 0, 'V'), 0);
  EXPECT_EQ(VqGetKerning(font, 'A', 0), 0);
  EXPECT_EQ(Advance(u"AV"), 7 + 6 - 2);
}

TEST_F(TextTest, CountLimitsAndTerminatorEndTheString) {
  EXPECT_EQ(Advance(u""), 0);
  EXPECT_EQ(VqGetTextAdvance(font, Chars(u"AVA"), 2), Advance(u"AV"));
  EXPECT_EQ(VqGetTextAdvance(font, Chars(u"AVA"), -1), Advance(u"AVA"));
  EXPECT_EQ(VqGetTextAdvance(font, Chars(u"AV"), 0), 0);
  EXPECT_EQ(VqGetTextAdvance(font, nullptr, 5), 0);
  // Six characters with the zero in third place: the count would reach past it, yet the measure
  // stays at the 11 of "AV".
  const Text stopped = Text(u"AV") + char16_t(0) + u"AAA";
  EXPECT_EQ(VqGetTextAdvance(font, Chars(stopped), (XInt32)stopped.size()),
            Advance(u"AV"));
}

// Control characters take no room and break no kerning pair.
TEST_F(TextTest, ControlCharactersAreEmpty) {
  // Several of these are the two ends of a span, such as U+200B and U+200F, where an off-by-one in
  // a range test would show.
  for (char16_t control : {u'\n', u'\x061C', u'\x200B', u'\x200F', u'\x202A',
                           u'\x202E', u'\x2066', u'\x2069', u'\xFEFF'}) {
    Text text = Text(u"A") + control + u"V";
    EXPECT_EQ(Advance(text), Advance(u"AV")) << std::hex << (int)control;
    EXPECT_FALSE(VqIsGlyphAvailable(font, control));
    // Filled with ones, so that a sum of 0 shows the record was written. The call succeeds
    // although the glyph counts as unavailable.
    XGlyphMetricsRecord m{1, 1, 1, 1, 1};
    EXPECT_TRUE(VqGetGlyphMetrics(font, control, &m));
    EXPECT_EQ(m.Width + m.Height + m.OriginX + m.OriginY + m.Advance, 0);
  }
  EXPECT_EQ(Console(), "");
}

TEST_F(TextTest, AvailabilityAndMetricsOfGlyphs) {
  EXPECT_TRUE(VqIsGlyphAvailable(font, 'g'));
  EXPECT_FALSE(VqIsGlyphAvailable(font, 'Z'));
  EXPECT_FALSE(VqIsGlyphAvailable(nullptr, 'g'));
  XGlyphMetricsRecord m{};
  ASSERT_TRUE(VqGetGlyphMetrics(font, 'g', &m));
  EXPECT_EQ(m.Width, 5);
  EXPECT_EQ(m.Height, 8);
  EXPECT_EQ(m.OriginX, 0);
  EXPECT_EQ(m.OriginY, -5);
  EXPECT_EQ(m.Advance, 6);
  // Cached now: still available, counted once.
  EXPECT_TRUE(VqIsGlyphAvailable(font, 'g'));
  XCachedGlyph* cached = VqFindGlyph((void*)(XHandle)font->Tag, 'g');
  ASSERT_NE(cached, nullptr);
  // The lookup takes a use itself, which VqFreeGlyph gives back. A count of 1 therefore means that
  // the measures before it released theirs.
  EXPECT_EQ(cached->Used, 1) << "a measure kept a use of its glyph";
  VqFreeGlyph(cached);
}

TEST_F(TextTest, MissingCharacterIsTheDefaultReportedAtEveryLookup) {
  EXPECT_EQ(Advance(u"AZ"), 7 + 6);
  EXPECT_EQ(Advance(u"ZZ"), 12);
  // One report from "AZ" and two from "ZZ": the default is not remembered under the missing code,
  // unlike the one for a missing space.
  EXPECT_EQ(Count(Console(), "code: 180"), 3);
  XGlyphMetricsRecord m{};
  ASSERT_TRUE(VqGetGlyphMetrics(font, 'Z', &m));
  EXPECT_EQ(m.Width, 5);
  EXPECT_EQ(m.Height, 7);
  // Console() returns what was printed since its last call, so this counts the one new lookup and
  // not four.
  EXPECT_EQ(Count(Console(), "code: 180"), 1);
}

TEST_F(TextTest, WithoutDefaultCharacterMissingOnesTakeNoRoom) {
  auto resource0 = MakeTestFont(KernedGlyphs(), 0, KerningPairs());
  XFont* font0 = VqLoadFont(resource0->Record());
  ASSERT_NE(font0, nullptr);
  // Z adds no width and does not part its neighbours: A and V still kern, 7 + 6 - 2 = 11.
  EXPECT_EQ(VqGetTextAdvance(font0, Chars(u"AZV"), -1), Advance(u"AV"));
  XRect extent = VqGetTextExtent(font0, Chars(u"Z"), -1);
  EXPECT_EQ(extent.Point2.X - extent.Point1.X, 0);
  EXPECT_EQ(Count(Console(), "code: 180"), 2);
  VqFreeFont(font0);
}

// A font without a space shows the default character there, cached under the
// space, so that the loss is reported once.
TEST_F(TextTest, MissingSpaceTakesTheDefaultCharacter) {
  std::vector<GlyphSpec> glyphs;
  for (const GlyphSpec& g : KernedGlyphs())
    if (g.Code != ' ') glyphs.push_back(g);
  auto spaceless = MakeTestFont(glyphs, '#');
  XFont* f = VqLoadFont(spaceless->Record());
  EXPECT_EQ(VqGetTextAdvance(f, Chars(u"a b"), -1), 6 + 6 + 6);
  // The no-break space falls back to the space and so to the same cached '#', 6 + 6. With the line
  // above, three lookups of the space print one report.
  EXPECT_EQ(VqGetTextAdvance(f, Chars(u" \u00A0"), -1), 12);
  EXPECT_EQ(Count(Console(), "code: 180"), 1);
  XGlyphLockRecord* lock = VqLockGlyph(f, ' ');
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->Glyph->Width, 5);
  EXPECT_EQ(lock->Glyph->Height, 7);
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 5; x++)
      ASSERT_EQ(lock->Pixel[y * lock->PitchY + x], 255);
  VqUnlockGlyph(lock);
  VqFreeFont(f);
}

// Ellipsis as three full stops with their kerning; soft hyphen as the
// hyphen-minus; no-break space as the space.
TEST_F(TextTest, MissingPunctuationIsStoodInFor) {
  EXPECT_EQ(Advance(u"A\u2026"), Advance(u"A..."));
  // Three advances of 3, less 1 for each of the two pairs of neighbouring stops.
  EXPECT_EQ(Advance(u"\u2026"), 3 * 3 - 2);
  EXPECT_EQ(Advance(u"a\u00ADb"), Advance(u"a-b"));
  EXPECT_EQ(Advance(u"a\u00A0b"), Advance(u"a b"));
  XRect dots = VqGetTextExtent(font, Chars(u"\u2026"), -1);
  XRect stops = VqGetTextExtent(font, Chars(u"..."), -1);
  EXPECT_EQ(dots.Point1.X, stops.Point1.X);
  EXPECT_EQ(dots.Point2.X, stops.Point2.X);
  // Unlike the default character, these replacements are made without a report.
  EXPECT_EQ(Console(), "");
}

TEST_F(TextTest, ExtentOfASpaceIsItsAdvance) {
  XRect extent = VqGetTextExtent(font, Chars(u" "), -1);
  EXPECT_EQ(extent.Point1.X, 0);
  EXPECT_EQ(extent.Point2.X, 4);
  EXPECT_EQ(extent.Point1.Y, 0);
  EXPECT_EQ(extent.Point2.Y, 0);
  XRect none = VqGetTextExtent(font, Chars(u""), -1);
  EXPECT_EQ(none.Point2.X, 0);
}

TEST_F(TextTest, ColumnAtPositionSplitsEachCharacterInHalves) {
  const Text text = u"AVx";
  auto column = [&](int aX) {
    return VqGetTextColumnAtPosition(font, Chars(text), -1, aX, 0);
  };
  // A is 7 wide; V after the kerning 6 - 2 = 4.
  EXPECT_EQ(column(0), 0);
  // The middle of A is at 3.5, so 3 lies before it and 4 behind. V covers 7 to 11, and its middle,
  // 9, still counts to the left half.
  EXPECT_EQ(column(3), 0);
  EXPECT_EQ(column(4), 1);
  EXPECT_EQ(column(9), 1);
  EXPECT_EQ(column(10), 2);
  EXPECT_EQ(column(1000), 3);
  EXPECT_EQ(column(-1), -1);
  // An ellipsis is one column three stops wide; an empty glyph only counts.
  EXPECT_EQ(VqGetTextColumnAtPosition(font, Chars(u"\u2026\nA"), -1, 3, 0), 0);
  // 4 is past the middle of the ellipsis, 3.5 of 7. The line feed has no width and is passed as
  // well, so the answer is 2, the column of A.
  EXPECT_EQ(VqGetTextColumnAtPosition(font, Chars(u"\u2026\nA"), -1, 4, 0), 2);
}

TEST_F(TextTest, PositionAtColumnIsThePenBeforeIt) {
  const Text text = u"AVx";
  for (int column = 0; column <= 3; column++)
    EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(text), -1, column, 0),
              Advance(text.substr(0, column)));
  // Column 3 lies beyond the two characters the count allows, so the position stops at their end,
  // 11.
  EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(text), 2, 3, 0),
            Advance(u"AV"));
  EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(text), -1, -1, 0), -1);
}

// Ten extra pixels over three spaces: 3, 4 and 3 from a half carried in.
TEST_F(TextTest, JustificationWidensTheSpacesEvenly) {
  const Text text = u"a b x o";
  const int natural = Advance(text);
  auto position = [&](int aColumn) {
    return VqGetPositionAtTextColumn(font, Chars(text), -1, aColumn,
                                     natural + 10);
  };
  // The sums 3, 7 and 10 are (10 * n + 1) / 3 rounded down for n = 1 to 3, so the last space
  // brings the line to its full width.
  EXPECT_EQ(position(2), Advance(u"a ") + 3);
  EXPECT_EQ(position(4), Advance(u"a b ") + 7);
  EXPECT_EQ(position(6), Advance(u"a b x ") + 10);
  EXPECT_EQ(position(7), natural + 10);
  // No room to gain, or no spaces: nothing changes.
  EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(text), -1, 7, natural),
            natural);
  EXPECT_EQ(VqGetPositionAtTextColumn(font, Chars(u"abx"), -1, 3, 100),
            Advance(u"abx"));
  // The caret test sees the widened space.
  EXPECT_EQ(VqGetTextColumnAtPosition(font, Chars(text), -1, Advance(u"a") + 3,
                                      natural + 10),
            1);
  // The point is 3 pixels into the space. At its natural width of 4 that is past the middle;
  // widened to 7, as above, it is not.
  EXPECT_EQ(
      VqGetTextColumnAtPosition(font, Chars(text), -1, Advance(u"a") + 3, 0),
      2);
}

struct NullFontCase {
  const char* Name;
  int Code;
  std::function<void()> Call;
};

TEST_F(TextTest, NullFontReportsItsOperationsCode) {
  const XChar text[] = {'a', 0};
  XGlyphMetricsRecord m{};
  // The calls capture text and m by reference, so the table must not outlive this test body.
  std::vector<NullFontCase> cases = {
      {"extent", 169, [&] { VqGetTextExtent(nullptr, text, -1); }},
      {"advance", 170,
       [&] { EXPECT_EQ(VqGetTextAdvance(nullptr, text, -1), 0); }},
      {"column", 171,
       [&] {
         EXPECT_EQ(VqGetTextColumnAtPosition(nullptr, text, -1, 1, 0), 0);
       }},
      {"position", 172,
       [&] {
         EXPECT_EQ(VqGetPositionAtTextColumn(nullptr, text, -1, 1, 0), 0);
       }},
      {"metrics", 173,
       [&] { EXPECT_FALSE(VqGetGlyphMetrics(nullptr, 'a', &m)); }},
      {"metrics record", 173,
       [&] { EXPECT_FALSE(VqGetGlyphMetrics(font, 'a', nullptr)); }},
      {"lock", 174, [&] { EXPECT_EQ(VqLockGlyph(nullptr, 'a'), nullptr); }},
      {"kerning", 175, [&] { EXPECT_EQ(VqGetKerning(nullptr, 'a', 'b'), 0); }},
  };
  for (const NullFontCase& c : cases) {
    c.Call();
    // Console() is emptied after each call, so the two rows that share code 173 are counted apart.
    EXPECT_EQ(Count(Console(), "code: " + std::to_string(c.Code)), 1) << c.Name;
  }
}

TEST_F(TextTest, GlyphLockShowsTheGlyphsCoverage) {
  XGlyphLockRecord* lock = VqLockGlyph(font, 'g');
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->PitchX, 1);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 5; x++)
      ASSERT_EQ(lock->Pixel[y * lock->PitchY + x], 255) << x << "," << y;
  // The lock holds this one use. After the unlock the count of 1 belongs to VqFindGlyph; a lock
  // that kept its use would show as 2.
  EXPECT_EQ(lock->Glyph->Used, 1);
  VqUnlockGlyph(lock);
  VqUnlockGlyph(nullptr);
  XCachedGlyph* cached = VqFindGlyph((void*)(XHandle)font->Tag, 'g');
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->Used, 1);
  VqFreeGlyph(cached);
}

// A glyph as large as the cache allows is refused with 148 and measures as
// nothing.
TEST_F(TextTest, GlyphTooLargeForTheCacheReports148) {
  auto big =
      MakeTestFont({{'a', 0, -10, 255, 10, 256}, {'b', 0, -2, 2, 2, 3}}, 0);
  XFont* bigFont = VqLoadFont(big->Record());
  // 'a' is refused and adds nothing of its 256, and the measure goes on to 'b' with 3. Drawing
  // differs: there such a glyph ends the line.
  EXPECT_EQ(VqGetTextAdvance(bigFont, Chars(u"ab"), -1), 3);
  EXPECT_EQ(Count(Console(), "code: 148"), 1);
  VqFreeFont(bigFont);
}

} // namespace
} // namespace text_test
