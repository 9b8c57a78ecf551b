// Screen blends two pixels at a time: the two RGB565 pixels of an aligned
// 32-bit word are mixed with one weight by three multiplies, each lane
// holding the exact sum of the per-pixel formula, so that the results are
// those of Mix565 bit for bit. The rows' unaligned first and last pixel go
// through the per-pixel formula. Included by vqpixelrows.h only.
#pragma once

#include <stdint.h>

#include "vqtypes.h"

namespace vqpixel {

// Mix565(aSrc, pixel, aWeight) on both halves of a word, for 1 <= aWeight
// <= 63. Red and blue of one pixel share a word as in Mix565 (blue's sum
// stays below 2^11, under red); the greens of both pixels share the third,
// one per 16-bit lane. The source's part is the same for every word.
struct PairMix {
  XUInt32 Inv, RB, GG;

  PairMix(XUInt32 aSrc565, XUInt32 aWeight)
      : Inv(64 - aWeight), RB((aSrc565 & 0xF81F) * aWeight),
        GG(((aSrc565 >> 5) & 0x3F) * aWeight * 0x10001) {}

  XUInt32 Mix(XUInt32 aPair) const {
    XUInt32 rb1 = (aPair & 0xF81F) * Inv + RB;
    XUInt32 rb2 = ((aPair >> 16) & 0xF81F) * Inv + RB;
    XUInt32 gg = ((aPair >> 5) & 0x003F003F) * Inv + GG;
    return ((rb1 >> 6) & 0xF81F) | ((rb2 << 10) & 0xF81F0000) |
           ((gg >> 1) & 0x07E007E0);
  }
};

inline XUInt32 LoadWord(const void* aBytes) {
  XUInt32 word;
  __builtin_memcpy(&word, aBytes, 4);
  return word;
}

// The pixels from aDst on, aCount of them: the first one alone when it is
// not word aligned, then words, then the last one alone. aOne handles a
// single pixel, aTwo a word of two.
template <typename One, typename Two>
inline void ForPairs(XUInt16* aDst, XInt32 aCount, One aOne, Two aTwo) {
  if (aCount <= 0) return;
  if ((XUInt32)(uintptr_t)aDst & 2) aOne(aDst++), aCount--;
  // Two words a step: the loop's own instructions would otherwise be a
  // fifth of the work.
  XUInt32* pair = (XUInt32*)aDst;
  for (XInt32 i = aCount >> 2; i > 0; i--, pair += 2)
    aTwo(pair), aTwo(pair + 1);
  if (aCount & 2) aTwo(pair);
  if (aCount & 1) aOne(aDst + aCount - 1);
}

} // namespace vqpixel
