// The firmware on the simulated board as `make run` starts it: power-up at
// the time of the clock's golden screenshots, the real start-up (the
// application root with its clock screen) and main-loop passes in virtual
// time. The clock benchmarks read the screen's views from here and redraw
// the whole screen, or single parts of it, as the main loop draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ApplicationApplication.h"
#include "GraphicsCanvas.h"
#include "TempixClockScreen.h"
#include "sim_soc.h"
#include "vqgfx.h"
#include "vqmain.h"
#include "vqrect.h"
#include "vqslot.h"

namespace clock_screen {

// 2024-02-29 12:24:56 UTC.
constexpr uint32_t StartTime = 1709209496;
constexpr XRect Screen = {{0, 0}, {480, 272}};

class Board {
public:
  Board() {
    sim::Config config;
    config.rtcSeconds = StartTime;
    config.console = Collect;
    config.consoleContext = &console;
    sim::PowerUp(config);
    started = VqInit();
  }
  ~Board() {
    if (started) VqDone();
  }
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  bool Started() const { return started; }
  ApplicationApplication Root() const {
    return static_cast<ApplicationApplication>(RootObject);
  }
  TempixTempix App() const { return &Root()->TempixTempix; }

  // The clock screen in front, or null while another screen is.
  TempixClockScreen Clock() const {
    for (CoreView view = App()->last; view; view = view->prev)
      if (TempixClockScreen clock = VqCastObjectTo(view, TempixClockScreen))
        return clock;
    return nullptr;
  }

  uint64_t NowMs() const { return sim::NowNs() / 1000000; }
  int Updates() const { return Root()->fpsCounter; }

  // One pass of the main loop; true when it updated the screen.
  bool Pass() {
    const int before = Updates();
    VqProcess();
    return Updates() != before;
  }
  void RunUntilMs(uint64_t aMs) {
    while (NowMs() < aMs)
      VqProcess();
  }

  // The pixels of the regions the last update drew for itself (the
  // previous frame's, which it drew again, not counted).
  int LastArea() const {
    int area = 0;
    for (int i = 0; i < Root()->noOfLastRegions; i++) {
      const XPoint size = VqGetRectSize(Root()->lastRegions[i]);
      area += size.X * size.Y;
    }
    return area;
  }

  // The whole screen dirty and the next pass drawing it, as the main loop
  // draws any update.
  bool RedrawAll() {
    VqPostSignal(VqNewSlot(RootObject, InvalidateAll), RootObject);
    return Pass();
  }

  // One update of the whole screen that draws only aViews, each at its
  // place on the screen, with its owners' clipping, without their opacity
  // (all opaque here).
  void DrawOnly(const std::vector<CoreView>& aViews) {
    XBitmap* bitmap = VqBeginUpdate(Viewport);
    GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
    GraphicsCanvas__AttachBitmap(canvas, reinterpret_cast<XHandle>(bitmap));
    for (CoreView view : aViews) {
      XRect clip = Screen;
      for (CoreGroup owner = view->Owner; owner; owner = owner->Owner)
        clip = VqIntersectRect(
            clip, VqMoveRectPos(owner->Bounds, OriginOf(owner->Owner)));
      const XPoint origin = OriginOf(view->Owner);
      clip = VqIntersectRect(
          clip, VqMoveRectPos(CoreView__GetExtent(view), origin));
      if (!VqIsRectEmpty(clip))
        CoreView__Draw(view, canvas, clip, origin, 255, 1);
    }
    GraphicsCanvas__DetachBitmap(canvas);
    VqEndUpdate(Viewport, Screen);
  }

  // What the firmware printed since the last call.
  std::string TakeConsole() {
    std::string taken;
    taken.swap(console);
    return taken;
  }

private:
  static void Collect(char aChar, void* aContext) {
    *static_cast<std::string*>(aContext) += aChar;
  }
  // Where a group's own coordinates start on the screen.
  static XPoint OriginOf(CoreGroup aGroup) {
    XPoint origin = {0, 0};
    for (; aGroup; aGroup = aGroup->Owner)
      origin = VqMovePointPos(origin, aGroup->Bounds.Point1);
    return origin;
  }
  static void InvalidateAll(XObject, XObject) {
    CoreGroup__InvalidateArea(RootObject, Screen);
  }

  std::string console;
  bool started = false;
};

} // namespace clock_screen
