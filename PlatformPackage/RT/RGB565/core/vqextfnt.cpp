#include "vqfntaccess.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextpxl_RGB565.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqobject.h"

// Prefix code of the glyph symbols, bits in reading order (first bit read =
// highest of Length). Row prediction makes 0 by far the most frequent one.
struct XGlyphCode {
  XUInt8 Bits;
  XUInt8 Length;
};

static constexpr XGlyphCode GlyphCodes[16] = {
    {0x00, 1}, {0x08, 4}, {0x09, 4}, {0x18, 5}, {0x0A, 4}, {0x3C, 6},
    {0x19, 5}, {0x1A, 5}, {0x0B, 4}, {0x3D, 6}, {0x3E, 6}, {0x7E, 7},
    {0x1B, 5}, {0x7F, 7}, {0x1C, 5}, {0x1D, 5}};

static constexpr int MaxCodeLength = 7;

// Decoding table indexed by the next 7 stream bits (the first bit read in
// bit 0): symbol in bits 0..3, code length in bits 4..6.
struct XGlyphDecodeTable {
  XUInt8 Entry[1 << MaxCodeLength];
};

static constexpr XGlyphDecodeTable MakeDecodeTable() {
  XGlyphDecodeTable table{};
  for (int symbol = 0; symbol < 16; symbol++) {
    int length = GlyphCodes[symbol].Length;
    int reversed = 0;
    for (int i = 0; i < length; i++)
      reversed |= ((GlyphCodes[symbol].Bits >> (length - 1 - i)) & 1) << i;
    for (int rest = 0; rest < (1 << (MaxCodeLength - length)); rest++)
      table.Entry[reversed | rest << length] = (XUInt8)(symbol | length << 4);
  }
  return table;
}

static constexpr XGlyphDecodeTable DecodeTable = MakeDecodeTable();
static_assert(DecodeTable.Entry[0] == 0x10 && DecodeTable.Entry[0x7F] == 0x7D,
              "a complete prefix code fills the whole table");

// Coverage of the levels of 4-colour fonts.
static constexpr XUInt8 Levels4[4] = {0, 85, 170, 255};

int VqFntInit() {
  return 1;
}

void VqFntDone() {}

XHandle VqFntOpen(const XFntRes* aResource) {
  if (!aResource)
    return 0;
  if (aResource->MagicNo != VQ_MAGIC_NO_FONT) {
    VqErrorPD(VQ_ERROR_BAD_FONT_RESOURCE, aResource, 0);
    VqPanic();
  }
  return (XHandle)aResource;
}

void VqFntClose(XHandle) {}

static const XFntRes* FontOf(XHandle aHandle) {
  return (const XFntRes*)aHandle;
}

static const XFntGlyphRes* FindGlyph(XHandle aHandle, XUInt32 aCharCode) {
  const XFntRes* font = FontOf(aHandle);
  if (!font || aCharCode > 0xFFFF)
    return nullptr;
  int low = 0, high = font->NoOfGlyphs - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    XUInt32 code = font->Glyphs[middle].CharCode;
    if (code == aCharCode)
      return font->Glyphs + middle;
    if (code < aCharCode)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return nullptr;
}

int VqFntGetMetrics(XHandle aHandle, XInt32* aAscent, XInt32* aDescent,
                    XInt32* aLeading, XChar* aDefChar) {
  const XFntRes* font = FontOf(aHandle);
  *aAscent = font->Ascent;
  *aDescent = font->Descent;
  *aLeading = font->Leading;
  *aDefChar = font->DefChar;
  return 1;
}

int VqFntGetGlyphMetrics(XHandle aHandle, XUInt32 aCharCode, XInt32* aOriginX,
                         XInt32* aOriginY, XInt32* aWidth, XInt32* aHeight,
                         XInt32* aAdvance) {
  const XFntGlyphRes* glyph = FindGlyph(aHandle, aCharCode);
  if (!glyph)
    return 0;
  *aOriginX = glyph->OriginX;
  *aOriginY = glyph->OriginY;
  *aWidth = glyph->Width;
  *aHeight = glyph->Height;
  *aAdvance = glyph->Advance;
  return 1;
}

int VqFntIsGlyphAvailable(XHandle aHandle, XUInt32 aCharCode) {
  return FindGlyph(aHandle, aCharCode) != nullptr;
}

XInt32 VqFntGetKerning(XHandle aHandle, XUInt32 aFirst, XUInt32 aSecond) {
  const XFntRes* font = FontOf(aHandle);
  if (!font || !font->KerningCodes || !aFirst || !aSecond ||
      aFirst > 0xFFFF || aSecond > 0xFFFF)
    return 0;
  const XUInt32* codes = font->KerningCodes;
  XUInt32 key = aFirst | aSecond << 16;
  int low = 1, high = (int)codes[0] - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    if (codes[middle] == key)
      return (XInt32)font->KerningValues[middle - 1] - 128;
    if (codes[middle] < key)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return 0;
}

// Expands the symbols between bits aStart and aEnd of the stream into aCount
// coverage bytes; surplus pixels of the last symbol are dropped and pixels
// the code does not reach are 0.
static void DecodeSymbols(const XUInt32* aStream, XUInt32 aStart, XUInt32 aEnd,
                          int aNoOfColors, XUInt8* aDst, int aCount) {
  XUInt32 pos = aStart;
  int i = 0;
  while (i < aCount && pos < aEnd) {
    // The next 7 bits; those past the end belong to the next glyph and are
    // never taken, and the word after the stream's last one is never read.
    XUInt32 word = pos >> 5, bit = pos & 31;
    XUInt32 bits = aStream[word] >> bit;
    if (bit > 32 - MaxCodeLength && ((word + 1) << 5) < aEnd)
      bits |= aStream[word + 1] << (32 - bit);
    XUInt32 entry = DecodeTable.Entry[bits & ((1 << MaxCodeLength) - 1)];
    XUInt32 length = entry >> 4, s = entry & 15;
    if (length > aEnd - pos)
      break;
    pos += length;
    if (aNoOfColors == 2) {
      for (int k = 0; k < 4 && i < aCount; k++)
        aDst[i++] = (s >> k & 1) ? 255 : 0;
    } else if (aNoOfColors == 4) {
      aDst[i++] = Levels4[s & 3];
      if (i < aCount)
        aDst[i++] = Levels4[s >> 2];
    } else {
      aDst[i++] = (XUInt8)(s * 17);
    }
  }
  VqZero(aDst + i, aCount - i);
}

static XUInt8* AllocDecodeBuffer(int aSize) {
  XUInt8* buffer = (XUInt8*)VqAllocMemory(
      aSize, VQ_ERROR_NO_GLYPH_DECODE_MEMORY, XAllocFailure::Report);
  if (!buffer) return nullptr;
  VqCountResourcesMemory(aSize);
  return buffer;
}

int VqFntLoadGlyph(XHandle aHandle, XUInt32 aCharCode, XSurfaceMemory* aMemory) {
  const XFntGlyphRes* glyph = FindGlyph(aHandle, aCharCode);
  if (!glyph)
    return 0;
  int width = glyph->Width, height = glyph->Height;
  if (width <= 0 || height <= 0)
    return 1;

  int size = width * height;
  XUInt8* buffer = AllocDecodeBuffer(size);
  if (!buffer)
    return 0;
  DecodeSymbols(FontOf(aHandle)->Pixel, glyph[0].Pixel, glyph[1].Pixel,
                FontOf(aHandle)->NoOfColors, buffer, size);

  // Rows were stored as the difference (XOR) to the row above.
  for (int i = width; i < size; i++)
    buffer[i] ^= buffer[i - width];
  XUInt8* dst = (XUInt8*)aMemory->Pixel1;
  for (int y = 0; y < height; y++, dst += aMemory->Pitch1Y)
    VqCopy(dst, buffer + y * width, width);

  VqFree(buffer);
  VqCountResourcesMemory(-size);
  return 1;
}
