// The 2D accelerator: fills, copies and blends on shared memory.
//
// PXP_Start takes a snapshot of the configuration; the operation completes
// PxpSetupNs + PxpNsPerPixel x (output pixels) of SoC time later. Only then
// are the output pixels written and the completion flag raised, so memory
// read before the completion still holds what was there before. The host
// calls PxpComplete when SoC time reaches PxpNextEventNs and takes PXP_IRQn
// while PxpInterruptPending.
//
// Each output pixel (x, y) of the output buffer, in 8 bits a channel:
//   base = the process surface's pixel where the PS covers (x, y), else the
//          PS background colour; the PS is opaque;
//   where the alpha surface covers (x, y), with its pixel s of alpha as
//   (255 for RGB565) and the global alpha g:
//     a = as                          embedded alpha
//     a = (as * g + 127) / 255        multiplied alpha
//     a = 255 - a                     with invertAlpha set
//     out = (s * a + base * (255 - a) + 127) / 255   for red, green, blue
//   else out = base.
// RGB565 widens by repeating each channel's top bits (r8 = r5 << 3 | r5 >> 2)
// and narrows by dropping the low bits. ARGB8888 output is opaque (alpha
// 255): whatever is composited over the opaque PS stays opaque.
#pragma once

#include <stdint.h>

#include "board_sdk.h"
#include "soc_events.h"

struct PxpSurfaceRect {
  uint16_t left, top, right, bottom; // right and bottom inclusive
};

struct PxpSetup {
  pxp_output_buffer_config_t output;
  pxp_ps_buffer_config_t ps;
  uint32_t psBackground;
  PxpSurfaceRect psRect;
  pxp_as_buffer_config_t as;
  pxp_as_blend_config_t blend;
  PxpSurfaceRect asRect;
};

struct PXP_Type {
  bool enabled; // between PXP_Init and PXP_Deinit
  bool colorKey;
  bool overwrittenAlpha;
  bool csc1;
  uint32_t interruptEnable;
  uint32_t status;
  PxpSetup setup;
};

namespace soc {

constexpr uint64_t PxpSetupNs = 2000;
constexpr uint64_t PxpNsPerPixel = 10;

// Stopped, nothing in flight, counters at 0; colour key, alpha override and
// colour space conversion on, as the block comes out of reset.
void PxpReset();

// The completion time of the operation in flight, else NeverNs.
uint64_t PxpNextEventNs();
void PxpComplete();
bool PxpInterruptPending();

struct PxpCounts {
  uint32_t starts;
  uint32_t completions;
  // Starts while an operation was still in flight: the older one is then
  // finished at once.
  uint32_t overlaps;
};
PxpCounts PxpCountsSincePowerUp();

} // namespace soc
