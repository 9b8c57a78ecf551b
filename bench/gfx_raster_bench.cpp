// Anti-aliased polygons blended onto the 480 x 272 screen: a disc of 200
// pixels diameter, and the clock's digits as six stroked outlines of four
// cubic Bezier curves each, 6 pixels wide. Pixels per second of the
// polygons' bounding areas (and of the area they cover). One more benchmark
// renders exactly the six outlines once, for callgrind's instruction count
// (bench/callgrind_outlines.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_heap.h"
#include "vqgfxsoftware.h"

namespace {

constexpr int Width = 480, Height = 272;

struct P {
  double X, Y;
};

// A polygon task as the rasteriser gets it: the edge list and the area.
struct Polygon {
  std::vector<XInt32> Edges;
  int X1, Y1, X2, Y2;
  double Area; // covered pixels
};

Polygon FromPoints(const std::vector<P>& aPoints) {
  Polygon p{
      {(XInt32)aPoints.size()}, 1 << 30, 1 << 30, -(1 << 30), -(1 << 30), 0};
  for (size_t i = 0; i <= aPoints.size(); i++) {
    const P& q = aPoints[i % aPoints.size()];
    p.Edges.push_back((XInt32)std::lround(q.X * 16));
    p.Edges.push_back((XInt32)std::lround(q.Y * 16));
    p.X1 = std::min(p.X1, (int)std::floor(q.X));
    p.Y1 = std::min(p.Y1, (int)std::floor(q.Y));
    p.X2 = std::max(p.X2, (int)std::ceil(q.X) + 1);
    p.Y2 = std::max(p.Y2, (int)std::ceil(q.Y) + 1);
    const P& r = aPoints[(i + 1) % aPoints.size()];
    p.Area += (q.X * r.Y - r.X * q.Y) / 2;
  }
  p.Edges.push_back(0);
  p.Area = std::fabs(p.Area);
  return p;
}

Polygon Disc(double aCx, double aCy, double aRadius) {
  std::vector<P> points;
  for (int i = 0; i < 128; i++) {
    double t = 2 * M_PI * i / 128;
    points.push_back(
        {aCx + aRadius * std::cos(t), aCy + aRadius * std::sin(t)});
  }
  return FromPoints(points);
}

P Bezier(const P* aC, double aT) {
  double u = 1 - aT;
  double a = u * u * u, b = 3 * u * u * aT, c = 3 * u * aT * aT,
         d = aT * aT * aT;
  return {a * aC[0].X + b * aC[1].X + c * aC[2].X + d * aC[3].X,
          a * aC[0].Y + b * aC[1].Y + c * aC[2].Y + d * aC[3].Y};
}

// A digit "3" in a 64 x 130 box: 13 points, four cubic curves, flattened
// into 12 edges each, then stroked 6 pixels wide with butt ends: the left
// side forward, the right side back. (The stroke's area is its length
// times its width, less what its joins overlap.)
Polygon Digit(double aX, double aY) {
  const P c[13] = {{4, 18},   {14, -6},  {60, -4}, {58, 30}, {56, 58},
                   {30, 62},  {22, 62},  {36, 62}, {64, 70}, {62, 100},
                   {60, 134}, {12, 136}, {2, 110}};
  std::vector<P> line;
  for (int k = 0; k < 4; k++)
    for (int i = k ? 1 : 0; i <= 12; i++)
      line.push_back(Bezier(&c[k * 3], i / 12.0));
  std::vector<P> left, right;
  double length = 0;
  for (size_t i = 0; i < line.size(); i++) {
    const P& a = line[i ? i - 1 : 0];
    const P& b = line[i + 1 < line.size() ? i + 1 : i];
    double dx = b.X - a.X, dy = b.Y - a.Y, n = std::hypot(dx, dy);
    double nx = -dy / n * 3, ny = dx / n * 3;
    left.push_back({aX + line[i].X + nx, aY + line[i].Y + ny});
    right.push_back({aX + line[i].X - nx, aY + line[i].Y - ny});
    if (i)
      length +=
          std::hypot(line[i].X - line[i - 1].X, line[i].Y - line[i - 1].Y);
  }
  std::vector<P> outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  Polygon p = FromPoints(outline);
  p.Area = length * 6;
  return p;
}

std::vector<Polygon> SixDigits() {
  std::vector<Polygon> digits;
  for (int i = 0; i < 6; i++)
    digits.push_back(Digit(14 + i * 76, 68));
  return digits;
}

struct Screen {
  std::vector<uint16_t> Pixels = std::vector<uint16_t>(Width * Height, 0x18E3);
  XSurfaceMemory Memory{Pixels.data(), 2, Width * 2, nullptr, 0, 0, nullptr};
};

// The polygon as the executor draws it: anti-aliased, non-zero, a solid
// colour blended onto the screen.
void Fill(Screen& aScreen, const Polygon& aP, const XGradient& aColor) {
  int x1 = std::max(aP.X1, 0), y1 = std::max(aP.Y1, 0);
  int x2 = std::min(aP.X2, Width), y2 = std::min(aP.Y2, Height);
  VqEmulateFillPolygon(&aScreen.Memory, aP.Edges.data(), x1, y1, x2 - x1,
                       y2 - y1, 1, 1, &aColor, 0, 0,
                       VqScreenCopyAlpha8RowSolidBlend);
}

XGradient White() {
  const uint32_t c[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  XGradient g;
  VqInitColorGradient(Width, Height, c, &g);
  return g;
}

void Report(benchmark::State& aState, const std::vector<Polygon>& aPolygons) {
  double box = 0, area = 0;
  for (const Polygon& p : aPolygons) {
    box += double(p.X2 - p.X1) * (p.Y2 - p.Y1);
    area += p.Area;
  }
  aState.counters["box_Mpixel/s"] = benchmark::Counter(
      box * (double)aState.iterations() / 1e6, benchmark::Counter::kIsRate);
  aState.counters["covered_Mpixel/s"] = benchmark::Counter(
      area * (double)aState.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void BM_GfxPolygonDisc200(benchmark::State& aState) {
  BenchHeap heap{1 << 20};
  Screen screen;
  Polygon disc = Disc(240, 136, 100);
  XGradient white = White();
  for (auto _ : aState) {
    Fill(screen, disc, white);
    benchmark::ClobberMemory();
  }
  Report(aState, {disc});
}

void BM_GfxPolygonStrokedDigits(benchmark::State& aState) {
  BenchHeap heap{1 << 20};
  Screen screen;
  std::vector<Polygon> digits = SixDigits();
  XGradient white = White();
  for (auto _ : aState) {
    for (const Polygon& d : digits)
      Fill(screen, d, white);
    benchmark::ClobberMemory();
  }
  Report(aState, digits);
}

} // namespace

// Not inlined and not static: callgrind counts from its entry.
__attribute__((noinline)) void
RenderSixOutlines(void* aScreen, const void* aDigits, const XGradient* aColor) {
  const std::vector<Polygon>& digits = *(const std::vector<Polygon>*)aDigits;
  for (const Polygon& d : digits)
    Fill(*(Screen*)aScreen, d, *aColor);
}

namespace {

void BM_GfxSixOutlinesOnce(benchmark::State& aState) {
  BenchHeap heap{1 << 20};
  Screen screen;
  std::vector<Polygon> digits = SixDigits();
  XGradient white = White();
  for (auto _ : aState)
    RenderSixOutlines(&screen, &digits, &white);
}

BENCHMARK(BM_GfxPolygonDisc200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxPolygonStrokedDigits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxSixOutlinesOnce)->Iterations(1);

} // namespace
