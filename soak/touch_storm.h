// A seeded random touch storm: bursts of up to ten fingers that tap, hold,
// drag, fling and hammer the screen's edges, with quiet spells between the
// bursts in which the firmware comes to rest.
#pragma once

#include <array>
#include <cstdint>
#include <random>

// Where the storm's touches go: the simulated panel, or a test's record.
class TouchSink {
public:
  virtual void Down(int aFinger, int aX, int aY) = 0;
  virtual void Move(int aFinger, int aX, int aY) = 0;
  virtual void Up(int aFinger) = 0;

protected:
  ~TouchSink() = default;
};

enum class Gesture {
  Tap,       // down and up again at once
  Hold,      // seconds without moving, often across a screen change
  Drag,      // a steady slide that stops before the release
  Fling,     // a fast slide released while still moving
  EdgeSwipe, // a short slide in from an edge, where screens are called up
  Hammer,    // taps in quick succession on one spot, through transitions
};
constexpr int GestureKinds = 6;
const char* GestureName(Gesture aGesture);

struct StormStats {
  std::array<uint64_t, GestureKinds> gestures{};
  uint64_t downs = 0;
  uint64_t moves = 0;
  uint64_t ups = 0;
  int mostFingers = 0; // down at the same time
};

class TouchStorm {
public:
  static constexpr int MaxFingers = 10;
  static constexpr int Width = 480;
  static constexpr int Height = 272;

  explicit TouchStorm(uint32_t aSeed);

  // Moves the storm on to aNowMs (never backwards); returns when it next
  // wants to be called.
  uint64_t Step(uint64_t aNowMs, TouchSink& aSink);
  // Lifts every finger still down.
  void Release(TouchSink& aSink);

  // Fingers on the panel now.
  int FingersDown() const;
  // No gesture under way (a hammering finger counts between its taps).
  bool Quiet() const;
  const StormStats& Stats() const { return stats; }

private:
  struct Finger {
    bool active = false; // in a gesture
    Gesture gesture = Gesture::Tap;
    uint64_t endMs = 0;  // release (Hammer: the end of the series)
    uint64_t nextMs = 0; // next move or, for Hammer, next press or release
    uint64_t lastMs = 0; // last move
    double x = 0, y = 0;
    double vx = 0, vy = 0; // pixels per millisecond
    bool pressed = false;  // Hammer: between a press and its release
  };

  void PlanSpell(uint64_t aNowMs);
  void Start(int aFinger, uint64_t aNowMs, TouchSink& aSink);
  void Advance(int aFinger, uint64_t aNowMs, TouchSink& aSink);
  void Lift(int aFinger, TouchSink& aSink);
  void PlaceAtEdge(Finger& aFinger, double aSpeed);
  int Px(double aX) const;
  int Py(double aY) const;
  double Uniform(double aLow, double aHigh);
  uint64_t Ms(uint64_t aLow, uint64_t aHigh);
  int Pick(int aCount);

  std::mt19937 random;
  std::array<Finger, MaxFingers> fingers{};
  bool bursting = false;
  uint64_t spellEndMs = 0;
  int burstFingers = 0;      // most fingers of this burst
  uint64_t startGapMs = 0;   // mean gap between gesture starts
  uint64_t nextStartMs = 0;
  StormStats stats;
};
