#include "simulation.h"

#include <ctime>

#include "sim_soc.h"

std::string Simulation::Prepare(const Options& aOptions) {
  options = aOptions;

  if (!options.scriptFile.empty()) {
    ParsedScript script = LoadScript(options.scriptFile);
    if (!script.error.empty())
      return script.error;
    events = std::move(script.events);
  }

  if (!options.consoleFile.empty()) {
    console = std::fopen(options.consoleFile.c_str(), "w");
    if (!console)
      return options.consoleFile + ": cannot write the console file";
  }
  return "";
}

// The UART ends lines with CR LF; the host's files and terminals want LF.
void Simulation::WriteConsole(char aChar, void* aContext) {
  if (aChar != '\r')
    std::fputc(aChar, static_cast<FILE*>(aContext));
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
  }
}

int Simulation::Run() {
  sim::Config config;
  config.time = options.headless ? sim::TimeMode::Virtual : sim::TimeMode::Real;
  config.durationMs = options.durationMs.value_or(0);
  config.rtcSeconds = options.rtcSeconds.value_or(uint32_t(std::time(nullptr)));
  config.console = WriteConsole;
  config.consoleContext = console;
  sim::PowerUp(config);

  for (ScriptEvent& event : events)
    sim::At(event.atMs, Apply, &event);

  const int result = sim::Run(VqFirmwareMain);
  std::fflush(console);
  return result;
}
