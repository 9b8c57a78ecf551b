// Shared by the path drawing tests and the path gallery: paths of straight
// edges and of the clock's digit curves, freed after the test, and the
// screen bitmap of a viewport kept in one update for the whole test.
#pragma once

#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "vq_bsp_display.h"
#include "vqgfxpath.h"

namespace gfx_test {

using Nodes = std::vector<std::pair<float, float>>;

class PathDrawTest : public DrawTest {
protected:
  void TearDown() override {
    for (XPath* path : paths)
      VqFreePath(path);
    paths.clear();
    DrawTest::TearDown();
  }

  XPath* NewPath(int aSubPaths) {
    XPath* path = VqCreatePath(aSubPaths);
    EXPECT_TRUE(path);
    if (path) paths.push_back(path);
    return path;
  }

  // Straight edges through the nodes into one sub-path.
  static void AddPolyline(XPath* aPath, int aSubPath, const Nodes& aNodes,
                          bool aClose) {
    ASSERT_TRUE(
        VqInitSubPath(aPath, aSubPath, static_cast<XInt32>(aNodes.size())));
    VqBeginSubPath(aPath, aSubPath, aNodes[0].first, aNodes[0].second);
    for (size_t i = 1; i < aNodes.size(); i++)
      VqAddSubPathLine(aPath, aSubPath, aNodes[i].first, aNodes[i].second);
    if (aClose) VqCloseSubPath(aPath, aSubPath);
  }

  XPath* Polyline(const Nodes& aNodes, bool aClose = false) {
    XPath* path = NewPath(1);
    if (path) AddPolyline(path, 0, aNodes, aClose);
    return path;
  }

  // A closed ellipse of aEdges edges, clockwise on the screen.
  static void AddEllipse(XPath* aPath, int aSubPath, float aCx, float aCy,
                         float aRx, float aRy, int aEdges) {
    ASSERT_TRUE(VqInitSubPath(aPath, aSubPath, aEdges));
    VqAddSubPathArc(aPath, aSubPath, aCx, aCy, aRx, aRy, 0, 360, aEdges);
    VqCloseSubPath(aPath, aSubPath);
  }

  std::vector<XPath*> paths;
};

// The 13 points of a digit outline: a start point, then the two control
// points and the end point of each of four cubic curves, each coordinate
// the fraction P / Q of the digit's box.
struct DigitFraction {
  int P, Q;
};

struct DigitShape {
  DigitFraction X[13], Y[13];
};

// The digits 2 and 4 of the clock.
constexpr DigitShape DigitTwo = {{{1, 6},
                                  {1, 6},
                                  {5, 6},
                                  {5, 6},
                                  {5, 6},
                                  {13, 20},
                                  {11, 20},
                                  {11, 30},
                                  {19, 60},
                                  {1, 8},
                                  {3, 8},
                                  {5, 8},
                                  {7, 8}},
                                 {{3, 10},
                                  {0, 1},
                                  {0, 1},
                                  {3, 10},
                                  {7, 16},
                                  {5, 9},
                                  {5, 8},
                                  {3, 4},
                                  {47, 60},
                                  {11, 12},
                                  {11, 12},
                                  {11, 12},
                                  {11, 12}}};
constexpr DigitShape DigitFour = {{{2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {23, 60},
                                   {13, 60},
                                   {1, 16},
                                   {1, 3},
                                   {2, 3},
                                   {15, 16}},
                                  {{19, 20},
                                   {17, 20},
                                   {4, 5},
                                   {1, 2},
                                   {7, 20},
                                   {1, 20},
                                   {1, 20},
                                   {1, 3},
                                   {1, 2},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3},
                                   {2, 3}}};

// The digit's open outline in a box of aWidth x aHeight at (aX, aY), with
// the clock's integer points and aEdges / 4 edges per curve.
inline void AddDigit(XPath* aPath, int aSubPath, const DigitShape& aShape,
                     int aX, int aY, int aWidth, int aHeight, int aEdges) {
  auto x = [&](int i) {
    return static_cast<float>(aX + aWidth * aShape.X[i].P / aShape.X[i].Q);
  };
  auto y = [&](int i) {
    return static_cast<float>(aY + aHeight * aShape.Y[i].P / aShape.Y[i].Q);
  };
  ASSERT_TRUE(VqInitSubPath(aPath, aSubPath, aEdges));
  VqBeginSubPath(aPath, aSubPath, x(0), y(0));
  for (int k = 1; k < 13; k += 3)
    VqAddSubPathBezier3(aPath, aSubPath, x(k), y(k), x(k + 1), y(k + 1),
                        x(k + 2), y(k + 2), aEdges / 4);
}

// Draws into the RGB565 back buffer of a viewport: the update begun in
// SetUp stays open until TearDown, so the bitmap can be read back at any
// time.
class ScreenPathTest : public PathDrawTest {
protected:
  ScreenPathTest(int aWidth, int aHeight)
      : width(aWidth), height(aHeight), front(aWidth * aHeight),
        back(aWidth * aHeight) {}

  void SetUp() override {
    PathDrawTest::SetUp();
    VqBspDisplayInit(nullptr);
    viewport = VqInitViewport({width, height}, {{0, 0}, {width, height}}, 0,
                              255, front.data(), back.data(), nullptr, nullptr);
    ASSERT_TRUE(viewport);
    screen = VqBeginUpdate(viewport);
    ASSERT_TRUE(screen);
  }

  void TearDown() override {
    if (viewport) {
      if (screen) VqEndUpdate(viewport, XRect{});
      VqDoneViewport(viewport);
    }
    PathDrawTest::TearDown();
  }

  XRect All() const { return {{0, 0}, {width, height}}; }

  int width, height;
  std::vector<XUInt16> front, back;
  XViewport* viewport = nullptr;
  XBitmap* screen = nullptr;
};

} // namespace gfx_test
