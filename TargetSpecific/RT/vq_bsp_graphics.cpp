/*
 * Drives the PXP to fill rectangles and to copy or blend bitmaps. Each operation first waits for
 * the one in flight, because the registers and the static configurations are shared, then sets up
 * the surfaces and the output and calls Start. Start raises TransferInProgress and the completion
 * interrupt lowers it again. VqBspGraphicsInit must have run before, or nothing would end a wait.
 */
#include "vq_bsp_graphics.h"

#include "board_sdk.h"
#include "vq_bsp_clock.h"

volatile XUInt32 TransferInProgress;
XBool ConcurrentOperation = 1;

static pxp_output_buffer_config_t OutputBufferConfig;
static pxp_ps_buffer_config_t ProcessSurfaceConfig;
static pxp_as_buffer_config_t AlphaSurfaceConfig;
static pxp_as_blend_config_t BlendConfig;

static const uint8_t PxpPriorityByte = 0x80;
static const uint32_t Opaque = 255;

static uint32_t AddressOf(const void* aPointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(aPointer));
}

int VqBspGraphicsInit() {
  TransferInProgress = 0;
  PXP_Init(PXP);
  PXP_EnableAlphaSurfaceOverlayColorKey(PXP, false);
  PXP_EnableOverWrittenAlpha(PXP, false);
  // The process surface is read as RGB, so no YUV conversion may touch its pixels.
  PXP_EnableCsc1(PXP, false);
  // NVIC_SetPriority shifts the value up itself: with 4 priority bits, 0x80 is passed as 8.
  NVIC_SetPriority(PXP_IRQn, PxpPriorityByte >> (8 - __NVIC_PRIO_BITS));
  EnableIRQ(PXP_IRQn);
  PXP_EnableInterrupts(PXP, kPXP_CompleteInterruptEnable);
  return 1;
}

void VqBspGraphicsDone() {
  PXP_Deinit(PXP);
}

void VqBspGraphicsWaitForCompletion() {
  // Without a transfer nothing is booked as waiting time.
  if (!TransferInProgress) return;
  VqBspClockCpuLoadSetIdle();
  // Other interrupts end __WFI too, so the flag is checked again after each wake-up.
  while (TransferInProgress)
    __WFI();
  VqBspClockCpuLoadSetActive();
}

extern "C" void PXP_IRQHandler() {
  if (PXP_GetStatusFlags(PXP) & kPXP_CompleteFlag) {
    // Left set, the flag would raise the interrupt again as soon as the handler returns.
    PXP_ClearStatusFlags(PXP, kPXP_CompleteFlag);
    TransferInProgress = 0;
  }
}

static void SetOutput(void* aDstAddr, XInt32 aDstPitch, XInt32 aWidth,
                      XInt32 aHeight, XInt32 aDstColorMode) {
  OutputBufferConfig.pixelFormat =
      static_cast<pxp_output_pixel_format_t>(aDstColorMode);
  OutputBufferConfig.interlacedMode = kPXP_OutputProgressive;
  OutputBufferConfig.buffer0Addr = AddressOf(aDstAddr);
  // The second buffer serves interlaced output only.
  OutputBufferConfig.buffer1Addr = 0;
  // Pitch, width and height are cut to 16 bits, so they must not exceed 65535.
  OutputBufferConfig.pitchBytes = static_cast<uint16_t>(aDstPitch);
  OutputBufferConfig.width = static_cast<uint16_t>(aWidth);
  OutputBufferConfig.height = static_cast<uint16_t>(aHeight);
  PXP_SetOutputBufferConfig(PXP, &OutputBufferConfig);
}

// The source as alpha surface over the output area, weighted by the
// colour's alpha: its own alpha when that is opaque, else times it.
static void SetAlphaSurface(const void* aSrcAddr, XInt32 aSrcPitch,
                            XInt32 aWidth, XInt32 aHeight,
                            XInt32 aSrcColorMode, XUInt32 aSrcColor) {
  // Only the top byte of the colour counts: 0x80FFFFFF gives 128, which about halves the alpha of
  // each source pixel.
  const uint32_t alpha = aSrcColor >> 24;
  BlendConfig.alpha = static_cast<uint8_t>(alpha);
  BlendConfig.invertAlpha = false;
  BlendConfig.alphaMode =
      alpha == Opaque ? kPXP_AlphaEmbedded : kPXP_AlphaMultiply;
  // Has an effect only in the ROP alpha mode, which is not chosen here.
  BlendConfig.ropMode = kPXP_RopMergeAs;
  PXP_SetAlphaSurfaceBlendConfig(PXP, &BlendConfig);

  AlphaSurfaceConfig.pixelFormat =
      static_cast<pxp_as_pixel_format_t>(aSrcColorMode);
  AlphaSurfaceConfig.bufferAddr = AddressOf(aSrcAddr);
  AlphaSurfaceConfig.pitchBytes = static_cast<uint16_t>(aSrcPitch);
  PXP_SetAlphaSurfaceBufferConfig(PXP, &AlphaSurfaceConfig);
  PXP_SetAlphaSurfacePosition(PXP, 0, 0, static_cast<uint16_t>(aWidth),
                              static_cast<uint16_t>(aHeight));
}

static void Start() {
  // Raised before the start: a short transfer could complete at once, and a flag raised after that
  // would never be lowered.
  TransferInProgress = 1;
  PXP_Start(PXP);
  if (!ConcurrentOperation) VqBspGraphicsWaitForCompletion();
}

void VqBspGraphicsFill(void* aDstAddr, XInt32 aDstPitch, XInt32 aWidth,
                       XInt32 aHeight, XInt32 aDstColorMode,
                       XUInt32 aSrcColor) {
  VqBspGraphicsWaitForCompletion();
  // An upper left corner (1, 1) beyond the lower right (0, 0) makes a surface empty. With both
  // surfaces empty, the output is the background colour alone.
  PXP_SetAlphaSurfacePosition(PXP, 1, 1, 0, 0);
  PXP_SetProcessSurfaceBackGroundColor(PXP, aSrcColor);
  PXP_SetProcessSurfacePosition(PXP, 1, 1, 0, 0);
  SetOutput(aDstAddr, aDstPitch, aWidth, aHeight, aDstColorMode);
  Start();
}

void VqBspGraphicsCopy(void* aDstAddr, const void* aSrcAddr, XInt32 aDstPitch,
                       XInt32 aSrcPitch, XInt32 aWidth, XInt32 aHeight,
                       XInt32 aDstColorMode, XInt32 aSrcColorMode,
                       XUInt32 aSrcColor) {
  VqBspGraphicsWaitForCompletion();
  SetAlphaSurface(aSrcAddr, aSrcPitch, aWidth, aHeight, aSrcColorMode,
                  aSrcColor);
  // The process surface is empty, so the source is blended with this black background and the old
  // destination pixels are not read. A source pixel of alpha 0 comes out black.
  PXP_SetProcessSurfaceBackGroundColor(PXP, 0);
  PXP_SetProcessSurfacePosition(PXP, 1, 1, 0, 0);
  SetOutput(aDstAddr, aDstPitch, aWidth, aHeight, aDstColorMode);
  Start();
}

// The destination is both the process surface and the output.
void VqBspGraphicsCopyBlend(void* aDstAddr, const void* aSrcAddr,
                            XInt32 aDstPitch, XInt32 aSrcPitch, XInt32 aWidth,
                            XInt32 aHeight, XInt32 aDstColorMode,
                            XInt32 aSrcColorMode, XUInt32 aSrcColor) {
  VqBspGraphicsWaitForCompletion();
  SetAlphaSurface(aSrcAddr, aSrcPitch, aWidth, aHeight, aSrcColorMode,
                  aSrcColor);
  ProcessSurfaceConfig.pixelFormat =
      static_cast<pxp_ps_pixel_format_t>(aDstColorMode);
  ProcessSurfaceConfig.swapByte = false;
  ProcessSurfaceConfig.bufferAddr = AddressOf(aDstAddr);
  // The U and V addresses matter only for planar YUV formats.
  ProcessSurfaceConfig.bufferAddrU = 0;
  ProcessSurfaceConfig.bufferAddrV = 0;
  ProcessSurfaceConfig.pitchBytes = static_cast<uint16_t>(aDstPitch);
  PXP_SetProcessSurfaceBufferConfig(PXP, &ProcessSurfaceConfig);
  // The process surface covers the whole output area, so no background shows through and its
  // colour need not be set.
  PXP_SetProcessSurfacePosition(PXP, 0, 0, static_cast<uint16_t>(aWidth),
                                static_cast<uint16_t>(aHeight));
  SetOutput(aDstAddr, aDstPitch, aWidth, aHeight, aDstColorMode);
  Start();
}
