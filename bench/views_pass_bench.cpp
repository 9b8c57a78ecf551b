// Main-loop passes on the simulated board (view_tree_fixture.h) over the
// visual views, the CPU doing all pixel work, each against a baseline of
// the same run: a wrapped text of ten rows on a full-screen background,
// laid out once, then one row's area redrawn per pass against the whole
// text's area; a stroked path of a clock digit's size redrawn per pass
// buffered (its coverage mask copied with the colour) against the same
// path stroked directly. The "Counted" functions are what
// bench/callgrind_library.sh counts instructions in.
#include <benchmark/benchmark.h>

#include <string>

#include "CoreRoot.h"
#include "GraphicsPath.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsStrokePath.h"
#include "ViewsText.h"
#include "test_views.h"
#include "view_tree_fixture.h"
#include "vqextgfx.h"
#include "vqresource.h"
#include "vqslot.h"
#include "vqstring.h"

namespace {

constexpr int FramesCounted = 30;
constexpr XRect TextArea = {{20, 8}, {460, 264}};
constexpr XRect DigitArea = {{100, 60}, {172, 183}};

const char* const TenRows =
    "A wrapped text of ten rows: each row breaks where the next word would "
    "run past the width of the view, and the layout is kept as a flow "
    "string, so that drawing only walks its rows. A redraw of one row's "
    "area skips the rows above the clip and stops at the first row below "
    "it, so it costs about one row of glyphs however long the text is. "
    "The layout runs once, when the string or the font is set, and never "
    "while the screen is redrawn.";

// A tree on a full-screen background, the CPU drawing.
class Scene {
public:
  Scene() { UseGraphicsAccelerator = 0; }
  ~Scene() { UseGraphicsAccelerator = 1; }

  void Add(CoreView aView) {
    tree.Change([&] {
      CoreGroup__Add(tree.Root(),
                     NewTestRect(Screen(), XColor{30, 40, 60, 255}), 0);
      CoreGroup__Add(tree.Root(), aView, 0);
    });
    tree.Settle();
  }

  // One pass that redraws aArea of the root.
  bool Redraw(XRect aArea) {
    return tree.Change([&] { CoreGroup__InvalidateArea(tree.Root(), aArea); });
  }

  // Whether the firmware reported an error; the benchmark then fails.
  bool Fails(benchmark::State& aState) {
    const std::string console = tree.TakeConsole();
    if (console.find("ERROR") == std::string::npos) return false;
    aState.SkipWithError(console.c_str());
    return true;
  }

  // Whether the screen shows anything but the background in aArea.
  bool Shows(XRect aArea) {
    const ScreenPixels shown = tree.Shown();
    for (int y = aArea.Point1.Y; y < aArea.Point2.Y; y++)
      for (int x = aArea.Point1.X; x < aArea.Point2.X; x++)
        if (shown[y * sim::LcdWidth + x] != shown[0]) return true;
    return false;
  }

  ViewTree tree;

private:
  static XRect Screen() {
    return XRect{{0, 0}, {sim::LcdWidth, sim::LcdHeight}};
  }
};

ViewsText NewTenRowText() {
  ViewsText text = VqNewObject(ViewsText, 0);
  CoreRectView__OnSetBounds(text, TextArea);
  ViewsText__OnSetAlignment(text, ViewsTextAlignmentAlignHorzLeft |
                                      ViewsTextAlignmentAlignVertTop);
  ViewsText__OnSetWrapText(text, 1);
  ViewsText__OnSetFont(text, VqLoadResourceOf(&TempixFontL, ResourcesFont));
  ViewsText__OnSetString(text, VqNewStringAnsi(TenRows));
  return text;
}

// The area of the text's fifth row, in root coordinates.
XRect FifthRow(ViewsText aText) {
  const XInt32 height = aText->Font->Ascent + aText->Font->Descent;
  const XInt32 top = TextArea.Point1.Y + 4 * height;
  return XRect{{TextArea.Point1.X, top}, {TextArea.Point2.X, top + height}};
}

// A clock digit "0", 72 x 123: an ellipse of 64 edges stroked 6.1 wide.
ViewsStrokePath NewDigit(XBool aBuffered) {
  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(path, 1);
  GraphicsPath__InitSubPath(path, 0, 64);
  GraphicsPath__AddArc(path, 0, 36, 61.5f, 31, 56, 0, 360, 64);
  GraphicsPath__Close(path, 0);
  ViewsStrokePath view = VqNewObject(ViewsStrokePath, 0);
  CoreRectView__OnSetBounds(view, DigitArea);
  view->Buffered = aBuffered;
  ViewsStrokePath__OnSetPath(view, path);
  ViewsStrokePath__OnSetWidth(view, 6.1f);
  ViewsStrokePath__OnSetColor(view, XColor{250, 200, 40, 255});
  return view;
}

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) void CountedTextLayout(ViewsText aText) {
  aText->reparsed = 0;
  ViewsText_reparseSlot(aText, aText);
}

__attribute__((noinline)) bool CountedViewsPass(void* aScene, XRect aArea) {
  return static_cast<Scene*>(aScene)->Redraw(aArea);
}

namespace {

void BM_ViewsTextLayout(benchmark::State& aState) {
  Scene scene;
  ViewsText text = NewTenRowText();
  scene.Add(text);
  for (auto _ : aState) {
    CountedTextLayout(text);
    // The old layouts are garbage; the collector runs between passes.
    aState.PauseTiming();
    VqDiscardSignals();
    VqReclaimMemory();
    aState.ResumeTiming();
  }
  aState.counters["rows"] = text->flowString ? text->flowString[0] : 0;
  scene.Fails(aState);
}

// Arg 0: one row's area; 1: the whole text's.
void BM_ViewsTextRedraw(benchmark::State& aState) {
  Scene scene;
  ViewsText text = NewTenRowText();
  scene.Add(text);
  const XRect area = aState.range(0) ? TextArea : FifthRow(text);
  const XString layout = text->flowString;
  for (auto _ : aState)
    if (!CountedViewsPass(&scene, area)) {
      aState.SkipWithError("a pass drew nothing");
      break;
    }
  if (!scene.Shows(FifthRow(text)))
    aState.SkipWithError("the text's row shows nothing");
  if (text->flowString != layout)
    aState.SkipWithError("a redraw laid the text out again");
  if (scene.Fails(aState)) return;
  aState.SetLabel(aState.range(0) ? "whole text" : "one row");
}

// Arg 0: stroked directly; 1: buffered.
void BM_ViewsStrokeRedraw(benchmark::State& aState) {
  Scene scene;
  ViewsStrokePath view = NewDigit(aState.range(0) != 0);
  scene.Add(view);
  for (auto _ : aState)
    if (!CountedViewsPass(&scene, DigitArea)) {
      aState.SkipWithError("a pass drew nothing");
      break;
    }
  if (!scene.Shows(DigitArea)) aState.SkipWithError("the path shows nothing");
  if (aState.range(0) && !view->buffer)
    aState.SkipWithError("the buffered path has no mask");
  if (scene.Fails(aState)) return;
  aState.SetLabel(aState.range(0) ? "buffered" : "direct");
}

// The same with a fixed number of frames, for callgrind.
void BM_ViewsTextLayoutCounted(benchmark::State& aState) {
  BM_ViewsTextLayout(aState);
}
void BM_ViewsTextRedrawCounted(benchmark::State& aState) {
  BM_ViewsTextRedraw(aState);
}
void BM_ViewsStrokeRedrawCounted(benchmark::State& aState) {
  BM_ViewsStrokeRedraw(aState);
}

BENCHMARK(BM_ViewsTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewsTextRedraw)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewsStrokeRedraw)
    ->ArgName("buffered")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewsTextLayoutCounted)->Iterations(FramesCounted);
BENCHMARK(BM_ViewsTextRedrawCounted)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(FramesCounted);
BENCHMARK(BM_ViewsStrokeRedrawCounted)
    ->ArgName("buffered")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(FramesCounted);

} // namespace
