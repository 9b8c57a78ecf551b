// The clock's six morphing digits as the benchmarks draw them, on the host
// and on the emulated core alike: each four cubic Bezier curves rebuilt
// from interpolated points (60 edges for the 72 x 123 hour and minute
// digits stroked 6.1 wide, 50 for the 32 x 54 second digits stroked 2.3
// wide), stroked into the screen as the clock's stroke views do it (flat
// caps, bevel joins, blended, anti-aliased).
#pragma once

#include "vqgfx.h"
#include "vqgfxpath.h"

namespace digit_frame {

// p/q of the size, or size - p/q when Inv.
struct Frac {
  int P, Q;
  bool Inv;
};

constexpr Frac F(int aP, int aQ) {
  return {aP, aQ, false};
}
constexpr Frac I(int aP, int aQ) {
  return {aP, aQ, true};
}

// The digits 2 and 3: the morph between them runs every minute.
inline const Frac Digit2X[13] = {
    F(1, 6),   F(1, 6),   F(5, 6), F(5, 6), F(5, 6), F(13, 20), F(11, 20),
    F(11, 30), F(19, 60), F(1, 8), F(3, 8), F(5, 8), F(7, 8)};
inline const Frac Digit2Y[13] = {
    F(3, 10), F(0, 1),   F(0, 1),   F(3, 10),  F(7, 16),  F(5, 9),  F(5, 8),
    F(3, 4),  F(47, 60), F(11, 12), F(11, 12), F(11, 12), F(11, 12)};
inline const Frac Digit3X[13] = {
    F(1, 6),  F(1, 5),  I(1, 7),  I(1, 6),  I(1, 5), F(2, 3), F(9, 20),
    F(7, 10), I(2, 15), I(3, 20), I(3, 20), F(1, 6), F(3, 20)};
inline const Frac Digit3Y[13] = {F(3, 10), F(0, 1), F(0, 1), F(3, 10), F(3, 7),
                                 F(1, 2),  F(1, 2), F(1, 2), I(3, 7),  I(3, 10),
                                 F(1, 1),  F(1, 1), I(3, 10)};

inline int Resolve(Frac aFrac, int aSize) {
  int v = aSize * aFrac.P / aFrac.Q;
  return aFrac.Inv ? aSize - v : v;
}

struct Digit {
  int X, Y, W, H, Edges;
  float Width;
  XUInt8 Alpha;
};

// The clock screen's six digits: hours and minutes opaque, seconds
// translucent.
inline const Digit Digits[6] = {
    {47, 53, 72, 123, 60, 6.1f, 255},  {119, 53, 72, 123, 60, 6.1f, 255},
    {215, 53, 72, 123, 60, 6.1f, 255}, {287, 53, 72, 123, 60, 6.1f, 255},
    {361, 118, 32, 54, 50, 2.3f, 221}, {399, 118, 32, 54, 50, 2.3f, 221}};

constexpr XRect Screen = {{0, 0}, {480, 272}};

// Morph parameter of a frame: 2 flows into 3 over 50 frames, then again.
inline float MorphAt(int aFrame) {
  return (float)(aFrame % 51) * 0.02f;
}

struct DigitPaths {
  XPath* Paths[6];

  DigitPaths() {
    for (XPath*& p : Paths)
      p = VqCreatePath(1);
  }
  ~DigitPaths() {
    for (XPath* p : Paths)
      VqFreePath(p);
  }
  DigitPaths(const DigitPaths&) = delete;
  DigitPaths& operator=(const DigitPaths&) = delete;

  // What a digit's updatePath does: interpolate, then rebuild the curves.
  void Rebuild(float aT) {
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      float u = 1 - aT;
      int x[13], y[13];
      for (int j = 0; j < 13; j++) {
        x[j] =
            (int)(Resolve(Digit2X[j], g.W) * u + Resolve(Digit3X[j], g.W) * aT);
        y[j] =
            (int)(Resolve(Digit2Y[j], g.H) * u + Resolve(Digit3Y[j], g.H) * aT);
      }
      XPath* p = Paths[d];
      VqInitSubPath(p, 0, g.Edges);
      VqBeginSubPath(p, 0, (XFloat)x[0], (XFloat)y[0]);
      for (int c = 0; c < 4; c++) {
        int k = 1 + 3 * c;
        VqAddSubPathBezier3(p, 0, (XFloat)x[k], (XFloat)y[k], (XFloat)x[k + 1],
                            (XFloat)y[k + 1], (XFloat)x[k + 2],
                            (XFloat)y[k + 2], g.Edges / 4);
      }
    }
  }

  // What the digits' stroke views record: each path in its digit's bounds.
  void StrokeInto(XBitmap* aScreen) {
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      const XColor c = {255, 255, 255, g.Alpha};
      VqStrokePath(aScreen, Paths[d], 0, Screen,
                   {{g.X, g.Y}, {g.X + g.W, g.Y + g.H}}, 0, {0, 0}, g.Width,
                   VQ_PATH_CAP_FLAT | VQ_PATH_JOIN_BEVEL, 3, c, c, c, c, 1, 1);
    }
  }
};

} // namespace digit_frame
