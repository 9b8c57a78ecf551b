// What the drawing operations share: their four corner colours packed and
// classified, and the check of the frame they draw into. Private to the
// engine's drawing modules.
#pragma once

#include "vqdebug.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxtasks.h"

namespace vqdraw {

// Top-left, top-right, bottom-right, bottom-left, packed.
struct XColors {
  XUInt32 C[4];
  bool Opaque;
  bool Invisible;
};

inline XUInt32 Pack(XColor aColor) {
  return VqPackColor(aColor.Red, aColor.Green, aColor.Blue, aColor.Alpha);
}

inline XColors PackColors(XColor aTL, XColor aTR, XColor aBR, XColor aBL) {
  XColors colors{{Pack(aTL), Pack(aTR), Pack(aBR), Pack(aBL)}, true, true};
  for (XUInt32 c : colors.C) {
    colors.Opaque = colors.Opaque && (c >> 24) == 255;
    colors.Invisible = colors.Invisible && (c >> 24) == 0;
  }
  return colors;
}

inline bool AllEqual(const XColors& aColors) {
  const XUInt32* c = aColors.C;
  return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

// The cheapest colour mode of a task: one colour, a gradient along one
// axis (equal along the other), or a gradient over four corners.
inline int ColorMode(const XColors& aColors) {
  const XUInt32* c = aColors.C;
  if (AllEqual(aColors)) return VQ_TASK_SOLID;
  if ((c[0] == c[1] && c[3] == c[2]) || (c[0] == c[3] && c[1] == c[2]))
    return VQ_TASK_LINEAR_GRADIENT;
  return VQ_TASK_GRADIENT;
}

// The destination frame, or null after reporting why it cannot be drawn:
// no such frame or not a drawable format (aFrameError), or a frame of a
// resource (aReadOnlyError).
inline XBitmapFrame* DstFrame(XBitmap* aDst, XInt32 aFrameNo, int aFrameError,
                              int aReadOnlyError) {
  XBitmapFrame* frame = GetBitmapFrame(aDst, aFrameNo);
  const int format = frame ? frame->Surface->Format : 0;
  if (!frame ||
      (format != VQ_PIXEL_FORMAT_SCREEN && format != VQ_PIXEL_FORMAT_NATIVE)) {
    VqErrorPD(aFrameError, aDst, aFrameNo);
    return nullptr;
  }
  if (frame->Surface->Tag1) {
    VqErrorPD(aReadOnlyError, aDst, aFrameNo);
    return nullptr;
  }
  return frame;
}

} // namespace vqdraw
