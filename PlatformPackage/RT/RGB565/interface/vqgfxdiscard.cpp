// The bitmap layer's answer to the surface cache when it needs room: which
// bitmap surfaces may go. They are loaded again when next drawn.
#include "vqgfx.h"
#include "vqgfxconfig.h"
#include "vqobject.h"

// Decides whether a cached surface may be given up. A yes is also the act: by then the owning
// bitmap has dropped its references and the statistics have counted the surface, so this cannot be
// used as a mere query.
static bool IsAnimated(const XBitmap* aBitmap) {
  return aBitmap->NoOfVirtFrames >= 2 && aBitmap->FrameDelay != 0;
}

int VqCanDiscardSurface(XSurface* aSurface, int aPass) {
  const int l = VqLazyLoadBitmaps, la = VqLazyLoadBitmapsIfAnimatedOnly;
  const int d = VqDiscardBitmaps, da = VqDiscardBitmapsIfAnimatedOnly;
  const int c = VqDiscardBitmapsIfNotUsedInCurrentUpdate;
  const int r = VqDiscardBitmapsIfNotUsedInRecentUpdates;
  auto* bitmap = static_cast<XBitmap*>(aSurface->Owner);
  if (!bitmap || (!l && !la))
    return 0;
  if (!d && !da && !c && !r)
    return 0;
  const bool test = (d && l && (la || da)) || (d && !l) || (!d && da) ||
                    (!d && !da && (c || r) && la);
  if (test && !IsAnimated(bitmap))
    return 0;
  if (c && aSurface->Stamp == VqUpdateCycle)
    return 0;
  if (r && (aSurface->Stamp == VqUpdateCycle ||
            aSurface->Stamp == VqUpdateCycle - 1))
    return 0;
  // Pass 0 gives up animated bitmaps, pass 1 those with two or more virtual frames, later passes
  // the rest: four frames without a delay can go from pass 1 on.
  if ((aPass == 0 && !IsAnimated(bitmap)) ||
      (aPass == 1 && bitmap->NoOfVirtFrames < 2))
    return 0;

  for (int i = 0; i < bitmap->NoOfFrames; i++)
    if (bitmap->Frames[i].Surface == aSurface)
      bitmap->Frames[i].Surface = nullptr;
  for (int i = 0; i < bitmap->NoOfSurfaces; i++)
    if (bitmap->Surfaces[i] == aSurface)
      bitmap->Surfaces[i] = nullptr;
  VqNoOfDiscardedSurfaces++;
  VqDiscardedSurfacesMemory += aSurface->MemSize;
  return 1;
}

