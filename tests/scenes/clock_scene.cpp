/*
 * Runs one pass at each multiple of ClockScenePassMs until the last requested moment has been
 * shown, passing the picture of each such moment to the caller's hook. A late pass or a moment off
 * the schedule ends the loop early, but the shutdown calls still follow.
 */
#include "clock_scene.h"

#include "ApplicationApplication.h"
#include "TempixDeviceClass.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_console.h"
#include "vq_bsp_display.h"
#include "vq_bsp_event.h"
#include "vq_bsp_system.h"
#include "vqdebug.h"
#include "vqmain.h"

static void WaitUntil(XUInt32 aMs) {
  // The clock is read again after each wait, so a wait that ends early does not let the pass start
  // early.
  for (XUInt32 now = VqBspClockGetTicks(); now < aMs;
       now = VqBspClockGetTicks())
    VqBspEventWait(static_cast<int>(aMs - now));
}

// The application takes the bare root's place, made at a fixed moment so
// that its timers start alike everywhere.
static void StartApplication(XInt32 aBackground) {
  TempixDeviceClass__OnSetCurrentBackground(TempixDevice(), aBackground);
  // The lock moves with the pointer: the old root is released before RootObject is overwritten,
  // the new one locked before it is initialized.
  VqUnlockObject(RootObject);
  RootObject =
      static_cast<CoreRoot>(VqNewObjectIndirect(VqApplicationClass, 0));
  VqLockObject(RootObject);
  CoreRoot__Initialize(RootObject, VqScreenSize);
}

static bool RunPassAt(XUInt32 aMs) {
  const XUInt32 now = VqBspClockGetTicks();
  if (now > aMs) {
    VqPrint("clock scene: the pass at %d ms started at %d ms\n", aMs, now);
    return false;
  }
  WaitUntil(aMs);
  VqProcess();
  return true;
}

int RunClockScene(XInt32 aBackground, const XUInt32* aMomentMs, int aMoments,
                  const XClockSceneHooks& aHooks) {
  VqBspSystemInit();
  VqBspConsoleInit();
  if (!VqInitWithRoot(&__vmt_CoreRoot)) return 0;
  WaitUntil(ClockSceneStartMs);
  StartApplication(aBackground);

  bool ok = true;
  int moment = 0;
  for (XUInt32 at = ClockScenePassMs; ok && moment < aMoments;
       at += ClockScenePassMs) {
    // Moments ascend, so one below this pass can no longer be met: 1050 is left alone at 1000 and
    // caught at 1100. A repeated moment fails the same way.
    if (aMomentMs[moment] < at) {
      VqPrint("clock scene: %d ms is not a pass\n", aMomentMs[moment]);
      ok = false;
      break;
    }
    if (aHooks.BeforePass) aHooks.BeforePass(at, aHooks.Context);
    ok = RunPassAt(at);
    if (ok && at == aMomentMs[moment]) {
      VqBspDisplayWaitForCompletion();
      aHooks.Shown(aBackground, at, aHooks.Context);
      moment++;
    }
  }
  VqDone();
  VqBspSystemDone();
  return ok;
}
