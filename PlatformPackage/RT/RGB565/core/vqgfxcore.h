// Surfaces, the surface cache, the glyph cache and surface locking: the
// bottom layer of the graphics engine's memory management. Drawing never
// touches pixels here; it is recorded in issues (vqgfxtasks.h), and every
// operation below first drains the issue queue so that the cache never
// changes under pending work.
#pragma once

#include <stddef.h>

#include "vqextpxl_RGB565.h"
#include "vqtypes.h"

struct XIssue;

// One pixel buffer of the pixel driver or of the target adaptation. Every
// surface except the glyph cache's lives on the cache list, most recently
// used at the head.
struct XSurface {
  XSurface* Newer;
  XSurface* Older;
  XInt32 Owned;   // owner references plus open locks
  XInt32 Used;    // Owned + flushed issues drawing into it + tasks reading it
  XInt32 Pending; // flushed, not yet completed issues drawing into it
  void* Owner;
  XUInt32 Tag1; // identity of the content; both 0 for anonymous surfaces
  XUInt32 Tag2;
  XInt16 Format;
  XInt16 Width;
  XInt16 Height;
  XInt32 MemSize; // pixel bytes charged to the cache budget
  XInt32 DoCache; // keep it cached after the last owner freed it
  XInt32 Stamp;   // update cycle of the last use (bitmaps only)
  XIssue* Tasks;  // the open issue drawing into it, or null
  XUInt32 Handle; // the driver's handle of the pixel buffer
};
static_assert(sizeof(XSurface) == 60);
static_assert(offsetof(XSurface, Tag1) == 24 && offsetof(XSurface, Format) == 32);
static_assert(offsetof(XSurface, MemSize) == 40 && offsetof(XSurface, Tasks) == 52);

// One glyph packed into the glyph cache surface.
struct XCachedGlyph {
  XCachedGlyph* Newer; // LRU list
  XCachedGlyph* Older;
  XCachedGlyph* Next; // hash bucket list
  XCachedGlyph* Prev;
  XInt32 Used; // 0: may be evicted
  void* Font;
  XUInt32 CharCode;
  XInt16 Width;
  XInt16 Height;
  XInt16 OriginX;
  XInt16 OriginY;
  XInt16 Advance;
  XInt16 CacheX; // top-left pixel inside the glyph cache surface
  XInt16 CacheY;
  XUInt8* Pixel; // private CPU copy (Width * Height + 1 bytes) or null
};
static_assert(sizeof(XCachedGlyph) == 48);
static_assert(offsetof(XCachedGlyph, CharCode) == 24);
static_assert(offsetof(XCachedGlyph, CacheX) == 38);
static_assert(offsetof(XCachedGlyph, Pixel) == 44);

struct XSurfaceLockRecord {
  XSurfaceMemory Memory;
  XInt16 X;
  XInt16 Y;
  XInt16 Width;
  XInt16 Height;
  XInt16 Index; // CLUT range of the lock
  XInt16 Count;
  XUInt16 Mode;   // VQ_LOCK_* flags
  XUInt32 Handle; // the driver's lock handle; 0 once unlocked
};
static_assert(sizeof(XSurfaceLockRecord) == 48);
static_assert(offsetof(XSurfaceLockRecord, X) == 28);
static_assert(offsetof(XSurfaceLockRecord, Handle) == 44);

constexpr int VQ_LOCK_PIXEL_READ = 0x01;
constexpr int VQ_LOCK_PIXEL_WRITE = 0x02;
constexpr int VQ_LOCK_PIXEL_READ_WRITE = 0x03;
constexpr int VQ_LOCK_CLUT_READ = 0x04;
constexpr int VQ_LOCK_CLUT_WRITE = 0x08;
constexpr int VQ_LOCK_CLUT_READ_WRITE = 0x0C;
constexpr int VQ_LOCK_DONT_WAIT = 0x80;

// Error codes of this module.
constexpr int VQ_ERROR_NO_SURFACE_MEMORY = 37;
constexpr int VQ_ERROR_NO_CONST_SURFACE_MEMORY = 38;
constexpr int VQ_ERROR_NO_GLYPH_MEMORY = 39;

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
int TrimSurfaceCache(int aAll);
void DestroyGlyph(XCachedGlyph* aGlyph);
