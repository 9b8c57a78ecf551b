/*
 * Runs a view tree on the simulated SoC, and reads back what it draws. The constructor powers the
 * simulator up before it starts the library, and the destructor releases the kept objects before
 * it shuts the library down. Changes reach the tree as posted signals that a main loop pass
 * delivers, and the root's frame counter tells whether a pass updated the screen. Shown reads the
 * LCD's frame, while Redrawn draws the whole tree anew into the back buffer and then restores it,
 * so that the two can be compared.
 */
#include "view_tree_fixture.h"

#include <cstdio>
#include <cstring>

#include "ApplicationApplication.h"
#include "GraphicsCanvas.h"
#include "board_config.h"
#include "vq_bsp_display.h"
#include "vq_bsp_graphics.h"
#include "vqgfx.h"
#include "vqmain.h"
#include "vqslot.h"

namespace {

constexpr int ScreenPixelCount = sim::LcdWidth * sim::LcdHeight;
constexpr XRect Screen = {{0, 0}, {sim::LcdWidth, sim::LcdHeight}};

// The simulator's console calls this for single characters; the context is the tree's console
// string.
void Collect(char aChar, void* aContext) {
  *static_cast<std::string*>(aContext) += aChar;
}

// The change the next pass runs, as the receiver of a posted signal.
const std::function<void()>* PendingChange;

void RunChange(XObject, XObject) {
  const std::function<void()>* change = PendingChange;
  // Cleared before the call, so a change runs once and a signal that finds no change does nothing.
  PendingChange = nullptr;
  if (change) (*change)();
}

// For a redraw from scratch each buffered group draws into a fresh buffer
// of its size, so that the buffers the screen's updates rely on stay as
// they are.
struct LentBuffer {
  CoreGroup Group;
  GraphicsCanvas Buffer;
};

// Goes through the tree depth first. A group without a buffer is left alone, but its children are
// still visited.
void LendFreshBuffers(CoreGroup aGroup, std::vector<LentBuffer>& aLent) {
  if (GraphicsCanvas own = aGroup->buffer) {
    GraphicsCanvas fresh = VqNewObject(GraphicsCanvas, 0);
    ResourcesBitmap__OnSetFrameSize(fresh, own->FrameSize);
    // The fresh canvas gets its content through this slot, bound to the group it stands in for.
    fresh->OnDraw = VqNewSlot(aGroup, VqProc<CoreGroup_updateBufferSlot>);
    aGroup->buffer = fresh;
    aLent.push_back({aGroup, own});
  }
  for (CoreView view = aGroup->first; view; view = view->next)
    if (CoreGroup group = VqCastObjectTo(view, CoreGroup))
      LendFreshBuffers(group, aLent);
}

void GiveBackBuffers(const std::vector<LentBuffer>& aLent) {
  for (const LentBuffer& lent : aLent)
    lent.Group->buffer = lent.Buffer;
}

uint16_t* BackBuffer() {
  // The LCD scans out one of the two frame buffers; the other is the back buffer.
  const uint32_t front = sim::LcdScanOutAddress();
  return reinterpret_cast<uint16_t*>(
      front == FRAME_BUFFER_ADDR ? DOUBLE_BUFFER_ADDR : FRAME_BUFFER_ADDR);
}

} // namespace

ViewTree::ViewTree(const XClassInfo* aRootClass) {
  sim::Config config;
  // A fixed start time gives every run the same clock.
  config.rtcSeconds = 1709209496;
  config.console = Collect;
  config.consoleContext = &console;
  sim::PowerUp(config);
  VqInitWithRoot(aRootClass);
}

ViewTree::~ViewTree() {
  // The locks must go while the library is still running.
  for (XObject object : kept)
    VqUnlockObject(object);
  VqDone();
}

CoreRoot ViewTree::Root() const {
  return RootObject;
}

std::string ViewTree::TakeConsole() {
  // The swap leaves the console empty, so the next call returns only newer text.
  std::string taken;
  taken.swap(console);
  return taken;
}

bool ViewTree::Change(const std::function<void()>& aChange) {
  // Points to the caller's function, so it is valid only during this call and is cleared again
  // below even if the pass did not run it.
  PendingChange = &aChange;
  VqPostSignal(VqNewSlot(RootObject, RunChange), RootObject);
  const bool updated = Pass();
  PendingChange = nullptr;
  return updated;
}

bool ViewTree::Pass() {
  // A pass may handle signals without drawing; only a moved counter counts as an update.
  const int before = Updates();
  VqProcess();
  return Updates() != before;
}

bool ViewTree::Settled() const {
  return !VqAnyPendingSignals() && !CoreRoot__DoesNeedUpdate(RootObject);
}

int ViewTree::Settle() {
  int updates = 0;
  // A change that keeps posting would never settle; no test needs more.
  for (int pass = 0; pass < 100 && !Settled(); pass++)
    updates += Pass();
  // Counts the passes that updated the screen, not all passes: three passes of which one drew
  // nothing give 2.
  return updates;
}

void ViewTree::RunUntilMs(uint64_t aMs) {
  // The clock is read between passes, so the loop may end later than aMs; a time already reached
  // runs no pass.
  while (NowMs() < aMs)
    VqProcess();
}

uint64_t ViewTree::NowMs() const {
  return sim::NowNs() / 1000000;
}

int ViewTree::Updates() const {
  return Root()->fpsCounter;
}

ScreenPixels ViewTree::Shown() {
  VqBspDisplayWaitForCompletion();
  ScreenPixels pixels(ScreenPixelCount);
  sim::LcdFrame(pixels.data());
  return pixels;
}

ScreenPixels ViewTree::Redrawn() {
  VqBspDisplayWaitForCompletion();
  // The pixels are saved because the drawing below overwrites the back buffer, which the tree's
  // own updates go on using.
  uint16_t* back = BackBuffer();
  const ScreenPixels kept(back, back + ScreenPixelCount);

  std::vector<LentBuffer> lent;
  LendFreshBuffers(RootObject, lent);
  XBitmap* bitmap = VqBeginUpdate(Viewport);
  GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
  GraphicsCanvas__AttachBitmap(canvas, reinterpret_cast<XHandle>(bitmap));
  CoreView__Draw(RootObject, canvas, Screen, XPoint{0, 0}, 255, 1);
  GraphicsCanvas__DetachBitmap(canvas);
  // An empty area ends the update without showing it, and without waiting
  // for the accelerator's last operation.
  VqEndUpdate(Viewport, XRect{});
  // The accelerator may still be drawing, so its work must end before the groups get their own
  // buffers back and the pixels are read.
  VqBspGraphicsWaitForCompletion();
  GiveBackBuffers(lent);

  // Copied before the saved pixels overwrite the drawing.
  const ScreenPixels drawn(back, back + ScreenPixelCount);
  std::memcpy(back, kept.data(), ScreenPixelCount * sizeof(uint16_t));
  return drawn;
}

std::string ScreenDifference(const ScreenPixels& aExpected,
                             const ScreenPixels& aActual) {
  if (aExpected.size() != aActual.size()) return "screens of different sizes";
  int differing = 0;
  size_t first = 0;
  // Counts down, so the last difference met is the first on the screen. The test comes before the
  // decrement, so the unsigned index ends cleanly after 0, also for empty screens.
  for (size_t i = aExpected.size(); i-- > 0;)
    if (aExpected[i] != aActual[i]) {
      differing++;
      first = i;
    }
  if (!differing) return "";
  char text[160];
  // The index splits into column and row: on a panel 100 pixels wide, 205 would be (5, 2).
  std::snprintf(text, sizeof text,
                "%d pixels differ, the first at (%d, %d): expected 0x%04X, "
                "got 0x%04X",
                differing, int(first % sim::LcdWidth),
                int(first / sim::LcdWidth), aExpected[first], aActual[first]);
  return text;
}
