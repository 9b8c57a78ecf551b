// The surface cache: one LRU list of every surface record with a byte
// budget, and locking of a surface's pixels for software access.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextgfx.h"
#include "vqextrte.h"
#include "vqgfxcore.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxsoftware.h"
#include "vqgfxtasks.h"
#include "vqobject.h"

// Surfaces are created, found again by format, size and tags, freed and locked here; the list runs
// from the most recently used at the head to the tail, where trimming starts. Owned counts the
// owner and open locks, while Used also covers queued issues and other references, so a record may
// go once Used is 0. Freeing normally just drops the counts and leaves the pixels for
// VqFindSurface. When room is short, idle surfaces go first, then bitmaps are asked to give theirs
// up. Creating, finding and discarding run ProcessIssues first, because finished issues still hold
// counts until they are completed.
XSurface* VqSurfaceCacheHead;
XSurface* VqSurfaceCacheTail;
XInt32 VqSurfaceCacheSize;
XInt32 VqMaxSurfaceCacheSize = 0x800000;

// MemSize must be final before this call: the same value is added here and subtracted in
// UnlinkSurface, so changing it on a linked record would skew the cache size.
void LinkSurface(XSurface* aSurface) {
  aSurface->Newer = nullptr;
  aSurface->Older = VqSurfaceCacheHead;
  if (VqSurfaceCacheHead)
    VqSurfaceCacheHead->Newer = aSurface;
  else
    VqSurfaceCacheTail = aSurface;
  VqSurfaceCacheHead = aSurface;
  VqSurfaceCacheSize += aSurface->MemSize;
}

// A missing neighbour is taken to mean an end of the list. Calling this for a record that is not
// linked would therefore overwrite head and tail and subtract its size a second time.
void UnlinkSurface(XSurface* aSurface) {
  if (aSurface->Newer)
    aSurface->Newer->Older = aSurface->Older;
  else
    VqSurfaceCacheHead = aSurface->Older;
  if (aSurface->Older)
    aSurface->Older->Newer = aSurface->Newer;
  else
    VqSurfaceCacheTail = aSurface->Newer;
  aSurface->Newer = aSurface->Older = nullptr;
  VqSurfaceCacheSize -= aSurface->MemSize;
}

static void MoveToHead(XSurface* aSurface) {
  UnlinkSurface(aSurface);
  LinkSurface(aSurface);
}

// A cache of exactly the budget still fits. A non-zero aAll makes the answer yes whatever the
// size, so the trim loops then run through the whole list.
static bool OverBudget(int aAll) {
  return aAll || VqSurfaceCacheSize > VqMaxSurfaceCacheSize;
}

// Driver calls by format. A constant surface wraps existing pixels.
static XUInt32 CreateDriverSurface(int aFormat, int aWidth, int aHeight,
                                   XSurfaceMemory* aConstMemory) {
  switch (aFormat) {
  case VQ_PIXEL_FORMAT_NATIVE:
  case VQ_PIXEL_FORMAT_RGB565:
    return aConstMemory
               ? GfxCreateConstSurface(aFormat, aWidth, aHeight, aConstMemory)
               : GfxCreateSurface(aFormat, aWidth, aHeight);
  case VQ_PIXEL_FORMAT_INDEX8:
    return aConstMemory
               ? VqCreateConstIndex8Surface(aWidth, aHeight, aConstMemory)
               : VqCreateIndex8Surface(aWidth, aHeight);
  case VQ_PIXEL_FORMAT_ALPHA8:
    return aConstMemory
               ? VqCreateConstAlpha8Surface(aWidth, aHeight, aConstMemory)
               : VqCreateAlpha8Surface(aWidth, aHeight);
  // The screen format ends up here too; 0 reads as a failed creation in NewSurfaceRecord.
  default:
    return 0;
  }
}

// Bytes charged to the budget, headers included: 100 x 50 pixels cost 5000 + 24 + 1024 = 6048 as
// INDEX8, but 5000 + 20 = 5020 as ALPHA8.
static int DriverMemSize(int aFormat, int aWidth, int aHeight) {
  switch (aFormat) {
  case VQ_PIXEL_FORMAT_NATIVE:
    return VqGetNativeSurfaceMemSize(aWidth, aHeight);
  case VQ_PIXEL_FORMAT_INDEX8:
    return VqGetIndex8SurfaceMemSize(aWidth, aHeight);
  case VQ_PIXEL_FORMAT_ALPHA8:
    return VqGetAlpha8SurfaceMemSize(aWidth, aHeight);
  case VQ_PIXEL_FORMAT_RGB565:
    return VqGetRGB565SurfaceMemSize(aWidth, aHeight);
  default:
    return 0;
  }
}

static void DestroyDriverSurface(int aFormat, XUInt32 aHandle) {
  switch (aFormat) {
  case VQ_PIXEL_FORMAT_NATIVE:
  case VQ_PIXEL_FORMAT_RGB565:
    GfxDestroySurface(aHandle);
    break;
  case VQ_PIXEL_FORMAT_INDEX8:
    VqDestroyIndex8Surface(aHandle);
    break;
  case VQ_PIXEL_FORMAT_ALPHA8:
    VqDestroyAlpha8Surface(aHandle);
    break;
  default:
    break;
  }
}

// An owned bitmap surface that its bitmap may give up in this pass; on yes
// the bitmap has already let go of it.
static bool CanDiscard(XSurface* aSurface, int aPass) {
  // The call to VqCanDiscardSurface has to stay last: a yes already detaches the bitmap, so it may
  // be asked only when the other conditions hold, and Discard must follow. Counts of exactly 1
  // mean that just the owner holds the surface, with no lock and no task on it. Constant surfaces
  // have MemSize 0 and drop out, as discarding them would not lower the cache size.
  return aSurface->Owner && (aSurface->Tag1 || aSurface->Tag2) &&
         aSurface->MemSize > 0 && aSurface->Used == 1 &&
         aSurface->Owned == 1 && VqCanDiscardSurface(aSurface, aPass);
}

static void Discard(XSurface* aSurface) {
  aSurface->Owner = nullptr;
  aSurface->Owned = 0;
  aSurface->Used = 0;
  DestroySurface(aSurface);
}

// On success the surface is linked at the head with Owned and Used both 1, held for the caller. On
// failure the result is null and the record has been freed again.
static XSurface* NewSurfaceRecord(int aFormat, int aWidth, int aHeight,
                                  void* aOwner, XUInt32 aTag1, XUInt32 aTag2,
                                  XSurfaceMemory* aConstMemory,
                                  int aErrorCode) {
  auto* surface = static_cast<XSurface*>(VqAllocMemory(
      sizeof(XSurface), aErrorCode, XAllocFailure::Report, FreeCacheEntries));
  if (!surface)
    return nullptr;
  VqZero(surface, sizeof(XSurface));

  // A driver that cannot get pixel memory gets room from the cache, one
  // surface at a time, as long as there is something to give.
  XUInt32 handle;
  while (!(handle = CreateDriverSurface(aFormat, aWidth, aHeight,
                                        aConstMemory))) {
    // A format outside the driver range can never succeed, so it must not cost the cache its
    // entries. DiscardCacheEntries returning 0 ends the retries, since another attempt would meet
    // the same shortage.
    if (aFormat < VQ_PIXEL_FORMAT_NATIVE || aFormat > VQ_PIXEL_FORMAT_RGB565 ||
        !DiscardCacheEntries(1, 0)) {
      VqFree(surface);
      return nullptr;
    }
  }

  // Constant pixels belong to someone else and do not count against the budget.
  surface->MemSize =
      aConstMemory ? 0 : DriverMemSize(aFormat, aWidth, aHeight);
  surface->Tag1 = aTag1;
  surface->Tag2 = aTag2;
  surface->Format = static_cast<XInt16>(aFormat);
  surface->Width = static_cast<XInt16>(aWidth);
  surface->Height = static_cast<XInt16>(aHeight);
  surface->Handle = handle;
  surface->Owner = aOwner;
  // A constant surface without tags could not be told apart by a later search, so VqFreeSurface
  // destroys it instead of keeping it.
  surface->DoCache = aConstMemory ? (aTag1 || aTag2) : 1;
  LinkSurface(surface);

  // The extra count keeps the new surface out of the trim.
  surface->Owned += 2;
  // With both counts at 2 the surface fails the test for 0 as well as the test for exactly 1 in
  // CanDiscard. One count is taken back after the trim and the other stays with the caller.
  surface->Used += 2;
  TrimSurfaceCache(0);
  surface->Owned--;
  surface->Used--;

  VqCountResourcesMemory(sizeof(XSurface));
  return surface;
}

XSurface* CreateSurfaceRecord(int aFormat, int aWidth, int aHeight,
                              void* aOwner, XUInt32 aTag1, XUInt32 aTag2) {
  return NewSurfaceRecord(aFormat, aWidth, aHeight, aOwner, aTag1, aTag2,
                          nullptr, VQ_ERROR_NO_SURFACE_MEMORY);
}

void DestroySurface(XSurface* aSurface) {
  UnlinkSurface(aSurface);

  // Nobody can see this surface any more, so its open issue is dropped; its
  // tasks still give back what they hold on sources and glyphs.
  if (XIssue* issue = aSurface->Tasks) {
    // The issue must leave its list before the surface is freed, or a later flush of the oldest
    // open issue would follow its Surface pointer into freed memory.
    UnlinkIssue(issue);
    VqCompleteTasks(issue);
    // The issue skips execution and goes straight to the ready list, where NewIssue picks it up
    // again.
    LinkIssue(&VqIssuesReady, issue);
    aSurface->Tasks = nullptr;
  }

  DestroyDriverSurface(aSurface->Format, aSurface->Handle);
  VqFree(aSurface);
  VqCountResourcesMemory(-static_cast<int>(sizeof(XSurface)));
}

int FreeCacheEntries() {
  return DiscardCacheEntries(1, 1);
}

int DiscardCacheEntries(int aSurfaces, int aGlyphs) {
  // Completing queued issues drops the counts they hold, which can turn a busy surface or glyph
  // into one that may be freed below.
  ProcessIssues();
  int freed = 0;

  // At most one glyph and one surface go per call, so the result is 0, 1 or 2. Callers retry their
  // allocation after each step and give up no more than they need.
  if (aGlyphs)
    for (XCachedGlyph* glyph = VqGlyphCacheTail; glyph; glyph = glyph->Newer)
      if (!glyph->Used) {
        DestroyGlyph(glyph);
        freed++;
        break;
      }

  if (!aSurfaces)
    return freed;

  for (XSurface* surface = VqSurfaceCacheTail; surface;
       surface = surface->Newer)
    if (!surface->Used) {
      DestroySurface(surface);
      return freed + 1;
    }

  // Reached when no surface is idle. A higher pass starts only after the lower one found nothing
  // in the entire list, so the pass outranks the age of a surface.
  for (int pass = 0; pass < 3; pass++)
    for (XSurface* surface = VqSurfaceCacheTail; surface;
         surface = surface->Newer)
      if (CanDiscard(surface, pass)) {
        Discard(surface);
        return freed + 1;
      }

  return freed;
}

int TrimSurfaceCache(int aAll) {
  int destroyed = 0;

  for (XSurface* surface = VqSurfaceCacheTail; surface && OverBudget(aAll);) {
    // The neighbour is read before the record can be destroyed.
    XSurface* newer = surface->Newer;
    if (!surface->Used) {
      DestroySurface(surface);
      destroyed++;
    }
    surface = newer;
  }

  // Idle surfaces alone were not enough. The budget is tested again before each candidate, so no
  // bitmap loses its surface once the cache fits.
  for (int pass = 0; pass < 3 && OverBudget(aAll); pass++)
    for (XSurface* surface = VqSurfaceCacheTail;
         surface && OverBudget(aAll);) {
      XSurface* newer = surface->Newer;
      if (CanDiscard(surface, pass)) {
        Discard(surface);
        destroyed++;
      }
      surface = newer;
    }

  return destroyed;
}

XSurface* VqCreateSurface(int aFormat, int aWidth, int aHeight, void* aOwner,
                          XUInt32 aTag1, XUInt32 aTag2) {
  if (aFormat == VQ_PIXEL_FORMAT_SCREEN)
    return nullptr;
  ProcessIssues();
  // This trim makes room before the allocation; NewSurfaceRecord trims once more when the size of
  // the new surface has been added.
  TrimSurfaceCache(0);
  return CreateSurfaceRecord(aFormat, aWidth, aHeight, aOwner, aTag1, aTag2);
}

XSurface* VqCreateConstSurface(int aFormat, int aWidth, int aHeight,
                               void* aOwner, XUInt32 aTag1, XUInt32 aTag2,
                               XSurfaceMemory* aMemory) {
  if (aFormat == VQ_PIXEL_FORMAT_SCREEN || !aMemory)
    return nullptr;
  ProcessIssues();
  TrimSurfaceCache(0);
  return NewSurfaceRecord(aFormat, aWidth, aHeight, aOwner, aTag1, aTag2,
                          aMemory, VQ_ERROR_NO_CONST_SURFACE_MEMORY);
}

XSurface* VqFindSurface(int aFormat, int aWidth, int aHeight, void* aOwner,
                        XUInt32 aTag1, XUInt32 aTag2) {
  if (aFormat == VQ_PIXEL_FORMAT_SCREEN)
    return nullptr;
  ProcessIssues();

  // An idle match is best; else the least recently used one still draining.
  XSurface* found = nullptr;
  for (XSurface* surface = VqSurfaceCacheHead; surface;
       surface = surface->Older) {
    // Surfaces that still have an owner or a lock are passed over. Format and size must match
    // exactly, because the pixels are handed out as they were left.
    if (surface->Owned >= 1 || surface->Tag1 != aTag1 ||
        surface->Tag2 != aTag2 || surface->Format != aFormat ||
        surface->Width != aWidth || surface->Height != aHeight)
      continue;
    found = surface;
    if (!surface->Used)
      break;
  }
  if (!found)
    return nullptr;

  MoveToHead(found);
  found->Owner = aOwner;
  found->Owned++;
  found->Used++;
  return found;
}

void VqFreeSurface(XSurface* aSurface) {
  // A surface that was already let go is left alone, so the counts cannot fall below zero here.
  if (aSurface->Owned <= 0)
    return;
  aSurface->Owned--;
  aSurface->Used--;
  aSurface->Owner = nullptr;
  MoveToHead(aSurface);
  // If tasks still use an uncached surface, it stays linked and goes in a later trim or discard,
  // once its count has reached 0.
  if (!aSurface->Used && !aSurface->DoCache)
    DestroySurface(aSurface);
  TrimSurfaceCache(0);
}

int VqCleanSurfaceCache() {
  return TrimSurfaceCache(1);
}

static int LockDriverSurface(XSurface* aSurface, int aX, int aY, int aWidth,
                             int aHeight, int aIndex, int aMode,
                             XSurfaceMemory* aMemory) {
  const int write = aMode & VQ_LOCK_PIXEL_WRITE;
  switch (aSurface->Format) {
  case VQ_PIXEL_FORMAT_SCREEN:
  case VQ_PIXEL_FORMAT_NATIVE:
  case VQ_PIXEL_FORMAT_RGB565:
    return static_cast<int>(GfxLockSurface(aSurface->Handle, aX, aY, aWidth,
                                           aHeight, 0, 0,
                                           aMode & VQ_LOCK_PIXEL_READ, write,
                                           0, 0, aMemory));
  case VQ_PIXEL_FORMAT_ALPHA8:
    return VqGetAlpha8SurfaceMemory(aSurface->Handle, aX, aY, 0, write,
                                    aMemory);
  case VQ_PIXEL_FORMAT_INDEX8:
    // The CLUT lies in the same block as the pixels, so writing either one asks for write access.
    return VqGetIndex8SurfaceMemory(
        aSurface->Handle, aX, aY, aIndex,
        (aMode & (VQ_LOCK_PIXEL_WRITE | VQ_LOCK_CLUT_WRITE)) ? 1 : 0, aMemory);
  default:
    return 0;
  }
}

int VqLockSurface(XSurface* aSurface, int aX, int aY, int aWidth, int aHeight,
                  int aIndex, int aCount, int aMode,
                  XSurfaceLockRecord* aLock) {
  // The counts rise before the wait because the flush inside it trims the cache, which could
  // otherwise destroy this very surface. Raising both together also keeps the lock itself from
  // looking like a foreign reader to VqWaitForSurface.
  aSurface->Owned++;
  aSurface->Used++;
  // Reading needs just the surface's own drawing finished. Writing also waits for tasks elsewhere
  // that still read the old pixels or colours.
  if (!(aMode & VQ_LOCK_DONT_WAIT))
    VqWaitForSurface(aSurface,
                     aMode & (VQ_LOCK_PIXEL_WRITE | VQ_LOCK_CLUT_WRITE));

  const int handle = LockDriverSurface(aSurface, aX, aY, aWidth, aHeight,
                                       aIndex, aMode, &aLock->Memory);
  if (!handle) {
    // A failed lock gives its counts back, so the caller has nothing to unlock.
    aSurface->Owned--;
    aSurface->Used--;
    return 0;
  }
  aLock->Handle = static_cast<XUInt32>(handle);
  aLock->X = static_cast<XInt16>(aX);
  aLock->Y = static_cast<XInt16>(aY);
  aLock->Width = static_cast<XInt16>(aWidth);
  aLock->Height = static_cast<XInt16>(aHeight);
  aLock->Index = static_cast<XInt16>(aIndex);
  aLock->Count = static_cast<XInt16>(aCount);
  aLock->Mode = static_cast<XUInt16>(aMode);
  return 1;
}

// A lock holds one count of its own, also on a surface whose owner has let
// go of it meanwhile (the executor locks sources of pending tasks): the
// record's handle, not the owner's count, says whether there is a lock.
void VqUnlockSurface(XSurface* aSurface, XSurfaceLockRecord* aLock) {
  if (aSurface->Owned < 1 || !aLock->Handle)
    return;
  switch (aSurface->Format) {
  case VQ_PIXEL_FORMAT_SCREEN:
  case VQ_PIXEL_FORMAT_NATIVE:
  case VQ_PIXEL_FORMAT_RGB565:
    GfxUnlockSurface(aSurface->Handle, aLock->Handle, aLock->X, aLock->Y,
                     aLock->Width, aLock->Height, 0, 0,
                     aLock->Mode & VQ_LOCK_PIXEL_WRITE, 0);
    break;
  default:
    break;
  }
  // Clearing the handle turns a second unlock with the same record into a no-op, which protects
  // the counts of other holders.
  aLock->Handle = 0;
  aSurface->Owned--;
  aSurface->Used--;
}
