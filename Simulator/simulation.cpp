/*
 * Drives one run of the firmware, from checked options to an exit status. Prepare validates the
 * set-up and opens the window and console, PowerUp configures the board and queues the actions,
 * and RunFirmware runs until the end; they must be called in that order. During the run the board
 * calls back into the static functions here, which get their object through a context pointer, so
 * the Simulation must stay in place until the run is over. Output that fails on the way does not
 * stop the firmware but is remembered in two flags that turn a status of 0 into 1.
 */
#include "simulation.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "DeviceDriver.h"
#include "screenshot.h"
#include "shown.h"
#include "sim_soc.h"
#include "vq_bsp_trace.h"

// About one window update per frame of the panel.
static const uint64_t WindowUpdateMs = 16;

Simulation::Simulation() = default;

// Closes just the file that Prepare opened; stdout belongs to the process.
Simulation::~Simulation() {
  if (console != stdout)
    std::fclose(console);
}

static bool IsFolder(const std::string& aFile) {
  struct stat info;
  return stat(aFile.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// PATH_MAX counts the final NUL, hence >=, while NAME_MAX does not, hence >. Each part between
// slashes is measured by itself: "out/a.png" is checked as 3 and then 5 characters.
static bool NameTooLong(const std::string& aFile) {
  if (aFile.size() >= PATH_MAX)
    return true;
  size_t begin = 0;
  for (size_t slash; (slash = aFile.find('/', begin)) != std::string::npos;
       begin = slash + 1)
    if (slash - begin > NAME_MAX)
      return true;
  return aFile.size() - begin > NAME_MAX;
}

// Gathers the names the run may write and tests them before anything is opened, so a bad path
// shows up at the start and not minutes into a run. This does not prove that a write will succeed;
// Write and ConsoleLost handle what fails later.
std::string Simulation::CheckOutputFiles() const {
  std::vector<std::string> files;
  for (const Screenshot& shot : options.screenshots)
    files.push_back(shot.file);
  for (const ScriptEvent& event : events)
    if (event.kind == ScriptEvent::Screenshot)
      files.push_back(event.file);
  if (!options.recordPattern.empty())
    files.push_back(options.recordPattern);
  if (!options.consoleFile.empty())
    files.push_back(options.consoleFile);
  if (!options.screenshotFolder.empty() && !IsFolder(options.screenshotFolder))
    return Shown(options.screenshotFolder) + ": no such folder (--screenshot-folder)";
  for (const std::string& file : files) {
    // Tested first, because stat also fails on an overlong name and the folder test would then
    // blame a missing folder.
    if (NameTooLong(file))
      return Shown(file) + ": the name is too long";
    if (!FolderExists(file))
      return Shown(file) + ": its folder does not exist";
    if (IsFolder(file))
      return Shown(file) + ": is a folder";
  }
  // The loop above looked at the pattern as literal text; here it is expanded, so "f%d" is tested
  // as "f0".
  if (!options.recordPattern.empty()) {
    const std::string first = FrameFileName(options.recordPattern, 0);
    if (IsFolder(first))
      return Shown(first) + ": is a folder";
  }
  return "";
}

// A screenshot after the end would never be taken: refused. Input after the
// end would never arrive: warned about.
std::string Simulation::CheckDuration() const {
  if (!options.durationMs)
    return "";
  const uint64_t end = *options.durationMs;
  const std::string after =
      " s, after the end of the run at " + SecondsText(end) + " s (--duration)";
  // A picture at exactly the end is accepted: with a duration of 2.5 s, 2500 ms passes and 2501 ms
  // is refused.
  for (const Screenshot& shot : options.screenshots)
    if (shot.atMs > end)
      return "--screenshot " + Quoted(SecondsText(shot.atMs) + ":" + shot.file) +
             ": at " + SecondsText(shot.atMs) + after;
  for (const ScriptEvent& event : events) {
    if (event.atMs <= end)
      continue;
    const std::string where = Shown(options.scriptFile) + ":" +
                              std::to_string(event.line) + ": ";
    if (event.kind == ScriptEvent::Screenshot)
      return where + "screenshot at " + SecondsText(event.atMs) + after;
    // The loop goes on after a warning, so each late input gets its own line until a late
    // screenshot, if there is one, ends the check with an error.
    std::fprintf(stderr, "tempix_sim: warning: %sinput at %s%s; it never "
                 "happens\n", where.c_str(), SecondsText(event.atMs).c_str(),
                 after.c_str());
  }
  return "";
}

// The order matters: the script must be loaded before the checks, which read its events, and the
// checks come before anything visible or written.
std::string Simulation::Prepare(const Options& aOptions) {
  options = aOptions;

  if (!options.scriptFile.empty()) {
    ParsedScript script = LoadScript(options.scriptFile);
    if (!script.error.empty())
      return script.error;
    events = std::move(script.events);
  }
  std::string problem = CheckOutputFiles();
  if (problem.empty())
    problem = CheckDuration();
  if (!problem.empty())
    return problem;

  // The window first: a run that cannot start leaves no console file.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // An explicit window request is tried even without a display, so that the user gets Open's
  // reason.
  if (options.window || (!options.headless && display)) {
    window = std::make_unique<Window>();
    const std::string missing = window->Open(options.scale, options.screenshotFolder);
    if (!missing.empty()) {
      // Dropping the object makes Windowed() false and lets PowerUp choose virtual time.
      window.reset();
      // Only an explicit request makes this fatal; otherwise the run goes on headless.
      if (options.window)
        return "--window: " + missing;
      std::fprintf(stderr, "tempix_sim: %s; running headless\n",
                   missing.c_str());
    }
  }
  if (!window && !options.durationMs)
    std::fprintf(stderr, "tempix_sim: running headless without --duration: "
                         "until interrupted (Ctrl-C)\n");

  if (!options.consoleFile.empty()) {
    console = std::fopen(options.consoleFile.c_str(), "w");
    if (!console) {
      // Restored because the destructor would otherwise pass a null pointer to fclose.
      console = stdout;
      return Shown(options.consoleFile) + ": cannot write the console file (" +
             std::strerror(errno) + ")";
    }
    consoleName = options.consoleFile;
  }
  // Line by line, so that an interrupted run keeps what it printed.
  std::setvbuf(console, nullptr, _IOLBF, 0);
  return "";
}

// Reports the first failure only. WriteConsole comes here for each character that fails, which
// would otherwise flood stderr.
void Simulation::ConsoleLost(int aError) {
  if (consoleLost)
    return;
  consoleLost = true;
  std::fprintf(stderr, "tempix_sim: %s: cannot write the console (%s)\n",
               Shown(consoleName).c_str(), std::strerror(aError));
}

// The UART ends lines with CR LF; the host's files and terminals want LF.
void Simulation::WriteConsole(char aChar, void* aSimulation) {
  Simulation& self = *static_cast<Simulation*>(aSimulation);
  if (aChar != '\r' && std::fputc(aChar, self.console) == EOF)
    self.ConsoleLost(errno);
}

// A failed picture is reported at once and the run goes on; outputLost carries the failure to the
// exit status.
void Simulation::Write(const std::string& aFile) {
  std::string error;
  if (WriteScreenshot(aFile, &error))
    return;
  std::fprintf(stderr, "tempix_sim: %s\n", error.c_str());
  outputLost = true;
}

// Runs when the board reaches an event's time. aScheduled points into the scheduled vector, which
// must not be changed while actions are pending.
void Simulation::Apply(void* aScheduled) {
  const Scheduled& scheduled = *static_cast<const Scheduled*>(aScheduled);
  const ScriptEvent& event = scheduled.event;
  switch (event.kind) {
  case ScriptEvent::Down:
    sim::TouchDown(event.id, event.x, event.y);
    break;
  case ScriptEvent::Move:
    sim::TouchMove(event.id, event.x, event.y);
    break;
  case ScriptEvent::Up:
    sim::TouchUp(event.id);
    break;
  case ScriptEvent::ButtonPress:
    sim::ButtonSet(true);
    break;
  case ScriptEvent::ButtonRelease:
    sim::ButtonSet(false);
    break;
  case ScriptEvent::Screenshot:
    scheduled.simulation->Write(event.file);
    break;
  case ScriptEvent::Nak: {
    Simulation& self = *scheduled.simulation;
    const uint64_t endMs = event.atMs + event.forMs;
    // Keeps the latest end among overlapping naks. One at 1000 ms for 500 and one at 1200 ms for
    // 100 end at 1500 and 1300, and nakEndMs stays 1500.
    if (endMs > self.nakEndMs) self.nakEndMs = endMs;
    sim::TouchFail(true);
    sim::At(endMs, EndNak, &self);
    break;
  }
  }
}

void Simulation::EndNak(void* aSimulation) {
  const Simulation& self = *static_cast<const Simulation*>(aSimulation);
  // Each nak schedules its own call. In the example above the call at 1300 finds 1500 still ahead
  // and does nothing; the one at 1500 lets the controller answer again.
  if (sim::NowNs() / 1000000 >= self.nakEndMs) sim::TouchFail(false);
}

// Frame k at k / fps seconds, to the millisecond; a frame that cannot be
// written ends the recording.
void Simulation::RecordFrame(void* aSimulation) {
  Simulation& self = *static_cast<Simulation*>(aSimulation);
  const bool lost = self.outputLost;
  self.Write(FrameFileName(self.options.recordPattern, self.recordedFrames));
  if (self.outputLost && !lost) {
    std::fprintf(stderr, "tempix_sim: recording stopped\n");
    return;
  }
  self.recordedFrames++;
  // Derived from the frame count and not by adding a rounded interval, so errors do not add up: at
  // 30 fps the frames fall at 33, 66 and 100 ms. The cast keeps the product from overflowing an
  // int.
  sim::At(uint64_t(self.recordedFrames) * 1000 / self.options.fps,
          RecordFrame, aSimulation);
}

void Simulation::UpdateWindow(void* aSimulation) {
  Simulation& self = *static_cast<Simulation*>(aSimulation);
  self.window->Update();
  // Counted from now, unlike the recorded frames: after a slow update the next one simply comes
  // later, with no backlog to catch up on.
  sim::At(sim::NowNs() / 1000000 + WindowUpdateMs, UpdateWindow, aSimulation);
}

void Simulation::PowerUp() {
  sim::Config config;
  // A window needs the pace of a real clock; headless runs need not wait for it.
  config.time = window ? sim::TimeMode::Real : sim::TimeMode::Virtual;
  config.durationMs = options.durationMs.value_or(0);
  config.rtcSeconds = options.rtcSeconds.value_or(uint32_t(std::time(nullptr)));
  config.console = WriteConsole;
  config.consoleContext = this;
  sim::PowerUp(config);
  VqBspTraceInput(options.traceInput);
  DeviceDriver_AutoDemo = options.autoDemo;

  // Clears what an earlier PowerUp left, so its events are not queued twice.
  scheduled.clear();
  nakEndMs = 0;
  for (const ScriptEvent& event : events)
    scheduled.push_back({this, event});
  // Command line pictures become script events, so Apply handles both kinds alike.
  for (const Screenshot& shot : options.screenshots) {
    ScriptEvent event{};
    event.atMs = shot.atMs;
    event.kind = ScriptEvent::Screenshot;
    event.file = shot.file;
    scheduled.push_back({this, event});
  }
  // A second loop on purpose: push_back may move the elements, so their addresses are taken only
  // once the vector has its final size.
  for (Scheduled& item : scheduled)
    sim::At(item.event.atMs, Apply, &item);
  // Reset before the first RecordFrame, which uses it as the number in the file name.
  recordedFrames = 0;
  if (!options.recordPattern.empty())
    sim::At(0, RecordFrame, this);
  if (window)
    sim::At(0, UpdateWindow, this);
}

int Simulation::RunFirmware() {
  const int result = sim::Run(VqFirmwareMain);
  // The flush brings out errors in text still buffered, and ferror remembers those of earlier
  // writes.
  if (std::fflush(console) != 0 || std::ferror(console))
    ConsoleLost(errno);
  if (recordedFrames)
    std::fprintf(stderr, "tempix_sim: %d frames recorded as %s\n",
                 recordedFrames, Shown(options.recordPattern).c_str());
  // A nonzero status from the firmware is passed on unchanged, even when output was lost too.
  return result == 0 && (consoleLost || outputLost) ? 1 : result;
}

int Simulation::Run() {
  PowerUp();
  return RunFirmware();
}
