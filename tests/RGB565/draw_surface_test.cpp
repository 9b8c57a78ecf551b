// INDEX8 and ALPHA8 surfaces and video memory; fills and copies through the
// emulation: placement, row pitches and the restored memory pointers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console_capture.h"
#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

using Surfaces = pixel_ref::HeapTest;

// The 1048 bytes on top of the 40 pixels are a 24-byte header and a CLUT of 256 entries of 4
// bytes. Header, CLUT and pixels follow each other in one block, which the pointer checks below
// pin down.
TEST_F(Surfaces, Index8LayoutAndAccounting) {
  int before = VqResourcesMemory;
  XHandle h = VqCreateIndex8Surface(10, 4);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(VqResourcesMemory - before, 10 * 4 + 1048);
  EXPECT_GE(VqResourcesMemoryPeak, VqResourcesMemory);
  const XIndex8Surface* s = (const XIndex8Surface*)h;
  EXPECT_EQ((uint8_t*)s->Clut, (uint8_t*)s + 24);
  EXPECT_EQ(s->Pixel, (uint8_t*)s + 24 + 1024);
  EXPECT_EQ(s->Pitch, 10);

  XSurfaceMemory m;
  // The position moves only the pixel pointer, here by 3 + 2 * 10 = 23 bytes, and the CLUT offset
  // 5 moves only the CLUT pointer. The pitches remain those of the whole surface.
  ASSERT_EQ(VqGetIndex8SurfaceMemory(h, 3, 2, 5, 1, &m), 1);
  EXPECT_EQ(m.Pixel1, s->Pixel + 3 + 2 * 10);
  EXPECT_EQ(m.Pitch1X, 1);
  EXPECT_EQ(m.Pitch1Y, 10);
  EXPECT_EQ(m.Pixel2, nullptr);
  EXPECT_EQ(m.Clut, s->Clut + 5);
  VqDestroyIndex8Surface(h);
  EXPECT_EQ(VqResourcesMemory, before);
  VqDestroyIndex8Surface(0);
}

// Without a CLUT the pixels start right after a 20-byte header. The lock asks for the last pixel,
// (6, 2), at offset 20 + 6 + 14 = 40, the final byte of the 41 accounted for.
TEST_F(Surfaces, Alpha8LayoutAndAccounting) {
  int before = VqResourcesMemory;
  XHandle h = VqCreateAlpha8Surface(7, 3);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(VqResourcesMemory - before, 7 * 3 + 20);
  XSurfaceMemory m;
  ASSERT_EQ(VqGetAlpha8SurfaceMemory(h, 6, 2, 0, 1, &m), 1);
  EXPECT_EQ(m.Pixel1, (uint8_t*)h + 20 + 6 + 2 * 7);
  EXPECT_EQ(m.Clut, nullptr);
  VqDestroyAlpha8Surface(h);
  EXPECT_EQ(VqResourcesMemory, before);
}

// A constant surface refers to the caller's pixels and CLUT, so only its header is counted: 24
// bytes for INDEX8 and 20 for ALPHA8. The vectors must therefore outlive both surfaces.
TEST_F(Surfaces, ConstantSurfacesRefuseWriting) {
  std::vector<uint8_t> pixels(64 * 8);
  std::vector<uint32_t> clut(256);
  int before = VqResourcesMemory;
  XSurfaceMemory mem{pixels.data(), 1, 64, nullptr, 0, 0, clut.data()};
  XHandle i8 = VqCreateConstIndex8Surface(60, 8, &mem);
  XHandle a8 = VqCreateConstAlpha8Surface(60, 8, &mem);
  ASSERT_NE(i8, 0u);
  ASSERT_NE(a8, 0u);
  EXPECT_EQ(VqResourcesMemory - before, 24 + 20);

  XSurfaceMemory m;
  // The argument before the result pointer is 1 to ask for writing and 0 for reading. The same
  // surfaces that refuse here grant the read locks below.
  EXPECT_EQ(VqGetIndex8SurfaceMemory(i8, 0, 0, 0, 1, &m), 0);
  EXPECT_EQ(VqGetAlpha8SurfaceMemory(a8, 0, 0, 0, 1, &m), 0);
  ASSERT_EQ(VqGetAlpha8SurfaceMemory(a8, 1, 2, 0, 0, &m), 1);
  // Rows are 64 bytes apart although the surface is 60 wide, so the offset is 1 + 2 * 64 = 129,
  // not 121.
  EXPECT_EQ(m.Pixel1, pixels.data() + 1 + 2 * 64);
  EXPECT_EQ(m.Pitch1Y, 64);
  ASSERT_EQ(VqGetIndex8SurfaceMemory(i8, 0, 1, 16, 0, &m), 1);
  EXPECT_EQ(m.Clut, clut.data() + 16);
  VqDestroyIndex8Surface(i8);
  VqDestroyAlpha8Surface(a8);
  EXPECT_EQ(VqResourcesMemory, before);
}

TEST_F(Surfaces, ConstantSurfacesCheckTheirMemory) {
  std::vector<uint8_t> pixels(64 * 8);
  std::vector<uint32_t> clut(256);
  struct Bad {
    XSurfaceMemory Memory;
    bool ForIndex8Only;
  };
  // Each entry breaks one requirement: one byte per pixel, a pixel pointer, a pitch of at least
  // the width (59 is one short of 60), and a CLUT. ALPHA8 needs no CLUT, so the last entry is
  // tried on INDEX8 alone.
  const Bad bad[] = {
      {{pixels.data(), 2, 128, nullptr, 0, 0, clut.data()}, false},
      {{nullptr, 1, 64, nullptr, 0, 0, clut.data()}, false},
      {{pixels.data(), 1, 59, nullptr, 0, 0, clut.data()}, false},
      {{pixels.data(), 1, 64, nullptr, 0, 0, nullptr}, true},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(VqCreateConstIndex8Surface(60, 8, &b.Memory), 0u);
    if (!b.ForIndex8Only) {
      EXPECT_EQ(VqCreateConstAlpha8Surface(60, 8, &b.Memory), 0u);
    }
  }
  EXPECT_EQ(VqCreateConstAlpha8Surface(60, 8, nullptr), 0u);
}

// Both requests far exceed the 4096-byte heap. A failed request must leave the memory count as it
// was and the heap usable, which the 64-byte allocation at the end confirms.
TEST(VideoMemory, ReportsWhenExhausted) {
  ConsoleCapture console;
  TestHeap heap{4096};
  int before = VqResourcesMemory;
  EXPECT_EQ(VqAllocVideo(100000), nullptr);
  EXPECT_EQ(VqCreateAlpha8Surface(1000, 1000), 0u);
  EXPECT_EQ(VqResourcesMemory, before);
  std::string text = console.Take();
  EXPECT_NE(text.find("VEQA ERROR: code: 41"), std::string::npos) << text;
  void* small = VqAllocVideo(64);
  EXPECT_NE(small, nullptr);
  VqFreeVideo(small);
}

// A fill at (x, y) of a larger surface touches exactly its rectangle; the
// memory descriptor comes back unchanged.
TEST(Emulation, FillAndCopyPlaceTheirRows) {
  const int W = 20, H = 10;
  std::vector<uint32_t> dst(W * H, 0x01010101);
  XSurfaceMemory d{dst.data(), 4, W * 4, nullptr, 0, 0, nullptr};
  XGradient g = pixel_ref::SolidRow(0xFF000000);
  const uint32_t same[4] = {
      VqPackColor(1, 2, 3, 255), VqPackColor(1, 2, 3, 255),
      VqPackColor(1, 2, 3, 255), VqPackColor(1, 2, 3, 255)};
  // This replaces the one-row gradient with one of the fill's own size, 4 by 3. Four equal corners
  // make it a single colour, so each filled pixel must read 0xFF010203.
  VqInitColorGradient(4, 3, same, &g);
  VqEmulateFill(&d, 5, 6, 4, 3, &g, 0, 0, VqFillRowSolid);
  EXPECT_EQ(d.Pixel1, dst.data());
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      bool in = x >= 5 && x < 9 && y >= 6 && y < 9;
      EXPECT_EQ(dst[y * W + x], in ? 0xFF010203u : 0x01010101u);
    }

  std::vector<uint32_t> src(8 * 8);
  for (int i = 0; i < 64; i++)
    src[i] = 0xFF000000u | i;
  XSurfaceMemory s{src.data(), 4, 32, nullptr, 0, 0, nullptr};
  // A block 3 wide and 4 high goes from (5, 3) in the source to (1, 2) in the destination. Its
  // first pixel moves from index 3 * 8 + 5 = 29 to 2 * 20 + 1 = 41, so mixing up the two pitches
  // would show.
  VqEmulateCopy(&d, &s, 1, 2, 3, 4, 5, 3, nullptr, 0, 0, VqCopyNativeRow);
  EXPECT_EQ(s.Pixel1, src.data());
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 3; x++)
      EXPECT_EQ(dst[(2 + y) * W + 1 + x], src[(3 + y) * 8 + 5 + x]);
  // These two pixels touch the block, one right of its first row and one below its last, and must
  // still hold the background.
  EXPECT_EQ(dst[2 * W + 4], 0x01010101u);
  EXPECT_EQ(dst[6 * W + 1], 0x01010101u);

  // Empty areas draw nothing.
  std::vector<uint32_t> copy = dst;
  // A zero width and a negative height both count as empty.
  VqEmulateFill(&d, 0, 0, 0, 5, &g, 0, 0, VqFillRowSolid);
  VqEmulateCopy(&d, &s, 0, 0, 3, -1, 0, 0, nullptr, 0, 0, VqCopyNativeRow);
  EXPECT_EQ(dst, copy);
}

// An INDEX8 surface drawn onto the screen goes through its CLUT.
TEST_F(Surfaces, Index8CopyUsesTheClut) {
  XHandle h = VqCreateIndex8Surface(4, 1);
  XSurfaceMemory m;
  ASSERT_EQ(VqGetIndex8SurfaceMemory(h, 0, 0, 0, 1, &m), 1);
  for (int i = 0; i < 256; i++)
    m.Clut[i] = VqPackClutEntry(i, 0, 0, 255);
  uint8_t* p = (uint8_t*)m.Pixel1;
  // The CLUT turns index i into red i, and the screen keeps the top five bits of red: 8 becomes 1,
  // 128 becomes 16 and 255 becomes 31, each shifted to bit 11. Raw indices written without the
  // lookup would not match.
  p[0] = 0, p[1] = 8, p[2] = 255, p[3] = 128;
  uint16_t out[4] = {};
  XSurfaceMemory d{out, 2, 8, nullptr, 0, 0, nullptr};
  VqEmulateCopy(&d, &m, 0, 0, 4, 1, 0, 0, nullptr, 0, 0, VqScreenCopyIndex8Row);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1 << 11);
  EXPECT_EQ(out[2], 31 << 11);
  EXPECT_EQ(out[3], 16 << 11);
  VqDestroyIndex8Surface(h);
}

} // namespace
