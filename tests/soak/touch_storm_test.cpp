// The touch storm as the panel would receive it: fingers that go down
// before they move or lift, at most ten at once, on the screen, every
// gesture, quiet spells, and the same storm again from the same seed.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "touch_storm.h"

namespace {

// Records the storm's touches and every one that breaks the panel's rules.
class Recorder : public TouchSink {
public:
  void Down(int aFinger, int aX, int aY) override {
    Check(aFinger, aX, aY);
    if (down.count(aFinger))
      Fault("down twice", aFinger);
    down.insert(aFinger);
    most = std::max(most, down.size());
    Log('d', aFinger, aX, aY);
  }
  void Move(int aFinger, int aX, int aY) override {
    Check(aFinger, aX, aY);
    if (!down.count(aFinger))
      Fault("moved while up", aFinger);
    Log('m', aFinger, aX, aY);
  }
  void Up(int aFinger) override {
    if (!down.erase(aFinger))
      Fault("lifted while up", aFinger);
    Log('u', aFinger, 0, 0);
  }

  std::set<int> down;
  size_t most = 0;
  std::vector<std::string> faults;
  std::ostringstream log;
  uint64_t nowMs = 0;

private:
  void Check(int aFinger, int aX, int aY) {
    if (aFinger < 0 || aFinger >= TouchStorm::MaxFingers)
      Fault("finger out of range", aFinger);
    if (aX < 0 || aX >= TouchStorm::Width || aY < 0 ||
        aY >= TouchStorm::Height)
      Fault("off the screen", aFinger);
  }
  void Fault(const char* aWhat, int aFinger) {
    faults.push_back(std::string(aWhat) + " (finger " +
                     std::to_string(aFinger) + " at " +
                     std::to_string(nowMs) + " ms)");
  }
  void Log(char aKind, int aFinger, int aX, int aY) {
    log << nowMs << aKind << aFinger << ',' << aX << ',' << aY << ' ';
  }
};

struct Played {
  Recorder touches;
  StormStats stats;
  uint64_t longestQuietMs = 0;
};

// The storm for aMs of board time, stepped when it asks to be, then every
// finger released.
Played Play(uint32_t aSeed, uint64_t aMs) {
  Played played;
  TouchStorm storm(aSeed);
  uint64_t quietSince = 0;
  for (uint64_t now = 0; now < aMs;) {
    played.touches.nowMs = now;
    const uint64_t next = storm.Step(now, played.touches);
    EXPECT_GT(next, now);
    if (!played.touches.down.empty())
      quietSince = next;
    played.longestQuietMs = std::max(played.longestQuietMs, next - quietSince);
    EXPECT_EQ(storm.FingersDown(), int(played.touches.down.size()));
    now = next;
  }
  storm.Release(played.touches);
  played.stats = storm.Stats();
  return played;
}

TEST(TouchStorm, FingersKeepThePanelsRulesAndAllAreLiftedAtTheEnd) {
  const Played played = Play(7, 30 * 60000);
  EXPECT_TRUE(played.touches.faults.empty()) << played.touches.faults.front();
  EXPECT_TRUE(played.touches.down.empty());
  EXPECT_EQ(played.stats.downs, played.stats.ups);
  EXPECT_LE(played.touches.most, size_t(TouchStorm::MaxFingers));
  // Bursts of many fingers, and quiet spells for the firmware to rest in.
  EXPECT_GE(played.touches.most, 8u);
  EXPECT_GE(played.longestQuietMs, 3000u);
}

TEST(TouchStorm, EveryGestureIsMade) {
  const Played played = Play(3, 10 * 60000);
  for (int i = 0; i < GestureKinds; i++)
    EXPECT_GT(played.stats.gestures[i], 10u)
        << GestureName(static_cast<Gesture>(i));
  EXPECT_GT(played.stats.moves, played.stats.downs);
}

TEST(TouchStorm, TheSeedDecidesTheStorm) {
  const std::string first = Play(11, 60000).touches.log.str();
  EXPECT_EQ(Play(11, 60000).touches.log.str(), first);
  EXPECT_NE(Play(12, 60000).touches.log.str(), first);
}

} // namespace
