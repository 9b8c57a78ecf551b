/*
 * Boots the firmware in the simulator and makes every main-loop pass a checkpoint. Run powers the
 * board up, schedules the storm and minute events and enters the firmware; the wrapped VqProcess
 * then calls AfterPass on the run that Active points to. Console characters and timed events
 * arrive through static callbacks, which get the run back from their context pointer. Faults
 * gather in result.failures; once it holds one, AfterPass asks for a stop, and Finish adds the
 * end-of-run checks.
 */
#include "soak_run.h"

#include <algorithm>
#include <chrono>

#include "DeviceDriver.h"
#include "sim_soc.h"
#include "vqheap.h"
#include "vqmain.h"
#include "vqobject.h"

// Entry of the firmware (its `main`, renamed for the host).
int VqFirmwareMain();

// Set only around sim::Run; the wrapper takes no argument that could carry the run.
static SoakRun* Active;
static const uint64_t MsPerMinute = 60000;
// The storm starts once the first screen is up.
static const uint64_t StormStartMs = 1000;

static uint64_t NowMs() { return sim::NowNs() / 1000000; }

// The firmware's entry calls VqProcess once a pass. The soak is linked with
// --wrap for it (soak/CMakeLists.txt), so that its checks follow every pass
// without a change to the firmware.
extern "C" int __real__Z9VqProcessv();
// The linker's --wrap works on symbols, so the name holds the mangled form of VqProcess(). The
// result goes back unchanged for the firmware's loop to act on.
extern "C" int __wrap__Z9VqProcessv() {
  const int result = __real__Z9VqProcessv();
  if (Active)
    Active->AfterPass();
  return result;
}

void SoakRun::Down(int aFinger, int aX, int aY) {
  if (!screens.Settled())
    result.pressesInChanges++;
  // Kept only to be compared in Up, as the screen may be gone by then. aFinger must be below
  // TouchStorm::MaxFingers, the array's size.
  pressedOn[aFinger] = screens.Top();
  sim::TouchDown(aFinger, aX, aY);
}

void SoakRun::Move(int aFinger, int aX, int aY) {
  sim::TouchMove(aFinger, aX, aY);
}

void SoakRun::Up(int aFinger) {
  if (pressedOn[aFinger] != screens.Top())
    result.releasesOnGoneScreens++;
  sim::TouchUp(aFinger);
}

SoakRun::SoakRun(const SoakConfig& aConfig)
    : config(aConfig), storm(aConfig.seed),
      progress(aConfig.durationMs, aConfig.progress),
      trend(aConfig.warmUpMs, aConfig.objectSlack, aConfig.stringSlack) {}

// The run stops once the pass in which the fault showed is over, so that
// the pass's own reports are complete.
void SoakRun::Fail(const std::string& aWhat) {
  result.failures.push_back(aWhat);
}

void SoakRun::ConsoleChar(char aChar, void* aRun) {
  SoakRun& self = *static_cast<SoakRun*>(aRun);
  if (aChar != '\r')
    std::fputc(aChar, self.config.out);
  // Read before Take, which raises the count: only the first faulty line becomes a failure, though
  // later ones are still counted.
  const bool first = self.console.Faults() == 0;
  if (!self.console.Take(aChar))
    return;
  // The processor stops for good right after this line: say what happened
  // while there is still a process.
  if (self.console.Halted()) {
    self.Fail("the firmware halted at " + std::to_string(NowMs()) + " ms");
    self.Finish();
    self.PrintSummary();
    std::fflush(nullptr);
  } else if (first) {
    self.Fail("the console printed \"" + self.console.FirstFaults().front() +
              "\" at " + std::to_string(NowMs()) + " ms");
  }
}

void SoakRun::StormTick(void* aRun) {
  SoakRun& self = *static_cast<SoakRun*>(aRun);
  // Step gets this run as its TouchSink and returns the board time of the next tick, so the storm
  // keeps rescheduling itself.
  sim::At(self.storm.Step(NowMs(), self), StormTick, aRun);
}

void SoakRun::MinuteDue(void* aRun) {
  SoakRun& self = *static_cast<SoakRun*>(aRun);
  self.minuteDue = true;
  // Rounding down first keeps the marks on whole minutes: an event handled at 60007 ms still
  // schedules 120000. The sample itself waits for AfterPass, when the pass is complete.
  sim::At(NowMs() / MsPerMinute * MsPerMinute + MsPerMinute, MinuteDue, aRun);
}

void SoakRun::TakeSample(uint64_t aMinute) {
  result.samples.push_back({aMinute, VqObjectsMemory, VqNoOfObjects,
                            VqStringsMemory, VqNoOfStrings, VqResourcesMemory,
                            VqMemoryPeak});
}

// One level per spell of rest: the first screen shown again, nothing
// touched and nothing moving between dialogs for restMs.
void SoakRun::TakeRestLevel(uint64_t aNowMs) {
  const char* screen = screens.Current();
  // The first pass fixes home even when no dialog is up; home is then empty, and rest means that
  // no group shows one.
  if (!homeKnown) {
    homeKnown = true;
    home = screen ? screen : "";
  }
  const bool atRest = storm.Quiet() && screens.Settled() &&
                      home == (screen ? screen : "");
  if (!atRest) {
    resting = false;
    return;
  }
  if (!resting) {
    resting = true, restTaken = false;
    restSinceMs = aNowMs;
  }
  // With restMs 300 and rest since 5000, the first pass at 5300 or later takes the level;
  // restTaken then blocks another until the rest is broken.
  if (restTaken || aNowMs < restSinceMs + config.restMs)
    return;
  restTaken = true;
  if (!trend.Take({aNowMs, VqObjectsMemory, VqStringsMemory})) {
    const MemoryLevel& level = trend.FirstGrowth();
    Fail("object and string memory at rest grew to " +
         std::to_string(level.objects) + " and " +
         std::to_string(level.strings) + " bytes at " +
         std::to_string(level.atMs) + " ms, above the " +
         std::to_string(trend.Baseline().objects) + " and " +
         std::to_string(trend.Baseline().strings) +
         " bytes of the first rounds");
  }
}

void SoakRun::AfterPass() {
  const uint64_t now = NowMs();
  result.passes++;

  if (!VqVerifyHeap()) {
    if (result.heapFaults++ == 0) {
      result.firstHeapFaultMs = now;
      Fail("the heap was inconsistent after pass " +
           std::to_string(result.passes) + " at " + std::to_string(now) +
           " ms");
    }
  }

  int total = 0, free = 0;
  VqGetHeapInfo(nullptr, &total, &free, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr);
  result.heapInUseMost = std::max<int64_t>(result.heapInUseMost, total - free);

  const uint32_t scanOut = sim::LcdScanOutAddress();
  // A zero address counts no frame but is still remembered, so the sequence A, 0, A counts two
  // frames and A, A only one.
  if (scanOut && scanOut != lastScanOut)
    result.frames++;
  lastScanOut = scanOut;

  // Must come before TakeRestLevel, which reads the screen and settled state found here.
  screens.Look(RootObject);
  TakeRestLevel(now);

  if (minuteDue) {
    minuteDue = false;
    TakeSample(++minutes);
  }
  if (config.progress && progress.Due(now - startMs))
    progress.Report(now - startMs, WallSeconds());
  if (config.afterPass)
    config.afterPass(now);
  // Comes last, so a failure from a check above stops the run after this same pass.
  if (!result.failures.empty())
    sim::RequestStop();
}

double SoakRun::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       wallStart)
      .count();
}

void SoakRun::WriteSamples() const {
  if (config.samplesFile.empty())
    return;
  FILE* file = std::fopen(config.samplesFile.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "tempix_soak: %s: cannot write the samples\n",
                 config.samplesFile.c_str());
    return;
  }
  std::fprintf(file, "minute,objects bytes,objects,strings bytes,strings,"
                     "resources bytes,memory peak bytes\n");
  for (const MemorySample& s : result.samples)
    std::fprintf(file, "%llu,%lld,%lld,%lld,%lld,%lld,%lld\n",
                 static_cast<unsigned long long>(s.minute),
                 static_cast<long long>(s.objects),
                 static_cast<long long>(s.noOfObjects),
                 static_cast<long long>(s.strings),
                 static_cast<long long>(s.noOfStrings),
                 static_cast<long long>(s.resources),
                 static_cast<long long>(s.memoryPeak));
  std::fclose(file);
}

// The order of the checks matters. A failure stops the run early, so a short board time is
// reported only when nothing else failed, and missing screens only when the demo had its full
// time. The last minute may end without a pass to sample it: nine samples after 600000 ms make 9 <
// 10, and minute 10 is added before the samples are written.
void SoakRun::Finish() {
  result.boardMs = NowMs() - startMs;
  result.memoryPeak = VqMemoryPeak;
  result.storm = storm.Stats();
  // The minute that ends with the run.
  if (result.samples.size() < result.boardMs / MsPerMinute)
    TakeSample(result.boardMs / MsPerMinute);
  result.screens = screens.Visited();

  // Without a pass seen, the wrap missed the loop and nothing was checked.
  if (result.passes == 0)
    Fail("no main-loop pass was seen: the soak's checks never ran");
  if (result.failures.empty() && result.boardMs < config.durationMs)
    Fail("the firmware's entry returned after " +
         std::to_string(result.boardMs) + " ms");
  if (result.autoDemo && result.failures.empty())
    for (const std::string& name : config.expectedScreens)
      if (!result.screens.count(name))
        result.missingScreens.push_back(name);
  if (!result.missingScreens.empty()) {
    std::string names;
    for (const std::string& name : result.missingScreens)
      names += (names.empty() ? "" : ", ") + name;
    Fail("screens never shown: " + names);
  }
  WriteSamples();
}

SoakResult SoakRun::Run() {
  sim::Config soc;
  soc.time = sim::TimeMode::Virtual;
  soc.durationMs = config.durationMs;
  soc.rtcSeconds = config.rtcSeconds;
  soc.console = ConsoleChar;
  soc.consoleContext = this;
  sim::PowerUp(soc);
  startMs = NowMs();
  // Set before the firmware is entered, as it reads the switch at start-up.
  DeviceDriver_AutoDemo = config.autoDemo;
  result.autoDemo = config.autoDemo;

  if (config.storm)
    sim::At(StormStartMs, StormTick, this);
  sim::At(MsPerMinute, MinuteDue, this);

  Active = this;
  wallStart = std::chrono::steady_clock::now();
  sim::Run(VqFirmwareMain);
  result.wallSeconds = WallSeconds();
  Active = nullptr;

  Finish();
  return result;
}
