// Plain per-channel reference arithmetic of the pixel formats and blends, and
// a heap of its own for tests of the software drawing code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "test_heap.h"
#include "vqextpxl_RGB565.h"

namespace pixel_ref {

struct Rgba {
  int R, G, B, A;
  bool operator==(const Rgba&) const = default;
};

inline Rgba FromNative(uint32_t aWord) {
  return {int(aWord >> 16 & 255), int(aWord >> 8 & 255), int(aWord & 255),
          int(aWord >> 24)};
}
inline uint32_t ToNative(Rgba aC) {
  return uint32_t(aC.B) | uint32_t(aC.G) << 8 | uint32_t(aC.R) << 16 |
         uint32_t(aC.A) << 24;
}
// Packed drawing colour: red in the low byte.
inline Rgba FromPacked(uint32_t aColor) {
  return {int(aColor & 255), int(aColor >> 8 & 255), int(aColor >> 16 & 255),
          int(aColor >> 24)};
}
inline uint32_t ToPacked(Rgba aC) {
  return uint32_t(aC.R) | uint32_t(aC.G) << 8 | uint32_t(aC.B) << 16 |
         uint32_t(aC.A) << 24;
}

struct C565 {
  int R5, G6, B5;
};
inline C565 Split565(uint16_t aP) {
  return {aP >> 11, aP >> 5 & 63, aP & 31};
}
inline uint16_t Join565(C565 aC) {
  return uint16_t(aC.R5 << 11 | aC.G6 << 5 | aC.B5);
}
inline uint16_t Truncate565(Rgba aC) {
  return Join565({aC.R >> 3, aC.G >> 2, aC.B >> 3});
}
inline Rgba Expand565(uint16_t aP) {
  C565 c = Split565(aP);
  return {c.R5 << 3 | c.R5 >> 2, c.G6 << 2 | c.G6 >> 4, c.B5 << 3 | c.B5 >> 2,
          255};
}

inline int NormFactor(int aT) {
  return aT == 0 ? 0 : (65280 + aT - 1) / aT;
}

// "Over" onto a NATIVE pixel, plain form: the source's own alpha.
inline Rgba BlendPlain(Rgba aD, Rgba aS) {
  int a = aS.A;
  if (a == 255) return aS;
  if (a == 0) return aD;
  if (aD.A == 0) return aS;
  int sw = a + 1, dw = (aD.A + 1) * (256 - sw) / 256, t = a + dw;
  auto mix = [&](int s, int d) { return (s * sw + d * dw) / 256; };
  Rgba r{mix(aS.R, aD.R), mix(aS.G, aD.G), mix(aS.B, aD.B), t};
  if (t <= 254) {
    int f = NormFactor(t);
    r.R = r.R * f / 256, r.G = r.G * f / 256, r.B = r.B * f / 256;
  }
  return r;
}

// "Over" with a given source weight 1..256 (modulation times alpha).
inline Rgba BlendWeighted(Rgba aD, Rgba aS, int aSw) {
  int dw = aD.A == 0 ? 0 : (aD.A + 1) * (256 - aSw) / 256;
  int t = aSw + dw;
  if (t == 0) return {0, 0, 0, 0};
  auto mix = [&](int s, int d) { return (s * aSw + d * dw) / 256; };
  Rgba r{mix(aS.R, aD.R), mix(aS.G, aD.G), mix(aS.B, aD.B), t - 1};
  if (t <= 255) {
    int f = NormFactor(t - 1);
    r.R = r.R * f / 256, r.G = r.G * f / 256, r.B = r.B * f / 256;
  }
  return r;
}

// The screen: 6-bit weights, each channel on its own.
inline uint16_t Scale565(uint16_t aP, int aW) {
  C565 c = Split565(aP);
  return Join565({c.R5 * aW / 64, c.G6 * aW / 64, c.B5 * aW / 64});
}
inline uint16_t Mix565(uint16_t aS, uint16_t aD, int aW) {
  C565 s = Split565(aS), d = Split565(aD);
  auto mix = [&](int a, int b) { return (a * aW + b * (64 - aW)) / 64; };
  return Join565({mix(s.R5, d.R5), mix(s.G6, d.G6), mix(s.B5, d.B5)});
}

// A heap for the test, checked and closed at the end.
class HeapTest : public testing::Test {
protected:
  static constexpr int HeapSize = 4 * 1024 * 1024;

  ~HeapTest() override { heap.ExpectResourcesBack(); }

  TestHeap heap{HeapSize};
};

// A row gradient of one colour (packed), optionally stepping per pixel.
inline XGradient SolidRow(uint32_t aColor) {
  XGradient g{};
  Rgba c = FromPacked(aColor);
  g.R0 = c.R << 20, g.G0 = c.G << 20, g.B0 = c.B << 20, g.A0 = c.A << 20;
  return g;
}

} // namespace pixel_ref
