// A few view trees as the LCD scans them out after their first update,
// compared exactly with their golden pictures in golden/ beside this file:
// nested groups with opacity, buffered groups, outlines arranging their
// views in formations, and lines and quads. `make golden` (which sets
// TEMPIX_UPDATE_GOLDEN) writes the pictures anew. Each first frame must
// also equal the tree drawn from scratch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CoreGroup.h"
#include "CoreOutline.h"
#include "CoreRoot.h"
#include "screen_golden.h"
#include "test_views.h"
#include "view_tree_fixture.h"

namespace {

XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

XColor Color(int aRed, int aGreen, int aBlue, int aAlpha = 255) {
  return XColor{XUInt8(aRed), XUInt8(aGreen), XUInt8(aBlue), XUInt8(aAlpha)};
}

const XColor Red = Color(230, 40, 40), Green = Color(40, 200, 70),
             Blue = Color(40, 80, 230), Yellow = Color(240, 220, 40),
             White = Color(255, 255, 255), Glass = Color(255, 255, 255, 110);

void Add(CoreGroup aGroup, CoreView aView) {
  CoreGroup__Add(aGroup, aView, 0);
}

CoreGroup NewGroup(XRect aBounds, int aOpacity = 255) {
  CoreGroup group = VqNewObject(CoreGroup, 0);
  CoreRectView__OnSetBounds(group, aBounds);
  CoreGroup__OnSetOpacity(group, aOpacity);
  return group;
}

void AddBackground(CoreRoot aRoot) {
  Add(aRoot,
      NewTestGradient(Rect(0, 0, 480, 272), Color(20, 30, 60),
                      Color(60, 30, 90), Color(20, 80, 60), Color(10, 10, 10)));
}

// Three levels, each fading what it holds; a group of opacity 0 shows
// nothing at all.
void NestedOpacity(CoreRoot aRoot) {
  AddBackground(aRoot);
  CoreGroup outer = NewGroup(Rect(20, 20, 300, 250), 200);
  Add(aRoot, outer);
  Add(outer, NewTestRect(Rect(0, 0, 280, 230), Blue));
  CoreGroup middle = NewGroup(Rect(30, 30, 250, 200), 128);
  Add(outer, middle);
  Add(middle, NewTestRect(Rect(-10, 10, 120, 120), Red));
  Add(middle,
      NewTestGradient(Rect(60, 60, 230, 180), Yellow, Green, Glass, White));
  CoreGroup hidden = NewGroup(Rect(10, 130, 200, 170), 0);
  Add(middle, hidden);
  Add(hidden, NewTestRect(Rect(0, 0, 190, 40), White));
  CoreGroup full = NewGroup(Rect(320, 40, 460, 230));
  Add(aRoot, full);
  Add(full, NewTestRect(Rect(10, 10, 130, 180), Glass));
  Add(full, NewTestRect(Rect(30, 30, 110, 160), Red));
}

// Buffered groups compose their views off screen and are copied with
// their opacity; one holds another buffered group and one reaches over
// its own edges.
void BufferedGroups(CoreRoot aRoot) {
  AddBackground(aRoot);
  CoreGroup left = NewGroup(Rect(20, 20, 220, 250), 160);
  CoreGroup__OnSetBuffered(left, 1);
  Add(aRoot, left);
  Add(left, NewTestRect(Rect(0, 0, 200, 230), Glass));
  Add(left, NewTestRect(Rect(20, 20, 160, 120), Red));
  Add(left, NewTestRect(Rect(-30, 90, 120, 200), Color(40, 200, 70, 150)));
  CoreGroup inner = NewGroup(Rect(100, 100, 190, 220), 220);
  CoreGroup__OnSetBuffered(inner, 1);
  Add(left, inner);
  Add(inner, NewTestGradient(Rect(0, 0, 90, 120), Yellow, Blue, Glass, Red));
  CoreGroup right = NewGroup(Rect(250, 40, 460, 230));
  CoreGroup__OnSetBuffered(right, 1);
  Add(aRoot, right);
  Add(right, NewTestRect(Rect(20, 20, 190, 170), Color(40, 80, 230, 90)));
  Add(right, NewTestLine(XPoint{0, 0}, XPoint{209, 189}, White, Yellow));
}

CoreOutline NewOutline(XRect aBounds, XEnum aFormation, int aSpace) {
  CoreOutline outline = VqNewObject(CoreOutline, 0);
  CoreRectView__OnSetBounds(outline, aBounds);
  CoreOutline__OnSetFormation(outline, aFormation);
  CoreOutline__OnSetSpace(outline, aSpace);
  return outline;
}

TestRect Embedded(XRect aBounds, XColor aColor, XSet aLayout) {
  TestRect view = NewTestRect(aBounds, aColor);
  CoreView__OnSetLayout(view, aLayout);
  CoreView__ChangeViewState(view, CoreViewStateEmbedded, 0);
  return view;
}

// A column, a wrapping row and a scrolled area without formation; the
// views of each outline are clipped to it.
void Outlines(CoreRoot aRoot) {
  AddBackground(aRoot);
  const XColor colors[] = {Red, Green, Blue, Yellow, White, Glass};
  Add(aRoot, NewTestRect(Rect(10, 10, 110, 262), Color(0, 0, 0, 120)));
  Add(aRoot, NewOutline(Rect(10, 10, 110, 262), CoreFormationTopToBottom, 4));
  const XSet layouts[] = {CoreLayoutAlignToLeft, CoreLayoutAlignToRight,
                          CoreLayoutResizeHorz, 0, CoreLayoutAlignToLeft};
  for (int i = 0; i < 5; i++)
    Add(aRoot,
        Embedded(Rect(0, 0, 30 + 10 * i, 20 + 8 * i), colors[i], layouts[i]));

  Add(aRoot, NewTestRect(Rect(130, 10, 330, 180), Color(0, 0, 0, 120)));
  Add(aRoot, NewOutline(Rect(130, 10, 330, 180),
                        CoreFormationLeftToRight_TopToBottom, 6));
  for (int i = 0; i < 9; i++)
    Add(aRoot, Embedded(Rect(0, 0, 30 + 7 * (i % 4), 25 + 5 * (i % 3)),
                        colors[i % 6], CoreLayoutAlignToTop));

  CoreOutline scrolled = NewOutline(Rect(350, 20, 470, 250), 0, 0);
  CoreOutline__OnSetScrollOffset(scrolled, XPoint{-15, 25});
  Add(aRoot, scrolled);
  Add(aRoot, Embedded(Rect(340, 0, 420, 60), Red,
                      CoreLayoutAlignToLeft | CoreLayoutAlignToTop));
  Add(aRoot, Embedded(Rect(380, 200, 480, 272), Green,
                      CoreLayoutAlignToLeft | CoreLayoutAlignToTop));
}

// Lines in every direction, with gradients, and quads of several shapes,
// inside a group that moves them and cuts them at its edges.
void LinesAndQuads(CoreRoot aRoot) {
  AddBackground(aRoot);
  CoreGroup group = NewGroup(Rect(10, 10, 470, 262));
  Add(aRoot, group);
  const XPoint centre = {110, 120};
  const XPoint ends[] = {{210, 120}, {200, 30},  {110, 10},  {20, 40},
                         {10, 120},  {30, 220},  {110, 250}, {200, 200},
                         {150, 121}, {111, -30}, {-20, 180}};
  for (const XPoint& end : ends)
    Add(group, NewTestLine(centre, end, Yellow, Red));
  Add(group, NewTestLine(XPoint{250, 10}, XPoint{250, 10}, White, White));
  Add(group, NewTestQuad(XPoint{240, 20}, XPoint{330, 20}, XPoint{330, 90},
                         XPoint{240, 90}, White));
  Add(group, NewTestQuad(XPoint{400, 20}, XPoint{450, 70}, XPoint{400, 120},
                         XPoint{350, 70}, Green));
  Add(group, NewTestQuad(XPoint{250, 130}, XPoint{340, 150}, XPoint{290, 160},
                         XPoint{260, 230}, Color(40, 200, 230, 160)));
  Add(group, NewTestQuad(XPoint{360, 140}, XPoint{480, 240}, XPoint{360, 240},
                         XPoint{470, 140}, Blue));
}

struct Scene {
  const char* Name;
  void (*Build)(CoreRoot aRoot);
};

void PrintTo(const Scene& aScene, std::ostream* aOut) {
  *aOut << aScene.Name;
}

class TreeGolden : public testing::TestWithParam<Scene> {};

TEST_P(TreeGolden, TheFirstFrameMatchesItsPicture) {
  ViewTree tree;
  tree.Change([&] { GetParam().Build(tree.Root()); });
  tree.Settle();
  const ScreenPixels shown = tree.Shown();
  EXPECT_EQ(ScreenDifference(tree.Redrawn(), shown), "");
  EXPECT_TRUE(ScreenMatchesGolden(shown, __FILE__,
                                  std::string("tree_") + GetParam().Name));
  EXPECT_EQ(tree.TakeConsole().find("ERROR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeGolden,
    testing::Values(Scene{"nested_opacity", NestedOpacity},
                    Scene{"buffered_groups", BufferedGroups},
                    Scene{"outlines", Outlines},
                    Scene{"lines_and_quads", LinesAndQuads}),
    [](const testing::TestParamInfo<Scene>& aInfo) {
      return std::string(aInfo.param.Name);
    });

} // namespace
