// Engine fonts and glyph access through the glyph cache, with stand-ins for
// characters a font lacks.
#include "vqgfxfont.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqfntaccess.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"
#include "vqgfxtextwalk.h"
#include "vqobject.h"

using namespace vqfont;

// Characters that never show: they all share the font's empty 0xFEFF glyph.
static bool IsControl(XChar aChar) {
  // GetFontGlyph folds these codes onto 0xFEFF before it searches the cache, so a line feed and a
  // direction mark end up with the same entry per font.
  return aChar == 0 || aChar == 0x000A || aChar == 0x061C ||
         (aChar >= 0x200B && aChar <= 0x200F) ||
         (aChar >= 0x202A && aChar <= 0x202E) ||
         (aChar >= 0x2066 && aChar <= 0x2069) || aChar == 0xFEFF;
}

// The cache key comes from the resource the font was loaded from, not from the XFont record, so
// two fonts loaded from one resource look up the same glyphs.
static void* KeyOf(const XFont* aFont) {
  return reinterpret_cast<void*>(static_cast<XHandle>(aFont->Tag));
}

// Memory is counted only once the allocation has succeeded. Every record obtained here has to go
// back through FreeRecord with the same size, or the resource total drifts.
static void* AllocRecord(int aSize, int aErrorCode) {
  void* memory = VqAllocMemory(aSize, aErrorCode, XAllocFailure::Report);
  if (!memory) return nullptr;
  VqCountResourcesMemory(aSize);
  return memory;
}

static void FreeRecord(void* aMemory, int aSize) {
  VqFree(aMemory);
  VqCountResourcesMemory(-aSize);
}

XFont* VqLoadFont(const XFntRes* aResource) {
  // A null resource yields handle 0 and so shares the error path of a font that fails to open.
  XHandle handle = aResource ? VqFntOpen(aResource) : 0;
  if (!handle) {
    VqErrorPD(VQ_ERROR_OPEN_FONT, aResource, 0);
    return nullptr;
  }
  XInt32 ascent = 0, descent = 0, leading = 0;
  XChar defChar = 0;
  // Metrics are read before the record is allocated, so a failure here has only the handle to
  // close.
  if (!VqFntGetMetrics(handle, &ascent, &descent, &leading, &defChar)) {
    VqFntClose(handle);
    VqErrorPD(VQ_ERROR_FONT_METRICS, aResource, 0);
    return nullptr;
  }
  auto* font =
      static_cast<XFont*>(AllocRecord(sizeof(XFont), VQ_ERROR_NO_FONT_MEMORY));
  if (!font) {
    // AllocRecord was already given the error code to report, so this path just closes the handle.
    VqFntClose(handle);
    return nullptr;
  }
  font->Ascent = ascent;
  font->Descent = descent;
  font->Leading = leading;
  font->DefChar = defChar;
  // Tag identifies the resource and feeds KeyOf, while Handle is what the VqFnt calls for glyphs
  // and kerning take.
  font->Tag = static_cast<XUInt32>(reinterpret_cast<XHandle>(aResource));
  font->Handle = static_cast<XUInt32>(handle);
  return font;
}

void VqFreeFont(XFont* aFont) {
  if (!aFont) return;
  // The handle is read from the record, so it must be closed before the record is freed.
  VqFntClose(aFont->Handle);
  FreeRecord(aFont, sizeof(XFont));
}

// Glyph cache entries.

static XCachedGlyph* EmptyGlyph(XFont* aFont, XChar aCharCode) {
  return VqCreateGlyph(0, 0, KeyOf(aFont), aCharCode);
}

// A new entry under aCharCode showing the font's glyph aSource.
static XCachedGlyph* CreateFontGlyph(XFont* aFont, XChar aCharCode,
                                     XChar aSource, XInt32 aOriginX,
                                     XInt32 aOriginY, XInt32 aWidth,
                                     XInt32 aHeight, XInt32 aAdvance) {
  // Width and height must each stay at least two below the limit: with a limit of 256, 254 passes
  // and 255 is refused.
  if (aWidth + 1 >= VqMaxGlyphSurfaceWidth ||
      aHeight + 1 >= VqMaxGlyphSurfaceHeight) {
    VqErrorPD(VQ_ERROR_GLYPH_TOO_LARGE, aFont, aCharCode);
    return nullptr;
  }
  // The entry is filed under aCharCode although its pixels come from aSource. The two differ when
  // DefaultLook lets the default character stand in for a missing space.
  XCachedGlyph* glyph = VqCreateGlyph(aWidth, aHeight, KeyOf(aFont), aCharCode);
  if (!glyph) return nullptr;
  glyph->OriginX = static_cast<XInt16>(aOriginX);
  glyph->OriginY = static_cast<XInt16>(aOriginY);
  glyph->Advance = static_cast<XInt16>(aAdvance);
  // A glyph without area, such as a space, has no pixels to load; its entry is complete with the
  // metrics alone.
  if (!aWidth || !aHeight) return glyph;

  XSurfaceLockRecord lock;
  if (!VqLockGlyphCache(glyph, VQ_LOCK_PIXEL_WRITE | VQ_LOCK_DONT_WAIT,
                        &lock)) {
    VqErrorPD(VQ_ERROR_GLYPH_CACHE_LOCK, aFont, aCharCode);
    return glyph;
  }
  const int loaded = VqFntLoadGlyph(aFont->Handle, aSource, &lock.Memory);
  // Unlocking comes before the result is tested, so success and failure both release the cache.
  VqUnlockGlyphCache(glyph, &lock);
  if (!loaded) {
    VqErrorPD(VQ_ERROR_GLYPH_RENDER, aFont, aCharCode);
    // The use taken at creation is given up first, then the entry is discarded, so that a later
    // look-up does not return a glyph whose pixels failed to load.
    VqFreeGlyph(glyph);
    VqDiscardGlyph(glyph);
    return nullptr;
  }
  return glyph;
}

// The default character's look under aCharCode, or nothing without one.
static XCachedGlyph* DefaultLook(XFont* aFont, XChar aCharCode) {
  XInt32 ox, oy, w, h, advance;
  // A DefChar of 0 means the font has no default character. That case, and a default without
  // metrics, falls through to an empty entry.
  if (aFont->DefChar && VqFntGetGlyphMetrics(aFont->Handle, aFont->DefChar, &ox,
                                             &oy, &w, &h, &advance))
    return CreateFontGlyph(aFont, aCharCode, aFont->DefChar, ox, oy, w, h,
                           advance);
  return EmptyGlyph(aFont, aCharCode);
}

static XCachedGlyph* MissingGlyph(XFont* aFont, XChar aCharCode) {
  // A soft hyphen borrows the hyphen and, below, a no-break space borrows the space. The result is
  // cached under the borrowed code, and the substitution itself reports no error.
  if (aCharCode == 0x00AD) return GetFontGlyph(aFont, 0x002D);
  if (aCharCode == 0x00A0) return GetFontGlyph(aFont, 0x0020);
  if (aCharCode == 0x0020) {
    VqErrorPD(VQ_ERROR_MISSING_GLYPH, aFont, 0x20);
    return DefaultLook(aFont, 0x0020);
  }
  // Asking for the default character again would come straight back here, so the chain ends with
  // an empty entry.
  if (aCharCode == aFont->DefChar) return EmptyGlyph(aFont, aCharCode);
  // Never cached under its own code: reported at every look-up.
  VqErrorPD(VQ_ERROR_MISSING_GLYPH, aFont, aCharCode);
  // A DefChar of 0 counts as a control character in GetFontGlyph and ends up as the empty 0xFEFF
  // entry.
  return GetFontGlyph(aFont, aFont->DefChar);
}

XCachedGlyph* vqfont::GetFontGlyph(XFont* aFont, XChar aCharCode) {
  if (IsControl(aCharCode)) aCharCode = 0xFEFF;
  // The returned glyph carries a use that the caller gives back with VqFreeGlyph, or hands on to a
  // task.
  if (XCachedGlyph* glyph = VqFindGlyph(KeyOf(aFont), aCharCode)) return glyph;
  if (aCharCode == 0xFEFF) return EmptyGlyph(aFont, aCharCode);
  XInt32 ox, oy, w, h, advance;
  if (!VqFntGetGlyphMetrics(aFont->Handle, aCharCode, &ox, &oy, &w, &h,
                            &advance))
    return MissingGlyph(aFont, aCharCode);
  return CreateFontGlyph(aFont, aCharCode, aCharCode, ox, oy, w, h, advance);
}

// Glyph queries.

XBool VqIsGlyphAvailable(XFont* aFont, XChar aCharCode) {
  // Control characters count as unavailable here, although GetFontGlyph does return an entry for
  // them.
  if (!aFont || IsControl(aCharCode)) return 0;
  if (XCachedGlyph* glyph = VqFindGlyph(KeyOf(aFont), aCharCode)) {
    VqFreeGlyph(glyph);
    return 1;
  }
  return VqFntIsGlyphAvailable(aFont->Handle, aCharCode) ? 1 : 0;
}

XBool VqGetGlyphMetrics(XFont* aFont, XChar aCharCode,
                        XGlyphMetricsRecord* aMetrics) {
  if (!aFont || !aMetrics) {
    VqErrorPD(VQ_ERROR_METRICS_NULL_FONT, aFont, aCharCode);
    return 0;
  }
  XCachedGlyph* glyph = FetchFontGlyph(aFont, aCharCode);
  if (!glyph) return 0;
  aMetrics->Width = glyph->Width;
  aMetrics->Height = glyph->Height;
  aMetrics->OriginX = glyph->OriginX;
  aMetrics->OriginY = glyph->OriginY;
  aMetrics->Advance = glyph->Advance;
  VqFreeGlyph(glyph);
  return 1;
}

XInt32 VqGetKerning(XFont* aFont, XChar aFirst, XChar aSecond) {
  if (!aFont) {
    VqErrorPD(VQ_ERROR_KERNING_NULL_FONT, aFont, aFirst);
    return 0;
  }
  // A zero code stands for no neighbour, and a lone character has no kerning.
  if (!aFirst || !aSecond) return 0;
  return VqFntGetKerning(aFont->Handle, aFirst, aSecond);
}

// Glyph locks.

// The cache is busy with pending tasks: the glyph gets a private copy.
static XUInt8* PrivateCopy(XFont* aFont, XCachedGlyph* aGlyph) {
  // One byte per pixel plus one spare, so a glyph without area still asks for a non-zero size: 10
  // by 12 gives 121, 0 by 0 gives 1.
  const int size = aGlyph->Width * aGlyph->Height + 1;
  auto* pixel =
      static_cast<XUInt8*>(AllocRecord(size, VQ_ERROR_NO_GLYPH_COPY_MEMORY));
  if (!pixel) return nullptr;
  // A missing space shows the default character under its own code.
  const XUInt32 source = VqFntIsGlyphAvailable(aFont->Handle, aGlyph->CharCode)
                             ? aGlyph->CharCode
                             : aFont->DefChar;
  XSurfaceMemory memory{pixel, 1, aGlyph->Width, nullptr, 0, 0, nullptr};
  if (aGlyph->Width && aGlyph->Height &&
      !VqFntLoadGlyph(aFont->Handle, source, &memory)) {
    VqErrorPD(VQ_ERROR_GLYPH_COPY_LOAD, KeyOf(aFont), aGlyph->CharCode);
    FreeRecord(pixel, size);
    return nullptr;
  }
  // The copy belongs to the glyph, not to the lock. The next VqLockGlyph finds it and skips the
  // cache lock, and VqUnlockGlyph leaves it in place.
  aGlyph->Pixel = pixel;
  return pixel;
}

XGlyphLockRecord* VqLockGlyph(XFont* aFont, XChar aCharCode) {
  if (!aFont) {
    VqErrorPD(VQ_ERROR_LOCK_GLYPH_NULL_FONT, aFont, aCharCode);
    return nullptr;
  }
  XCachedGlyph* glyph = FetchFontGlyph(aFont, aCharCode);
  if (!glyph) return nullptr;
  auto* lock = static_cast<XGlyphLockRecord*>(
      AllocRecord(sizeof(XGlyphLockRecord), VQ_ERROR_NO_GLYPH_LOCK_MEMORY));
  if (!lock) {
    VqFreeGlyph(glyph);
    return nullptr;
  }
  VqZero(lock, sizeof(XGlyphLockRecord));
  lock->Glyph = glyph;
  lock->PitchX = 1;
  if (!glyph->Pixel &&
      VqLockGlyphCache(glyph, VQ_LOCK_PIXEL_READ | VQ_LOCK_DONT_WAIT,
                       &lock->Lock)) {
    lock->Pixel = static_cast<XUInt8*>(lock->Lock.Memory.Pixel1);
    lock->PitchX = lock->Lock.Memory.Pitch1X;
    lock->PitchY = lock->Lock.Memory.Pitch1Y;
    return lock;
  }
  // A zero handle tells VqUnlockGlyph that there is no cache lock to release, only the glyph's use
  // and the record.
  lock->Lock.Handle = 0;
  if (!glyph->Pixel && !PrivateCopy(aFont, glyph)) {
    VqFreeGlyph(glyph);
    FreeRecord(lock, sizeof(XGlyphLockRecord));
    return nullptr;
  }
  lock->Pixel = glyph->Pixel;
  // Rows of the private copy follow each other without padding, so the row pitch is the glyph's
  // width.
  lock->PitchY = glyph->Width;
  return lock;
}

void VqUnlockGlyph(XGlyphLockRecord* aLock) {
  if (!aLock) return;
  // The cache lock still refers to the glyph, so it is released before the glyph's use, and the
  // record holding both goes last.
  if (aLock->Lock.Handle) VqUnlockGlyphCache(aLock->Glyph, &aLock->Lock);
  VqFreeGlyph(aLock->Glyph);
  FreeRecord(aLock, sizeof(XGlyphLockRecord));
}
