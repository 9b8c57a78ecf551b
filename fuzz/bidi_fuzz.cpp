// The whole bidi pipeline over arbitrary 16-bit strings: the first byte
// picks the direction and the row length, the rest are characters, two bytes
// each (unpaired surrogates, isolates without partners, deep embeddings all
// come up). The context is exactly sized so that any access beyond it hits
// the end of its heap block; the results must stay in range.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "sim_soc.h"
#include "vqgfxbidi.h"
#include "vqheap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzBoard(1 << 22);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  // A screen's worth of text: every index check walks its row once per
  // level, so a row's checks cost its length squared times its depth.
  if (aSize < 3 || aSize > 512) return 0;
  int direction = (aData[0] & 3) - 1;
  int rowLength = 1 + (aData[0] >> 2);
  std::vector<XChar> text = FuzzString(aData + 1, aSize - 1);
  int count = (int)text.size() - 1;

  XBidiContext* bidi = VqCreateBidi(count);
  Require(bidi != nullptr);
  if (VqBidiInit(bidi, text.data(), count, direction)) {
    VqBidiProcess(bidi, text.data());
    VqBidiMirrorGlyphs(bidi, text.data());
    VqBidiApplyShaping(bidi, text.data(), nullptr, nullptr, 0);
    std::vector<XUInt8> types(count), levels(count);
    VqBidiGetTypesAndLevels(bidi, types.data(), levels.data());
    for (int i = 0; i < count; i++) {
      Require(levels[i] <= 126);
      Require(types[i] == 31 || (types[i] >= 1 && types[i] <= 23));
    }
    for (int start = 0; start < count; start += rowLength) {
      int end = start + rowLength < count ? start + rowLength : count;
      VqBidiCompleteRow(bidi, start, end);
      std::vector<XUInt32> order(end - start);
      for (int i = start; i < end; i++) order[i - start] = (XUInt32)i;
      VqBidiReorderDWords(bidi, start, end, order.data());
      std::vector<bool> seen(end - start, false);
      for (int d = 0; d < end - start; d++) {
        int logical = (int)order[d];
        Require(logical >= start && logical < end && !seen[logical - start]);
        seen[logical - start] = true;
        if (end - start <= 64) {
          Require(VqBidiReorderIndex(bidi, start, end, logical) == start + d);
          Require(VqBidiReverseReorderIndex(bidi, start, end, start + d) == logical);
        }
      }
      VqBidiReorderChars(bidi, start, end, text.data() + start);
    }
  }
  VqFreeBidi(bidi);
  return 0;
}
