// The visual views' costs per frame on the host. A wrapped text of ten
// rows: its layout once, then the redraw of one row's area, which skips
// the rows above the clip and stops below it. A stroked path of the clock
// digits' size drawn directly (stroked every frame) against the same view
// buffered (its coverage mask copied with the colours). The "Counted"
// functions are what bench/callgrind_library.sh counts instructions in.
#include <benchmark/benchmark.h>

#include <vector>

#include "GraphicsCanvas.h"
#include "GraphicsPath.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsStrokePath.h"
#include "ViewsText.h"
#include "board_config.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxtasks.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqobjectlists.h"
#include "vqresource.h"
#include "vqslot.h"
#include "vqstring.h"

namespace {

// Pixels here are 16 bits wide, so each of the two buffers below holds 130 560 pixels in 261 120
// bytes.
constexpr int ScreenWidth = 480, ScreenHeight = 272;
constexpr XRect Screen = {{0, 0}, {ScreenWidth, ScreenHeight}};

// A heap, the engine and one update of a screen kept open, drawn through a
// canvas lent its back buffer.
class ViewsScreen {
public:
  // The pool is counted in words, which keeps it aligned: 8 MiB is 2 097 152 of them, handed to
  // the heap as bytes below. The vectors own all this memory and, as members, outlive the
  // destructor's body, so the heap and the viewport can use it until they are shut down.
  ViewsScreen()
      : pool((8 << 20) / 4), front(ScreenWidth * ScreenHeight),
        back(ScreenWidth * ScreenHeight) {
    VqInitHeap(0);
    VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));
    VqMaxIssueTasks = VQ_MAX_ISSUE_TASKS;
    VqBspDisplayInit(nullptr);
    VqInitGraphicsEngine(nullptr);
    viewport = VqInitViewport({ScreenWidth, ScreenHeight}, Screen, 0, 255,
                              front.data(), back.data(), nullptr, nullptr);
    bitmap = viewport ? VqBeginUpdate(viewport) : nullptr;
    canvas = VqNewObject(GraphicsCanvas, 0);
    // Only a C++ member points to the canvas, which a collection does not see; the lock keeps it
    // alive.
    VqLockObject(canvas);
    GraphicsCanvas__AttachBitmap(canvas, reinterpret_cast<XHandle>(bitmap));
  }

  // The benchmark library may run a body several times while it looks for an iteration count, each
  // time with a new screen, so teardown has to leave the globals ready for the next constructor.
  // It goes roughly backwards: the canvas lets go of the bitmap before the update ends, and the
  // heap goes last.
  ~ViewsScreen() {
    GraphicsCanvas__DetachBitmap(canvas);
    // This also releases the views that TenRowText and Digit lock and never unlock. The list's
    // head is read afresh each time, as unlocking changes the list.
    while (VqLockList)
      VqUnlockObject(VqLockList->Object);
    VqDiscardSignals();
    // With the locks gone this frees the views and the canvas while the engine is still up.
    VqReclaimMemory();
    if (bitmap) VqEndUpdate(viewport, XRect{});
    VqDoneViewport(viewport);
    VqDoneGraphicsEngine();
    VqReleaseDecompressBuffers();
    VqDoneHeap();
  }

  void Draw(CoreView aView, XRect aClip) {
    // The zero offset makes a view's Bounds screen coordinates. Nothing clears the bitmap between
    // calls, so each draw lands on the previous one's pixels.
    CoreView__Draw(aView, canvas, aClip, {0, 0}, 255, 1);
    // Drawing may only queue tasks; flushing here puts the pixel work inside the measured call and
    // keeps tasks from piling up over the iterations.
    VqFlushTasks(GetBitmapFrame(bitmap, 0)->Surface);
  }

  std::vector<uint32_t> pool;
  std::vector<uint16_t> front, back;
  XViewport* viewport = nullptr;
  XBitmap* bitmap = nullptr;
  GraphicsCanvas canvas = nullptr;
};

ViewsText TenRowText() {
  ViewsText text = VqNewObject(ViewsText, 0);
  VqLockObject(text);
  text->Bounds = {{20, 10}, {460, 262}};
  // Top alignment puts the first row at the view's upper edge, y = 10, which BM_TextRedrawOneRow
  // relies on to find its row.
  text->Alignment =
      ViewsTextAlignmentAlignHorzLeft | ViewsTextAlignmentAlignVertTop;
  ViewsText__OnSetWrapText(text, 1);
  ViewsText__OnSetFont(text, VqLoadResourceOf(&TempixFontL, ResourcesFont));
  ViewsText__OnSetString(
      text,
      VqNewStringAnsi(
          "Ten rows of wrapped text fill most of the screen: each "
          "row is broken where the next word would run past the "
          "width of the view, and the layout is kept as a flow string "
          "so that drawing only walks its rows. A redraw of one row's "
          "area skips the rows above the clip without measuring them "
          "and stops at the first row below it, so it costs about one "
          "row of glyphs however long the text is. The layout runs once."));
  // Delivers what the setters posted, so that the layout exists before a caller reads flowString
  // or starts timing.
  while (VqProcessSignals()) {
  }
  return text;
}

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) void CountedTextLayout(ViewsText aText) {
  // Marks the layout as outdated; otherwise the slot could take it as done and a repeated call
  // would measure nothing.
  aText->reparsed = 0;
  ViewsText_reparseSlot(aText, aText);
}

// The screen comes as void* because its class is in the unnamed namespace; naming that type in the
// signature would keep the symbol from being external.
__attribute__((noinline)) void CountedViewsDraw(void* aScreen, CoreView aView,
                                                XRect aClip) {
  static_cast<ViewsScreen*>(aScreen)->Draw(aView, aClip);
}

namespace {

void BM_TextLayoutWrapped(benchmark::State& aState) {
  ViewsScreen screen;
  ViewsText text = TenRowText();
  aState.counters["rows"] = text->flowString ? text->flowString[0] : 0;
  for (auto _ : aState) {
    CountedTextLayout(text);
    // Drops the signals a layout posts, so the queue does not grow with the iterations. This is
    // part of the time, but lies outside the function callgrind counts.
    VqDiscardSignals();
  }
}

void BM_TextRedrawOneRow(benchmark::State& aState) {
  ViewsScreen screen;
  ViewsText text = TenRowText();
  const XInt32 rowDistance = text->Font->Ascent + text->Font->Descent;
  // The fifth row: with a row distance of 25, for example, y runs from 110 to 135, with four rows
  // above the clip to skip.
  const XRect row = {{20, 10 + 4 * rowDistance}, {460, 10 + 5 * rowDistance}};
  for (auto _ : aState)
    CountedViewsDraw(&screen, text, row);
}

void BM_TextRedrawWhole(benchmark::State& aState) {
  ViewsScreen screen;
  ViewsText text = TenRowText();
  for (auto _ : aState)
    CountedViewsDraw(&screen, text, Screen);
}

// A digit-sized zigzag of curves, 72 x 123, stroked 6.1 wide.
ViewsStrokePath Digit(XBool aBuffered) {
  // The path is neither locked nor reachable until the view takes it, so no collection may run
  // before OnSetPath.
  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(path, 1);
  // The two curves of 16 edges and the closing line need 33 of these 64.
  GraphicsPath__InitSubPath(path, 0, 64);
  GraphicsPath__Begin(path, 0, 10, 30);
  // The curve's highest point is y = 7.5, halfway along; less half the stroke width, 3.05, that is
  // still inside the view.
  GraphicsPath__AddBezier3(path, 0, 10, 0, 62, 0, 62, 30, 16);
  GraphicsPath__AddBezier3(path, 0, 62, 60, 10, 70, 10, 113, 16);
  GraphicsPath__AddLine(path, 0, 62, 113);
  ViewsStrokePath view = VqNewObject(ViewsStrokePath, 0);
  VqLockObject(view);
  view->Bounds = {{100, 60}, {172, 183}};
  // Written directly, before the setters, so that the updates they post already find the chosen
  // mode.
  view->Buffered = aBuffered;
  ViewsStrokePath__OnSetPath(view, path);
  ViewsStrokePath__OnSetWidth(view, 6.1f);
  while (VqProcessSignals()) {
  }
  return view;
}

void BM_StrokePathDirect(benchmark::State& aState) {
  ViewsScreen screen;
  ViewsStrokePath view = Digit(0);
  for (auto _ : aState)
    CountedViewsDraw(&screen, view, Screen);
}

void BM_StrokePathBuffered(benchmark::State& aState) {
  ViewsScreen screen;
  ViewsStrokePath view = Digit(1);
  for (auto _ : aState)
    CountedViewsDraw(&screen, view, Screen);
}

// The same with a fixed number of calls, for callgrind.
void BM_TextLayoutWrappedCounted(benchmark::State& aState) {
  BM_TextLayoutWrapped(aState);
}
void BM_TextRedrawOneRowCounted(benchmark::State& aState) {
  BM_TextRedrawOneRow(aState);
}
void BM_TextRedrawWholeCounted(benchmark::State& aState) {
  BM_TextRedrawWhole(aState);
}
void BM_StrokePathDirectCounted(benchmark::State& aState) {
  BM_StrokePathDirect(aState);
}
void BM_StrokePathBufferedCounted(benchmark::State& aState) {
  BM_StrokePathBuffered(aState);
}

// A fixed count stops the library from trying out iteration counts, so callgrind's totals cover
// exactly 30 calls and can be divided by that.
constexpr int FramesCounted = 30;

} // namespace

BENCHMARK(BM_TextLayoutWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRedrawOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRedrawWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokePathDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokePathBuffered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutWrappedCounted)->Iterations(FramesCounted);
BENCHMARK(BM_TextRedrawOneRowCounted)->Iterations(FramesCounted);
BENCHMARK(BM_TextRedrawWholeCounted)->Iterations(FramesCounted);
BENCHMARK(BM_StrokePathDirectCounted)->Iterations(FramesCounted);
BENCHMARK(BM_StrokePathBufferedCounted)->Iterations(FramesCounted);
