#include "simulation.h"

#include <cstdlib>
#include <ctime>

#include "screenshot.h"
#include "sim_soc.h"

// About one window update per frame of the panel.
static const uint64_t WindowUpdateMs = 16;

Simulation::Simulation() = default;
Simulation::~Simulation() = default;

std::string Simulation::CheckOutputFolders() const {
  std::vector<std::string> files;
  for (const Screenshot& shot : options.screenshots)
    files.push_back(shot.file);
  for (const ScriptEvent& event : events)
    if (event.kind == ScriptEvent::Screenshot)
      files.push_back(event.file);
  if (!options.recordPattern.empty())
    files.push_back(options.recordPattern);
  for (const std::string& file : files)
    if (!FolderExists(file))
      return file + ": its folder does not exist";
  return "";
}

std::string Simulation::Prepare(const Options& aOptions) {
  options = aOptions;

  if (!options.scriptFile.empty()) {
    ParsedScript script = LoadScript(options.scriptFile);
    if (!script.error.empty())
      return script.error;
    events = std::move(script.events);
  }
  const std::string folders = CheckOutputFolders();
  if (!folders.empty())
    return folders;

  if (!options.consoleFile.empty()) {
    console = std::fopen(options.consoleFile.c_str(), "w");
    if (!console)
      return options.consoleFile + ": cannot write the console file";
  }

  // Without --window a missing display quietly means headless.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (options.window || (!options.headless && display)) {
    window = std::make_unique<Window>();
    const std::string problem = window->Open(options.scale);
    if (!problem.empty()) {
      window.reset();
      if (options.window)
        return "--window: " + problem;
      std::fprintf(stderr, "tempix_sim: %s; running headless\n",
                   problem.c_str());
    }
  }
  return "";
}

// The UART ends lines with CR LF; the host's files and terminals want LF.
void Simulation::WriteConsole(char aChar, void* aContext) {
  if (aChar != '\r')
    std::fputc(aChar, static_cast<FILE*>(aContext));
}

static void Write(const std::string& aFile) {
  std::string error;
  if (!WriteScreenshot(aFile, &error))
    std::fprintf(stderr, "tempix_sim: %s\n", error.c_str());
}

void Simulation::Apply(void* aEvent) {
  const ScriptEvent& event = *static_cast<const ScriptEvent*>(aEvent);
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
    Write(event.file);
    break;
  }
}

void Simulation::TakeScreenshot(void* aShot) {
  Write(static_cast<const Screenshot*>(aShot)->file);
}

// Frame k at k / fps seconds, to the millisecond.
void Simulation::RecordFrame(void* aSimulation) {
  Simulation& self = *static_cast<Simulation*>(aSimulation);
  Write(FrameFileName(self.options.recordPattern, self.recordedFrames));
  self.recordedFrames++;
  sim::At(uint64_t(self.recordedFrames) * 1000 / self.options.fps,
          RecordFrame, aSimulation);
}

void Simulation::UpdateWindow(void* aSimulation) {
  Simulation& self = *static_cast<Simulation*>(aSimulation);
  self.window->Update();
  sim::At(sim::NowNs() / 1000000 + WindowUpdateMs, UpdateWindow, aSimulation);
}

void Simulation::PowerUp() {
  sim::Config config;
  config.time = window ? sim::TimeMode::Real : sim::TimeMode::Virtual;
  config.durationMs = options.durationMs.value_or(0);
  config.rtcSeconds = options.rtcSeconds.value_or(uint32_t(std::time(nullptr)));
  config.console = WriteConsole;
  config.consoleContext = console;
  sim::PowerUp(config);

  for (ScriptEvent& event : events)
    sim::At(event.atMs, Apply, &event);
  for (Screenshot& shot : options.screenshots)
    sim::At(shot.atMs, TakeScreenshot, &shot);
  recordedFrames = 0;
  if (!options.recordPattern.empty())
    sim::At(0, RecordFrame, this);
  if (window)
    sim::At(0, UpdateWindow, this);
}

int Simulation::RunFirmware() {
  const int result = sim::Run(VqFirmwareMain);
  std::fflush(console);
  if (recordedFrames)
    std::fprintf(stderr, "tempix_sim: %d frames recorded as %s\n",
                 recordedFrames, options.recordPattern.c_str());
  return result;
}

int Simulation::Run() {
  PowerUp();
  return RunFirmware();
}
