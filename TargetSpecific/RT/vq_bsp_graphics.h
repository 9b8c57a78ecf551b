// The PXP accelerator: fill, copy and blend, its interrupt and the wait for
// it. Colour modes are the PXP's format codes; colours are 0xAARRGGBB.
#pragma once

#include "vqtypes.h"

#define VQ_BSP_GRAPHICS_ARGB8888 0
#define VQ_BSP_GRAPHICS_RGB565 14

int VqBspGraphicsInit();
void VqBspGraphicsDone();
// Returns once the operation in flight, if any, is complete.
void VqBspGraphicsWaitForCompletion();

// Fills with the colour's red, green and blue.
void VqBspGraphicsFill(void* aDstAddr, XInt32 aDstPitch, XInt32 aWidth,
                       XInt32 aHeight, XInt32 aDstColorMode,
                       XUInt32 aSrcColor);
// The source composited over black by its alpha times the colour's alpha.
void VqBspGraphicsCopy(void* aDstAddr, const void* aSrcAddr, XInt32 aDstPitch,
                       XInt32 aSrcPitch, XInt32 aWidth, XInt32 aHeight,
                       XInt32 aDstColorMode, XInt32 aSrcColorMode,
                       XUInt32 aSrcColor);
// The source blended over the destination the same way.
void VqBspGraphicsCopyBlend(void* aDstAddr, const void* aSrcAddr,
                            XInt32 aDstPitch, XInt32 aSrcPitch, XInt32 aWidth,
                            XInt32 aHeight, XInt32 aDstColorMode,
                            XInt32 aSrcColorMode, XUInt32 aSrcColor);

// Set before the PXP starts, cleared by its completion interrupt.
extern volatile XUInt32 TransferInProgress;
// 1: operations return while the PXP works; 0: each waits for it.
extern XBool ConcurrentOperation;
