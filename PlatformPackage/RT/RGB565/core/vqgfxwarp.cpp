// Warping: the source rectangle mapped onto a quadrilateral, affine or with
// perspective correction, one span per destination row. The row set-up
// runs in 64-bit integers so that corners far outside the screen and large
// perspective divisors cannot overflow; the pixels are left to the warp
// workers.
#include "vqgfxsoftware.h"

typedef long long Wide;

// Highest texture coordinate that still samples inside the source (2^28
// units of its size), with a margin for the rounding of the steps.
static const Wide TexMin = 0x10;
static const Wide TexMax = (1 << 28) - 1 - 0x10;

// A point of an edge: x in 1/8 pixel and the homogeneous texture
// coordinates u * w, v * w and w in 16.16.
struct Vertex {
  Wide X, Y, U, V, W;
};

// floor((aNum + aDen / 2) / aDen) for aDen > 0.
static Wide RoundDiv(Wide aNum, Wide aDen) {
  Wide num = aNum + aDen / 2;
  Wide q = num / aDen;
  return (num % aDen != 0 && num < 0) ? q - 1 : q;
}

static Wide Floor8(Wide aValue) {
  return aValue & ~(Wide)7;
}

static Vertex Lerp(const Vertex& aA, const Vertex& aB, Wide aT, Wide aSpan) {
  Vertex v;
  v.X = aA.X + RoundDiv(aT * (aB.X - aA.X), aSpan);
  v.Y = aA.Y;
  v.U = aA.U + RoundDiv(aT * (aB.U - aA.U), aSpan);
  v.V = aA.V + RoundDiv(aT * (aB.V - aA.V), aSpan);
  v.W = aA.W + RoundDiv(aT * (aB.W - aA.W), aSpan);
  return v;
}

// Where the sample line aY meets the quadrilateral: its leftmost and
// rightmost crossing. 0 when it misses.
static int CrossRow(const Vertex* aCorners, Wide aY, Vertex* aLeft,
                    Vertex* aRight) {
  int found = 0;
  for (int i = 0; i < 4; i++) {
    const Vertex* a = &aCorners[i];
    const Vertex* b = &aCorners[(i + 1) & 3];
    if (a->Y == b->Y) continue;
    if (a->Y > b->Y) {
      const Vertex* t = a;
      a = b;
      b = t;
    }
    if (aY < a->Y || aY > b->Y) continue;
    Vertex hit = Lerp(*a, *b, aY - a->Y, b->Y - a->Y);
    if (!found || hit.X < aLeft->X) *aLeft = hit;
    if (!found || hit.X > aRight->X) *aRight = hit;
    found = 1;
  }
  return found;
}

static Vertex AtX(const Vertex& aLeft, const Vertex& aRight, Wide aX) {
  if (aRight.X == aLeft.X) return aLeft;
  return Lerp(aLeft, aRight, aX - aLeft.X, aRight.X - aLeft.X);
}

static Wide Clamp(Wide aValue) {
  return aValue < TexMin ? TexMin : aValue > TexMax ? TexMax : aValue;
}

// 16.16 source coordinate to the workers' 2^28 units.
static Wide ToTex(Wide aValue) {
  return aValue * 0x1000 + 0x1800;
}

// Affine spans: one worker call, linear steps.
static void AffineSpan(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, Wide aN,
                       const Vertex& aStart, const Vertex& aEnd,
                       XInt32 aSrcWidth, XInt32 aSrcHeight,
                       const XGradient* aGradient, XWarpWorker aWorker) {
  Wide s = Clamp(ToTex(aStart.U)), t = Clamp(ToTex(aStart.V));
  Wide ss = ((aEnd.U - aStart.U) * 0x1000 + aN / 2) / aN;
  Wide ts = ((aEnd.V - aStart.V) * 0x1000 + aN / 2) / aN;
  // Keep the last pixel inside the source as well.
  if (aN > 1) {
    Wide last = s + (aN - 1) * ss;
    if (last != Clamp(last)) ss = (Clamp(last) - s) / (aN - 1);
    last = t + (aN - 1) * ts;
    if (last != Clamp(last)) ts = (Clamp(last) - t) / (aN - 1);
  }
  aWorker(aDst, aSrc, (XInt32)aN, (XInt32)s, (XInt32)t, (XInt32)ss, (XInt32)ts,
          aSrcWidth, aSrcHeight, aGradient);
}

// The exact source position of pixel aI of a span of aN pixels.
static void PerspTex(const Vertex& aStart, const Vertex& aEnd, Wide aI, Wide aN,
                     Wide* aS, Wide* aT) {
  Wide u = aStart.U + RoundDiv((aEnd.U - aStart.U) * aI, aN);
  Wide v = aStart.V + RoundDiv((aEnd.V - aStart.V) * aI, aN);
  Wide w = aStart.W + RoundDiv((aEnd.W - aStart.W) * aI, aN);
  if (w <= 0) w = 1;
  *aS = Clamp(ToTex(RoundDiv(u * 0x10000, w)));
  *aT = Clamp(ToTex(RoundDiv(v * 0x10000, w)));
}

// Perspective spans: exact positions every 16 pixels, linear between.
static void PerspectiveSpan(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, Wide aN,
                            const Vertex& aStart, const Vertex& aEnd,
                            XInt32 aSrcWidth, XInt32 aSrcHeight,
                            const XGradient* aGradient, XWarpWorker aWorker) {
  void* pixel = aDst->Pixel1;
  for (Wide i = 0; i < aN; i += 16) {
    Wide length = aN - i < 16 ? aN - i : 16;
    Wide s0, t0, s1, t1, ss = 0, ts = 0;
    PerspTex(aStart, aEnd, i, aN, &s0, &t0);
    if (i + length < aN) {
      PerspTex(aStart, aEnd, i + 16, aN, &s1, &t1);
      ss = (s1 - s0) >> 4;
      ts = (t1 - t0) >> 4;
    } else if (length >= 2) {
      // The last piece ends on the last pixel's own position.
      PerspTex(aStart, aEnd, aN - 1, aN, &s1, &t1);
      ss = (s1 - s0) / (length - 1);
      ts = (t1 - t0) / (length - 1);
    }
    aDst->Pixel1 = (XUInt8*)pixel + i * aDst->Pitch1X;
    aWorker(aDst, aSrc, (XInt32)length, (XInt32)s0, (XInt32)t0, (XInt32)ss,
            (XInt32)ts, aSrcWidth, aSrcHeight, aGradient);
  }
  aDst->Pixel1 = pixel;
}

void VqEmulateWarp(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aX1,
                   XInt32 aY1, XInt32 aW1, XInt32 aX2, XInt32 aY2, XInt32 aW2,
                   XInt32 aX3, XInt32 aY3, XInt32 aW3, XInt32 aX4, XInt32 aY4,
                   XInt32 aW4, XInt32 aSrcX, XInt32 aSrcY, XInt32 aSrcWidth,
                   XInt32 aSrcHeight, XInt32 aClipX1, XInt32 aClipY1,
                   XInt32 aClipX2, XInt32 aClipY2, const XGradient* aGradient,
                   XWarpWorker aWorker) {
  if (aSrcWidth <= 0 || aSrcHeight <= 0) return;
  XBool affine = aW1 == aW2 && aW2 == aW3 && aW3 == aW4;
  // u and v of the corners: P1 (0, 0), P2 (1, 0), P3 (1, 1), P4 (0, 1).
  // An affine warp needs no divisor: its coordinates are u and v directly.
  const Wide one = 0x10000;
  Wide w[4] = {aW1, aW2, aW3, aW4};
  if (affine) w[0] = w[1] = w[2] = w[3] = one;
  Vertex corners[4] = {{aX1, aY1, 0, 0, w[0]},
                       {aX2, aY2, w[1], 0, w[1]},
                       {aX3, aY3, w[2], w[2], w[2]},
                       {aX4, aY4, 0, w[3], w[3]}};

  Wide minY = corners[0].Y, maxY = corners[0].Y;
  for (const Vertex& c : corners) {
    if (c.Y < minY) minY = c.Y;
    if (c.Y > maxY) maxY = c.Y;
  }
  Wide top = Floor8(minY + 3), bottom = Floor8(maxY + 3);
  if (top < (Wide)aClipY1 * 8) top = (Wide)aClipY1 * 8;
  if (bottom > (Wide)aClipY2 * 8) bottom = (Wide)aClipY2 * 8;

  void* dst1 = aDst->Pixel1;
  void* src1 = aSrc->Pixel1;
  aSrc->Pixel1 = (XUInt8*)src1 + aSrcX * aSrc->Pitch1X + aSrcY * aSrc->Pitch1Y;

  for (Wide row = top; row < bottom; row += 8) {
    Vertex left, right;
    if (!CrossRow(corners, row + 4, &left, &right)) continue;
    Wide xl = Floor8(left.X + 3), xr = Floor8(right.X + 3);
    if (xl < (Wide)aClipX1 * 8) xl = (Wide)aClipX1 * 8;
    if (xr > (Wide)aClipX2 * 8) xr = (Wide)aClipX2 * 8;
    if (xl >= xr) continue;
    Wide n = (xr - xl) / 8;
    // Texture coordinates at the first pixel's centre and at the centre of
    // the pixel after the span.
    Vertex start = AtX(left, right, xl + 4);
    Vertex end = AtX(left, right, xr + 4);
    aDst->Pixel1 =
        (XUInt8*)dst1 + (xl / 8) * aDst->Pitch1X + (row / 8) * aDst->Pitch1Y;
    if (affine)
      AffineSpan(aDst, aSrc, n, start, end, aSrcWidth, aSrcHeight, aGradient,
                 aWorker);
    else
      PerspectiveSpan(aDst, aSrc, n, start, end, aSrcWidth, aSrcHeight,
                      aGradient, aWorker);
  }
  aDst->Pixel1 = dst1;
  aSrc->Pixel1 = src1;
}
