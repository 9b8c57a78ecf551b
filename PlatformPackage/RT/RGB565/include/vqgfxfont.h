// Fonts and single lines of text: engine fonts over font resources, glyphs
// fetched through the glyph cache, measuring, and the drawing operation that
// records text tasks. Strings are in visual order; a negative count means up
// to the terminating 0.
#pragma once

#include <stddef.h>

#include "vqextfnt.h"
#include "vqgfxrecords.h"
#include "vqtypes.h"

struct XBitmap;

struct XFont {
  XInt32 Ascent;
  XInt32 Descent;
  XInt32 Leading;
  XChar DefChar;  // drawn for missing characters; 0 for none
  XUInt32 Tag;    // the resource; the glyph cache's key for this font
  XUInt32 Handle; // the open font resource
};
static_assert(sizeof(XFont) == 24);
static_assert(offsetof(XFont, DefChar) == 12 && offsetof(XFont, Tag) == 16 &&
              offsetof(XFont, Handle) == 20);

struct XGlyphMetricsRecord {
  XInt32 Width;
  XInt32 Height;
  XInt32 OriginX;
  XInt32 OriginY;
  XInt32 Advance;
};
static_assert(sizeof(XGlyphMetricsRecord) == 20);

struct XGlyphLockRecord {
  XUInt8* Pixel;
  XInt32 PitchX; // 1
  XInt32 PitchY;
  // Private to the engine.
  XSurfaceLockRecord Lock; // Handle 0 while the cache is not locked
  XCachedGlyph* Glyph;
};
static_assert(sizeof(XGlyphLockRecord) == 64);
static_assert(offsetof(XGlyphLockRecord, Lock) == 12 &&
              offsetof(XGlyphLockRecord, Glyph) == 60);

// A font over a constant resource, which must outlive it; the caller owns
// it until VqFreeFont. Null on errors 146, 147, 25.
XFont* VqLoadFont(const XFntRes* aResource);
// Drops the font's cached glyphs and frees it; null is ignored.
void VqFreeFont(XFont* aFont);

// Whether the font has a glyph for the character (not the default one).
XBool VqIsGlyphAvailable(XFont* aFont, XChar aCharCode);
// The glyph's size, origin and advance in pixels into aMetrics; false on
// error 173 or when no glyph (nor default character) can be had.
XBool VqGetGlyphMetrics(XFont* aFont, XChar aCharCode,
                        XGlyphMetricsRecord* aMetrics);
// Pixels to add between the two characters; 0 on error 175.
XInt32 VqGetKerning(XFont* aFont, XChar aFirst, XChar aSecond);
// The glyph's coverage (one byte a pixel) for reading, the caller's until
// VqUnlockGlyph. Null on errors 174, 32, 33, 183.
XGlyphLockRecord* VqLockGlyph(XFont* aFont, XChar aCharCode);
// Gives the glyph back and frees the lock record; null is ignored.
void VqUnlockGlyph(XGlyphLockRecord* aLock);

// Measuring walks the pen as drawing does. Inked area relative to the text
// origin on the baseline; empty on error 169.
XRect VqGetTextExtent(XFont* aFont, const XChar* aString, XInt32 aCount);
// Pen advance of the whole text in pixels; 0 on error 170.
XInt32 VqGetTextAdvance(XFont* aFont, const XChar* aString, XInt32 aCount);
// The character column whose glyph holds pen position aX, and the pen
// position of a column; aMinWidth > 0 justifies the text to that width by
// widening its spaces. 0 on errors 171, 172.
XInt32 VqGetTextColumnAtPosition(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aX, XInt32 aMinWidth);
XInt32 VqGetPositionAtTextColumn(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aColumn,
                                 XInt32 aMinWidth);

// Records the text turned by aOrientation degrees (0, 90, 180, 270), the pen
// starting on the baseline at aDstRect's first corner in reading direction
// moved back by aSrcPos, justified to aMinWidth when > 0. The task holds
// uses of the cached glyphs, not the string. Errors 167, 168, 348, 131, 181,
// 182; other orientations draw nothing.
void VqDrawText(XBitmap* aDst, XFont* aFont, const XChar* aString,
                XInt32 aCount, XInt32 aDstFrameNo, XRect aClipRect,
                XRect aDstRect, XPoint aSrcPos, XInt32 aMinWidth,
                XInt32 aOrientation, XColor aColorTL, XColor aColorTR,
                XColor aColorBR, XColor aColorBL, XBool aBlend);
