#include "vq_bsp_touch.h"

#include "board_sdk.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_trace.h"
#include "vqdebug.h"
#include "vqextrte.h"

#define NO_OF_FINGERS 5

// A finger keeps its position and time after release, so that it can be
// recognised when it touches again quickly.
struct XTouchData {
  int XPos;
  int YPos;
  XUInt32 Ticks;
  XUInt8 TouchId;
  XUInt8 State;
};

static const XUInt32 I2cBaudRate = 100000;
static const XUInt32 I2cClockDivider = 48;
// A finger that comes back within this time and distance is the same one.
static const XUInt32 ReturnTimeMs = 500;
static const int ReturnDistance = 15;

static ft5406_rt_handle_t touchHandle;
static touch_point_t touchArray[FT5406_RT_MAX_TOUCHES];
static int TouchAreaWidth;
static int TouchAreaHeight;
static XTouchData TouchData[NO_OF_FINGERS];
static XTouchEvent TouchEvent[NO_OF_FINGERS];

void VqBspTouchInit(int aWidth, int aHeight) {
  lpi2c_master_config_t config;
  LPI2C_MasterGetDefaultConfig(&config);
  config.baudRate_Hz = I2cBaudRate;
  LPI2C_MasterInit(LPI2C1, &config,
                   CLOCK_GetFreq(kCLOCK_Usb1PllClk) / I2cClockDivider);
  FT5406_RT_Init(&touchHandle, LPI2C1);

  TouchAreaWidth = aWidth;
  TouchAreaHeight = aHeight;
  for (XTouchData& finger : TouchData)
    finger = XTouchData{};
}

void VqBspTouchDone() {}

static int Distance(int aA, int aB) {
  return aA > aB ? aA - aB : aB - aA;
}

static int FindFingerById(XUInt8 aTouchId) {
  for (int i = 0; i < NO_OF_FINGERS; i++)
    if (TouchData[i].State != VQ_BSP_TOUCH_IDLE &&
        TouchData[i].TouchId == aTouchId)
      return i;
  return -1;
}

// The last free slot that released near (x, y) lately, else the first free
// one; -1 when every slot is in use.
static int FindFreeFinger(int aX, int aY, XUInt32 aNow) {
  int returning = -1;
  int first = -1;
  for (int i = 0; i < NO_OF_FINGERS; i++) {
    const XTouchData& finger = TouchData[i];
    if (finger.State != VQ_BSP_TOUCH_IDLE) continue;
    if (first < 0) first = i;
    // Counted as a difference, so the tick counter may wrap.
    if (aNow - finger.Ticks < ReturnTimeMs &&
        Distance(finger.XPos, aX) <= ReturnDistance &&
        Distance(finger.YPos, aY) <= ReturnDistance)
      returning = i;
  }
  return returning >= 0 ? returning : first;
}

static XUInt8 NextState(const XTouchData& aFinger, int aX, int aY) {
  if (aX != aFinger.XPos) return VQ_BSP_TOUCH_MOVE;
  return aY == aFinger.YPos ? VQ_BSP_TOUCH_HOLD : VQ_BSP_TOUCH_MOVE;
}

static void TrackContact(const touch_point_t& aContact, XUInt32 aNow,
                         bool (&aSeen)[NO_OF_FINGERS]) {
  // The panel is mounted with its axes exchanged.
  const int x = aContact.TOUCH_Y;
  const int y = aContact.TOUCH_X;
  if (x > TouchAreaWidth || y > TouchAreaHeight) return;

  int slot = FindFingerById(aContact.TOUCH_ID);
  XUInt8 state;
  if (slot >= 0) {
    // A second record of an id in one report is a glitch of the controller:
    // taken as a move, it would turn the finger's down into a move that no
    // view has seen pressed.
    if (aSeen[slot]) return;
    state = NextState(TouchData[slot], x, y);
  } else {
    slot = FindFreeFinger(x, y, aNow);
    if (slot < 0) return;
    state = VQ_BSP_TOUCH_DOWN;
  }

  aSeen[slot] = true;
  TouchData[slot] = XTouchData{x, y, aNow, aContact.TOUCH_ID, state};
}

static int EmitEvents(const bool (&aSeen)[NO_OF_FINGERS]) {
  int count = 0;
  for (int i = 0; i < NO_OF_FINGERS; i++) {
    XTouchData& finger = TouchData[i];
    XInt32 state;
    if (aSeen[i]) {
      if (finger.State == VQ_BSP_TOUCH_HOLD) continue;
      state = finger.State;
    } else if (finger.State != VQ_BSP_TOUCH_IDLE) {
      state = VQ_BSP_TOUCH_UP;
      finger.State = VQ_BSP_TOUCH_IDLE;
    } else {
      continue;
    }
    TouchEvent[count] = XTouchEvent{finger.XPos, finger.YPos, i, state};
    VqBspTraceTouch(TouchEvent[count++]);
  }
  return count;
}

int VqBspTouchGetEvents(XTouchEvent** aTouchEvent) {
  int contacts = 0;
  VqBspClockCpuLoadSetIdle();
  const status_t status =
      FT5406_RT_GetMultiTouch(&touchHandle, &contacts, touchArray);
  VqBspClockCpuLoadSetActive();
  if (status != kStatus_Success) {
    VqPrint("VqBspTouchGetEvents: error reading touch controller\n");
    return 0;
  }

  bool seen[NO_OF_FINGERS] = {};
  const XUInt32 now = VqGetTicks();
  for (int i = 0; i < contacts; i++)
    TrackContact(touchArray[i], now, seen);

  const int count = EmitEvents(seen);
  if (aTouchEvent) *aTouchEvent = TouchEvent;
  return count;
}
