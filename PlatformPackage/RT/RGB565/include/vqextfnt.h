// Font resource access: validates the constant font records of the
// generated code, looks glyphs up, reports metrics and kerning, and expands
// a glyph's bit code into an Alpha8 area. A handle is the resource record's
// address.
#pragma once

#include <stddef.h>

#include "vqtypes.h"

struct XSurfaceMemory;

#define VQ_MAGIC_NO_FONT 0x666E7464u

struct XFntGlyphRes {
  XUInt16 CharCode;
  XInt16 OriginX;
  XInt16 OriginY;
  XInt16 Width;
  XInt16 Height;
  XInt16 Advance;
  XUInt32 Pixel; // bit offset of the glyph's code; the end record: total bits
};

struct XFntRes {
  XUInt32 MagicNo;
  XInt32 Ascent;
  XInt32 Descent;
  XInt32 Leading;
  XInt32 NoOfColors; // coverage levels: 2, 4 or 16
  XInt32 NoOfGlyphs; // without the end record
  const XFntGlyphRes* Glyphs; // ascending CharCode, then the end record
  const XUInt32* Pixel;
  const XUInt32* KerningCodes; // [0] = N; keys 1..N-1: first | second << 16
  const XUInt8* KerningValues; // [k - 1] = kerning of key k + 128
  XUInt16 DefChar;
  XUInt16 Reserved;
};

static_assert(sizeof(XFntGlyphRes) == 16 && offsetof(XFntGlyphRes, Pixel) == 12);
static_assert(sizeof(XFntRes) == 44);
static_assert(offsetof(XFntRes, Glyphs) == 24 && offsetof(XFntRes, KerningValues) == 36 &&
              offsetof(XFntRes, DefChar) == 40);

int VqFntInit();
void VqFntDone();

// A null resource gives 0; a record that is not a font stops the system
// (error 207).
XHandle VqFntOpen(const XFntRes* aResource);
void VqFntClose(XHandle aHandle);

int VqFntGetMetrics(XHandle aHandle, XInt32* aAscent, XInt32* aDescent,
                    XInt32* aLeading, XChar* aDefChar);
// 0 if the font lacks the character.
int VqFntGetGlyphMetrics(XHandle aHandle, XUInt32 aCharCode, XInt32* aOriginX,
                         XInt32* aOriginY, XInt32* aWidth, XInt32* aHeight,
                         XInt32* aAdvance);
int VqFntIsGlyphAvailable(XHandle aHandle, XUInt32 aCharCode);
// Kerning in pixels between two characters, 0 where none is stored.
XInt32 VqFntGetKerning(XHandle aHandle, XUInt32 aFirst, XUInt32 aSecond);

// Expands the glyph into an Alpha8 area of at least its size. 0 if the
// character is missing or there is no memory for the decoding buffer
// (error 35).
int VqFntLoadGlyph(XHandle aHandle, XUInt32 aCharCode, XSurfaceMemory* aMemory);
