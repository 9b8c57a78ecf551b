// Shared by the path, SVG and stroke tests: a heap in host memory, the
// console, and a check that every byte the paths counted was given back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_capture.h"
#include "heap_hog.h"
#include "test_heap.h"
#include "vqextrte.h"
#include "vqgfxpath.h"
#include "vqrect.h"

namespace path_test {

// One polygon of a list, in 1/16 pixel.
struct Pt {
  XInt32 X, Y;
  bool operator==(const Pt&) const = default;
};
using Polygon = std::vector<Pt>;

// Splits a terminated polygon list; checks that each polygon is closed.
inline std::vector<Polygon> Polygons(const XInt32* aList) {
  std::vector<Polygon> polygons;
  while (*aList > 0) {
    XInt32 edges = *aList++;
    Polygon polygon;
    for (XInt32 i = 0; i <= edges; i++, aList += 2)
      polygon.push_back({aList[0], aList[1]});
    EXPECT_EQ(polygon.front(), polygon.back()) << "polygon not closed";
    polygons.push_back(polygon);
  }
  return polygons;
}

class PathTest : public testing::Test {
protected:
  static constexpr int PoolBytes = 4 << 20;

  ~PathTest() override {
    RestoreHeap();
    heap.ExpectResourcesBack("path memory left behind");
  }

  // Takes every byte of the heap, so that the next allocation fails.
  void ExhaustHeap() { hog.TakeAll(); }
  void RestoreHeap() { hog.GiveBack(); }

  // The error lines on the console since the last call.
  std::string Errors() { return ErrorLines(console.Take()); }

  ConsoleCapture console;
  TestHeap heap{PoolBytes};
  HeapHog hog;
};

} // namespace path_test
