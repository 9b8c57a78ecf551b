// Text functions over arbitrary 16-bit strings: measuring, drawing in every
// orientation and the flow parser with and without bidi (unpaired
// surrogates, isolates without partners and deep embeddings all come up).
// The first three bytes pick width, row limit, orientation and justification;
// the rest are characters, two bytes each: those of the alphabet below stand
// as they are, others pick one of it, and 0xFFFF takes the next two bytes as
// they are, up to MaxEscapes times. A
// glyph the font lacks is reported at every look-up of every walk, and one
// report costs more than a whole text of known glyphs: so most characters are
// ones the font draws. Texts are as long as a screen's paragraph. Every flow string must keep its
// structure, and every input character must come out as exactly one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TempixRes.h"
#include "fuzz_support.h"
#include "sim_soc.h"
#include "vqgfx.h"
#include "vqgfxattrtext.h"
#include "vqgfxbidi.h"
#include "vqgfxcore.h"
#include "vqgfxfont.h"
#include "vqgfxtasks.h"
#include "vqheap.h"
#include "vqstring.h"

namespace {

constexpr size_t MaxInput = 3 + 2 * 160;
constexpr XChar Escape = 0xFFFF;
constexpr int MaxEscapes = 2;

XFont* font;
XBitmap* bitmap;
// The font's characters, the invisible controls of bidi (never looked up)
// and the terminator; everything else comes escaped.
std::vector<XChar> alphabet;
std::vector<bool> inAlphabet(0x10000);

void MakeAlphabet(const XFntRes& aFont) {
  for (int i = 0; i < aFont.NoOfGlyphs; i++)
    alphabet.push_back(aFont.Glyphs[i].CharCode);
  for (XChar c : {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E,
                  0x2066, 0x2067, 0x2068, 0x2069, 0xFEFF, 0x0000})
    alphabet.push_back(c);
  for (XChar c : alphabet)
    inAlphabet[c] = true;
}

// Zero-terminated, exactly sized like FuzzString.
std::vector<XChar> ReadText(const uint8_t* aData, size_t aSize) {
  const std::vector<XChar> codes = FuzzString(aData, aSize);
  std::vector<XChar> text;
  int escapes = 0;
  for (size_t i = 0; i + 1 < codes.size(); i++) {
    const XChar c = codes[i];
    if (c == Escape && i + 2 < codes.size() && escapes++ < MaxEscapes)
      text.push_back(codes[++i]);
    else if (inAlphabet[c])
      text.push_back(c);
    else
      text.push_back(alphabet[codes[i] % alphabet.size()]);
  }
  text.push_back(0);
  return text;
}

// Checks the layout and returns the number of characters in all rows.
int CheckFlow(XString aFlow) {
  const int length = VqGetStringLength(aFlow);
  Require(length >= 1);
  int position = 1, characters = 0;
  for (int row = 0; row < aFlow[0]; row++) {
    Require(position < length);
    const int rowLength = aFlow[position];
    Require(rowLength >= 2 && position + rowLength <= length);
    characters += rowLength - 1;
    position += rowLength;
  }
  Require(position == length);
  return characters;
}

void Measure(const std::vector<XChar>& aText, int aCount, int aMinWidth) {
  const XChar* chars = aText.data();
  const XInt32 advance = VqGetTextAdvance(font, chars, aCount);
  Require(advance >= 0 || aCount > 0);
  VqGetTextExtent(font, chars, aCount);
  for (int x : {-1, 0, 7, advance / 2, advance, advance + 5}) {
    const XInt32 column =
        VqGetTextColumnAtPosition(font, chars, aCount, x, aMinWidth);
    Require(column >= -1 && column <= (int)aText.size());
  }
  for (int column : {-1, 0, 1, aCount / 2, aCount, aCount + 3})
    VqGetPositionAtTextColumn(font, chars, aCount, column, aMinWidth);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzBoard(8 << 20);
  VqMaxSurfaceCacheSize = 0x400000;
  VqMaxGlyphSurfaceWidth = 256;
  VqMaxGlyphSurfaceHeight = 128;
  VqMaxIssueTasks = 16; // small issues: long texts split into runs
  VqInitGfxCore();
  font = VqLoadFont(&TempixFontLRes);
  MakeAlphabet(TempixFontLRes);
  bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {96, 48}, 0, 1);
  Require(font && bitmap);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize < 3 || aSize > MaxInput) return 0;
  const int width = aData[0] == 0xFF ? -1 : aData[0];
  const int maxRows = aData[1] == 0xFF ? -1 : aData[1] & 15;
  const int orientation = 90 * (aData[2] & 3);
  const int minWidth = (aData[2] >> 2) * 4;
  const std::vector<XChar> text = ReadText(aData + 3, aSize - 3);
  const int count = (int)text.size() - 1;

  Measure(text, count, minWidth);
  Measure(text, -1, 0);
  const XColor white{255, 255, 255, 255};
  VqDrawText(bitmap, font, text.data(), count, 0, {{0, 0}, {96, 48}},
             {{-4, 2}, {90, 46}}, {(XInt32)(aData[0] & 31) - 8, -20}, minWidth,
             orientation, white, white, white, white, 1);
  VqFlushBitmap(bitmap);

  // The flow parser takes a runtime string: up to the first 0.
  int length = 0;
  while (length < count && text[length])
    length++;
  if (length) {
    XString string = VqNewStringChar(' ', length);
    for (int i = 0; i < length; i++)
      string[i] = text[i];
    XBidiContext* bidi = VqCreateBidi(length + 1);
    for (XBidiContext* context : {(XBidiContext*)nullptr, bidi}) {
      XString flow = VqParseFlowString(font, string, width, maxRows, context);
      Require((flow != nullptr) == (maxRows != 0)); // no rows asked: none
      if (!flow) continue;
      const int characters = CheckFlow(flow);
      Require(maxRows >= 0 ? characters <= length : characters == length);
      VqGetFlowTextAdvance(font, flow);
    }
    VqFreeBidi(bidi);
  }
  VqDisposeStrings(1);
  return 0;
}
