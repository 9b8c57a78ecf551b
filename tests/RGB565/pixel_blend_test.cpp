// Every fill and copy worker of the worker tables and every set-pixel worker
// against the plain per-channel reference: every source alpha (or coverage)
// 0..255, a set of colours, modulation alphas and destination pixels, on
// both destination kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pixel_reference.h"
#include "vqextpxl_RGB565.h"

namespace {

using namespace pixel_ref;

// Where a worker takes its paint from. The references treat Solid and Gradient alike, because the
// gradients used here have no steps; None ignores the paint altogether.
enum class Paint { None, Solid, Gradient };

// Packed colours with red in the low byte. Their alpha byte is 0, so that each test can OR in the
// alpha it wants.
const uint32_t Colors[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF,
                           0x00000000, 0x00563412, 0x00E7C3A5};
// Modulation alphas on both sides of the edges in the rules: 3 and 4 part zero from nonzero once
// the low two bits are dropped, 251 and 252 part 62 from 63, and 0 and 255 are the ends.
const int Mods[] = {0, 1, 3, 4, 63, 64, 127, 128, 200, 251, 252, 254, 255};
// Destinations with alpha in the top byte, then red, green and blue. They include alpha 0, 1,
// 0x7F, 0x80, 0xFE and 0xFF, because the blend also depends on the destination's own alpha.
const uint32_t NativeDsts[] = {0x00000000, 0xFF000000, 0xFFFFFFFF, 0x80C04020,
                               0x01FFFFFF, 0xFE123456, 0x7F00FF00, 0x0A0A0A0A};
// Black, white, two mixed values, and the patterns that fill or clear the green field, to reveal
// bits leaking between channels.
const uint16_t ScreenDsts[] = {0x0000, 0xFFFF, 0x1234, 0xF81F, 0x07E0, 0xA5A5};

// The source pixel as a NATIVE colour, and what the reference needs.
struct Source {
  int Format;
  uint32_t Raw; // NATIVE word, CLUT index, coverage or RGB565 value
  Rgba Color;   // its colour (RGB565 expanded, INDEX8 through the CLUT)
};

uint32_t RefNative(const Source& aS, Paint aPaint, bool aBlend, uint32_t aDst,
                   uint32_t aPaintColor) {
  // The paint's alpha m modulates the source. For ALPHA8 the paint also supplies the colour; for
  // the other formats its colour is ignored. Weights use alpha + 1, so that 255 becomes a full 256
  // and dividing by 256 loses nothing.
  Rgba d = FromNative(aDst), s = aS.Color, p = FromPacked(aPaintColor);
  int m = p.A;
  if (aPaint == Paint::None) return ToNative(aBlend ? BlendPlain(d, s) : s);
  switch (aS.Format) {
  case VQ_PIXEL_FORMAT_ALPHA8: {
    int c = (int)aS.Raw;
    if (!aBlend) {
      // Coverage 0 needs its own case: the formula below would give alpha 0 but keep the paint's
      // colour bits, whereas the whole word must be 0.
      if (c == 0) return 0;
      if (c == 255) return ToNative(p);
      // With m = 200 and coverage 127 the alpha is 200 * 128 / 256 = 100.
      return ToNative({p.R, p.G, p.B, m * (c + 1) / 256});
    }
    // Because of the + 1, coverage 0 with m = 255 would still have weight 1 and tint the
    // destination, so zero on either side returns early.
    if (c == 0 || m == 0) return aDst;
    if (c == 255 && m == 255) return ToNative(p);
    return ToNative(BlendWeighted(d, p, (m + 1) * (c + 1) / 256));
  }
  case VQ_PIXEL_FORMAT_RGB565:
    // RGB565 has no alpha, so the result takes m + 1, capped at 255 to fit the byte: 127 gives
    // 128, and 0 gives 1 rather than 0.
    if (!aBlend) return ToNative({s.R, s.G, s.B, m < 255 ? m + 1 : 255});
    // There is no early return for m = 0 here: the weight is then 1, not 0.
    return ToNative(BlendWeighted(d, s, m + 1));
  default:
    // An opaque paint keeps the source alpha unchanged; m = 127 with alpha 200 gives 128 * 200 /
    // 256 = 100.
    if (!aBlend) return ToNative({s.R, s.G, s.B, (m + 1) * s.A / 256});
    if (s.A == 0) return aDst;
    return ToNative(BlendWeighted(d, s, (m + 1) * (s.A + 1) / 256));
  }
}

// Plain (unmodulated) onto the screen, also the fill rule.
uint16_t RefScreenPlain(Rgba aS, bool aBlend, uint16_t aDst) {
  // The screen works with six bits of alpha. Alphas 0 to 3 become 0 and count as transparent, 252
  // to 255 become 63 and count as opaque; between them the weight is a6 + 1 out of 64.
  int a6 = aS.A >> 2;
  uint16_t s = Truncate565(aS);
  if (!aBlend) return a6 == 0 ? 0 : Scale565(s, a6 + 1);
  if (a6 == 0) return aDst;
  return a6 == 63 ? s : Mix565(s, aDst, a6 + 1);
}

uint16_t RefScreen(const Source& aS, Paint aPaint, bool aBlend, uint16_t aDst,
                   uint32_t aPaintColor) {
  Rgba p = FromPacked(aPaintColor);
  int m6 = p.A >> 2;
  if (aS.Format == VQ_PIXEL_FORMAT_RGB565) {
    // The source value is used as it is, with no expansion to eight bits. Without paint, blending
    // and copying are the same, since the pixel has no alpha.
    uint16_t s = (uint16_t)aS.Raw;
    if (aPaint == Paint::None) return s;
    // Even m6 = 0 keeps a weight of 1 here, as there is no early return for RGB565.
    return aBlend ? Mix565(s, aDst, m6 + 1) : Scale565(s, m6 + 1);
  }
  if (aPaint == Paint::None) return RefScreenPlain(aS.Color, aBlend, aDst);
  if (aS.Format == VQ_PIXEL_FORMAT_ALPHA8) {
    int c = (int)aS.Raw;
    uint16_t col = Truncate565(p);
    // Coverage below 4 is zero in six bits. This is tested before the paint, so without blending
    // the result is black whatever the modulation.
    if (c < 4) return aBlend ? aDst : 0;
    // Only blending leaves early for a transparent paint; without blending the weight below
    // handles it.
    if (aBlend && m6 == 0) return aDst;
    if (c >= 252 && m6 == 63) return col;
    // Both factors run from 1 to 64. Coverage 128 gives 33 and m = 127 gives 32, so the weight is
    // 33 * 32 / 64 = 16.
    int w = ((c >> 2) + 1) * (m6 + 1) / 64;
    return aBlend ? Mix565(col, aDst, w) : Scale565(col, w);
  }
  int a = aS.Color.A;
  uint16_t s = Truncate565(aS.Color);
  // Copying uses all eight bits of the source alpha, blending only the top six, and the weights
  // can differ. With an opaque paint and a = 130, copying has 64 * 131 / 256 = 32, blending 64 *
  // 33 / 64 = 33.
  if (!aBlend) return Scale565(s, (m6 + 1) * (a + 1) / 256);
  if ((a >> 2) == 0) return aDst;
  return Mix565(s, aDst, (m6 + 1) * ((a >> 2) + 1) / 64);
}

// One worker with the facts that select its reference rule. Name becomes part of the test name, so
// it must be unique and made of letters, digits or underscores.
struct CopyCase {
  std::string Name;
  XCopyWorker Worker;
  int Format;
  bool Screen;
  Paint Mode;
  bool Blend;
};

// What a task mode asks of a worker: its low bit blends, the next two pick
// the paint (linear gradients are gradients).
Paint PaintOf(int aMode) {
  // Modes 0 and 1 have no paint, 2 and 3 a solid one, and 4 to 7 a gradient, where 6 and 7 are the
  // linear kind.
  return (aMode & 6) == 0 ? Paint::None
         : (aMode & 6) == 2 ? Paint::Solid
                            : Paint::Gradient;
}

std::string ModeName(int aMode) {
  // Indexed by the mode without its blend bit, so mode 7 reads LinearBlend. Linear has its own
  // word although it shares the gradient reference, because equal test names are not allowed.
  static const char* const paints[] = {"", "Solid", "Gradient", "Linear"};
  return std::string(paints[aMode >> 1]) + (aMode & 1 ? "Blend" : "");
}

// Every entry of the copy worker table, read as the executor reads it.
std::vector<CopyCase> CopyCases() {
  // The order must follow the format numbers, which index the worker table directly.
  static const char* const formats[] = {"Native", "Index8", "Alpha8", "RGB565"};
  std::vector<CopyCase> cases;
  // Null entries stand for combinations that don't exist and are skipped, so a worker added to the
  // table is tested without a change here.
  for (int kind = 0; kind < 2; kind++)
    for (int format = 0; format < 4; format++)
      for (int mode = 0; mode < 8; mode++)
        if (XCopyWorker worker = VqCopyWorkers[kind][format][mode])
          cases.push_back({std::string(kind ? "Screen" : "Native") + "From" +
                               formats[format] + ModeName(mode),
                           worker, format, kind == VQ_WORKER_SCREEN_DST,
                           PaintOf(mode), (mode & 1) != 0});
  return cases;
}

class CopyWorkerTest : public testing::TestWithParam<CopyCase> {};

// One row of 256 source pixels: pixel i has alpha (or coverage) i and
// cycles through the colours; a gradient worker gets a row gradient whose
// steps are 0, so every pixel sees the same paint.
TEST_P(CopyWorkerTest, EveryAlphaMatchesReference) {
  const CopyCase& c = GetParam();
  std::vector<uint32_t> clut(256);
  // Entry i holds the very colour that the reference uses for source pixel i, so an INDEX8 row
  // with the indices 0 to 255 covers every alpha.
  for (int i = 0; i < 256; i++)
    clut[i] = ToNative(FromPacked(Colors[i % 7] | uint32_t(i) << 24));
  std::vector<Source> sources;
  for (int i = 0; i < 256; i++) {
    Rgba color = FromPacked(Colors[i % 7] | uint32_t(i) << 24);
    switch (c.Format) {
    case VQ_PIXEL_FORMAT_NATIVE:
      sources.push_back({c.Format, ToNative(color), color});
      break;
    case VQ_PIXEL_FORMAT_INDEX8:
      sources.push_back({c.Format, uint32_t(i), color});
      break;
    case VQ_PIXEL_FORMAT_ALPHA8:
      sources.push_back({c.Format, uint32_t(i), color});
      break;
    default: {
      // The cast wraps the sum to 16 bits, which spreads the 256 samples over the RGB565 range.
      // The reference gets both the raw value and its expansion.
      uint16_t p = uint16_t(i * 257 + (i % 7) * 4099);
      sources.push_back({c.Format, p, Expand565(p)});
    }
    }
  }
  // Room for the widest format at four bytes a pixel; narrower formats fill only the front part.
  std::vector<uint8_t> src(256 * 4);
  for (int i = 0; i < 256; i++) {
    uint32_t raw = sources[i].Raw;
    if (c.Format == VQ_PIXEL_FORMAT_NATIVE)
      reinterpret_cast<uint32_t*>(src.data())[i] = raw;
    else if (c.Format == VQ_PIXEL_FORMAT_RGB565)
      reinterpret_cast<uint16_t*>(src.data())[i] = (uint16_t)raw;
    else
      src[i] = (uint8_t)raw;
  }
  XSurfaceMemory srcMem{src.data(), 4, 1024, nullptr, 0, 0, clut.data()};

  std::vector<int> mods(std::begin(Mods), std::end(Mods));
  // Without paint the references never read it, so one alpha is enough.
  if (c.Mode == Paint::None) mods = {255};
  int failures = 0;
  for (uint32_t color : Colors)
    for (int m : mods)
      for (size_t d = 0; d < 8; d++) {
        uint32_t paint = color | uint32_t(m) << 24;
        XGradient g = SolidRow(paint);
        std::vector<uint32_t> dst(256);
        for (int i = 0; i < 256; i++)
          dst[i] = c.Screen ? ScreenDsts[(d + i) % 6] : NativeDsts[(d + i) % 8];
        // The worker overwrites the row in place, so the old pixels are kept for the reference.
        std::vector<uint32_t> before = dst;
        // Both rows are built, but only the one matching the worker's destination is passed and
        // compared. The screen values fit in 16 bits, so nothing is lost in that case.
        std::vector<uint16_t> dst16(dst.begin(), dst.end());
        XSurfaceMemory dstMem{c.Screen ? (void*)dst16.data() : dst.data(),
                              4,
                              1024,
                              nullptr,
                              0,
                              0,
                              nullptr};
        c.Worker(&dstMem, &srcMem, 256, &g);
        // The comparison stops after ten mismatches, since one wrong rule would otherwise flood
        // the log.
        for (int i = 0; i < 256 && failures < 10; i++) {
          if (c.Screen) {
            uint16_t want = RefScreen(sources[i], c.Mode, c.Blend,
                                      (uint16_t)before[i], paint);
            if (dst16[i] != want) {
              failures++;
              ADD_FAILURE() << c.Name << " pixel " << i << " paint " << std::hex
                            << paint << " dst " << before[i] << ": got "
                            << dst16[i] << " want " << want;
            }
          } else {
            uint32_t want =
                RefNative(sources[i], c.Mode, c.Blend, before[i], paint);
            if (dst[i] != want) {
              failures++;
              ADD_FAILURE() << c.Name << " pixel " << i << " paint " << std::hex
                            << paint << " dst " << before[i] << ": got "
                            << dst[i] << " want " << want;
            }
          }
        }
      }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(AllCopyWorkers, CopyWorkerTest,
                         testing::ValuesIn(CopyCases()),
                         [](const testing::TestParamInfo<CopyCase>& aInfo) {
                           return aInfo.param.Name;
                         });

// Fill workers have no source, so destination and blend flag are enough to choose the reference.
struct FillCase {
  std::string Name;
  XFillWorker Worker;
  bool Screen;
  bool Blend;
};

// Every entry of the fill worker table; solid and gradient paints share the
// reference, the row gradient having no steps.
std::vector<FillCase> FillCases() {
  // Modes without a paint have no fill worker; such null entries are passed over.
  std::vector<FillCase> cases;
  for (int kind = 0; kind < 2; kind++)
    for (int mode = 0; mode < 8; mode++)
      if (XFillWorker worker = VqFillWorkers[kind][mode])
        cases.push_back({std::string(kind ? "Screen" : "Native") +
                             ModeName(mode),
                         worker, kind == VQ_WORKER_SCREEN_DST,
                         (mode & 1) != 0});
  return cases;
}

// Runs once for each worker that FillCases finds.
class FillWorkerTest : public testing::TestWithParam<FillCase> {};

// Every alpha on every colour over every destination pixel; rows of odd
// length starting on odd and even pixels (the screen fill stores pairs).
TEST_P(FillWorkerTest, EveryAlphaMatchesReference) {
  const FillCase& c = GetParam();
  int failures = 0;
  for (uint32_t color : Colors)
    for (int a = 0; a < 256; a++) {
      uint32_t paint = color | uint32_t(a) << 24;
      XGradient g = SolidRow(paint);
      // Moving the start by one pixel changes the alignment, and the odd length leaves a single
      // pixel over. A worker that stores pairs thus has to handle a lone pixel at either end.
      for (int start = 0; start < 2; start++) {
        const int n = 11;
        // Two pixels more than the row: with start 0 both lie behind it, with start 1 one lies on
        // each side. They must keep their old values.
        std::vector<uint32_t> dst(n + 2);
        std::vector<uint16_t> dst16(n + 2);
        for (int i = 0; i < n + 2; i++) {
          dst[i] = NativeDsts[i % 8];
          dst16[i] = ScreenDsts[i % 6];
        }
        std::vector<uint32_t> before = dst;
        std::vector<uint16_t> before16 = dst16;
        XSurfaceMemory mem{c.Screen ? (void*)(dst16.data() + start)
                                    : (void*)(dst.data() + start),
                           c.Screen ? 2 : 4,
                           0,
                           nullptr,
                           0,
                           0,
                           nullptr};
        c.Worker(&mem, n, &g);
        for (int i = 0; i < n + 2 && failures < 10; i++) {
          // Pixels outside the filled span are compared with the saved row, which catches writes
          // before or after it.
          bool inside = i >= start && i < start + n;
          if (c.Screen) {
            uint16_t want =
                inside ? RefScreenPlain(FromPacked(paint), c.Blend, before16[i])
                       : before16[i];
            if (dst16[i] != want) failures++;
            EXPECT_EQ(dst16[i], want)
                << c.Name << std::hex << " paint " << paint << " pixel " << i;
          } else {
            Rgba p = FromPacked(paint);
            uint32_t want =
                inside ? ToNative(c.Blend ? BlendPlain(FromNative(before[i]), p)
                                          : p)
                       : before[i];
            if (dst[i] != want) failures++;
            EXPECT_EQ(dst[i], want)
                << c.Name << std::hex << " paint " << paint << " pixel " << i;
          }
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFillWorkers, FillWorkerTest,
                         testing::ValuesIn(FillCases()),
                         [](const testing::TestParamInfo<FillCase>& aInfo) {
                           return aInfo.param.Name;
                         });

// Set pixel addresses x * Pitch1X + y * Pitch1Y from the origin and uses
// the fill arithmetic.
TEST(SetPixelWorker, WritesOnePixelByPitches) {
  uint32_t native[4 * 3] = {};
  uint16_t screen[4 * 3] = {};
  for (int i = 0; i < 12; i++)
    native[i] = 0xFF102030, screen[i] = 0x1234;
  // Pitches are in bytes: 4 or 2 to the next pixel, and 16 or 8 to the next row of four pixels.
  XSurfaceMemory n{native, 4, 16, nullptr, 0, 0, nullptr};
  XSurfaceMemory s{screen, 2, 8, nullptr, 0, 0, nullptr};
  XGradient half = SolidRow(0x80FFFFFF);
  XGradient opaque = SolidRow(0xFF0000FF);

  // Pixel (2, 1) is index 1 * 4 + 2 = 6 and (3, 2) is 11. On the screen (1, 2) is 9 and (0, 1) is
  // 4. The other pixels must stay as they were.
  VqSetPixelSolid(&n, 2, 1, &opaque);
  VqSetPixelSolidBlend(&n, 3, 2, &half);
  VqScreenSetPixelSolid(&s, 1, 2, &opaque);
  VqScreenSetPixelSolidBlend(&s, 0, 1, &half);

  for (int i = 0; i < 12; i++) {
    uint32_t want = i == 6    ? 0xFFFF0000
                    : i == 11 ? ToNative(BlendPlain(FromNative(0xFF102030),
                                                    FromPacked(0x80FFFFFF)))
                              : 0xFF102030;
    EXPECT_EQ(native[i], want) << i;
    // Opaque red is 0xF800 on the screen. Alpha 0x80 is 32 in six bits, so the blend has weight
    // 33.
    uint16_t want16 = i == 9   ? 0xF800
                      : i == 4 ? Mix565(0xFFFF, 0x1234, 33)
                               : 0x1234;
    EXPECT_EQ(screen[i], want16) << i;
  }
}

// The worked examples of the blend rules.
TEST(BlendRules, WorkedExamples) {
  uint32_t d = 0x00123456;
  XSurfaceMemory mem{&d, 4, 4, nullptr, 0, 0, nullptr};
  // The packed paint is red 0x40, green 0x30, blue 0x20 with alpha 0x80, hence the swapped order
  // in the expected word.
  XGradient g = SolidRow(0x80203040);
  VqFillRowSolidBlend(&mem, 1, &g);
  EXPECT_EQ(d, 0x80403020u) << "alpha 0 destination takes the colour";

  d = 0xFF000000;
  VqFillRowSolidBlend(&mem, 1, &g);
  // sw 129, dw 127, T 255: no normalisation.
  EXPECT_EQ(d, 0xFF000000u | (0x40 * 129 / 256) << 16 |
                   (0x30 * 129 / 256) << 8 | (0x20 * 129 / 256));

  // m = 255, a = 255 replaces the destination.
  uint32_t s = 0xFF0A0B0C;
  d = 0x40FFFFFF;
  XSurfaceMemory src{&s, 4, 4, nullptr, 0, 0, nullptr};
  // The paint is black, yet the source colour comes out: for a NATIVE source only the paint's
  // alpha takes part.
  XGradient opaque = SolidRow(0xFF000000);
  VqCopyNativeRowSolidBlend(&mem, &src, 1, &opaque);
  EXPECT_EQ(d, 0xFF0A0B0Cu);

  // Screen fill with alpha 3: black without blending, unchanged with.
  uint16_t p = 0x1234;
  XSurfaceMemory screen{&p, 2, 2, nullptr, 0, 0, nullptr};
  XGradient faint = SolidRow(0x03FFFFFF);
  VqScreenFillRowSolidBlend(&screen, 1, &faint);
  EXPECT_EQ(p, 0x1234);
  VqScreenFillRowSolid(&screen, 1, &faint);
  EXPECT_EQ(p, 0);

  // Coverage 0 on NATIVE: transparent black without blending, unchanged
  // with.
  uint8_t coverage = 0;
  XSurfaceMemory cov{&coverage, 1, 1, nullptr, 0, 0, nullptr};
  XGradient red = SolidRow(0xFF0000FF);
  d = 0xFF123456;
  VqCopyAlpha8RowSolidBlend(&mem, &cov, 1, &red);
  EXPECT_EQ(d, 0xFF123456u);
  VqCopyAlpha8RowSolid(&mem, &cov, 1, &red);
  EXPECT_EQ(d, 0u);
}

TEST(Conversions, RGB565BothWays) {
  uint32_t green = 0xFF00FF00;
  uint16_t out = 0;
  XSurfaceMemory src{&green, 4, 4, nullptr, 0, 0, nullptr};
  XSurfaceMemory dst{&out, 2, 2, nullptr, 0, 0, nullptr};
  // No paint is used by this copy, so the gradient may be null.
  VqScreenCopyNativeRow(&dst, &src, 1, nullptr);
  EXPECT_EQ(out, 0x07E0);

  // Every RGB565 value expands by replicating its high bits and comes back.
  std::vector<uint16_t> all(65536);
  std::vector<uint32_t> expanded(65536);
  std::vector<uint16_t> back(65536);
  for (int i = 0; i < 65536; i++)
    all[i] = (uint16_t)i;
  // All values form one row, so the row pitch is never needed and stays 0.
  XSurfaceMemory a{all.data(), 2, 0, nullptr, 0, 0, nullptr};
  XSurfaceMemory e{expanded.data(), 4, 0, nullptr, 0, 0, nullptr};
  XSurfaceMemory b{back.data(), 2, 0, nullptr, 0, 0, nullptr};
  VqCopyRGB565Row(&e, &a, 65536, nullptr);
  // The expansion sets alpha to 255, so the way back takes the unscaled path and only cuts off the
  // replicated low bits.
  VqScreenCopyNativeRow(&b, &e, 65536, nullptr);
  for (int i = 0; i < 65536; i++) {
    ASSERT_EQ(expanded[i], ToNative(Expand565((uint16_t)i))) << i;
    ASSERT_EQ(back[i], i);
  }
  EXPECT_EQ(expanded[0xFFFF], 0xFFFFFFFFu);
}

TEST(Constants, FormatsSizesAndTable) {
  EXPECT_EQ(VqPixelDriverVariant, 0x0701u);
  // The two packings differ: a colour has red in its low byte, a CLUT entry has blue there. Mixing
  // them up swaps red and blue.
  EXPECT_EQ(VqPackColor(1, 2, 3, 4), 0x04030201u);
  EXPECT_EQ(VqPackClutEntry(1, 2, 3, 4), 0x04010203u);
  EXPECT_EQ(VqGetNativeSurfaceMemSize(480, 272), (480 * 272 + 6) * 4);
  EXPECT_EQ(VqGetRGB565SurfaceMemSize(10, 3), 80);
  EXPECT_EQ(VqColorNormTable[0], 0);
  // Entry t is 65280 / t rounded up, 65280 being 255 * 256. For t = 7 it is 9326, as 9326 * 7 =
  // 65282 reaches the limit and 9325 * 7 = 65275 does not. Entry 0 is set to 0, having no
  // quotient.
  for (int t = 1; t < 256; t++) {
    int v = VqColorNormTable[t];
    EXPECT_GE(v * t, 65280) << t;
    EXPECT_LT((v - 1) * t, 65280) << t;
  }
}

// The tables hand out the workers by mode; perspective warps have no
// linear-gradient entries; combinations that do not exist are null.
TEST(WorkerTables, SelectByMode) {
  EXPECT_EQ(VqGetFillWorker(VQ_PIXEL_FORMAT_SCREEN, 2), VqScreenFillRowSolid);
  // Mode 7 is linear gradient with blending; on NATIVE it shares the general gradient worker.
  EXPECT_EQ(VqGetFillWorker(VQ_PIXEL_FORMAT_NATIVE, 7), VqFillRowGradientBlend);
  EXPECT_EQ(VqGetFillWorker(VQ_PIXEL_FORMAT_NATIVE, 0), nullptr);
  EXPECT_EQ(VqGetFillWorker(VQ_PIXEL_FORMAT_ALPHA8, 2), nullptr);
  // A single pixel has no gradient steps to follow, so a gradient mode gets the solid worker.
  EXPECT_EQ(VqGetSetPixelWorker(VQ_PIXEL_FORMAT_SCREEN, 5),
            VqScreenSetPixelSolidBlend);
  EXPECT_EQ(VqGetCopyWorker(VQ_PIXEL_FORMAT_NATIVE, VQ_PIXEL_FORMAT_INDEX8, 6),
            VqCopyIndex8RowGradient);
  EXPECT_EQ(VqGetCopyWorker(VQ_PIXEL_FORMAT_SCREEN, VQ_PIXEL_FORMAT_ALPHA8, 3),
            VqScreenCopyAlpha8RowSolidBlend);
  // ALPHA8 holds coverage only and has no colour of its own, so there is no worker without paint.
  EXPECT_EQ(VqGetCopyWorker(VQ_PIXEL_FORMAT_SCREEN, VQ_PIXEL_FORMAT_ALPHA8, 1),
            nullptr);
  // RGB565 without paint is always opaque, so the blend mode gets the plain copy.
  EXPECT_EQ(VqGetCopyWorker(VQ_PIXEL_FORMAT_NATIVE, VQ_PIXEL_FORMAT_RGB565, 1),
            VqCopyRGB565Row);
  // Warp modes add 8 for filtering: 11 is filter, solid and blend. The last argument is 0 for an
  // affine and 1 for a perspective warp.
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_NATIVE, VQ_PIXEL_FORMAT_NATIVE, 11, 0),
      VqWarpNativeRowFilterSolidBlend);
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_SCREEN, VQ_PIXEL_FORMAT_RGB565, 1, 0),
      VqScreenWarpRGB565Row);
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_SCREEN, VQ_PIXEL_FORMAT_ALPHA8, 6, 0),
      VqScreenWarpAlpha8RowGradient);
  // The same linear mode that has an affine worker above gives null in perspective, so a caller
  // has to ask for the general gradient, as mode 12 does below.
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_SCREEN, VQ_PIXEL_FORMAT_ALPHA8, 6, 1),
      nullptr);
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_NATIVE, VQ_PIXEL_FORMAT_INDEX8, 14, 1),
      nullptr);
  EXPECT_EQ(
      VqGetWarpWorker(VQ_PIXEL_FORMAT_NATIVE, VQ_PIXEL_FORMAT_INDEX8, 12, 1),
      VqWarpIndex8RowFilterGradient);
}

} // namespace
