// Every warp worker against the copy worker of the same mode: an identity
// warp samples each source pixel at its centre, so nearest and bilinear
// sampling both reproduce the copy exactly, for every source format and
// destination kind, from a part of the source to a place inside the
// destination, with a solid paint (a gradient is evaluated in source space
// by warps and per row by copies, which may round differently).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

// Screen selects a destination of 2 bytes per pixel instead of 4. Format gives the source pixel
// size, so it has to agree with what both workers read.
struct Member {
  const char* Name;
  XWarpWorker Warp;
  XCopyWorker Copy;
  int Format;
  bool Screen;
};

// The mode arguments are pasted onto the worker names and may be empty. MEMBER(Vq, Native, Filter,
// , NATIVE, false) pairs VqWarpNativeRowFilter with VqCopyNativeRow and uses the warp's name as
// the label.
#define MEMBER(prefix, src, warp, copy, format, screen)                        \
  Member {                                                                     \
#prefix "Warp" #src "Row" #warp, prefix##Warp##src##Row##warp,             \
        prefix##Copy##src##Row##copy, VQ_PIXEL_FORMAT_##format, screen         \
  }

// Copies have no filtering variants, so each Filter warp is held against the copy of the same mode
// without Filter.
#define COLOURED(prefix, src, format, screen)                                  \
  MEMBER(prefix, src, , , format, screen),                                     \
      MEMBER(prefix, src, Blend, Blend, format, screen),                       \
      MEMBER(prefix, src, Solid, Solid, format, screen),                       \
      MEMBER(prefix, src, SolidBlend, SolidBlend, format, screen),             \
      MEMBER(prefix, src, Gradient, Gradient, format, screen),                 \
      MEMBER(prefix, src, GradientBlend, GradientBlend, format, screen),       \
      MEMBER(prefix, src, Filter, , format, screen),                           \
      MEMBER(prefix, src, FilterBlend, Blend, format, screen),                 \
      MEMBER(prefix, src, FilterSolid, Solid, format, screen),                 \
      MEMBER(prefix, src, FilterSolidBlend, SolidBlend, format, screen),       \
      MEMBER(prefix, src, FilterGradient, Gradient, format, screen),           \
      MEMBER(prefix, src, FilterGradientBlend, GradientBlend, format, screen)

// ALPHA8 sources carry no colour of their own, so this list has only the modes that take a solid
// or gradient paint.
#define PAINTED(prefix, src, format, screen)                                   \
  MEMBER(prefix, src, Solid, Solid, format, screen),                           \
      MEMBER(prefix, src, SolidBlend, SolidBlend, format, screen),             \
      MEMBER(prefix, src, Gradient, Gradient, format, screen),                 \
      MEMBER(prefix, src, GradientBlend, GradientBlend, format, screen),       \
      MEMBER(prefix, src, FilterSolid, Solid, format, screen),                 \
      MEMBER(prefix, src, FilterSolidBlend, SolidBlend, format, screen),       \
      MEMBER(prefix, src, FilterGradient, Gradient, format, screen),           \
      MEMBER(prefix, src, FilterGradientBlend, GradientBlend, format, screen)

// RGB565 sources: the plain member also serves blending.
#define OPAQUE(prefix, format, screen)                                         \
  MEMBER(prefix, RGB565, , , format, screen),                                  \
      MEMBER(prefix, RGB565, Filter, , format, screen),                        \
      PAINTED(prefix, RGB565, format, screen)

const Member Members[] = {
    COLOURED(Vq, Native, NATIVE, false),
    COLOURED(Vq, Index8, INDEX8, false),
    PAINTED(Vq, Alpha8, ALPHA8, false),
    OPAQUE(Vq, RGB565, false),
    COLOURED(VqScreen, Native, NATIVE, true),
    COLOURED(VqScreen, Index8, INDEX8, true),
    PAINTED(VqScreen, Alpha8, ALPHA8, true),
    OPAQUE(VqScreen, RGB565, true),
};

class WarpMembers : public testing::TestWithParam<Member> {};

TEST_P(WarpMembers, IdentityWarpEqualsCopy) {
  const Member& m = GetParam();
  // The warped part leaves a margin of source pixels on all sides, and it lands at columns 5 to 21
  // and rows 4 to 9 of the destination. A worker that ignored either offset would read or write
  // different pixels.
  const int w = 23, h = 9;            // source
  const int sx = 3, sy = 2, sw = 17, sh = 6; // the part warped
  const int dw = 31, dh = 13, dx = 5, dy = 4; // destination, where it lands
  // The fixed seed makes a failing member fail the same way on each run.
  std::mt19937 random(7);
  // Four bytes are reserved per source pixel whatever the format; the narrower formats read only
  // the front of the buffer.
  std::vector<uint32_t> src(w * h), clut(256);
  for (uint32_t& p : src)
    p = random();
  for (uint32_t& c : clut)
    c = random();
  int bpp = m.Format == VQ_PIXEL_FORMAT_NATIVE   ? 4
            : m.Format == VQ_PIXEL_FORMAT_RGB565 ? 2
                                                 : 1;
  XSurfaceMemory s{src.data(), bpp, w * bpp, nullptr, 0, 0, clut.data()};
  // The paints have full, partial and almost no opacity (255, 192 and 5), so blending is compared
  // near both ends of its range as well as between them.
  for (uint32_t paint : {0xFFFFFFFFu, 0xC0336699u, 0x05FF00FFu}) {
    const uint32_t colors[4] = {paint, paint, paint, paint};
    XGradient g;
    VqInitColorGradient(sw, sh, colors, &g);
    std::vector<uint32_t> a(dw * dh), b(dw * dh);
    // Both destinations start with the same noise. Blending then reads equal backgrounds, and a
    // stray write outside the rectangle makes the buffers differ.
    for (int i = 0; i < dw * dh; i++)
      a[i] = b[i] = random();
    int dbpp = m.Screen ? 2 : 4;
    XSurfaceMemory da{a.data(), dbpp, dw * dbpp, nullptr, 0, 0, nullptr};
    XSurfaceMemory db{b.data(), dbpp, dw * dbpp, nullptr, 0, 0, nullptr};
    // Corners are given in eighths of a pixel: x runs from 40 to 176 and y from 32 to 80. That is
    // exactly the 17 by 6 source part, so nothing is scaled and pixel centres meet pixel centres.
    const XInt32 x1 = dx * 8, y1 = dy * 8, x2 = (dx + sw) * 8,
                 y2 = (dy + sh) * 8;
    // The corners go round from the top left, and the equal weights of 0x10000 keep the warp
    // affine. The clip rectangle is the whole destination, so clipping removes nothing.
    VqEmulateWarp(&da, &s, x1, y1, 0x10000, x2, y1, 0x10000, x2, y2, 0x10000,
                  x1, y2, 0x10000, sx, sy, sw, sh, 0, 0, dw, dh, &g, m.Warp);
    VqEmulateCopy(&db, &s, dx, dy, sw, sh, sx, sy, &g, 0, 0, m.Copy);
    // The whole buffers are compared, margins included. For screen workers that also covers the
    // second half, which 2-byte pixels never reach.
    ASSERT_EQ(a, b) << m.Name << " paint " << std::hex << paint;
  }
}

INSTANTIATE_TEST_SUITE_P(All, WarpMembers, testing::ValuesIn(Members),
                         [](const testing::TestParamInfo<Member>& aInfo) {
                           // Test names must be unique and free of punctuation; the pasted worker
                           // names are both.
                           return std::string(aInfo.param.Name);
                         });

} // namespace
