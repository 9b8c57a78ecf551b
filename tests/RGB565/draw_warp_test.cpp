// Warps: affine warps sample the source pixel that the inverse mapping of
// each destination pixel centre falls into, perspective warps follow the
// projective mapping of the four corners, and bilinear filtering
// interpolates between pixel centres. That the identity equals a copy is
// shown for every worker in draw_warp_members_test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

const int SW = 16, SH = 12; // source
const int DW = 64, DH = 48; // destination
const XInt32 One = 0x10000;

// A source whose every pixel is distinct: x in blue, y in green.
std::vector<uint32_t> Source() {
  std::vector<uint32_t> s(SW * SH);
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++)
      s[y * SW + x] = 0xFF000000u | uint32_t(y * 16) << 8 | uint32_t(x * 16);
  return s;
}

struct Quad {
  double X[4], Y[4], W[4];
};

std::vector<uint32_t> Warp(const Quad& aQ, XWarpWorker aWorker,
                           const std::vector<uint32_t>& aSrc, int aSx = 0,
                           int aSy = 0, int aSw = SW, int aSh = SH,
                           int aClipX1 = 0, int aClipY1 = 0, int aClipX2 = DW,
                           int aClipY2 = DH) {
  std::vector<uint32_t> dst(DW * DH, 0);
  XSurfaceMemory d{dst.data(), 4, DW * 4, nullptr, 0, 0, nullptr};
  XSurfaceMemory s{(void*)aSrc.data(), 4, SW * 4, nullptr, 0, 0, nullptr};
  auto fx = [](double v) { return (XInt32)(v * 8 + 0.5); };
  auto fw = [](double v) { return (XInt32)(v * One); };
  VqEmulateWarp(&d, &s, fx(aQ.X[0]), fx(aQ.Y[0]), fw(aQ.W[0]), fx(aQ.X[1]),
                fx(aQ.Y[1]), fw(aQ.W[1]), fx(aQ.X[2]), fx(aQ.Y[2]), fw(aQ.W[2]),
                fx(aQ.X[3]), fx(aQ.Y[3]), fw(aQ.W[3]), aSx, aSy, aSw, aSh,
                aClipX1, aClipY1, aClipX2, aClipY2, nullptr, aWorker);
  EXPECT_EQ(d.Pixel1, dst.data());
  EXPECT_EQ(s.Pixel1, aSrc.data());
  return dst;
}

Quad Rect(double aX, double aY, double aW, double aH) {
  return {{aX, aX + aW, aX + aW, aX}, {aY, aY, aY + aH, aY + aH}, {1, 1, 1, 1}};
}

// The parallelogram P1 + u (P2 - P1) + v (P4 - P1): the source pixel under
// a destination pixel centre, or false near a pixel boundary.
bool InverseAffine(const Quad& aQ, double aX, double aY, int* aSx, int* aSy,
                   bool aAwayFromEdges = true) {
  double ax = aQ.X[1] - aQ.X[0], ay = aQ.Y[1] - aQ.Y[0];
  double bx = aQ.X[3] - aQ.X[0], by = aQ.Y[3] - aQ.Y[0];
  double det = ax * by - ay * bx;
  double px = aX - aQ.X[0], py = aY - aQ.Y[0];
  double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
  double sx = u * SW, sy = v * SH;
  if (sx < 0 || sy < 0 || sx >= SW || sy >= SH) return false;
  if (!aAwayFromEdges) return true;
  // Spans take the pixels whose centres lie at least 1/8 pixel inside;
  // leave the outline's own pixels out.
  for (double d : {-0.2, 0.2}) {
    int tx, ty;
    if (!InverseAffine(aQ, aX + d, aY, &tx, &ty, false) ||
        !InverseAffine(aQ, aX, aY + d, &tx, &ty, false))
      return false;
  }
  auto nearEdge = [](double s) { return std::fabs(s - std::round(s)) < 0.02; };
  if (nearEdge(sx) || nearEdge(sy)) return false;
  *aSx = int(sx), *aSy = int(sy);
  return true;
}

TEST(Warp, AffineSamplesTheInverseMapping) {
  std::vector<uint32_t> src = Source();
  const Quad quads[] = {
      Rect(4, 3, 32, 24),                               // scale by two
      {{40, 40, 16, 16}, {4, 36, 36, 4}, {1, 1, 1, 1}}, // quarter turn
      {{50, 10, 10, 50}, {5, 5, 40, 40}, {1, 1, 1, 1}}, // mirrored
      {{8, 41, 53.5, 20.5}, {12.3, 2, 30.1, 40.4}, {1, 1, 1, 1}}, // rotated
  };
  for (Quad q : quads) {
    // The reference works on the corners as the warp gets them: in 1/8
    // pixel.
    for (int i = 0; i < 4; i++)
      q.X[i] = std::floor(q.X[i] * 8 + 0.5) / 8,
      q.Y[i] = std::floor(q.Y[i] * 8 + 0.5) / 8;
    std::vector<uint32_t> dst = Warp(q, VqWarpNativeRow, src);
    int checked = 0;
    for (int y = 0; y < DH; y++)
      for (int x = 0; x < DW; x++) {
        int sx, sy;
        if (!InverseAffine(q, x + 0.5, y + 0.5, &sx, &sy)) continue;
        ASSERT_EQ(dst[y * DW + x], src[sy * SW + sx]) << x << "," << y;
        checked++;
      }
    EXPECT_GT(checked, 200);
  }
}

// Scaling by two: every source pixel becomes a 2 x 2 block.
TEST(Warp, ScaleByTwoRepeatsPixels) {
  std::vector<uint32_t> src = Source();
  std::vector<uint32_t> dst = Warp(Rect(0, 0, 32, 24), VqWarpNativeRow, src);
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 32; x++)
      ASSERT_EQ(dst[y * DW + x], src[(y / 2) * SW + x / 2]) << x << "," << y;
  for (int y = 0; y < DH; y++)
    for (int x = 0; x < DW; x++)
      if (x >= 32 || y >= 24) {
        ASSERT_EQ(dst[y * DW + x], 0u);
      }
}

// Clipping: only the clip rectangle is drawn, with the unclipped pixels.
TEST(Warp, ClippedToTheRectangle) {
  std::vector<uint32_t> src = Source();
  Quad q = {{8, 41, 53.5, 20.5}, {12.3, 2, 30.1, 40.4}, {1, 1, 1, 1}};
  std::vector<uint32_t> whole = Warp(q, VqWarpNativeRow, src);
  std::vector<uint32_t> part =
      Warp(q, VqWarpNativeRow, src, 0, 0, SW, SH, 20, 10, 40, 30);
  for (int y = 0; y < DH; y++)
    for (int x = 0; x < DW; x++) {
      bool in = x >= 20 && x < 40 && y >= 10 && y < 30;
      ASSERT_EQ(part[y * DW + x], in ? whole[y * DW + x] : 0u) << x << "," << y;
    }
}

// The square-to-quadrilateral projective mapping, inverted per pixel.
struct Homography {
  double M[9];
  explicit Homography(const Quad& aQ) {
    const double *x = aQ.X, *y = aQ.Y;
    double dx1 = x[1] - x[2], dx2 = x[3] - x[2], sx = x[0] - x[1] + x[2] - x[3];
    double dy1 = y[1] - y[2], dy2 = y[3] - y[2], sy = y[0] - y[1] + y[2] - y[3];
    double det = dx1 * dy2 - dx2 * dy1;
    double g = (sx * dy2 - dx2 * sy) / det, h = (dx1 * sy - sx * dy1) / det;
    double f[9] = {x[1] - x[0] + g * x[1],
                   x[3] - x[0] + h * x[3],
                   x[0],
                   y[1] - y[0] + g * y[1],
                   y[3] - y[0] + h * y[3],
                   y[0],
                   g,
                   h,
                   1};
    // Inverse of f by cofactors.
    double a = f[0], b = f[1], c = f[2], d = f[3], e = f[4], ff = f[5],
           gg = f[6], hh = f[7], i = f[8];
    double inv[9] = {e * i - ff * hh, c * hh - b * i,  b * ff - c * e,
                     ff * gg - d * i, a * i - c * gg,  c * d - a * ff,
                     d * hh - e * gg, b * gg - a * hh, a * e - b * d};
    for (int k = 0; k < 9; k++)
      M[k] = inv[k];
  }
  void Map(double aX, double aY, double* aU, double* aV) const {
    double w = M[6] * aX + M[7] * aY + M[8];
    *aU = (M[0] * aX + M[1] * aY + M[2]) / w;
    *aV = (M[3] * aX + M[4] * aY + M[5]) / w;
  }
};

// A plane turned away from the viewer: corners and their 1/z divisors from
// a projection, so the quadrilateral is a true perspective image.
TEST(Warp, PerspectiveFollowsTheProjection) {
  std::vector<uint32_t> src = Source();
  Quad q;
  const double cu[4] = {0, 1, 1, 0}, cv[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; i++) {
    double X = (cu[i] - 0.5) * 1.6, Y = (cv[i] - 0.5) * 1.2;
    double Z = 2.0 + 1.1 * (cu[i] - 0.5) + 0.4 * (cv[i] - 0.5);
    q.X[i] = 32 + 50 * X / Z;
    q.Y[i] = 24 + 50 * Y / Z;
    q.W[i] = 2.0 / Z;
  }
  Homography h(q);
  for (XWarpWorker worker : {VqWarpNativeRow, VqWarpNativeRowFilter}) {
    std::vector<uint32_t> dst = Warp(q, worker, src);
    int checked = 0;
    for (int y = 0; y < DH; y++)
      for (int x = 0; x < DW; x++) {
        double u, v;
        h.Map(x + 0.5, y + 0.5, &u, &v);
        double sx = u * SW, sy = v * SH;
        if (sx < 1 || sy < 1 || sx > SW - 1 || sy > SH - 1) continue;
        uint32_t p = dst[y * DW + x];
        ASSERT_NE(p, 0u) << x << "," << y;
        // Blue and green carry x * 16 and y * 16 of the sampled pixel.
        double gx = (p & 255) / 16.0, gy = (p >> 8 & 255) / 16.0;
        double wantX = worker == VqWarpNativeRow ? std::floor(sx) : sx - 0.5;
        double wantY = worker == VqWarpNativeRow ? std::floor(sy) : sy - 0.5;
        EXPECT_LE(std::fabs(gx - wantX), 1.0) << x << "," << y;
        EXPECT_LE(std::fabs(gy - wantY), 1.0) << x << "," << y;
        checked++;
      }
    EXPECT_GT(checked, 300);
  }
}

// Filtering: a constant source stays constant up to its edges; a
// horizontal ramp magnified four times rises linearly between pixel
// centres and repeats the edge pixels beyond the outer centres.
TEST(Warp, FilterInterpolatesBetweenCentres) {
  std::vector<uint32_t> flat(SW * SH, 0x80402010);
  std::vector<uint32_t> dst =
      Warp(Rect(0, 0, 64, 48), VqWarpNativeRowFilter, flat);
  for (uint32_t p : dst)
    ASSERT_EQ(p, 0x80402010u);

  std::vector<uint32_t> ramp(SW * SH);
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++)
      ramp[y * SW + x] = 0xFF000000u | x * 16;
  dst = Warp(Rect(0, 0, 64, 48), VqWarpNativeRowFilter, ramp);
  for (int x = 0; x < 64; x++) {
    double centre = (x + 0.5) / 4 - 0.5; // in source pixels
    double want = std::clamp(centre, 0.0, SW - 1.0) * 16;
    EXPECT_NEAR(double(dst[20 * DW + x] & 255), want, 1.5) << x;
    EXPECT_EQ(dst[20 * DW + x] >> 24, 255u);
  }
}

// Warp gradients are evaluated in source space: a mirrored warp of a
// source with a left-to-right opacity gradient fades right to left.
TEST(Warp, GradientFollowsTheSource) {
  std::vector<uint32_t> src(SW * SH, 0xFF204060);
  const uint32_t c[4] = {0x00FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x00FFFFFF};
  XGradient g;
  VqInitColorGradient(SW, SH, c, &g);
  std::vector<uint32_t> dst(DW * DH, 0);
  XSurfaceMemory d{dst.data(), 4, DW * 4, nullptr, 0, 0, nullptr};
  XSurfaceMemory s{src.data(), 4, SW * 4, nullptr, 0, 0, nullptr};
  // Mirrored: P1 (source top-left) on the right.
  VqEmulateWarp(&d, &s, 32 * 8, 0, One, 0, 0, One, 0, 12 * 8, One, 32 * 8,
                12 * 8, One, 0, 0, SW, SH, 0, 0, DW, DH, &g,
                VqWarpNativeRowGradient);
  for (int x = 0; x < 32; x++) {
    int sx = 15 - x / 2;
    uint32_t m = VqGetColorFromGradient(&g, sx, 5) >> 24;
    EXPECT_EQ(dst[5 * DW + x], 0x00204060u | ((m + 1) * 255 / 256) << 24) << x;
  }
  EXPECT_GT(dst[5 * DW + 0] >> 24, dst[5 * DW + 31] >> 24);
}

} // namespace
