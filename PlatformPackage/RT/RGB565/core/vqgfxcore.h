// Surfaces, the surface cache, the glyph cache and surface locking: the
// bottom layer of the graphics engine's memory management, private to the
// engine (the records are in vqgfxrecords.h). Drawing never touches pixels
// here; it is recorded in issues (vqgfxtasks.h), and every operation below
// first drains the issue queue so that the cache never changes under
// pending work.
#pragma once

#include "vqextpxl_RGB565.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxrecords.h"
#include "vqtypes.h"

constexpr int VQ_LOCK_PIXEL_READ = 0x01;
constexpr int VQ_LOCK_PIXEL_WRITE = 0x02;
constexpr int VQ_LOCK_PIXEL_READ_WRITE = 0x03;
constexpr int VQ_LOCK_CLUT_READ = 0x04;
constexpr int VQ_LOCK_CLUT_WRITE = 0x08;
constexpr int VQ_LOCK_CLUT_READ_WRITE = 0x0C;
constexpr int VQ_LOCK_DONT_WAIT = 0x80;

// Surface cache.
extern XSurface* VqSurfaceCacheHead;
extern XSurface* VqSurfaceCacheTail;
extern XInt32 VqSurfaceCacheSize;
extern XInt32 VqMaxSurfaceCacheSize;

// Glyph cache. The surface size is configured before VqInitGfxCore and
// corrected by it to a whole number of cells.
extern XSurface* VqGlyphCacheSurface;
extern XUInt32* VqGlyphCacheSurfaceMap;
extern XCachedGlyph** VqGlyphCacheHeads;
extern XCachedGlyph** VqGlyphCacheTails;
extern XCachedGlyph* VqGlyphCacheHead;
extern XCachedGlyph* VqGlyphCacheTail;
extern XInt32 VqNoOfGlyphs;
extern XInt32 VqMaxGlyphWidth;
extern XInt32 VqMaxGlyphHeight;
extern XInt32 VqMaxGlyphSurfaceWidth;
extern XInt32 VqMaxGlyphSurfaceHeight;

// Executor locks (vqgfxtasks).
extern XSurfaceLockRecord VqDstSurfaceLock;
extern XSurfaceLockRecord VqSrcSurfaceLock;

int VqInitGfxCore();
void VqDoneGfxCore();

XSurface* VqCreateSurface(int aFormat, int aWidth, int aHeight, void* aOwner,
                          XUInt32 aTag1, XUInt32 aTag2);
XSurface* VqCreateConstSurface(int aFormat, int aWidth, int aHeight,
                               void* aOwner, XUInt32 aTag1, XUInt32 aTag2,
                               XSurfaceMemory* aMemory);
XSurface* VqFindSurface(int aFormat, int aWidth, int aHeight, void* aOwner,
                        XUInt32 aTag1, XUInt32 aTag2);
void VqFreeSurface(XSurface* aSurface);
int VqLockSurface(XSurface* aSurface, int aX, int aY, int aWidth, int aHeight,
                  int aIndex, int aCount, int aMode, XSurfaceLockRecord* aLock);
void VqUnlockSurface(XSurface* aSurface, XSurfaceLockRecord* aLock);
int VqCleanSurfaceCache();

XCachedGlyph* VqCreateGlyph(int aWidth, int aHeight, void* aFont,
                            XUInt32 aCharCode);
XCachedGlyph* VqFindGlyph(void* aFont, XUInt32 aCharCode);
void VqFreeGlyph(XCachedGlyph* aGlyph);
void VqDiscardGlyph(XCachedGlyph* aGlyph);
int VqLockGlyphCache(XCachedGlyph* aGlyph, int aMode, XSurfaceLockRecord* aLock);
void VqUnlockGlyphCache(XCachedGlyph* aGlyph, XSurfaceLockRecord* aLock);

// Provided by the bitmap layer: whether an owned bitmap surface may be
// thrown away in this pass (0, 1, 2); on yes it detaches the surface from
// its bitmap and counts it in VqNoOfDiscardedSurfaces.
int VqCanDiscardSurface(XSurface* aSurface, int aPass);

// Steps shared with the issue queue (vqgfxtasks). Linking adds the
// surface's MemSize to VqSurfaceCacheSize, unlinking subtracts it.
void LinkSurface(XSurface* aSurface);
void UnlinkSurface(XSurface* aSurface);
XSurface* CreateSurfaceRecord(int aFormat, int aWidth, int aHeight,
                              void* aOwner, XUInt32 aTag1, XUInt32 aTag2);
void DestroySurface(XSurface* aSurface);
int DiscardCacheEntries(int aSurfaces, int aGlyphs);
// One batch of both, for the allocation path (XFreeCacheProc).
int FreeCacheEntries();
int TrimSurfaceCache(int aAll);
void DestroyGlyph(XCachedGlyph* aGlyph);
