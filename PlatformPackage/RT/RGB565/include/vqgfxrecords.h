// The engine records that its public records embed: surfaces, cached glyphs
// and surface locks. Callers read them at most; only the engine changes them.
#pragma once

#include <stddef.h>

#include "vqgfxpixel.h"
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
