// Engine fonts, glyph access through the glyph cache and text measuring.
// Every measure walks the pen exactly as drawing does, so that what is
// measured is what is drawn.
#include "vqgfxfont.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxtasks.h"
#include "vqobject.h"

// Characters that never show: they all share the font's empty 0xFEFF glyph.
static bool IsControl(XChar aChar) {
  return aChar == 0 || aChar == 0x000A || aChar == 0x061C ||
         (aChar >= 0x200B && aChar <= 0x200F) ||
         (aChar >= 0x202A && aChar <= 0x202E) ||
         (aChar >= 0x2066 && aChar <= 0x2069) || aChar == 0xFEFF;
}

static void* KeyOf(const XFont* aFont) {
  return reinterpret_cast<void*>(static_cast<XHandle>(aFont->Tag));
}

static void* AllocRecord(int aSize, int aErrorCode) {
  void* memory = VqAlloc(aSize);
  while (!memory && VqImmediateReclaimMemory(aErrorCode))
    memory = VqAlloc(aSize);
  if (!memory) {
    VqError(aErrorCode);
    return nullptr;
  }
  VqCountResourcesMemory(aSize);
  return memory;
}

static void FreeRecord(void* aMemory, int aSize) {
  VqFree(aMemory);
  VqCountResourcesMemory(-aSize);
}

XFont* VqLoadFont(const XFntRes* aResource) {
  XHandle handle = aResource ? VqFntOpen(aResource) : 0;
  if (!handle) {
    VqErrorPD(146, aResource, 0);
    return nullptr;
  }
  XInt32 ascent = 0, descent = 0, leading = 0;
  XChar defChar = 0;
  if (!VqFntGetMetrics(handle, &ascent, &descent, &leading, &defChar)) {
    VqFntClose(handle);
    VqErrorPD(147, aResource, 0);
    return nullptr;
  }
  auto* font = static_cast<XFont*>(AllocRecord(sizeof(XFont), 25));
  if (!font) {
    VqFntClose(handle);
    return nullptr;
  }
  font->Ascent = ascent;
  font->Descent = descent;
  font->Leading = leading;
  font->DefChar = defChar;
  font->Tag = static_cast<XUInt32>(reinterpret_cast<XHandle>(aResource));
  font->Handle = static_cast<XUInt32>(handle);
  return font;
}

void VqFreeFont(XFont* aFont) {
  if (!aFont) return;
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
  if (aWidth + 1 >= VqMaxGlyphSurfaceWidth ||
      aHeight + 1 >= VqMaxGlyphSurfaceHeight) {
    VqErrorPD(148, aFont, aCharCode);
    return nullptr;
  }
  XCachedGlyph* glyph = VqCreateGlyph(aWidth, aHeight, KeyOf(aFont), aCharCode);
  if (!glyph) return nullptr;
  glyph->OriginX = static_cast<XInt16>(aOriginX);
  glyph->OriginY = static_cast<XInt16>(aOriginY);
  glyph->Advance = static_cast<XInt16>(aAdvance);
  if (!aWidth || !aHeight) return glyph;

  XSurfaceLockRecord lock;
  if (!VqLockGlyphCache(glyph, VQ_LOCK_PIXEL_WRITE | VQ_LOCK_DONT_WAIT,
                        &lock)) {
    VqErrorPD(185, aFont, aCharCode);
    return glyph;
  }
  const int loaded = VqFntLoadGlyph(aFont->Handle, aSource, &lock.Memory);
  VqUnlockGlyphCache(glyph, &lock);
  if (!loaded) {
    VqErrorPD(184, aFont, aCharCode);
    VqFreeGlyph(glyph);
    VqDiscardGlyph(glyph);
    return nullptr;
  }
  return glyph;
}

static XCachedGlyph* GetFontGlyph(XFont* aFont, XChar aCharCode);

// The default character's look under aCharCode, or nothing without one.
static XCachedGlyph* DefaultLook(XFont* aFont, XChar aCharCode) {
  XInt32 ox, oy, w, h, advance;
  if (aFont->DefChar && VqFntGetGlyphMetrics(aFont->Handle, aFont->DefChar, &ox,
                                             &oy, &w, &h, &advance))
    return CreateFontGlyph(aFont, aCharCode, aFont->DefChar, ox, oy, w, h,
                           advance);
  return EmptyGlyph(aFont, aCharCode);
}

static XCachedGlyph* MissingGlyph(XFont* aFont, XChar aCharCode) {
  if (aCharCode == 0x00AD) return GetFontGlyph(aFont, 0x002D);
  if (aCharCode == 0x00A0) return GetFontGlyph(aFont, 0x0020);
  if (aCharCode == 0x0020) {
    VqErrorPD(180, aFont, 0x20);
    return DefaultLook(aFont, 0x0020);
  }
  if (aCharCode == aFont->DefChar) return EmptyGlyph(aFont, aCharCode);
  // Never cached under its own code: reported at every look-up.
  VqErrorPD(180, aFont, aCharCode);
  return GetFontGlyph(aFont, aFont->DefChar);
}

static XCachedGlyph* GetFontGlyph(XFont* aFont, XChar aCharCode) {
  if (IsControl(aCharCode)) aCharCode = 0xFEFF;
  if (XCachedGlyph* glyph = VqFindGlyph(KeyOf(aFont), aCharCode)) return glyph;
  if (aCharCode == 0xFEFF) return EmptyGlyph(aFont, aCharCode);
  XInt32 ox, oy, w, h, advance;
  if (!VqFntGetGlyphMetrics(aFont->Handle, aCharCode, &ox, &oy, &w, &h,
                            &advance))
    return MissingGlyph(aFont, aCharCode);
  return CreateFontGlyph(aFont, aCharCode, aCharCode, ox, oy, w, h, advance);
}

// Pending tasks hold glyph uses: flushing them makes room in the cache.
static XCachedGlyph* FetchFontGlyph(XFont* aFont, XChar aCharCode) {
  for (;;) {
    if (XCachedGlyph* glyph = GetFontGlyph(aFont, aCharCode)) return glyph;
    if (!VqFlushTasks(nullptr)) return nullptr;
  }
}

// Glyph queries.

XBool VqIsGlyphAvailable(XFont* aFont, XChar aCharCode) {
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
    VqErrorPD(173, aFont, aCharCode);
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
    VqErrorPD(175, aFont, aFirst);
    return 0;
  }
  if (!aFirst || !aSecond) return 0;
  return VqFntGetKerning(aFont->Handle, aFirst, aSecond);
}

// Glyph locks.

// The cache is busy with pending tasks: the glyph gets a private copy.
static XUInt8* PrivateCopy(XFont* aFont, XCachedGlyph* aGlyph) {
  const int size = aGlyph->Width * aGlyph->Height + 1;
  auto* pixel = static_cast<XUInt8*>(AllocRecord(size, 33));
  if (!pixel) return nullptr;
  // A missing space shows the default character under its own code.
  const XUInt32 source = VqFntIsGlyphAvailable(aFont->Handle, aGlyph->CharCode)
                             ? aGlyph->CharCode
                             : aFont->DefChar;
  XSurfaceMemory memory{pixel, 1, aGlyph->Width, nullptr, 0, 0, nullptr};
  if (aGlyph->Width && aGlyph->Height &&
      !VqFntLoadGlyph(aFont->Handle, source, &memory)) {
    VqErrorPD(183, KeyOf(aFont), aGlyph->CharCode);
    FreeRecord(pixel, size);
    return nullptr;
  }
  aGlyph->Pixel = pixel;
  return pixel;
}

XGlyphLockRecord* VqLockGlyph(XFont* aFont, XChar aCharCode) {
  if (!aFont) {
    VqErrorPD(174, aFont, aCharCode);
    return nullptr;
  }
  XCachedGlyph* glyph = FetchFontGlyph(aFont, aCharCode);
  if (!glyph) return nullptr;
  auto* lock =
      static_cast<XGlyphLockRecord*>(AllocRecord(sizeof(XGlyphLockRecord), 32));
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
  lock->Lock.Handle = 0;
  if (!glyph->Pixel && !PrivateCopy(aFont, glyph)) {
    VqFreeGlyph(glyph);
    FreeRecord(lock, sizeof(XGlyphLockRecord));
    return nullptr;
  }
  lock->Pixel = glyph->Pixel;
  lock->PitchY = glyph->Width;
  return lock;
}

void VqUnlockGlyph(XGlyphLockRecord* aLock) {
  if (!aLock) return;
  if (aLock->Lock.Handle) VqUnlockGlyphCache(aLock->Glyph, &aLock->Lock);
  VqFreeGlyph(aLock->Glyph);
  FreeRecord(aLock, sizeof(XGlyphLockRecord));
}

// The pen walk shared by measuring and drawing: yields the glyphs with ink
// in drawing order, each with its kerning and the pen before it.

namespace {

struct XPenWalk {
  XFont* Font;
  const XChar* String;
  XInt32 Count; // < 0: up to the terminating 0
  XInt32 Index; // characters consumed
  XInt32 Dots;  // full stops still to come for a replaced ellipsis
  XInt32 Pen;
  XInt32 Step;        // justification per space, 16.16; 0 for none
  XInt32 Accumulator; // its fraction carried
  XChar Prev;
  XBool Draw; // a glyph that cannot be fetched ends the walk
};

struct XWalkGlyph {
  XCachedGlyph* Glyph;
  XInt32 Kerning;
  XInt32 Pen;   // before the kerning
  XInt32 Index; // of the character it shows
  XChar Char;
};

enum XWalkResult { WalkEnd = 0, WalkGlyph = 1, WalkNeedsFlush = -1 };

} // namespace

static bool IsSpaceChar(XChar aChar) {
  return aChar == 0x0020 || aChar == 0x00A0;
}

static bool IsEmpty(const XCachedGlyph* aGlyph) {
  return !aGlyph->Advance && !aGlyph->OriginX && !aGlyph->Width;
}

static bool IsEmptyString(const XChar* aString, XInt32 aCount) {
  return !aString || !aCount || !aString[0];
}

static XPenWalk StartWalk(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XPenWalk walk{};
  walk.Font = aFont;
  walk.String = aString;
  walk.Count = aCount;
  walk.Accumulator = 0x8000;
  return walk;
}

// The next character to show, the ellipsis already replaced; 0 at the end.
static XChar NextChar(XPenWalk* aWalk) {
  if (aWalk->Dots > 0) {
    aWalk->Dots--;
    return 0x002E;
  }
  if (aWalk->Count >= 0 && aWalk->Index >= aWalk->Count) return 0;
  const XChar c = aWalk->String[aWalk->Index];
  if (!c) return 0;
  aWalk->Index++;
  if (c == 0x2026 && !VqIsGlyphAvailable(aWalk->Font, 0x2026)) {
    aWalk->Dots = 2;
    return 0x002E;
  }
  return c;
}

// Without aMayFlush a glyph that needs room is not fetched: the walk steps
// back so that the caller can close its work and ask again.
static XWalkResult NextGlyph(XPenWalk* aWalk, XWalkGlyph* aOut,
                             bool aMayFlush) {
  for (;;) {
    const XInt32 index = aWalk->Index;
    const XInt32 dots = aWalk->Dots;
    const XChar c = NextChar(aWalk);
    if (!c) return WalkEnd;
    XCachedGlyph* glyph = aMayFlush ? FetchFontGlyph(aWalk->Font, c)
                                    : GetFontGlyph(aWalk->Font, c);
    if (!glyph && !aMayFlush) {
      aWalk->Index = index;
      aWalk->Dots = dots;
      return WalkNeedsFlush;
    }
    if (!glyph) {
      if (!aWalk->Draw) continue;
      // 182: a full stop standing in for an ellipsis.
      const bool replaced = dots > 0 || aWalk->Dots > 0;
      VqErrorPD(replaced ? 182 : 181, aWalk->Font, c);
      return WalkEnd;
    }
    if (IsEmpty(glyph)) {
      VqFreeGlyph(glyph);
      continue;
    }
    aOut->Glyph = glyph;
    aOut->Kerning =
        aWalk->Prev ? VqFntGetKerning(aWalk->Font->Handle, aWalk->Prev, c) : 0;
    aOut->Pen = aWalk->Pen;
    aOut->Index = aWalk->Index - 1;
    aOut->Char = c;
    aWalk->Prev = c;
    return WalkGlyph;
  }
}

// Moves the pen past the glyph, widening spaces when justifying.
static void PassGlyph(XPenWalk* aWalk, const XWalkGlyph* aGlyph) {
  aWalk->Pen += aGlyph->Kerning + aGlyph->Glyph->Advance;
  if (aWalk->Step && IsSpaceChar(aGlyph->Char)) {
    const XInt32 sum = aWalk->Accumulator + aWalk->Step;
    aWalk->Pen += sum >> 16;
    aWalk->Accumulator = sum & 0xFFFF;
  }
}

static XInt32 WalkAdvance(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  XWalkGlyph glyph;
  while (NextGlyph(&walk, &glyph, true) == WalkGlyph) {
    PassGlyph(&walk, &glyph);
    VqFreeGlyph(glyph.Glyph);
  }
  return walk.Pen;
}

// Step per space that stretches the text to aMinWidth, 0 for none.
static XInt32 JustificationStep(XFont* aFont, const XChar* aString,
                                XInt32 aCount, XInt32 aMinWidth) {
  if (aMinWidth <= 0) return 0;
  const XInt32 extra = aMinWidth - WalkAdvance(aFont, aString, aCount);
  XInt32 spaces = 0;
  for (XInt32 i = 0; (aCount < 0 || i < aCount) && aString[i]; i++)
    spaces += IsSpaceChar(aString[i]);
  if (extra < 1 || !spaces) return 0;
  return static_cast<XInt32>((static_cast<XUInt32>(extra) << 16) / spaces);
}

XInt32 VqGetTextAdvance(XFont* aFont, const XChar* aString, XInt32 aCount) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(170);
    return 0;
  }
  return WalkAdvance(aFont, aString, aCount);
}

XRect VqGetTextExtent(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XRect extent{};
  if (IsEmptyString(aString, aCount)) return extent;
  if (!aFont) {
    VqError(169);
    return extent;
  }
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  XWalkGlyph g;
  bool first = true;
  while (NextGlyph(&walk, &g, true) == WalkGlyph) {
    const XCachedGlyph* glyph = g.Glyph;
    const XInt32 left = g.Pen + g.Kerning + glyph->OriginX;
    XInt32 right = left + glyph->Width;
    PassGlyph(&walk, &g);
    // Blank glyphs such as the space still take their room.
    if (glyph->OriginX + glyph->Width == 0 && glyph->Advance > 0 &&
        walk.Pen > right)
      right = walk.Pen;
    if (first) {
      extent.Point1 = {left, glyph->OriginY};
      extent.Point2 = {right, glyph->OriginY + glyph->Height};
      first = false;
    } else {
      if (glyph->OriginY < extent.Point1.Y) extent.Point1.Y = glyph->OriginY;
      if (glyph->OriginY + glyph->Height > extent.Point2.Y)
        extent.Point2.Y = glyph->OriginY + glyph->Height;
      if (right > extent.Point2.X) extent.Point2.X = right;
    }
    VqFreeGlyph(g.Glyph);
  }
  return extent;
}

XInt32 VqGetTextColumnAtPosition(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aX, XInt32 aMinWidth) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(171);
    return 0;
  }
  if (aX < 0) return -1;
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  // A character's width gathers all its glyphs (an ellipsis has three).
  XInt32 column = 0;
  XInt32 start = 0;
  XWalkGlyph g;
  XWalkResult result = NextGlyph(&walk, &g, true);
  while (result == WalkGlyph) {
    column = g.Index;
    start = g.Pen;
    PassGlyph(&walk, &g);
    VqFreeGlyph(g.Glyph);
    while ((result = NextGlyph(&walk, &g, true)) == WalkGlyph &&
           g.Index == column) {
      PassGlyph(&walk, &g);
      VqFreeGlyph(g.Glyph);
    }
    const XInt32 width = walk.Pen - start;
    if (width / 2 >= aX) {
      if (result == WalkGlyph) VqFreeGlyph(g.Glyph);
      return column;
    }
    aX -= width;
  }
  return walk.Index;
}

XInt32 VqGetPositionAtTextColumn(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aColumn,
                                 XInt32 aMinWidth) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(172);
    return 0;
  }
  if (aColumn < 0) return -1;
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  walk.Count = aCount < 0 || aColumn < aCount ? aColumn : aCount;
  XWalkGlyph g;
  while (NextGlyph(&walk, &g, true) == WalkGlyph) {
    PassGlyph(&walk, &g);
    VqFreeGlyph(g.Glyph);
  }
  return walk.Pen;
}

// Drawing. Text space: u runs along the text from its origin, v down across
// it from the baseline. Everything is computed in frame coordinates and
// moved by the frame's origin when recorded.

namespace {

struct XTextSpace {
  XInt32 Orientation;
  XPoint Origin; // pen start on the baseline
};

// The text being recorded: what every run shares.
struct XTextDrawing {
  XBitmap* Bitmap;
  XSurface* Surface;
  XPoint Offset; // the frame's origin in the surface
  XTextSpace Space;
  XRect Area;         // visible area in frame coordinates
  XInt32 First, Last; // visible pen range
  XRect Rect;         // destination rectangle in frame coordinates
  XPoint Src;
  XInt32 Orientation;
  XUInt32 Colors[4];
  XInt16 Flags;
};

struct XTextRun {
  XIssue* Issue;
  XDrawTextData* Data;
  XInt32 Left;  // first glyph's left edge in u
  XInt32 Right; // end of the last glyph in u
};

} // namespace

static XInt32 Min(XInt32 aA, XInt32 aB) {
  return aA < aB ? aA : aB;
}

static XInt32 Max(XInt32 aA, XInt32 aB) {
  return aA > aB ? aA : aB;
}

static XRect Intersect(XRect aA, XRect aB) {
  return {{Max(aA.Point1.X, aB.Point1.X), Max(aA.Point1.Y, aB.Point1.Y)},
          {Min(aA.Point2.X, aB.Point2.X), Min(aA.Point2.Y, aB.Point2.Y)}};
}

static bool IsEmptyRect(XRect aRect) {
  return aRect.Point1.X >= aRect.Point2.X || aRect.Point1.Y >= aRect.Point2.Y;
}

static bool IsValidOrientation(XInt32 aOrientation) {
  return aOrientation == 0 || aOrientation == 90 || aOrientation == 180 ||
         aOrientation == 270;
}

// The text starts at the rectangle's corner where the rotated text begins,
// moved back by the source position.
static XTextSpace TextSpaceOf(XInt32 aOrientation, XRect aRect, XPoint aSrc) {
  const XRect r = aRect;
  switch (aOrientation) {
  case 90:
    return {90, {r.Point1.X - aSrc.Y, r.Point2.Y + aSrc.X}};
  case 180:
    return {180, {r.Point2.X + aSrc.X, r.Point2.Y + aSrc.Y}};
  case 270:
    return {270, {r.Point2.X + aSrc.Y, r.Point1.Y - aSrc.X}};
  default:
    return {0, {r.Point1.X - aSrc.X, r.Point1.Y - aSrc.Y}};
  }
}

// The frame area of the text-space box u1..u2 by v1..v2.
static XRect AreaOf(const XTextSpace& aSpace, XInt32 aU1, XInt32 aU2,
                    XInt32 aV1, XInt32 aV2) {
  const XPoint o = aSpace.Origin;
  switch (aSpace.Orientation) {
  case 90:
    return {{o.X + aV1, o.Y - aU2}, {o.X + aV2, o.Y - aU1}};
  case 180:
    return {{o.X - aU2, o.Y - aV2}, {o.X - aU1, o.Y - aV1}};
  case 270:
    return {{o.X - aV2, o.Y + aU1}, {o.X - aV1, o.Y + aU2}};
  default:
    return {{o.X + aU1, o.Y + aV1}, {o.X + aU2, o.Y + aV2}};
  }
}

// The pen range [first, last) along the text that the area shows.
static void PenRangeOf(const XTextSpace& aSpace, XRect aArea, XInt32* aFirst,
                       XInt32* aLast) {
  const XPoint o = aSpace.Origin;
  switch (aSpace.Orientation) {
  case 90:
    *aFirst = o.Y - aArea.Point2.Y;
    *aLast = o.Y - aArea.Point1.Y;
    break;
  case 180:
    *aFirst = o.X - aArea.Point2.X;
    *aLast = o.X - aArea.Point1.X;
    break;
  case 270:
    *aFirst = aArea.Point1.Y - o.Y;
    *aLast = aArea.Point2.Y - o.Y;
    break;
  default:
    *aFirst = aArea.Point1.X - o.X;
    *aLast = aArea.Point2.X - o.X;
    break;
  }
}

static XUInt32 Pack(XColor aColor) {
  return VqPackColor(aColor.Red, aColor.Green, aColor.Blue, aColor.Alpha);
}

static int ColorMode(const XUInt32* aColors) {
  const XUInt32 tl = aColors[0], tr = aColors[1], br = aColors[2],
                bl = aColors[3];
  if (tl == tr && tr == br && br == bl) return VQ_TASK_SOLID;
  if ((tl == tr && bl == br) || (tl == bl && tr == br))
    return VQ_TASK_LINEAR_GRADIENT;
  return VQ_TASK_GRADIENT;
}

static bool AreInvisible(const XUInt32* aColors) {
  for (int i = 0; i < 4; i++)
    if (aColors[i] >> 24) return false;
  return true;
}

static XInt16 Short(XInt32 aValue) {
  return static_cast<XInt16>(aValue);
}

static bool StartRun(const XTextDrawing& aText, const XPenWalk& aWalk,
                     const XWalkGlyph& aGlyph, XTextRun* aRun) {
  aRun->Issue = VqInitIssue(aText.Surface);
  if (!aRun->Issue) {
    VqErrorPD(131, aText.Bitmap, 0);
    return false;
  }
  aRun->Data = static_cast<XDrawTextData*>(
      VqAllocTaskData(aRun->Issue, sizeof(XDrawTextData)));
  if (!aRun->Data) {
    // Full to the brim: a fresh issue has room.
    VqFlushTasks(aText.Surface);
    aRun->Issue = VqInitIssue(aText.Surface);
    aRun->Data = aRun->Issue ? static_cast<XDrawTextData*>(VqAllocTaskData(
                                   aRun->Issue, sizeof(XDrawTextData)))
                             : nullptr;
    if (!aRun->Data) {
      VqErrorPD(131, aText.Bitmap, 0);
      return false;
    }
  }
  XDrawTextData* data = aRun->Data;
  data->X1 = Short(aText.Rect.Point1.X + aText.Offset.X);
  data->Y1 = Short(aText.Rect.Point1.Y + aText.Offset.Y);
  data->X2 = Short(aText.Rect.Point2.X + aText.Offset.X);
  data->Y2 = Short(aText.Rect.Point2.Y + aText.Offset.Y);
  data->PenX = Short(aGlyph.Pen - aText.Src.X);
  data->BaselineY = Short(-aText.Src.Y);
  data->SpaceWidth = aWalk.Step;
  data->SpaceFraction = aWalk.Accumulator;
  data->NoOfGlyphs = 0;
  data->Orientation = Short(aText.Orientation);
  for (int i = 0; i < 4; i++)
    data->Colors[i] = aText.Colors[i];
  aRun->Left = aGlyph.Pen + aGlyph.Kerning + aGlyph.Glyph->OriginX;
  aRun->Right = aRun->Left;
  return true;
}

static bool AddToRun(XTextRun* aRun, const XWalkGlyph& aGlyph) {
  auto* entry = static_cast<XTextGlyph*>(
      VqAllocTaskData(aRun->Issue, sizeof(XTextGlyph)));
  if (!entry) return false;
  entry->Offset = aGlyph.Kerning;
  entry->Glyph = aGlyph.Glyph; // the task holds this use now
  aRun->Data->NoOfGlyphs++;
  const XInt32 pen = aGlyph.Pen + aGlyph.Kerning;
  const XInt32 ink = pen + aGlyph.Glyph->OriginX + aGlyph.Glyph->Width;
  aRun->Right = Max(pen + aGlyph.Glyph->Advance, ink);
  return true;
}

// Records the run's task, or gives its room back when it holds no glyph.
static bool CloseRun(const XTextDrawing& aText, XTextRun* aRun) {
  if (!aRun->Data->NoOfGlyphs) {
    VqFreeTaskData(aRun->Issue, aRun->Data);
    VqDoneIssue(aText.Surface);
    return false;
  }
  const XRect band =
      Intersect(AreaOf(aText.Space, Max(aRun->Left, aText.First),
                       Min(aRun->Right, aText.Last), -0x7FFF, 0x7FFF),
                aText.Area);
  XTask* task = VqAllocTask(aRun->Issue, nullptr);
  task->Token = VQ_TASKID_DRAW_TEXT;
  task->Flags = aText.Flags;
  task->X1 = Short(band.Point1.X + aText.Offset.X);
  task->Y1 = Short(band.Point1.Y + aText.Offset.Y);
  task->X2 = Short(band.Point2.X + aText.Offset.X);
  task->Y2 = Short(band.Point2.Y + aText.Offset.Y);
  task->Data = aRun->Data;
  VqDoneIssue(aText.Surface);
  return true;
}

static XInt32 LeftOf(const XWalkGlyph& aGlyph) {
  return aGlyph.Pen + aGlyph.Kerning + aGlyph.Glyph->OriginX;
}

// Glyphs before the visible range are passed over, the first one beyond it
// ends the text; those between go into runs of one task each.
static void RecordGlyphs(const XTextDrawing& aText, XPenWalk* aWalk) {
  XWalkGlyph g;
  XWalkResult result = NextGlyph(aWalk, &g, true);
  bool emptyRun = false;
  while (result == WalkGlyph) {
    if (LeftOf(g) >= aText.Last) break;
    if (LeftOf(g) + g.Glyph->Width <= aText.First) {
      PassGlyph(aWalk, &g);
      VqFreeGlyph(g.Glyph);
      result = NextGlyph(aWalk, &g, true);
      continue;
    }
    XTextRun run;
    if (!StartRun(aText, *aWalk, g, &run)) break;
    while (AddToRun(&run, g)) {
      PassGlyph(aWalk, &g);
      // Fetching must not flush the issue the run is written into.
      result = NextGlyph(aWalk, &g, false);
      if (result != WalkGlyph || LeftOf(g) >= aText.Last) break;
    }
    if (!CloseRun(aText, &run)) {
      if (emptyRun) break; // not even a fresh issue holds the glyph
      emptyRun = true;
      VqFlushTasks(aText.Surface);
      continue;
    }
    emptyRun = false;
    if (result == WalkNeedsFlush) result = NextGlyph(aWalk, &g, true);
  }
  if (result == WalkGlyph) VqFreeGlyph(g.Glyph);
}

void VqDrawText(XBitmap* aDst, XFont* aFont, const XChar* aString,
                XInt32 aCount, XInt32 aDstFrameNo, XRect aClipRect,
                XRect aDstRect, XPoint aSrcPos, XInt32 aMinWidth,
                XInt32 aOrientation, XColor aColorTL, XColor aColorTR,
                XColor aColorBR, XColor aColorBL, XBool aBlend) {
  if (IsEmptyString(aString, aCount)) return;
  XBitmapFrame* frame = GetBitmapFrame(aDst, aDstFrameNo);
  if (!frame || (frame->Surface->Format != VQ_PIXEL_FORMAT_SCREEN &&
                 frame->Surface->Format != VQ_PIXEL_FORMAT_NATIVE)) {
    VqErrorPD(167, aDst, aDstFrameNo);
    return;
  }
  if (frame->Surface->Tag1) {
    VqErrorPD(348, aDst, aDstFrameNo);
    return;
  }
  if (!aFont) {
    VqErrorPD(168, aDst, aDstFrameNo);
    return;
  }
  if (!IsValidOrientation(aOrientation)) return;

  XTextDrawing text{};
  text.Bitmap = aDst;
  text.Surface = frame->Surface;
  text.Offset = frame->Origin;
  text.Rect = aDstRect;
  text.Src = aSrcPos;
  text.Orientation = aOrientation;
  text.Space = TextSpaceOf(aOrientation, aDstRect, aSrcPos);
  const XRect frameRect{{0, 0}, aDst->FrameSize};
  const XRect band = AreaOf(text.Space, -0x7FFFFFF, 0x7FFFFFF, -aFont->Ascent,
                            aFont->Descent + 1);
  text.Area =
      Intersect(Intersect(Intersect(aDstRect, aClipRect), frameRect), band);
  text.Colors[0] = Pack(aColorTL);
  text.Colors[1] = Pack(aColorTR);
  text.Colors[2] = Pack(aColorBR);
  text.Colors[3] = Pack(aColorBL);
  if (IsEmptyRect(text.Area) || (aBlend && AreInvisible(text.Colors))) return;
  PenRangeOf(text.Space, text.Area, &text.First, &text.Last);
  text.Flags = static_cast<XInt16>(ColorMode(text.Colors) |
                                   (aBlend ? VQ_TASK_ALPHABLEND : 0));

  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  walk.Draw = 1;
  RecordGlyphs(text, &walk);
}
