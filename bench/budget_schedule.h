// The frame budget's schedule, the same on the emulated core and on the
// simulator: after the firmware's own start-up and the clock's first morph,
// each screen at rest, each of the six slides between the clock and the
// other screens, and the countdown, one after the other through the main
// loop as it runs on the board. The screens are switched by the slots the
// touch areas call, so no finger takes time of its own.
//
// Each target brings its meter: NowNs(), the SoC time, and BusyNs(), the
// time the core worked since power-up as the board support's CPU-load marks
// see it (the waits between its idle and active marks left out).
#pragma once

#include <algorithm>
#include <stdint.h>

#include "ApplicationApplication.h"
#include "CoreDialogContext.h"
#include "CoreTaskQueue.h"
#include "TempixClockScreen.h"
#include "TempixSettingsScreen.h"
#include "TempixStyleScreen.h"
#include "TempixTimerScreen.h"
#include "vqdebug.h"
#include "vqmain.h"

namespace budget {

constexpr uint64_t NsPerMs = 1000000;
// The first morph from 0 to the time is over.
constexpr uint64_t StartMs = 3000;
// The clock at rest: its seconds morph and the bubble drifts; ten seconds
// hold ten morphs.
constexpr uint32_t ClockRestMs = 10000;
constexpr uint32_t RestMs = 5000;
constexpr uint32_t CountdownMs = 10000;
// A slide takes 500 ms; one still running after this is reported.
constexpr uint32_t SlideLimitMs = 2000;
// 2:30 on the timer, in its hundredths of a second.
constexpr XInt32 CountdownFrom = 15000;
// More than 60 frames a second over the longest phase.
constexpr int MaxFrames = 1024;

// --- The screens -----------------------------------------------------------

inline TempixTempix App() {
  ApplicationApplication root =
      VqCastObjectTo(RootObject, ApplicationApplication);
  return root ? &root->TempixTempix : nullptr;
}

// The screen in front: the application group's one dialog.
inline CoreGroup Shown() {
  TempixTempix app = App();
  CoreDialogContext top = app ? app->dialogStack : nullptr;
  return top ? top->group : nullptr;
}

// While a fader waits or runs, the screens are switching.
inline bool Switching() {
  TempixTempix app = App();
  CoreTaskQueue queue = app ? app->fadersQueue : nullptr;
  return queue && (queue->current || queue->first);
}

inline TempixClockScreen ShownClock() {
  return VqCastObjectTo(Shown(), TempixClockScreen);
}

// Each returns false when the screen it acts on is not in front.
inline bool ShowSettings() {
  TempixClockScreen clock = ShownClock();
  if (clock) TempixClockScreen_onShowSettings(clock, nullptr);
  return clock;
}

inline bool ShowTimer() {
  TempixClockScreen clock = ShownClock();
  if (clock) TempixClockScreen_onShowTimer(clock, nullptr);
  return clock;
}

inline bool ShowStyle() {
  TempixClockScreen clock = ShownClock();
  if (clock) TempixClockScreen_onShowStyle(clock, nullptr);
  return clock;
}

inline bool CancelSettings() {
  TempixSettingsScreen settings =
      VqCastObjectTo(Shown(), TempixSettingsScreen);
  if (settings) TempixSettingsScreen_onCancel(settings, nullptr);
  return settings;
}

// As the wheel sets the time and its button starts the countdown.
inline bool StartCountdown() {
  TempixTimerScreen timer = VqCastObjectTo(Shown(), TempixTimerScreen);
  if (!timer) return false;
  TempixTimerScreen__OnSetTimerCurrent(timer, CountdownFrom);
  TempixTimerWheel__OnSetActive(&timer->RotaryKnob, 1);
  TempixTimerScreen__OnSetActive(timer, 1);
  return true;
}

// Left while the countdown still runs.
inline bool DismissTimer() {
  TempixTimerScreen timer = VqCastObjectTo(Shown(), TempixTimerScreen);
  if (timer) TempixTimerScreen_onDismiss(timer, nullptr);
  return timer;
}

inline bool DismissStyle() {
  TempixStyleScreen style = VqCastObjectTo(Shown(), TempixStyleScreen);
  if (style) TempixStyleScreen_onDismiss(style, nullptr);
  return style;
}

// --- The phases ------------------------------------------------------------

struct Phase {
  const char* name;
  bool (*start)(); // null: nothing to do, the screen just goes on
  uint32_t restMs; // 0: a slide, measured until the switch is over
};

constexpr Phase Phases[] = {
    {"clock at rest", nullptr, ClockRestMs},
    {"clock to settings", ShowSettings, 0},
    {"settings at rest", nullptr, RestMs},
    {"settings to clock", CancelSettings, 0},
    {"clock to timer", ShowTimer, 0},
    {"timer at rest", nullptr, RestMs},
    {"countdown", StartCountdown, CountdownMs},
    {"timer to clock", DismissTimer, 0},
    {"clock to style", ShowStyle, 0},
    {"style at rest", nullptr, RestMs},
    {"style to clock", DismissStyle, 0},
};
constexpr int NoOfPhases = sizeof Phases / sizeof *Phases;

struct Figures {
  uint32_t frames;
  uint64_t medianNs; // of the frames' busy times
  uint64_t worstNs;
  uint64_t busyNs;
  uint64_t elapsedNs;
};

// --- Running them ------------------------------------------------------------

template <class Meter> void RunUntilMs(Meter& aMeter, uint64_t aMs) {
  while (aMeter.NowNs() < aMs * NsPerMs)
    VqProcess();
}

// A frame is the work of the main-loop pass that drew it; the first one
// also carries the switch its phase started with.
template <class Meter>
bool RunPhase(Meter& aMeter, const Phase& aPhase, Figures& aFigures) {
  static uint64_t frameNs[MaxFrames];
  const uint64_t startNs = aMeter.NowNs();
  const uint64_t startBusyNs = aMeter.BusyNs();
  if (aPhase.start && !aPhase.start()) {
    VqPrint("budget: %s: its screen is not in front\n", aPhase.name);
    return false;
  }
  const bool slide = !aPhase.restMs;
  const uint64_t endNs =
      startNs + (slide ? SlideLimitMs : aPhase.restMs) * NsPerMs;

  int frames = 0;
  uint64_t passNs = startBusyNs;
  while (aMeter.NowNs() < endNs && (!slide || Switching())) {
    const XInt32 drawn = RootObject->fpsCounter;
    VqProcess();
    const uint64_t busyNs = aMeter.BusyNs();
    if (RootObject->fpsCounter != drawn && frames < MaxFrames)
      frameNs[frames++] = busyNs - passNs;
    passNs = busyNs;
  }
  if (slide && Switching()) {
    VqPrint("budget: %s: the slide still runs after %u ms\n", aPhase.name,
            SlideLimitMs);
    return false;
  }

  std::sort(frameNs, frameNs + frames);
  aFigures.frames = static_cast<uint32_t>(frames);
  aFigures.medianNs = frames ? frameNs[frames / 2] : 0;
  aFigures.worstNs = frames ? frameNs[frames - 1] : 0;
  aFigures.busyNs = aMeter.BusyNs() - startBusyNs;
  aFigures.elapsedNs = aMeter.NowNs() - startNs;
  return true;
}

// Runs the phases in order from StartMs, handing each one's figures to
// aReport(phase, figures), then the whole run's (phase null, its median
// left 0). Returns false when a phase could not run as planned.
template <class Meter, class Report>
bool RunSchedule(Meter& aMeter, Report aReport) {
  RunUntilMs(aMeter, StartMs);
  Figures whole{};
  for (const Phase& phase : Phases) {
    Figures figures{};
    if (!RunPhase(aMeter, phase, figures)) return false;
    aReport(&phase, figures);
    whole.frames += figures.frames;
    whole.worstNs = std::max(whole.worstNs, figures.worstNs);
    whole.busyNs += figures.busyNs;
    whole.elapsedNs += figures.elapsedNs;
  }
  aReport(nullptr, whole);
  return true;
}

} // namespace budget
