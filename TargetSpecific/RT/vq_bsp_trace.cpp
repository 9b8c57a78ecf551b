/*
 * Prints touch events and button edges with the tick time while Tracing is on.
 */
#include "vq_bsp_trace.h"

#include "vqdebug.h"
#include "vqextrte.h"

static bool Tracing;

void VqBspTraceInput(bool aOn) {
  Tracing = aOn;
}

static void PrintTime() {
  const XUInt32 ms = VqGetTicks();
  // 12045 ms prints as 12.045 s.
  VqPrint("input %u.%03u s: ", ms / 1000, ms % 1000);
}

void VqBspTraceTouch(const XTouchEvent& aEvent) {
  if (!Tracing) return;
  static const char* const states[] = {"idle", "down", "move", "up", "hold"};
  // The table follows the VQ_BSP_TOUCH codes 0 to 4; other values print "?" instead of reading
  // beyond it.
  const bool known = aEvent.State >= 0 && aEvent.State <= VQ_BSP_TOUCH_HOLD;
  PrintTime();
  VqPrint("touch %s finger %d at %d, %d\n", known ? states[aEvent.State] : "?",
          aEvent.Finger, aEvent.XPos, aEvent.YPos);
}

void VqBspTraceButton(bool aPressed) {
  if (!Tracing) return;
  PrintTime();
  VqPrint("button %s\n", aPressed ? "pressed" : "released");
}
