/*
 * Turns an icon name into a square of coverage values by testing sample points against geometric
 * shapes. The shape builders return closures that answer inside or outside for a point, and one
 * table combines them into icons, each a list whose union is the picture. DrawIcon looks a name up
 * in that table and samples its shapes, while IconNames copies the names from the same table, so
 * an entry added there reaches both. Coordinates have y growing downwards and the centre at (18,
 * 18).
 */
#include "icons.h"

#include <cmath>
#include <functional>
#include <map>

namespace rescomp {
namespace {

struct Point {
  double X, Y;
};

// Inside test of one shape at a point of the 36-unit grid.
using Shape = std::function<bool(double, double)>;

// A thick line with round ends: the point is projected onto the segment, t is clamped to its ends,
// and the distance to that nearest spot is compared with the radius. The two ends must differ, as
// their squared distance is the divisor.
Shape Capsule(Point aA, Point aB, double aRadius) {
  return [=](double x, double y) {
    double dx = aB.X - aA.X, dy = aB.Y - aA.Y;
    double t = ((x - aA.X) * dx + (y - aA.Y) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double ex = x - (aA.X + t * dx), ey = y - (aA.Y + t * dy);
    return ex * ex + ey * ey <= aRadius * aRadius;
  };
}

// Distances stay squared, so no root is needed. Both edges count as inside, and an inner radius of
// 0 leaves a full disc.
Shape Ring(Point aC, double aInner, double aOuter) {
  return [=](double x, double y) {
    double d = (x - aC.X) * (x - aC.X) + (y - aC.Y) * (y - aC.Y);
    return d <= aOuter * aOuter && d >= aInner * aInner;
  };
}

Shape Disc(Point aC, double aRadius) { return Ring(aC, 0, aRadius); }

// A convex polygon, corners in either winding.
Shape Convex(std::vector<Point> aCorners) {
  return [=](double x, double y) {
    int sign = 0;
    for (size_t i = 0; i < aCorners.size(); i++) {
      Point a = aCorners[i], b = aCorners[(i + 1) % aCorners.size()];
      // The sign tells on which side of the edge's line the point lies. Inside a convex polygon
      // the sides agree; a zero, on the line itself, decides nothing, so the border counts as
      // inside.
      double cross = (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
      int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
      if (s && sign && s != sign)
        return false;
      if (s)
        sign = s;
    }
    return true;
  };
}

Shape Rect(double aLeft, double aTop, double aRight, double aBottom) {
  return Convex({{aLeft, aTop}, {aRight, aTop}, {aRight, aBottom}, {aLeft, aBottom}});
}

constexpr double Stroke = 1.6; // half the line width

// A chevron pointing up, turned by quarter turns (0 up, 1 right, 2 down,
// 3 left), its tip shifted by aShift along its direction.
std::vector<Shape> Chevron(int aTurns, double aShift = 0) {
  auto turn = [&](Point p) {
    // Shifted while still pointing up, so that the turns carry the shift along. Unshifted, one
    // turn takes the tip (18, 14.5) to (21.5, 18), right of the centre.
    p.Y -= aShift;
    for (int i = 0; i < aTurns; i++)
      p = {36 - p.Y, p.X}; // a quarter turn clockwise about the centre
    return p;
  };
  Point left = turn({10.5, 22}), tip = turn({18, 14.5}), right = turn({25.5, 22});
  return {Capsule(left, tip, Stroke), Capsule(tip, right, Stroke)};
}

std::vector<Shape> Join(std::vector<Shape> aA, const std::vector<Shape>& aB) {
  aA.insert(aA.end(), aB.begin(), aB.end());
  return aA;
}

const std::vector<std::pair<std::string, std::vector<Shape>>>& Icons() {
  static const std::vector<std::pair<std::string, std::vector<Shape>>> icons = {
      {"up", Chevron(0)},
      {"down", Chevron(2)},
      {"left", Chevron(3)},
      {"right", Chevron(1)},
      {"plus", {Capsule({10, 18}, {26, 18}, Stroke), Capsule({18, 10}, {18, 26}, Stroke)}},
      {"minus", {Capsule({10, 18}, {26, 18}, Stroke)}},
      {"close", {Capsule({11, 11}, {25, 25}, Stroke), Capsule({25, 11}, {11, 25}, Stroke)}},
      {"check", {Capsule({9, 19}, {15, 25}, Stroke), Capsule({15, 25}, {27, 12}, Stroke)}},
      {"play", {Convex({{12, 9}, {27, 18}, {12, 27}})}},
      {"pause", {Rect(11, 10, 16, 26), Rect(20, 10, 25, 26)}},
      {"stop", {Rect(11, 11, 25, 25)}},
      {"dot", {Disc({18, 18}, 6)}},
      {"ring", {Ring({18, 18}, 7.4, 10.6)}},
      {"menu",
       {Capsule({10, 12}, {26, 12}, Stroke), Capsule({10, 18}, {26, 18}, Stroke),
        Capsule({10, 24}, {26, 24}, Stroke)}},
      {"doubleup", Join(Chevron(0, 4), Chevron(0, -3))},
      {"doubledown", Join(Chevron(2, 4), Chevron(2, -3))},
      {"doubleleft", Join(Chevron(3, 4), Chevron(3, -3))},
      {"doubleright", Join(Chevron(1, 4), Chevron(1, -3))},
      {"more", {Disc({10, 18}, 2.4), Disc({18, 18}, 2.4), Disc({26, 18}, 2.4)}},
      {"back",
       {Capsule({10, 18}, {26, 18}, Stroke), Capsule({10, 18}, {17, 11}, Stroke),
        Capsule({10, 18}, {17, 25}, Stroke)}},
  };
  return icons;
}

} // namespace

const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& icon : Icons())
      n.push_back(icon.first);
    return n;
  }();
  return names;
}

bool DrawIcon(const std::string& aName, int aSize, std::vector<uint32_t>* aPixels) {
  const std::vector<Shape>* shapes = nullptr;
  for (const auto& icon : Icons())
    if (icon.first == aName)
      shapes = &icon.second;
  if (!shapes)
    return false;
  constexpr int Samples = 8;
  double scale = 36.0 / aSize;
  aPixels->assign((size_t)aSize * aSize, 0);
  for (int y = 0; y < aSize; y++)
    for (int x = 0; x < aSize; x++) {
      // Up to 64 hits, scaled to 0..255 with rounding: 32 hits give (8160 + 32) / 64 = 128, and 64
      // give 255.
      int inside = 0;
      for (int sy = 0; sy < Samples; sy++)
        for (int sx = 0; sx < Samples; sx++) {
          double px = (x + (sx + 0.5) / Samples) * scale;
          double py = (y + (sy + 0.5) / Samples) * scale;
          for (const Shape& shape : *shapes)
            if (shape(px, py)) {
              inside++;
              // One hit is enough: a sample where two strokes overlap must not count twice, or the
              // coverage could pass 255.
              break;
            }
        }
      (*aPixels)[(size_t)y * aSize + x] =
          (uint32_t)((inside * 255 + Samples * Samples / 2) / (Samples * Samples));
    }
  return true;
}

} // namespace rescomp
