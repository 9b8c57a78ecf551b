// Font resource access, private to the engine: validates the constant font
// records, looks glyphs up, reports metrics and kerning, and expands a
// glyph's bit code into an Alpha8 area. A handle is the resource record's
// address.
#pragma once

#include "vqextfnt.h"
#include "vqgfxpixel.h"
#include "vqtypes.h"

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
