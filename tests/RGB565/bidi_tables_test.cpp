// The generated character, mirror and shaping tables: their sizes, order and
// agreement with each other, and that the committed header is current.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "vqbiditables.h"
#include "vqgfxbidientry.h"

namespace bidi_test {
namespace {

// The 10.0 database has 1100 ranges and 364 mirror pairs. The mirroring
// file was revised in 11.0 and gained pairs for 27 older pairs of
// characters without saying which; built from a later database, the tables
// keep those pairs, which adds 54 mirror entries and two ranges.
constexpr int ExpectedRanges = 1102;
constexpr int ExpectedMirrorPairs = 418;
constexpr int ExpectedBracketPairs = 60;
constexpr int ExpectedShapingRows = 80;

TEST(BidiTables, Sizes) {
  EXPECT_EQ(VqBidiNoOfRanges, ExpectedRanges);
  EXPECT_EQ(VqBidiNoOfMirrorPairs, ExpectedMirrorPairs);
  EXPECT_EQ(VqBidiNoOfShapingRows, ExpectedShapingRows);
}

TEST(BidiTables, SortedForBinarySearch) {
  EXPECT_EQ(VqBidiRangeFirst[0], 0);
  for (int i = 1; i < VqBidiNoOfRanges; i++) {
    EXPECT_LT(VqBidiRangeFirst[i - 1], VqBidiRangeFirst[i]) << i;
    EXPECT_NE(VqBidiRangeValue[i - 1], VqBidiRangeValue[i]) << "ranges not merged at " << i;
  }
  for (int i = 1; i < VqBidiNoOfMirrorPairs; i++)
    EXPECT_LT(VqBidiMirrorPairs[i - 1].Char, VqBidiMirrorPairs[i].Char);
  for (int i = 1; i < VqBidiNoOfShapingRows; i++)
    EXPECT_LT(VqBidiShapingRows[i - 1].Char, VqBidiShapingRows[i].Char);
}

// Exactly the characters marked as brackets or mirrored have a mirror, and
// every opening bracket's mirror is a closing bracket that mirrors back.
TEST(BidiTables, MirrorMarksMatchTheMirrorTable) {
  int openings = 0, closings = 0, marked = 0;
  for (unsigned c = 0; c <= 0xFFFF; c++) {
    XUInt8 byte = bidi::CharTableByte((XChar)c);
    int kind = (byte >> 5) & 3;
    XChar mirror = bidi::MirrorOf((XChar)c);
    EXPECT_NE((byte & 0x1F), 25) << std::hex << c;
    EXPECT_GE((byte & 0x1F), 1) << std::hex << c;
    if (!kind) {
      EXPECT_EQ(mirror, c) << std::hex << c;
      continue;
    }
    marked++;
    EXPECT_NE(mirror, c) << std::hex << c;
    if (kind == 1) {
      openings++;
      EXPECT_EQ((bidi::CharTableByte(mirror) >> 5) & 3, 2) << std::hex << c;
      EXPECT_EQ(bidi::MirrorOf(mirror), c) << std::hex << c;
    }
    if (kind == 2) closings++;
  }
  EXPECT_EQ(openings, ExpectedBracketPairs);
  EXPECT_EQ(closings, ExpectedBracketPairs);
  EXPECT_EQ(marked, ExpectedMirrorPairs);
}

struct ByteCase {
  XChar Char;
  int Value;
};

// A few characters whose table bytes follow from the database directly.
TEST(BidiTables, KnownCharacters) {
  const ByteCase cases[] = {
      {0x0041, bidi::L},
      {0x05D0, bidi::R},
      {0x0628, 26},                       // beh: dual-joining AL
      {0x0627, 24},                       // alef: right-joining AL
      {0x0640, 27},                       // tatweel: join-causing AL
      {0x0621, bidi::AL},                 // hamza does not join
      {0x0661, bidi::AN},
      {0x0028, bidi::ON | 1 << 5},
      {0x0029, bidi::ON | 2 << 5},
      {0x003C, bidi::ON | 3 << 5},
      {0x064B, bidi::NSM | 0x80},         // fathatan: transparent mark
      {0x2067, bidi::RLI},
      {0x0870, bidi::R},                  // assigned after 10.0: default of then
      {0x20C0, bidi::ET},                 // assigned after 10.0 in the currency block
      {0xFDD0, bidi::BN},                 // noncharacter
  };
  for (const ByteCase& c : cases)
    EXPECT_EQ(bidi::CharTableByte(c.Char), c.Value) << std::hex << c.Char;
}

TEST(BidiTables, LamAlefRowsHoldTheFinalLigature) {
  for (XChar ligature : {0xFEF5, 0xFEF7, 0xFEF9, 0xFEFB}) {
    const XBidiShapingRow* row = nullptr;
    for (const XBidiShapingRow& r : VqBidiShapingRows)
      if (r.Char == ligature) row = &r;
    ASSERT_NE(row, nullptr) << std::hex << ligature;
    EXPECT_EQ(row->Final, ligature + 1);
    EXPECT_EQ(row->Initial, 0);
    EXPECT_EQ(row->Medial, 0);
  }
}

TEST(BidiTables, CommittedTablesAreCurrent) {
  if (!std::filesystem::exists("/usr/share/unicode/extracted/DerivedBidiClass.txt"))
    GTEST_SKIP() << "unicode-data is not installed";
  std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::string script = (root / "Tools" / "unicode" / "gen_bidi_tables.py").string();
  EXPECT_EQ(std::system(("python3 " + script + " --check").c_str()), 0);
}

} // namespace
} // namespace bidi_test
