/*
 * Checks fills, copies and blends of the graphics accelerator pixel by pixel against separately
 * written colour arithmetic, and their timing against the virtual clock. Operations run on
 * surfaces with a marked margin, so a write outside the rectangle shows up as well. An operation
 * only starts the transfer, so a test has to wait for completion before it reads the result,
 * unless concurrency is switched off. The blend cases combine pixel formats and opacities and
 * compare each result with the reference value.
 */
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "board_fixture.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_pxp.h"
#include "vq_bsp_graphics.h"

namespace {

const int Argb = VQ_BSP_GRAPHICS_ARGB8888;
const int Rgb565 = VQ_BSP_GRAPHICS_RGB565;

// --- Reference arithmetic, written from what the configuration means ------

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& aColor, std::ostream* aOut) {
  *aOut << "(" << aColor.r << ", " << aColor.g << ", " << aColor.b << ")";
}

// Repeats the top bits of each channel in its low bits, so that the full range maps to the full
// range: red 31 gives 248 | 7 = 255 and red 16 gives 128 | 4 = 132. Narrowing the result returns
// the original pixel.
Rgb Widen(uint16_t aPixel) {
  const int r = aPixel >> 11, g = aPixel >> 5 & 63, b = aPixel & 31;
  return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

// Drops the low bits without rounding: the channels 0x12, 0x34, 0x56 become 2, 13 and 10. The copy
// test expects the same truncation from the accelerator.
uint16_t Narrow(Rgb aColor) {
  return uint16_t((aColor.r >> 3) << 11 | (aColor.g >> 2) << 5 | aColor.b >> 3);
}

Rgb Channels(uint32_t aArgb) {
  return {int(aArgb >> 16 & 255), int(aArgb >> 8 & 255), int(aArgb & 255)};
}

// Source over base by alpha / 255, to the nearest value.
Rgb Over(Rgb aSource, Rgb aBase, int aAlpha) {
  // The 255.0 forces floating point, so the only rounding is the final one: 128 over 0 at alpha
  // 128 is 64.25 and gives 64.
  auto mix = [&](int s, int d) {
    return int(std::lround((s * aAlpha + d * (255.0 - aAlpha)) / 255.0));
  };
  return {mix(aSource.r, aBase.r), mix(aSource.g, aBase.g),
          mix(aSource.b, aBase.b)};
}

// The product is rounded to a whole alpha before it is used for mixing, so a translucent result is
// rounded twice. Pixel alpha 128 at opacity 128 gives 64.
int EffectiveAlpha(int aPixelAlpha, int aOpacity) {
  return aOpacity == 255 ? aPixelAlpha
                         : int(std::lround(aPixelAlpha * aOpacity / 255.0));
}

const uint32_t Colors[] = {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x4000FF00,
                           0xC00000FF, 0x00123456, 0xFF8040C0, 0x7F7F7F7F};
const int ColorCount = int(std::size(Colors));

// --- Surfaces ---------------------------------------------------------------

// A surface with a margin of two pixels on each side, filled with a marker
// the accelerator must leave alone.
struct Surface {
  // For 40 by 10 pixels in RGB565 the pitch is 44 * 2 = 88 bytes and the memory 88 * 14 = 1232
  // bytes.
  Surface(int aWidth, int aHeight, int aMode)
      : width(aWidth), height(aHeight), bytes(aMode == Rgb565 ? 2 : 4),
        pitch((aWidth + 4) * bytes),
        memory(size_t(pitch) * (aHeight + 4), 0x5A) {}

  // Coordinates may run from -2 to width + 1 and from -2 to height + 1, which includes the margin.
  // With a pitch of 88 and two bytes a pixel, (0, 0) lies at offset 2 * 88 + 2 * 2 = 180.
  uint8_t* At(int aX, int aY) {
    return memory.data() + size_t(aY + 2) * pitch + (aX + 2) * bytes;
  }
  void* Pixels() { return At(0, 0); }

  uint32_t Get(int aX, int aY) {
    // Starts from zero because a 16-bit pixel fills just the two low bytes on a little-endian
    // host.
    uint32_t value = 0;
    std::memcpy(&value, At(aX, aY), bytes);
    return value;
  }
  void Set(int aX, int aY, uint32_t aValue) {
    std::memcpy(At(aX, aY), &aValue, bytes);
  }
  Rgb ColorAt(int aX, int aY) {
    return bytes == 2 ? Widen(uint16_t(Get(aX, aY))) : Channels(Get(aX, aY));
  }
  bool MarginUntouched() {
    for (int y = -2; y < height + 2; y++)
      for (int x = -2; x < width + 2; x++)
        if ((x < 0 || y < 0 || x >= width || y >= height) &&
            At(x, y)[0] != 0x5A)
          return false;
    return true;
  }

  // The order of these members matters: the constructor computes pitch from bytes, and memory from
  // pitch, and members are initialised in the order of their declaration.
  int width, height, bytes, pitch;
  std::vector<uint8_t> memory;
};

class GraphicsTest : public BoardTest {
protected:
  // The board fixture is constructed first, so the accelerator is initialised on a board that is
  // already set up. The return value is kept for the test of the initialisation.
  GraphicsTest() { result = VqBspGraphicsInit(); }
  // The flag is global and one test clears it, so it is set again here for the tests that follow.
  ~GraphicsTest() override { ConcurrentOperation = 1; }

  int result;
};

TEST_F(GraphicsTest, InitSetsUpTheAcceleratorAndItsInterrupt) {
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(PXP->enabled);
  EXPECT_FALSE(PXP->colorKey);
  EXPECT_FALSE(PXP->overwrittenAlpha);
  EXPECT_FALSE(PXP->csc1);
  EXPECT_EQ(PXP->interruptEnable, uint32_t(kPXP_CompleteInterruptEnable));
  EXPECT_TRUE(sim::IrqEnabled(PXP_IRQn));
  EXPECT_EQ(sim::IrqPriority(PXP_IRQn), 0x80);
  EXPECT_EQ(TransferInProgress, 0u);

  VqBspGraphicsDone();
  EXPECT_FALSE(PXP->enabled);
}

// The accelerator works in parallel: the call returns at once, the pixels
// appear at its completion, 2 us plus 10 ns a pixel later.
TEST_F(GraphicsTest, FillCompletesLaterInVirtualTime) {
  Surface dst(40, 10, Rgb565);
  const uint64_t start = sim::NowNs();
  VqBspGraphicsFill(dst.Pixels(), dst.pitch, 40, 10, Rgb565, 0xFF00FF00);
  EXPECT_EQ(sim::NowNs(), start);
  EXPECT_EQ(TransferInProgress, 1u);
  EXPECT_EQ(dst.Get(0, 0), 0x5A5Au) << "written before its completion";

  VqBspGraphicsWaitForCompletion();
  EXPECT_EQ(TransferInProgress, 0u);
  // 40 * 10 pixels take 2000 + 4000 = 6000 ns.
  EXPECT_EQ(sim::NowNs(), start + 2000 + 10 * 400);
  // The last pixel of the rectangle, pure green: 63 << 5 is 0x07E0.
  EXPECT_EQ(dst.Get(39, 9), 0x07E0u);
}

TEST_F(GraphicsTest, WaitingCountsAsSleeping) {
  Surface dst(100, 100, Argb);
  const XUInt32 sleeping = SleepingTime;
  VqBspGraphicsFill(dst.Pixels(), dst.pitch, 100, 100, Argb, 0);
  const uint64_t from = sim::NowNs();
  VqBspGraphicsWaitForCompletion();
  // The load counter advances 0.6 counts per nanosecond, so the 102000 ns of this fill make about
  // 61200 counts. The tolerance of 2 absorbs rounding.
  EXPECT_NEAR(double(SleepingTime - sleeping),
              double(sim::NowNs() - from) * 0.6, 2.0);
  EXPECT_GT(sim::NowNs(), from);
}

TEST_F(GraphicsTest, WithoutConcurrencyEachOperationWaits) {
  ConcurrentOperation = 0;
  Surface dst(20, 20, Argb);
  const uint64_t start = sim::NowNs();
  VqBspGraphicsFill(dst.Pixels(), dst.pitch, 20, 20, Argb, 0x00C0FFEE);
  EXPECT_EQ(TransferInProgress, 0u);
  EXPECT_EQ(sim::NowNs(), start + 2000 + 10 * 400);
  // The colour was given with alpha 0, yet the stored pixel is opaque.
  EXPECT_EQ(dst.Get(5, 5), 0xFFC0FFEEu);
}

// The second operation waits for the first instead of overrunning it.
TEST_F(GraphicsTest, ConsecutiveFillsRunOneAfterTheOther) {
  Surface dst(30, 30, Rgb565);
  const uint64_t start = sim::NowNs();
  VqBspGraphicsFill(dst.Pixels(), dst.pitch, 30, 30, Rgb565, 0xFFFF0000);
  VqBspGraphicsFill(dst.Pixels(), dst.pitch, 10, 10, Rgb565, 0xFF0000FF);
  // The second call returns as soon as the first fill is done, after 2000 + 9000 ns, with its own
  // fill still running.
  EXPECT_EQ(sim::NowNs(), start + 2000 + 10 * 900);
  // This pixel lies outside the second rectangle, so it can be checked before the second fill
  // completes.
  EXPECT_EQ(dst.Get(20, 20), 0xF800u);
  VqBspGraphicsWaitForCompletion();
  EXPECT_EQ(dst.Get(9, 9), 0x001Fu);
  EXPECT_EQ(dst.Get(10, 10), 0xF800u);
  EXPECT_EQ(soc::PxpCountsSincePowerUp().overlaps, 0u);
  EXPECT_EQ(soc::PxpCountsSincePowerUp().completions, 2u);
}

// Fills take the colour's red, green and blue whatever its alpha.
TEST_F(GraphicsTest, FillInBothModes) {
  for (int mode : {Rgb565, Argb})
    for (uint32_t color : Colors) {
      Surface dst(13, 7, mode);
      VqBspGraphicsFill(dst.Pixels(), dst.pitch, 13, 7, mode, color);
      VqBspGraphicsWaitForCompletion();
      const uint32_t expected = mode == Rgb565
                                    ? Narrow(Channels(color))
                                    : (0xFF000000u | (color & 0xFFFFFF));
      for (int y = 0; y < 7; y++)
        for (int x = 0; x < 13; x++)
          ASSERT_EQ(dst.Get(x, y), expected)
              << "mode " << mode << " colour " << std::hex << color;
      EXPECT_TRUE(dst.MarginUntouched());
    }
}

// --- Copy and blend -----------------------------------------------------------

// Source pixel (x, y): colour y with alpha x (ARGB8888), or the colour
// itself (RGB565); destination pixel (x, y): colour (x + y) mod n.
struct BlendFixture {
  // The width of 256 gives each alpha value its own column. Since the colour underneath shifts by
  // one per column, each source colour also meets every destination colour.
  BlendFixture(int aSrcMode, int aDstMode)
      : src(256, ColorCount, aSrcMode), dst(256, ColorCount, aDstMode) {
    for (int y = 0; y < ColorCount; y++)
      for (int x = 0; x < 256; x++) {
        const uint32_t color = Colors[y];
        src.Set(x, y,
                aSrcMode == Rgb565 ? Narrow(Channels(color))
                                   : (uint32_t(x) << 24 | (color & 0xFFFFFF)));
        const uint32_t under = Colors[(x + y) % ColorCount];
        dst.Set(x, y, aDstMode == Rgb565 ? Narrow(Channels(under)) : under);
      }
  }

  // RGB565 stores no alpha, so such a source counts as opaque.
  int PixelAlpha(int aX) const { return src.bytes == 2 ? 255 : aX; }

  Surface src, dst;
};

struct BlendCase {
  int srcMode;
  int dstMode;
  int opacity;
  bool blend; // copy-blend rather than copy
};

void PrintTo(const BlendCase& aCase, std::ostream* aOut) {
  *aOut << (aCase.blend ? "blend" : "copy") << " src " << aCase.srcMode
        << " dst " << aCase.dstMode << " opacity " << aCase.opacity;
}

class CopyTest : public GraphicsTest,
                 public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CopyTest, EveryAlphaOnEveryColour) {
  const BlendCase& c = GetParam();
  BlendFixture f(c.srcMode, c.dstMode);
  // A blend overwrites its own base, so the destination colours are saved row by row before the
  // operation starts.
  std::vector<Rgb> before;
  for (int y = 0; y < ColorCount; y++)
    for (int x = 0; x < 256; x++)
      before.push_back(f.dst.ColorAt(x, y));

  // The opacity travels in the top byte. The expected values ignore the remaining 0x123456, so a
  // result tinted by it would fail.
  const uint32_t color = uint32_t(c.opacity) << 24 | 0x123456;
  if (c.blend)
    VqBspGraphicsCopyBlend(f.dst.Pixels(), f.src.Pixels(), f.dst.pitch,
                           f.src.pitch, 256, ColorCount, c.dstMode, c.srcMode,
                           color);
  else
    VqBspGraphicsCopy(f.dst.Pixels(), f.src.Pixels(), f.dst.pitch,
                      f.src.pitch, 256, ColorCount, c.dstMode, c.srcMode,
                      color);
  VqBspGraphicsWaitForCompletion();

  for (int y = 0; y < ColorCount; y++)
    for (int x = 0; x < 256; x++) {
      // A plain copy does not keep the destination: a translucent source pixel is mixed with black
      // instead.
      const Rgb base = c.blend ? before[y * 256 + x] : Rgb{0, 0, 0};
      // An RGB565 source has already lost its low bits, so the reference has to start from the
      // narrowed colour.
      const Rgb source =
          c.srcMode == Rgb565 ? Widen(Narrow(Channels(Colors[y])))
                              : Channels(Colors[y]);
      Rgb expected =
          Over(source, base, EffectiveAlpha(f.PixelAlpha(x), c.opacity));
      // The mix is computed with 8 bits a channel and cut to RGB565 last. Narrowing the inputs
      // instead would give different values.
      if (c.dstMode == Rgb565)
        expected = Widen(Narrow(expected));
      ASSERT_EQ(f.dst.ColorAt(x, y), expected) << "pixel " << x << ", " << y;
      if (c.dstMode == Argb) {
        // The destination ends up opaque even where the source pixel was fully transparent.
        ASSERT_EQ(f.dst.Get(x, y) >> 24, 255u) << "pixel " << x << ", " << y;
      }
    }
  EXPECT_TRUE(f.dst.MarginUntouched());
}

// Gives 7 opacities * 2 source formats * 3 operations = 42 cases. Blending is covered for RGB565
// destinations only.
std::vector<BlendCase> AllCases() {
  std::vector<BlendCase> cases;
  for (int opacity : {255, 254, 200, 128, 64, 1, 0}) {
    for (int src : {Argb, Rgb565}) {
      for (int dst : {Argb, Rgb565})
        cases.push_back({src, dst, opacity, false});
      cases.push_back({src, Rgb565, opacity, true});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, CopyTest, ::testing::ValuesIn(AllCases()));

} // namespace
