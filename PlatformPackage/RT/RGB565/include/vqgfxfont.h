// Fonts and single lines of text: engine fonts over font resources, glyphs
// fetched through the glyph cache, measuring, and the drawing operation that
// records text tasks. Strings are in visual order; a negative count means up
// to the terminating 0.
#pragma once

#include <stddef.h>

#include "vqextfnt.h"
#include "vqgfxcore.h"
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

XFont* VqLoadFont(const XFntRes* aResource);
void VqFreeFont(XFont* aFont);

XBool VqIsGlyphAvailable(XFont* aFont, XChar aCharCode);
XBool VqGetGlyphMetrics(XFont* aFont, XChar aCharCode,
                        XGlyphMetricsRecord* aMetrics);
XInt32 VqGetKerning(XFont* aFont, XChar aFirst, XChar aSecond);
XGlyphLockRecord* VqLockGlyph(XFont* aFont, XChar aCharCode);
void VqUnlockGlyph(XGlyphLockRecord* aLock);

// Inked area relative to the text origin on the baseline.
XRect VqGetTextExtent(XFont* aFont, const XChar* aString, XInt32 aCount);
XInt32 VqGetTextAdvance(XFont* aFont, const XChar* aString, XInt32 aCount);
// aMinWidth > 0 justifies the text to that width by widening its spaces.
XInt32 VqGetTextColumnAtPosition(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aX, XInt32 aMinWidth);
XInt32 VqGetPositionAtTextColumn(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aColumn,
                                 XInt32 aMinWidth);

void VqDrawText(XBitmap* aDst, XFont* aFont, const XChar* aString,
                XInt32 aCount, XInt32 aDstFrameNo, XRect aClipRect,
                XRect aDstRect, XPoint aSrcPos, XInt32 aMinWidth,
                XInt32 aOrientation, XColor aColorTL, XColor aColorTR,
                XColor aColorBR, XColor aColorBL, XBool aBlend);
