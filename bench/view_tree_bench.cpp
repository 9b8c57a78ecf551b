// Main-loop passes over a tree of 200 rectangle views on a full-screen
// background, on the simulated board in virtual time (view_tree_fixture.h):
// one 20 x 20 view changing its colour per frame against the background
// changing, which redraws the whole screen; an idle pass with nothing
// dirty; a hit test at a point that 50 touchable views cover. The CPU does
// all pixel work (no accelerator), so the figures show what a change costs
// by its area. Times per frame and their ratio here; the "Counted"
// functions are what bench/callgrind_views.sh counts instructions in.
#include <benchmark/benchmark.h>

#include "CoreCursorHit.h"
#include "CoreRoot.h"
#include "test_views.h"
#include "view_tree_fixture.h"
#include "vqextgfx.h"
#include "vqgfx.h"
#include "vqgfxconfig.h"

namespace {

constexpr int FramesCounted = 30;
constexpr XPoint Covered = {240, 136};

XColor Color(int aRed, int aGreen, int aBlue, int aAlpha = 255) {
  return XColor{XUInt8(aRed), XUInt8(aGreen), XUInt8(aBlue), XUInt8(aAlpha)};
}

XRect Rect(int aX, int aY, int aWidth, int aHeight) {
  return XRect{{aX, aY}, {aX + aWidth, aY + aHeight}};
}

// 150 views of 20 x 20 in a grid of 24-pixel cells, every third one
// translucent, and 50 touchable views of 30 x 30 stacked over Covered.
class Scene {
public:
  Scene() {
    UseGraphicsAccelerator = 0;
    tree.Change([this] { Build(); });
    tree.Settle();
  }
  ~Scene() { UseGraphicsAccelerator = 1; }

  // A colour for frame aFrame that differs from the last one.
  static XColor Toggled(int aFrame) {
    return aFrame % 2 ? Color(250, 200, 40) : Color(40, 120, 250);
  }

  ViewTree tree;
  TestRect background = nullptr;
  TestRect changing = nullptr;

private:
  void Build() {
    CoreRoot root = tree.Root();
    background = NewTestRect(Rect(0, 0, 480, 272), Color(30, 40, 60));
    CoreGroup__Add(root, background, 0);
    for (int i = 0; i < 150; i++) {
      const int alpha = i % 3 ? 255 : 160;
      TestRect view =
          NewTestRect(Rect(2 + i % 20 * 24, 2 + i / 20 * 24, 20, 20),
                      Color(i * 37 % 256, i * 91 % 256, i * 53 % 256, alpha));
      CoreGroup__Add(root, view, 0);
      if (!changing) changing = view;
    }
    for (int i = 0; i < 50; i++) {
      TestRect view = NewTestRect(Rect(Covered.X - 25 + i % 5 * 4,
                                       Covered.Y - 25 + i / 5 % 5 * 4, 30, 30),
                                  Color(200, i * 5, 100, 200));
      CoreView__ChangeViewState(
          view, CoreViewStateTouchable | CoreViewStateEnabled, 0);
      CoreGroup__Add(root, view, 0);
    }
  }
};

bool Fails(benchmark::State& aState, Scene& aScene) {
  const std::string console = aScene.tree.TakeConsole();
  if (console.find("ERROR") == std::string::npos) return false;
  aState.SkipWithError(console.c_str());
  return true;
}

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) bool CountedTreePass(void* aScene, TestRect aView,
                                               int aFrame) {
  return static_cast<Scene*>(aScene)->tree.Change(
      [=] { TestRect__OnSetColor(aView, Scene::Toggled(aFrame)); });
}

__attribute__((noinline)) bool CountedIdlePass(void* aScene) {
  return static_cast<Scene*>(aScene)->tree.Pass();
}

// The root's own hit test with the 17 x 17 touch area, as a press asks it.
__attribute__((noinline)) CoreCursorHit CountedHitTest(void* aScene) {
  const XRect area = {{Covered.X - 8, Covered.Y - 8},
                      {Covered.X + 9, Covered.Y + 9}};
  return CoreView__CursorHitTest(static_cast<Scene*>(aScene)->tree.Root(), area,
                                 0, 1, nullptr, 0);
}

namespace {

// Arg 0: the small view changes; 1: the background does.
void BM_TreeUpdate(benchmark::State& aState) {
  Scene scene;
  TestRect view = aState.range(0) ? scene.background : scene.changing;
  int frame = 0;
  for (auto _ : aState)
    if (!CountedTreePass(&scene, view, frame++)) {
      aState.SkipWithError("a change drew nothing");
      break;
    }
  if (Fails(aState, scene)) return;
  aState.SetLabel(aState.range(0) ? "full-screen redraw"
                                  : "one 20 x 20 view changing");
}

void BM_TreeIdlePass(benchmark::State& aState) {
  Scene scene;
  const XInt32 cycles = VqUpdateCycle;
  for (auto _ : aState)
    CountedIdlePass(&scene);
  if (VqUpdateCycle != cycles)
    aState.SkipWithError("an idle pass updated the screen");
  Fails(aState, scene);
}

void BM_TreeHitTest(benchmark::State& aState) {
  Scene scene;
  for (auto _ : aState)
    if (CountedHitTest(&scene)) {
      aState.SkipWithError("a view that handles no touch was hit");
      break;
    }
  Fails(aState, scene);
}

// The same with a fixed number of frames, for callgrind.
void BM_TreeUpdateCounted(benchmark::State& aState) {
  BM_TreeUpdate(aState);
}
void BM_TreeIdlePassCounted(benchmark::State& aState) {
  BM_TreeIdlePass(aState);
}
void BM_TreeHitTestCounted(benchmark::State& aState) {
  BM_TreeHitTest(aState);
}

BENCHMARK(BM_TreeUpdate)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeIdlePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeHitTest);
BENCHMARK(BM_TreeUpdateCounted)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(FramesCounted);
BENCHMARK(BM_TreeIdlePassCounted)->Iterations(FramesCounted);
BENCHMARK(BM_TreeHitTestCounted)->Iterations(FramesCounted);

} // namespace
