// Font resources as the generated code writes them: constant records of
// metrics, glyphs, their bit code and kerning, read by the engine's resource
// access.
#pragma once

#include <stddef.h>

#include "vqtypes.h"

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
