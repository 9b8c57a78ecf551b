// Object and string memory at rest, judged against its level after the
// first demo rounds: it may come back to that level but never climb beyond
// it, which a leak of even one small object a round does over a long run.
#pragma once

#include <cstdint>

struct MemoryLevel {
  uint64_t atMs = 0;
  int64_t objects = 0; // VqObjectsMemory
  int64_t strings = 0; // VqStringsMemory
};

class MemoryTrend {
public:
  // Levels taken before aWarmUpMs (and the first one, in any case) set the
  // baseline; later ones may exceed it by the slack bytes at most.
  MemoryTrend(uint64_t aWarmUpMs, int64_t aObjectSlack, int64_t aStringSlack);

  // False when the level grew beyond the baseline.
  bool Take(const MemoryLevel& aLevel);

  int Levels() const { return levels; }
  const MemoryLevel& Baseline() const { return baseline; }
  // Whether any level came after the warm-up.
  bool Judged() const { return judging; }
  // The highest of the levels after the warm-up (objects and strings each).
  const MemoryLevel& Highest() const { return highest; }
  const MemoryLevel& Last() const { return last; }
  bool Grew() const { return grew; }
  // The first level that exceeded the baseline.
  const MemoryLevel& FirstGrowth() const { return firstGrowth; }

private:
  uint64_t warmUpMs;
  int64_t objectSlack;
  int64_t stringSlack;
  int levels = 0;
  bool judging = false;
  MemoryLevel baseline, highest, last, firstGrowth;
  bool grew = false;
};
