/*
 * Brings the board and the engine up, runs one pass of the main loop per VqProcess call, and takes
 * it all down again. A pass gathers work from the device, touches, timers and signals; without any
 * it waits, otherwise it redraws if the root asks for it and then reclaims memory. RootObject,
 * Viewport and DisplayInfo are shared by all of this and filled in by VqInitWithRoot, so it must
 * have returned 1 before the other steps run.
 */
#include "vqmain.h"

#include "ApplicationApplication.h"
#include "DeviceDriver.h"
#include "GraphicsCanvas.h"
#include "board_config.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_event.h"
#include "vq_bsp_touch.h"
#include "vqdebug.h"
#include "vqgfx.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqslot.h"
#include "vqstart.h"
#include "vqtimer.h"

CoreRoot RootObject;
XViewport* Viewport;
XDisplayInfo DisplayInfo;

// Progress lines and the information table share one column.
static const int LabelWidth = 45;

// Pads to 45 columns and leaves the line open for a result or value; a longer text is not cut.
static void Label(const char* aText) { VqPrint("%-*s", LabelWidth, aText); }
static void Ok() { VqPrint("[OK]\n"); }
static void Failed() { VqPrint("[failed]\n"); }

int VqInit() { return VqInitWithRoot(VqApplicationClass); }

// Returns 0 at the first step that reports failure and leaves the earlier ones in place. The order
// matters: the display fills in DisplayInfo, which the touch driver and the viewport need, and the
// heap comes before the first object.
int VqInitWithRoot(const XClassInfo* aRootClass) {
  VqBspClockInit();
  // A clock that reads earlier than the minimum gets the default time; any other time is kept.
  if (VqBspClockGetTime() < RTC_MINIMUM_TIME)
    VqBspClockSetTime(RTC_DEFAULT_TIME);

  Label("Initialize Display...");
  VqBspDisplayInit(&DisplayInfo);
  Ok();

  Label("Initialize Touch Driver...");
  VqBspTouchInit(DisplayInfo.DisplayWidth, DisplayInfo.DisplayHeight);
  Ok();

  Label("Initialize Memory Manager...");
  VqStartHeap();
  Ok();

  Label("Initialize Graphics Engine...");
  if (!VqInitGraphicsEngine(nullptr)) {
    Failed();
    return 0;
  }
  Ok();

  Label("Create Vequa Root Object...");
  RootObject =
      static_cast<CoreRoot>(VqNewObjectIndirect(aRootClass, 0));
  if (!RootObject) {
    Failed();
    return 0;
  }
  Ok();
  // The lock keeps the root alive through the VqReclaimMemory of each working pass, until VqDone
  // unlocks it.
  VqLockObject(RootObject);
  CoreRoot__Initialize(RootObject, VqScreenSize);

  Label("Create Vequa Viewport...");
  Viewport = VqInitDisplayViewport(VqScreenSize, DisplayInfo);
  if (!Viewport) {
    Failed();
    return 0;
  }
  Ok();

  // Comes last because the auto demo looks for its timer in RootObject.
  DeviceDriver_Initialize();
  return 1;
}

// Hands the waiting events to the root in order and returns nonzero if it reported work for at
// least one. Later events are delivered even when an earlier one has already set the result.
static XBool DispatchTouch() {
  XTouchEvent* events = nullptr;
  const int count = VqBspTouchGetEvents(&events);
  XBool work = 0;

  for (int i = 0; i < count; i++) {
    const XTouchEvent& event = events[i];
    const XPoint pos = {event.XPos, event.YPos};

    switch (event.State) {
    case VQ_BSP_TOUCH_DOWN:
      work |= CoreRoot__DriveMultiTouchHitting(RootObject, 1, event.Finger, pos);
      break;
    case VQ_BSP_TOUCH_MOVE:
      work |= CoreRoot__DriveMultiTouchMovement(RootObject, event.Finger, pos);
      break;
    case VQ_BSP_TOUCH_UP:
      work |= CoreRoot__DriveMultiTouchHitting(RootObject, 0, event.Finger, pos);
      break;
    default:
      break;
    }
  }
  return work;
}

static void UpdateFullScreen(GraphicsCanvas aCanvas) {
  // Without a bitmap the frame is skipped, and VqEndUpdate is not called either.
  XBitmap* bitmap = VqBeginUpdate(Viewport);
  if (!bitmap)
    return;

  GraphicsCanvas__AttachBitmap(aCanvas, reinterpret_cast<XHandle>(bitmap));
  const XRect area = CoreRoot__UpdateGE20(RootObject, aCanvas);
  GraphicsCanvas__DetachBitmap(aCanvas);
  VqEndUpdate(Viewport, area);
}

// Partial and scratch-pad displays take the dirty regions piece by piece, as
// far as their driver narrows each one.
static void UpdateInPieces(GraphicsCanvas aCanvas, XRect aArea) {
  const XBool scratchPad =
      DisplayInfo.UpdateMode == VQ_BSP_DISPLAY_UPDATE_SCRATCHPAD;
  const XInt32 regions = CoreRoot__BeginUpdate(RootObject);

  // A scratch-pad display goes through all regions, the last one first. Otherwise the loop body
  // runs once, if there are regions at all, and the driver starts from the empty rectangle passed
  // in.
  for (XInt32 region = regions - 1; region >= 0; region--) {
    if (scratchPad)
      aArea = CoreRoot__GetUpdateRegion(RootObject, region);

    // The driver may change aArea on each call, and drawing goes on until it returns zero.
    while (VqBspDisplayGetUpdateArea(&aArea)) {
      XBitmap* bitmap = VqBeginUpdateArea(Viewport, aArea);
      GraphicsCanvas__AttachBitmap(aCanvas, reinterpret_cast<XHandle>(bitmap));
      CoreRoot__UpdateCanvas(RootObject, aCanvas, aArea.Point1);
      GraphicsCanvas__DetachBitmap(aCanvas);
      VqEndUpdate(Viewport, aArea);
    }

    if (!scratchPad)
      break;
  }
  CoreRoot__EndUpdate(RootObject);
}

static void UpdateScreen() {
  // A new canvas for each update; nothing holds it afterwards, so the VqReclaimMemory at the end
  // of the pass can take it.
  GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
  if (!canvas)
    return;

  if (DisplayInfo.UpdateMode == VQ_BSP_DISPLAY_UPDATE_NORMAL)
    UpdateFullScreen(canvas);
  else
    UpdateInPieces(canvas, XRect{});
}

// Returns 1 in every case, so the loop in main doesn't end by itself.
int VqProcess() {
  // All four sources run before the results are tested, so busy touches can't hold up timers or
  // signals.
  const int deviceWork = DeviceDriver_ProcessData();
  const XBool touchWork = DispatchTouch();
  const int timerWork = VqProcessTimers();
  const int signalWork = VqProcessSignals();

  if (!deviceWork && !touchWork && !timerWork && !signalWork) {
    // Waits no longer than the next timer allows, and skips redraw and reclaim, as nothing has
    // changed.
    VqBspEventWait(VqNextTimerExpiration());
    return 1;
  }

  if (CoreRoot__DoesNeedUpdate(RootObject))
    UpdateScreen();

  VqVerifyHeap();
  // Comes after drawing, when the pass no longer needs the objects it made.
  VqReclaimMemory();
  return 1;
}

// Undoes the start-up from the top down: the root goes while engine and heap still work, and the
// heap outlives the graphics engine.
void VqDone() {
  DeviceDriver_Deinitialize();

  Label("Shutting down Application...");
  VqDoneViewport(Viewport);
  // Releases the lock from start-up, so that the reclaim below can free the root.
  VqUnlockObject(RootObject);
  VqReclaimMemory();
  Ok();

  Label("Deinitialize Graphics Engine...");
  VqDoneGraphicsEngine();
  Ok();

  VqDoneHeap();
  VqBspTouchDone();
  VqBspDisplayDone();
}

#define TEMPIX_STRINGIFY(x) #x
// The extra level expands the arguments first; TEMPIX_STRINGIFY alone would give the text __GNUC__
// instead of its number. 1, 2 and 3 become "1.2.3".
#define TEMPIX_VERSION_TEXT(a, b, c)                                           \
  TEMPIX_STRINGIFY(a) "." TEMPIX_STRINGIFY(b) "." TEMPIX_STRINGIFY(c)

static const char CompilerVersion[] =
    TEMPIX_VERSION_TEXT(__GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);

static void Rule() {
  VqPrint("---------------------------------------------\n");
}

// The major number is in the upper 16 bits, the minor in the lower: 0x00010002 prints as 1.02.
static void Version(const char* aLabel, XUInt32 aVersion) {
  Label(aLabel);
  VqPrint("%u.%02u \n", aVersion >> 16, aVersion & 0xFFFF);
}

static void Text(const char* aLabel, const char* aValue) {
  Label(aLabel);
  VqPrint("%s      \n", aValue);
}

static void Address(const char* aLabel, XUInt32 aValue) {
  Label(aLabel);
  VqPrint("0x%08X  \n", aValue);
}

void VqPrintSystemInfo() {
  Rule();
  Text("Target system", PLATFORM_STRING);
  Text("Color format", "RGB565");
  Address("MemoryPool address", MEMORY_POOL_ADDR);
  Label("MemoryPool size");
  VqPrint("%u bytes\n", MEMORY_POOL_SIZE);
  Address("Framebuffer address", DisplayInfo.FrameBuffer);
  Address("Doublebuffer address", DisplayInfo.DoubleBuffer);
  Label("Framebuffer size");
  VqPrint("%u x %u \n", DisplayInfo.BufferWidth, DisplayInfo.BufferHeight);
  Label("VqScreeenSize");
  VqPrint("%d x %d \n", VqScreenSize.X, VqScreenSize.Y);
  // This row and those down to the flash device are fixed text, not queried, so a change of
  // configuration must be repeated here.
  Text("Graphics accelerator", "PXP");
  Text("Vector graphics support", "enabled");
  Text("Warp function support", "enabled");
  Text("Index8 bitmap resource format", "enabled");
  Text("RGB565 bitmap resource format", "enabled");
  Text("Bidirectional text support", "enabled");
  Text("Operating system", "none");
  Text("External flash device", "Hyper Flash");
  Text("Toolchain", TEMPIX_TOOLCHAIN);
  Text("C++-Compiler version", CompilerVersion);
  Label("Build date and time");
  // The time this file was compiled; a build that doesn't recompile it shows the old one.
  VqPrint("%s, %s  \n", __DATE__, __TIME__);
  Version("Runtime Environment (RTE) version", VQ_RTE_VERSION);
  Version("Graphics Engine (GFX) version", VQ_GFX_VERSION);
  Label("Max surface cache size");
  VqPrint("%u bytes\n", VQ_MAX_SURFACE_CACHE_SIZE);
  Label("Glyph cache size");
  VqPrint("%u x %u \n", VQ_MAX_GLYPH_SURFACE_WIDTH, VQ_MAX_GLYPH_SURFACE_HEIGHT);
  Label("Max issue tasks");
  VqPrint("%u      \n", VQ_MAX_ISSUE_TASKS);
  Label("Surface rotation");
  VqPrint("%u      \n", 0);
  Rule();
}
