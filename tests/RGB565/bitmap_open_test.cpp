// Opening bitmap resources: what is accepted, and every record that stops
// the system with its code and the resource's name.
#include "bitmap_fixture.h"
#include "vqbmpaccess.h"

namespace resource_test {
namespace {

TEST_F(ResourceTest, OpensEveryValidRecordAsItsOwnAddress) {
  for (BitmapFormat format : {BitmapFormat::RGBA8888, BitmapFormat::RGB565,
                              BitmapFormat::Index8, BitmapFormat::Alpha8})
    for (bool compressed : {true, false}) {
      auto bitmap = encoders::MakeBitmap(Source(format, 3, 3, 1, compressed));
      EXPECT_EQ(VqBmpOpen(bitmap->Record()), (XHandle)bitmap->Record())
          << (int)format << (compressed ? " compressed" : " raw");
    }
  // A null record gives the handle 0 and prints nothing, unlike a damaged record, which ends the
  // process.
  EXPECT_EQ(VqBmpOpen(nullptr), 0u);
  EXPECT_EQ(console.Take(), "");
}

// Compressed data carries no byte-order mark, raw Alpha8 data neither: both
// open whatever their first bytes hold.
TEST_F(ResourceTest, OnlyRawMarkedFormatsAreCheckedForTheirMark) {
  auto compressed =
      encoders::MakeBitmap(Source(BitmapFormat::RGBA8888, 2, 2, 1, true));
  // Guards the premise of the test: if the first compressed word happened to equal the mark,
  // opening the record would prove nothing about the check being left out.
  ASSERT_NE(compressed->Data().Pixel[0], VQ_BMP_BYTE_ORDER_MARK32);
  EXPECT_NE(VqBmpOpen(compressed->Record()), 0u);

  auto alpha =
      encoders::MakeBitmap(Source(BitmapFormat::Alpha8, 2, 2, 1, false));
  // Has the length of the real pixel data and must outlive the open below, because the record is
  // pointed straight at it.
  std::vector<uint32_t> zeros(alpha->Data().Pixel.size(), 0);
  alpha->MutableRecord().Pixel1 = zeros.data();
  EXPECT_NE(VqBmpOpen(alpha->Record()), 0u);
  EXPECT_EQ(console.Take(), "");
}

// One way to spoil a record that was valid before, with the halt code it must lead to.
struct InvalidCase {
  const char* name;
  BitmapFormat format;
  bool compressed;
  // A plain function pointer, so the lambdas in the table may not capture anything. aSpare is a
  // copy of the pixel words which a case can change and point the record at, leaving the bitmap's
  // own data as it was.
  void (*damage)(XBmpRes& aRecord, std::vector<uint32_t>& aSpare);
  int code;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const InvalidCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// Does not derive from ResourceTest, so none of that fixture's set-up runs here. The statement
// under test powers up for itself in the child process.
class InvalidBitmapDeathTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBitmapDeathTest, StopsTheSystemWithTheCodeAndName) {
  const InvalidCase& c = GetParam();
  // The statement runs in a child process that must end with exit code 3 and print the matching
  // text. If the open returns after all, the child exits with 0 and the test fails on the exit
  // code.
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        encoders::BitmapSource source = Source(c.format, 4, 2, 1, c.compressed);
        source.Name = "Application::Broken";
        auto bitmap = encoders::MakeBitmap(source);
        std::vector<uint32_t> spare(bitmap->Data().Pixel);
        c.damage(bitmap->MutableRecord(), spare);
        VqBmpOpen(bitmap->Record());
        std::fputs("opened\n", stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(3),
      HaltPattern("VEQA ERROR: code: " + std::to_string(c.code) +
                  ", info: \"Application::Broken\""));
}

// Codes by group: 233 for the magic number, 234 for the format, 235 for a rotated bitmap and 236
// to 238 for a missing mark, by format. Cases that break two things at once pin down the order of
// the checks.
const InvalidCase InvalidCases[] = {
    {"MagicBelowRange", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) { r.MagicNo = 0x626D7063; }, 233},
    {"MagicAboveRange", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) { r.MagicNo = 0x626D7068; }, 233},
    {"FontMagic", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) { r.MagicNo = VQ_MAGIC_NO_FONT; }, 233},
    {"MagicCheckedBeforeFormat", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) {
       // Both fields are bad here. Getting 233 and not 234 shows that the magic number is judged
       // first.
       r.MagicNo = 0;
       r.Format = 3;
     },
     233},
    {"SurfaceFormatCode", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) { r.Format = 3; }, 234},
    {"FormatZero", BitmapFormat::RGBA8888, true,
     [](XBmpRes& r, auto&) { r.Format = 0; }, 234},
    {"FormatThirteen", BitmapFormat::Alpha8, false,
     [](XBmpRes& r, auto&) { r.Format = 13; }, 234},
    {"FormatCheckedBeforeRotation", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) {
       // The rotated magic number alone gives 235, so 234 shows that the format is looked at
       // before the rotation.
       r.MagicNo = VQ_MAGIC_NO_BITMAP_R90;
       r.Format = 2;
     },
     234},
    {"Rotated90", BitmapFormat::RGB565, true,
     [](XBmpRes& r, auto&) { r.MagicNo = VQ_MAGIC_NO_BITMAP_R90; }, 235},
    {"Rotated180", BitmapFormat::Alpha8, false,
     [](XBmpRes& r, auto&) { r.MagicNo = VQ_MAGIC_NO_BITMAP_R180; }, 235},
    {"Rotated270", BitmapFormat::RGBA8888, true,
     [](XBmpRes& r, auto&) { r.MagicNo = VQ_MAGIC_NO_BITMAP_R270; }, 235},
    {"RGBA8888WithoutMark", BitmapFormat::RGBA8888, false,
     [](XBmpRes& r, std::vector<uint32_t>& s) {
       s[0] = 0x10026000;
       r.Pixel1 = s.data();
     },
     236},
    {"Index8WithoutMark", BitmapFormat::Index8, false,
     [](XBmpRes& r, std::vector<uint32_t>& s) {
       // data() is taken after assign, which may move the vector's storage when it grows.
       s.assign(257, 0);
       r.Clut = s.data();
     },
     237},
    {"Index8WithCountInsteadOfMark", BitmapFormat::Index8, false,
     [](XBmpRes& r, std::vector<uint32_t>& s) {
       s.assign(257, 0);
       // A first word other than zero is refused as well, with the same code as an all-zero table.
       s[0] = 256;
       r.Clut = s.data();
     },
     237},
    {"RGB565WithoutMark", BitmapFormat::RGB565, false,
     [](XBmpRes& r, std::vector<uint32_t>& s) {
       // Swaps the lower 16 bits and keeps the upper ones: 0x12345678 would become 0x12345B00.
       s[0] = (s[0] & 0xFFFF0000u) | 0x5B00;
       r.Pixel1 = s.data();
     },
     238},
};

// The case name becomes part of the test name, so it must be unique in the table and hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Records, InvalidBitmapDeathTest,
                         testing::ValuesIn(InvalidCases),
                         [](const auto& aInfo) { return aInfo.param.name; });

} // namespace
} // namespace resource_test
