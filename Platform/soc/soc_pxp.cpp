/*
 * Composes images in software as a timed hardware block would: an alpha surface is blended over a
 * process surface into an output buffer. The setters only collect a setup; PXP_Start copies it and
 * works out when the operation ends. The pixels are made in PxpComplete, to be called once the
 * time from PxpNextEventNs is reached, so the source buffers must stay unchanged until then.
 * Completion raises a status flag that stays up until it is cleared.
 */
#include "soc_pxp.h"

#include "soc_host.h"

static PXP_Type Pxp;
PXP_Type* const PXP = &Pxp;

static bool InFlight;
static uint64_t CompletionNs;
// A copy of the setup taken at the start: setters called during an operation affect only the next
// one.
static PxpSetup Running;
static soc::PxpCounts Counts;

struct Rgb {
  uint32_t r, g, b;
};

// --- Pixels ---------------------------------------------------------------

static uint8_t* At(uint32_t aAddress, uint32_t aPitch, uint32_t aX,
                   uint32_t aY, uint32_t aBytes) {
  // The 32-bit buffer address is used directly as a pointer, so buffers must be mapped in the low
  // 4 GB of the process.
  return reinterpret_cast<uint8_t*>(uintptr_t(aAddress) + aY * aPitch +
                                    aX * aBytes);
}

// Going byte by byte, lowest first, needs no pixel alignment and does not depend on the byte order
// of the machine.
static uint32_t Load(const uint8_t* aPixel, uint32_t aBytes) {
  uint32_t value = 0;
  for (uint32_t i = 0; i < aBytes; i++)
    value |= uint32_t(aPixel[i]) << (8 * i);
  return value;
}

static void Store(uint8_t* aPixel, uint32_t aValue, uint32_t aBytes) {
  for (uint32_t i = 0; i < aBytes; i++)
    aPixel[i] = static_cast<uint8_t>(aValue >> (8 * i));
}

static Rgb FromRgb565(uint32_t aPixel) {
  const uint32_t r = aPixel >> 11 & 31, g = aPixel >> 5 & 63, b = aPixel & 31;
  // The top bits are repeated below so that full scale stays full scale: 31 becomes 248 + 7 = 255,
  // and 16 becomes 128 + 4 = 132.
  return Rgb{r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

static Rgb FromRgb888(uint32_t aPixel) {
  return Rgb{aPixel >> 16 & 255, aPixel >> 8 & 255, aPixel & 255};
}

static uint32_t BytesOf(bool aRgb565) {
  return aRgb565 ? 2 : 4;
}

// Both corners belong to the rectangle: left 0 and right 479 cover 480 columns. A right edge below
// the left one covers nothing.
static bool Covers(const PxpSurfaceRect& aRect, uint32_t aX, uint32_t aY) {
  return aX >= aRect.left && aX <= aRect.right && aY >= aRect.top &&
         aY <= aRect.bottom;
}

// --- The operation ----------------------------------------------------------

static Rgb Base(const PxpSetup& aSetup, uint32_t aX, uint32_t aY) {
  if (!Covers(aSetup.psRect, aX, aY)) return FromRgb888(aSetup.psBackground);
  const bool rgb565 = aSetup.ps.pixelFormat == kPXP_PsPixelFormatRGB565;
  const uint32_t bytes = BytesOf(rgb565);
  // The buffer's first pixel lies at the rectangle's upper left corner, so the output position is
  // taken relative to it.
  const uint32_t pixel =
      Load(At(aSetup.ps.bufferAddr, aSetup.ps.pitchBytes,
              aX - aSetup.psRect.left, aY - aSetup.psRect.top, bytes),
           bytes);
  return rgb565 ? FromRgb565(pixel) : FromRgb888(pixel);
}

static uint32_t Mix(uint32_t aSource, uint32_t aBase, uint32_t aAlpha) {
  // Adding 127 rounds to nearest. Alpha 255 gives exactly the source and 0 exactly the base; 200
  // over 100 at alpha 128 gives 38427 / 255 = 150. An alpha above 255 would wrap the subtraction.
  return (aSource * aAlpha + aBase * (255 - aAlpha) + 127) / 255;
}

static Rgb Composite(const PxpSetup& aSetup, uint32_t aX, uint32_t aY) {
  const Rgb base = Base(aSetup, aX, aY);
  if (!Covers(aSetup.asRect, aX, aY)) return base;

  const bool rgb565 = aSetup.as.pixelFormat == kPXP_AsPixelFormatRGB565;
  const uint32_t bytes = BytesOf(rgb565);
  const uint32_t pixel =
      Load(At(aSetup.as.bufferAddr, aSetup.as.pitchBytes,
              aX - aSetup.asRect.left, aY - aSetup.asRect.top, bytes),
           bytes);
  const Rgb source = rgb565 ? FromRgb565(pixel) : FromRgb888(pixel);
  // RGB565 has no alpha bits, so its pixels count as opaque.
  uint32_t alpha = rgb565 ? 255 : pixel >> 24;
  // Scaling comes before inversion, and the order matters: pixel alpha 128 with a global 128 gives
  // 64, inverted 191. Other alpha modes keep the pixel's own alpha.
  if (aSetup.blend.alphaMode == kPXP_AlphaMultiply)
    alpha = (alpha * aSetup.blend.alpha + 127) / 255;
  if (aSetup.blend.invertAlpha) alpha = 255 - alpha;
  return Rgb{Mix(source.r, base.r, alpha), Mix(source.g, base.g, alpha),
             Mix(source.b, base.b, alpha)};
}

static uint32_t Encode(const Rgb& aColor, bool aRgb565) {
  // The low bits are cut off, which exactly undoes FromRgb565, so unblended RGB565 pixels pass
  // through unchanged.
  if (aRgb565) return (aColor.r >> 3) << 11 | (aColor.g >> 2) << 5 | aColor.b >> 3;
  // The output is marked opaque whatever alpha was used for blending.
  return 0xFF000000u | aColor.r << 16 | aColor.g << 8 | aColor.b;
}

// Row by row, each pixel read before it is written: the output may be the
// process surface itself.
static void Perform(const PxpSetup& aSetup) {
  const pxp_output_buffer_config_t& out = aSetup.output;
  const bool rgb565 = out.pixelFormat == kPXP_OutputPixelFormatRGB565;
  const uint32_t bytes = BytesOf(rgb565);
  for (uint32_t y = 0; y < out.height; y++)
    for (uint32_t x = 0; x < out.width; x++)
      Store(At(out.buffer0Addr, out.pitchBytes, x, y, bytes),
            Encode(Composite(aSetup, x, y), rgb565), bytes);
}

// This must be checked before Perform, because the pixel code takes any format other than RGB565
// for a four-byte one.
static bool FormatsKnown(const PxpSetup& aSetup) {
  const auto output = aSetup.output.pixelFormat;
  const auto as = aSetup.as.pixelFormat;
  const auto ps = aSetup.ps.pixelFormat;
  return (output == kPXP_OutputPixelFormatARGB8888 ||
          output == kPXP_OutputPixelFormatRGB565) &&
         (as == kPXP_AsPixelFormatARGB8888 || as == kPXP_AsPixelFormatRGB565) &&
         (ps == kPXP_PsPixelFormatRGB888 || ps == kPXP_PsPixelFormatRGB565);
}

namespace soc {

void PxpReset() {
  Pxp = PXP_Type{};
  Pxp.colorKey = true;
  Pxp.overwrittenAlpha = true;
  Pxp.csc1 = true;
  InFlight = false;
  CompletionNs = 0;
  Counts = PxpCounts{};
}

uint64_t PxpNextEventNs() {
  return InFlight ? CompletionNs : NeverNs;
}

// Formats it does not know leave the output untouched: what the block
// would make of them is not modelled.
void PxpComplete() {
  // With nothing in flight no flag is raised, so a stray call cannot report a false completion.
  if (!InFlight) return;
  InFlight = false;
  if (FormatsKnown(Running)) Perform(Running);
  // An operation with unknown formats still counts and raises the flag, so firmware waiting for it
  // goes on.
  Counts.completions++;
  Pxp.status |= kPXP_CompleteFlag;
}

bool PxpInterruptPending() {
  return (Pxp.status & Pxp.interruptEnable) != 0;
}

PxpCounts PxpCountsSincePowerUp() {
  return Counts;
}

} // namespace soc

void PXP_Init(PXP_Type* aBase) {
  soc::CallPoint();
  aBase->enabled = true;
  // A completion flag left from earlier use is cleared, while the collected setup and the
  // interrupt mask stay.
  aBase->status = 0;
}

// Stops the block: an operation in flight is dropped.
void PXP_Deinit(PXP_Type* aBase) {
  soc::CallPoint();
  aBase->enabled = false;
  aBase->interruptEnable = 0;
  // The dropped operation writes no pixels, raises no flag and is not counted as completed, though
  // its start was.
  InFlight = false;
}

void PXP_EnableAlphaSurfaceOverlayColorKey(PXP_Type* aBase, bool aEnable) {
  soc::CallPoint();
  aBase->colorKey = aEnable;
}

void PXP_EnableOverWrittenAlpha(PXP_Type* aBase, bool aEnable) {
  soc::CallPoint();
  aBase->overwrittenAlpha = aEnable;
}

void PXP_EnableCsc1(PXP_Type* aBase, bool aEnable) {
  soc::CallPoint();
  aBase->csc1 = aEnable;
}

void PXP_EnableInterrupts(PXP_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  aBase->interruptEnable |= aMask;
}

uint32_t PXP_GetStatusFlags(PXP_Type* aBase) {
  soc::CallPoint();
  return aBase->status;
}

void PXP_ClearStatusFlags(PXP_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  aBase->status &= ~aMask;
}

void PXP_SetOutputBufferConfig(PXP_Type* aBase,
                               const pxp_output_buffer_config_t* aConfig) {
  soc::CallPoint();
  aBase->setup.output = *aConfig;
}

void PXP_SetProcessSurfaceBufferConfig(PXP_Type* aBase,
                                       const pxp_ps_buffer_config_t* aConfig) {
  soc::CallPoint();
  aBase->setup.ps = *aConfig;
}

void PXP_SetProcessSurfaceBackGroundColor(PXP_Type* aBase, uint32_t aColor) {
  soc::CallPoint();
  aBase->setup.psBackground = aColor & 0x00FFFFFFu;
}

void PXP_SetProcessSurfacePosition(PXP_Type* aBase, uint16_t aUpperLeftX,
                                   uint16_t aUpperLeftY, uint16_t aLowerRightX,
                                   uint16_t aLowerRightY) {
  soc::CallPoint();
  aBase->setup.psRect =
      PxpSurfaceRect{aUpperLeftX, aUpperLeftY, aLowerRightX, aLowerRightY};
}

void PXP_SetAlphaSurfaceBufferConfig(PXP_Type* aBase,
                                     const pxp_as_buffer_config_t* aConfig) {
  soc::CallPoint();
  aBase->setup.as = *aConfig;
}

void PXP_SetAlphaSurfaceBlendConfig(PXP_Type* aBase,
                                    const pxp_as_blend_config_t* aConfig) {
  soc::CallPoint();
  aBase->setup.blend = *aConfig;
}

void PXP_SetAlphaSurfacePosition(PXP_Type* aBase, uint16_t aUpperLeftX,
                                 uint16_t aUpperLeftY, uint16_t aLowerRightX,
                                 uint16_t aLowerRightY) {
  soc::CallPoint();
  aBase->setup.asRect =
      PxpSurfaceRect{aUpperLeftX, aUpperLeftY, aLowerRightX, aLowerRightY};
}

void PXP_Start(PXP_Type* aBase) {
  soc::CallPoint();
  if (!aBase->enabled) return;
  // A start during an operation finishes the earlier one at once, ahead of its time, so its output
  // is not lost. This must come before Running is overwritten, as PxpComplete still needs the old
  // setup.
  if (InFlight) {
    Counts.overlaps++;
    soc::PxpComplete();
  }
  Running = aBase->setup;
  // The duration depends on the output area alone: 480 by 272 takes 130560 times PxpNsPerPixel
  // plus PxpSetupNs. The product is 64 bits wide so that large sizes do not wrap.
  const uint64_t pixels =
      uint64_t(Running.output.width) * Running.output.height;
  CompletionNs = soc::NowNs() + soc::PxpSetupNs + soc::PxpNsPerPixel * pixels;
  InFlight = true;
  Counts.starts++;
}
