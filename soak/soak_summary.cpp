// The soak's summary: what ran, what the firmware did, what memory it took
// and the verdict.
#include "soak_run.h"

// Gives the exact count and a rounded one: 1536 becomes "1536 bytes (1.5 KiB)".
static std::string Kib(int64_t aBytes) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld bytes (%.1f KiB)",
                static_cast<long long>(aBytes), aBytes / 1024.0);
  return text;
}

// Changes unit at one hour exactly: 3600000 gives "1.00 h", while ten minutes give "600.0 s".
static std::string Duration(uint64_t aMs) {
  char text[48];
  if (aMs >= 3600000)
    std::snprintf(text, sizeof text, "%.2f h", aMs / 3600000.0);
  else
    std::snprintf(text, sizeof text, "%.1f s", aMs / 1000.0);
  return text;
}

// Only reads what the run has gathered, so Finish must come first: it fills in the board time,
// storm counts, screens and closing failures. Besides main, ConsoleChar calls it when the firmware
// halts.
void SoakRun::PrintSummary() const {
  FILE* out = config.out;
  const SoakResult& r = result;
  std::fprintf(out, "\nSoak summary (seed %u)\n", config.seed);
  std::fprintf(out, "  board time      %s of %s\n", Duration(r.boardMs).c_str(),
               Duration(config.durationMs).c_str());
  // The factor is board seconds per wall second: 600000 ms in 30 s print 20. A wall time of zero
  // prints 0 instead of dividing by it.
  std::fprintf(out, "  wall time       %.1f s (%.0f x board time)\n",
               r.wallSeconds,
               r.wallSeconds > 0 ? r.boardMs / 1000.0 / r.wallSeconds : 0.0);
  std::fprintf(out, "  passes          %llu\n",
               static_cast<unsigned long long>(r.passes));
  std::fprintf(out, "  frames          %llu shown\n",
               static_cast<unsigned long long>(r.frames));
  std::fprintf(out, "  auto demo       %s\n",
               r.autoDemo ? "on" : "off");

  const StormStats& s = r.storm;
  std::string gestures;
  uint64_t total = 0;
  // Gesture values serve as indexes into the counts, so they must run from 0 to GestureKinds - 1
  // without a gap. Counts of 3 and 5 give a total of 8 and a list with one comma.
  for (int i = 0; i < GestureKinds; i++) {
    total += s.gestures[i];
    gestures += (i ? ", " : "") + std::to_string(s.gestures[i]) + " " +
                GestureName(static_cast<Gesture>(i));
  }
  if (config.storm)
    std::fprintf(out,
                 "  touch storm     %llu gestures (%s); %llu presses, %llu "
                 "moves, %llu releases; up to %d fingers at once\n",
                 static_cast<unsigned long long>(total), gestures.c_str(),
                 static_cast<unsigned long long>(s.downs),
                 static_cast<unsigned long long>(s.moves),
                 static_cast<unsigned long long>(s.ups), s.mostFingers);
  else
    std::fprintf(out, "  touch storm     off\n");
  // Left out unless both ran: the counters need the storm's touches, and it is the demo that
  // changes screens by itself.
  if (config.storm && r.autoDemo)
    std::fprintf(out,
                 "                  %llu presses during dialog changes, %llu "
                 "releases after their screen had gone\n",
                 static_cast<unsigned long long>(r.pressesInChanges),
                 static_cast<unsigned long long>(r.releasesOnGoneScreens));

  std::fprintf(out, "  screens visited %zu", r.screens.size());
  // The first name follows a colon and the later ones a comma; with no screen visited the line
  // ends after the 0. The map yields the names in sorted order.
  const char* separator = ": ";
  for (const auto& [name, shows] : r.screens) {
    std::fprintf(out, "%s%s (%llu times)", separator, name.c_str(),
                 static_cast<unsigned long long>(shows));
    separator = ", ";
  }
  std::fprintf(out, "\n");

  std::fprintf(out, "  memory peak     %s (objects, strings and resources)\n",
               Kib(r.memoryPeak).c_str());
  std::fprintf(out, "  heap in use     %s at most at the end of a pass\n",
               Kib(r.heapInUseMost).c_str());
  // A run shorter than a minute has no sample, and back() on an empty vector is undefined.
  if (!r.samples.empty()) {
    const MemorySample& last = r.samples.back();
    std::fprintf(out,
                 "  last sample     minute %llu: objects %s in %lld, strings "
                 "%s in %lld, resources %s\n",
                 static_cast<unsigned long long>(last.minute),
                 Kib(last.objects).c_str(),
                 static_cast<long long>(last.noOfObjects),
                 Kib(last.strings).c_str(),
                 static_cast<long long>(last.noOfStrings),
                 Kib(last.resources).c_str());
  }
  // Stays at zero when no rest lasted long enough for a level to be taken, for example under a
  // demo that never came back to the first screen.
  if (trend.Levels()) {
    std::fprintf(out,
                 "  at rest         %d levels; after the first rounds objects "
                 "%lld bytes, strings %lld\n",
                 trend.Levels(),
                 static_cast<long long>(trend.Baseline().objects),
                 static_cast<long long>(trend.Baseline().strings));
    // Until a level is judged, Highest still holds its initial zeros, which would read as a
    // measurement.
    if (trend.Judged())
      std::fprintf(out,
                   "                  later at most objects %lld, strings "
                   "%lld; last objects %lld, strings %lld\n",
                   static_cast<long long>(trend.Highest().objects),
                   static_cast<long long>(trend.Highest().strings),
                   static_cast<long long>(trend.Last().objects),
                   static_cast<long long>(trend.Last().strings));
  }
  // One bad pass is enough for this verdict; the pass and its time stand in the failure list
  // below.
  std::fprintf(out, "  heap            %s\n",
               r.heapFaults ? "INCONSISTENT"
                            : "consistent after every pass");
  // Faulty lines during start-up count here too, not just those after it.
  std::fprintf(out, "  console         %s\n",
               console.Faults() ? "faulty lines (above)"
                                : "silent after start-up");

  // The verdict rests on the failure list alone, so a new check has to go through Fail to count.
  if (r.Passed()) {
    std::fprintf(out, "Soak passed\n");
    return;
  }
  // Listed in the order they were found, so the failure that stopped the run comes before those
  // added by Finish.
  std::fprintf(out, "Soak FAILED:\n");
  for (const std::string& failure : r.failures)
    std::fprintf(out, "  %s\n", failure.c_str());
}
