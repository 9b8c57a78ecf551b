// Streams a producer would never write and bounds that cut a stream short:
// the decoder stops, keeps what it produced, and never reads or writes
// outside its source and destination (the sanitizer build checks the
// reads: sources here are exactly as large as stated).
#include "decompress_fixture.h"

namespace decompress_test {
namespace {

struct Corrupt {
  const char* name;
  Words stream;
  int streamBytes; // -1: whole words
  std::string expected;
};

// Codes written at 9 bits.
std::vector<Corrupt> CorruptCases() {
  return {
      {"TableCodeFirst", Codes()(256)(258)('a')(257).Finish(), -1, ""},
      {"TableCodeAtStart", Codes()(300)('a')(257).Finish(), -1, ""},
      {"CodeBeyondTheNextFree", Codes()(256)('a')('b')(260)('c')(257).Finish(),
       -1, "ab"},
      {"NextFreeRightAfterReset", Codes()(256)('a')(256)(258)(257).Finish(), -1,
       "a"},
      {"TwoClearsInARow", Codes()(256)('a')(256)(256)('b')(257).Finish(), -1,
       "a"},
      // 36 bits in 5 bytes: the last 4 bits make no code.
      {"NoEnd", Codes()(256)('a')('b')(258).Finish(), 5, "abab"},
      {"OnlyClear", Codes()(256).Finish(), 2, ""},
      {"EndFirst", Codes()(257)('a').Finish(), -1, ""},
      // Without END the zeros that pad the last word read as literals.
      {"PaddingIsNotAnEnd", Codes()(256)('a').Finish(), -1,
       std::string("a\0", 2)},
  };
}

class CorruptTest : public DecompressTest,
                    public testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptTest, StopsAndKeepsWhatCameBefore) {
  const Corrupt& c = GetParam();
  Bytes out = Expand(c.stream, 64, c.streamBytes);
  EXPECT_EQ(AsText(out), c.expected);
  EXPECT_EQ(produced, (int)c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(Streams, CorruptTest,
                         testing::ValuesIn(CorruptCases()),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// A table that is full takes nothing but CLEAR (or END).
TEST_F(DecompressTest, FullTableStopsAtAnyOtherCode) {
  Codes codes;
  codes(256);
  int width = 9;
  std::string expected;
  for (int next = 258; next <= 4096; next++) {
    codes('q', width);
    expected += 'q';
    if (next == 258) continue; // the first code defines nothing
    if (next == (1 << width) && width < 12) width++;
  }
  // 3839 literals defined 258..4095; one more is refused.
  ASSERT_EQ(expected.size(), 3839u);
  ASSERT_EQ(width, 12);
  codes('q', 12)('r', 12)(257, 12);

  Bytes out = Expand(codes.Finish(), 8000);
  EXPECT_EQ(AsText(out), expected);
}

TEST_F(DecompressTest, DestinationBoundsTheOutputWhereverItFalls) {
  Bytes data = TextBytes(5000, 11);
  Words stream = lzw_compress(data.data(), data.size());
  for (int size : {1, 2, 3, 17, 1000, 4999}) {
    Bytes out = Expand(stream, size);
    EXPECT_EQ(produced, size);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << size;
  }
}

// The source ends after a whole number of words or in the middle of one:
// the decoder uses what the given bytes hold and reads nothing beyond.
TEST_F(DecompressTest, TruncatedStreamGivesAPrefix) {
  Bytes data = RandomBytes(3000, 12);
  Words stream = lzw_compress(data.data(), data.size());
  int streamBytes = (int)(4 * stream.size());
  for (int bytes :
       {0, 1, 2, 3, 4, 5, 7, streamBytes / 2 + 1, streamBytes - 1}) {
    Bytes out = Expand(stream, (int)data.size(), bytes);
    // 12 bits at most per code, one byte of output at least per code but
    // the first, so a cut costs little more than what was cut.
    EXPECT_LE(produced, (int)data.size());
    EXPECT_GE(produced, bytes * 8 / 12 - 3) << bytes;
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << bytes;
  }
}

TEST_F(DecompressTest, StreamEndingInsideItsLastWordNeedsOnlyItsBytes) {
  // CLEAR, 'h', 'i', END: 36 bits, so 5 bytes hold it all.
  Words stream = Codes()(256)('h')('i')(257).Finish();
  EXPECT_EQ(AsText(Expand(stream, 8, 5)), "hi");
}

// Compiled-in streams have no recorded length: a sound one is read up to
// its END and not a word further.
TEST_F(DecompressTest, UnknownStreamSizeReadsUpToEnd) {
  Bytes data = TextBytes(20000, 13);
  Words stream = lzw_compress(data.data(), data.size());
  Words exact(stream);
  Bytes out(data.size());
  EXPECT_EQ(VqDecompress(exact.data(), out.data(), 0, 0, (int)out.size(),
                         VQ_STREAM_SIZE_UNKNOWN),
            (int)data.size());
  EXPECT_TRUE(out == data);
}

TEST_F(DecompressTest, NothingToDoTouchesNothing) {
  Words stream = Codes()(256)('a')(257).Finish();
  Bytes area(8, Guard);
  EXPECT_EQ(VqDecompress(stream.data(), area.data(), 0, 0, 0, 12), 0);
  EXPECT_EQ(VqDecompress(stream.data(), area.data(), 0, 0, -5, 12), 0);
  EXPECT_EQ(VqDecompress(stream.data(), area.data(), 0, 0, 8, 0), 0);
  EXPECT_EQ(VqDecompress(nullptr, area.data(), 0, 0, 8, 12), 0);
  EXPECT_EQ(VqDecompress(stream.data(), nullptr, 0, 0, 8, 12), 0);
  EXPECT_EQ(area, Bytes(8, Guard));
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);
}

// Random words: whatever they hold, the output stays inside its bounds.
TEST_F(DecompressTest, NoiseStaysInsideItsBounds) {
  std::mt19937 random(14);
  for (int round = 0; round < 3000; round++) {
    Words stream(1 + random() % 40);
    for (uint32_t& word : stream)
      word = (uint32_t)random();
    // Mostly valid first codes, so that decoding gets somewhere.
    if (round % 2) stream[0] = (stream[0] & ~0x1FFu) | 256;
    int size = (int)(random() % 300);
    int streamBytes = (int)(random() % (4 * stream.size() + 1));
    Expand(stream, size, streamBytes);
    ASSERT_GE(produced, 0);
    ASSERT_LE(produced, size);
  }
}

} // namespace
} // namespace decompress_test
