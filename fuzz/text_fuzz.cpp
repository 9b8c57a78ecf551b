// Text functions over arbitrary 16-bit strings: measuring, drawing in every
// orientation and the flow parser with and without bidi (unpaired
// surrogates, isolates without partners and deep embeddings all come up).
// The first three bytes pick width, row limit, orientation and justification;
// the rest are characters, two bytes each. Every flow string must keep its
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

XFont* font;
XBitmap* bitmap;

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
  bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {96, 48}, 0, 1);
  Require(font && bitmap);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize < 3 || aSize > 16 * 1024) return 0;
  const int width = aData[0] == 0xFF ? -1 : aData[0];
  const int maxRows = aData[1] == 0xFF ? -1 : aData[1] & 15;
  const int orientation = 90 * (aData[2] & 3);
  const int minWidth = (aData[2] >> 2) * 4;
  const std::vector<XChar> text = FuzzString(aData + 3, aSize - 3);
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
