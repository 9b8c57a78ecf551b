/*
 * Turns one random generator into a stream of finger downs, moves and ups on a clock that the
 * caller passes in. Step plans the spells, advances the fingers that are due, starts at most one
 * new gesture and returns the time of the next event. Start and Advance write to the sink and
 * count in the statistics; Lift ends a gesture. Everything random comes from the same generator,
 * so a seed repeats its storm only if Step gets the same times, and an added or reordered draw
 * changes what follows.
 */
#include "touch_storm.h"

#include <algorithm>
#include <cmath>

// How often each gesture starts, out of their sum.
static const int GestureWeights[GestureKinds] = {
    /* Tap */ 5, /* Hold */ 2, /* Drag */ 4, /* Fling */ 4,
    /* EdgeSwipe */ 4, /* Hammer */ 2};

// The names, like GestureWeights, stand in the order of the enumerators; a new gesture needs an
// entry in both and a higher GestureKinds.
const char* GestureName(Gesture aGesture) {
  static const char* const names[GestureKinds] = {
      "tap", "hold", "drag", "fling", "edge swipe", "hammer"};
  return names[static_cast<int>(aGesture)];
}

TouchStorm::TouchStorm(uint32_t aSeed) : random(aSeed) {}

double TouchStorm::Uniform(double aLow, double aHigh) {
  return std::uniform_real_distribution<double>(aLow, aHigh)(random);
}

// Both ends can come up, and aLow must not exceed aHigh.
uint64_t TouchStorm::Ms(uint64_t aLow, uint64_t aHigh) {
  return std::uniform_int_distribution<uint64_t>(aLow, aHigh)(random);
}

// Gives 0 to aCount - 1, so aCount must be at least 1.
int TouchStorm::Pick(int aCount) {
  return std::uniform_int_distribution<int>(0, aCount - 1)(random);
}

// Rounds before clamping, so the sink gets 0 to 479: 12.5 becomes 13, and 479.6 would become 480
// and then 479.
int TouchStorm::Px(double aX) const {
  return std::clamp(static_cast<int>(std::lround(aX)), 0, Width - 1);
}

int TouchStorm::Py(double aY) const {
  return std::clamp(static_cast<int>(std::lround(aY)), 0, Height - 1);
}

// Leaves out a hammering finger between its taps, which Quiet still counts as busy.
int TouchStorm::FingersDown() const {
  int count = 0;
  for (const Finger& finger : fingers)
    count += finger.pressed;
  return count;
}

// Bursts and quiet spells take turns; a burst decides how many fingers it
// allows and how fast gestures follow one another.
bool TouchStorm::Quiet() const {
  for (const Finger& finger : fingers)
    if (finger.active)
      return false;
  return true;
}

// bursting starts false and spellEndMs zero, so the first Step opens a burst. A quiet spell only
// stops new starts: gestures under way run on into it, a hold for up to 4 seconds.
void TouchStorm::PlanSpell(uint64_t aNowMs) {
  bursting = !bursting;
  if (bursting) {
    spellEndMs = aNowMs + Ms(1000, 10000);
    burstFingers = 1 + Pick(MaxFingers);
    startGapMs = Ms(30, 600);
    // Due at once, so the burst's first attempt at a gesture falls in the same Step.
    nextStartMs = aNowMs;
  } else {
    spellEndMs = aNowMs + Ms(500, 8000);
  }
}

// Edges are where the screens are called up and dismissed: start there,
// moving inward.
void TouchStorm::PlaceAtEdge(Finger& aFinger, double aSpeed) {
  const double margin = Uniform(0, 12);
  switch (Pick(4)) {
  case 0: // bottom
    aFinger.x = Uniform(0, Width - 1), aFinger.y = Height - 1 - margin;
    aFinger.vx = 0, aFinger.vy = -aSpeed;
    break;
  case 1: // right
    aFinger.x = Width - 1 - margin, aFinger.y = Uniform(0, Height - 1);
    aFinger.vx = -aSpeed, aFinger.vy = 0;
    break;
  case 2: // top
    aFinger.x = Uniform(0, Width - 1), aFinger.y = margin;
    aFinger.vx = 0, aFinger.vy = aSpeed;
    break;
  default: // left
    aFinger.x = margin, aFinger.y = Uniform(0, Height - 1);
    aFinger.vx = aSpeed, aFinger.vy = 0;
    break;
  }
}

static Gesture PickGesture(std::mt19937& aRandom) {
  // The weights add up to 21, so a tap comes up 5 times in 21. The index drawn is cast straight to
  // the enumerator.
  std::discrete_distribution<int> weights(std::begin(GestureWeights),
                                          std::end(GestureWeights));
  return static_cast<Gesture>(weights(aRandom));
}

// aIndex must be a finger without a gesture, as Step picks it: the slot is overwritten, and a
// finger still pressed would lose its Up.
void TouchStorm::Start(int aIndex, uint64_t aNowMs, TouchSink& aSink) {
  Finger& finger = fingers[aIndex];
  // Clears the speed of the finger's last gesture; Tap and Hold set none and rely on it being
  // zero.
  finger = Finger{};
  finger.gesture = PickGesture(random);
  finger.x = Uniform(0, Width - 1);
  finger.y = Uniform(0, Height - 1);
  stats.gestures[static_cast<int>(finger.gesture)]++;

  switch (finger.gesture) {
  case Gesture::Tap:
    finger.endMs = aNowMs + Ms(30, 150);
    break;
  case Gesture::Hold:
    finger.endMs = aNowMs + Ms(600, 4000);
    break;
  case Gesture::Drag: {
    const double angle = Uniform(0, 2 * M_PI), speed = Uniform(0.05, 0.6);
    finger.vx = speed * std::cos(angle), finger.vy = speed * std::sin(angle);
    finger.endMs = aNowMs + Ms(300, 2000);
    break;
  }
  case Gesture::Fling: {
    // Mostly up or down, as lists and picker columns are flung.
    const double speed = Uniform(1.5, 4.0) * (Pick(2) ? 1 : -1);
    // Three in five are vertical, with a sideways drift of at most 0.2. At 4 pixels per
    // millisecond, 200 ms would cover 800 pixels, so Advance may hold a fling at the border.
    if (Pick(5) < 3)
      finger.vx = Uniform(-0.2, 0.2), finger.vy = speed;
    else
      finger.vx = speed, finger.vy = Uniform(-0.2, 0.2);
    finger.endMs = aNowMs + Ms(60, 200);
    break;
  }
  case Gesture::EdgeSwipe:
    // Some only press the edge.
    PlaceAtEdge(finger, Pick(4) ? Uniform(0.3, 1.5) : 0);
    finger.endMs = aNowMs + Ms(50, 400);
    break;
  case Gesture::Hammer:
    if (Pick(2))
      PlaceAtEdge(finger, 0);
    finger.endMs = aNowMs + Ms(300, 1500);
    break;
  }

  finger.active = true;
  finger.pressed = true;
  finger.lastMs = aNowMs;
  finger.nextMs = finger.gesture == Gesture::Hammer ? aNowMs + Ms(20, 60)
                                                    : aNowMs + Ms(8, 20);
  aSink.Down(aIndex, Px(finger.x), Py(finger.y));
  stats.downs++;
}

// A hammering finger can end between taps, when its Up has already gone out; the check keeps downs
// and ups in pairs.
void TouchStorm::Lift(int aIndex, TouchSink& aSink) {
  Finger& finger = fingers[aIndex];
  if (finger.pressed) {
    aSink.Up(aIndex);
    stats.ups++;
  }
  finger.pressed = false;
  finger.active = false;
}

void TouchStorm::Advance(int aIndex, uint64_t aNowMs, TouchSink& aSink) {
  Finger& finger = fingers[aIndex];
  // The end is tested first, so a late call releases the finger where it last was, without a final
  // move.
  if (aNowMs >= finger.endMs) {
    Lift(aIndex, aSink);
    return;
  }

  if (finger.gesture == Gesture::Hammer) {
    if (finger.pressed) {
      aSink.Up(aIndex);
      stats.ups++;
      finger.nextMs = aNowMs + Ms(30, 120);
    } else {
      aSink.Down(aIndex, Px(finger.x), Py(finger.y));
      stats.downs++;
      finger.nextMs = aNowMs + Ms(20, 60);
    }
    finger.pressed = !finger.pressed;
    return;
  }

  // A drag comes to a stop before it is released; a fling never does.
  const bool stopping =
      finger.gesture == Gesture::Drag && aNowMs + 120 >= finger.endMs;
  // Distance follows the time really passed, so late calls don't slow a finger: 16 ms at 0.5
  // pixels per millisecond make 8 pixels.
  const double stepMs = static_cast<double>(aNowMs - finger.lastMs);
  finger.lastMs = aNowMs;
  if (!stopping && (finger.vx != 0 || finger.vy != 0)) {
    const int oldX = Px(finger.x), oldY = Py(finger.y);
    finger.x = std::clamp(finger.x + finger.vx * stepMs, 0.0, Width - 1.0);
    finger.y = std::clamp(finger.y + finger.vy * stepMs, 0.0, Height - 1.0);
    // Fractions add up in x and y, and the sink hears only of a new pixel. At 0.05 pixels per
    // millisecond an 8 ms step is 0.4 pixels, so some steps send nothing.
    if (Px(finger.x) != oldX || Py(finger.y) != oldY) {
      aSink.Move(aIndex, Px(finger.x), Py(finger.y));
      stats.moves++;
    }
  }
  // Capped at endMs so that the release isn't put off to the next 8 ms step.
  finger.nextMs = std::min(aNowMs + 8, finger.endMs);
}

uint64_t TouchStorm::Step(uint64_t aNowMs, TouchSink& aSink) {
  if (aNowMs >= spellEndMs)
    PlanSpell(aNowMs);

  // Runs before the start below, so a finger lifted here can begin a new gesture in the same Step,
  // its Up before its Down.
  for (int i = 0; i < MaxFingers; i++)
    if (fingers[i].active && aNowMs >= fingers[i].nextMs)
      Advance(i, aNowMs, aSink);

  if (bursting && aNowMs >= nextStartMs) {
    int active = 0, free[MaxFingers], freeCount = 0;
    for (int i = 0; i < MaxFingers; i++) {
      if (fingers[i].active)
        active++;
      else
        free[freeCount++] = i;
    }
    // With the burst's limit reached the start is dropped, not queued; the next try comes after a
    // new gap, for a startGapMs of 600 between 150 and 1200 ms.
    if (active < burstFingers && freeCount > 0)
      Start(free[Pick(freeCount)], aNowMs, aSink);
    nextStartMs = aNowMs + Ms(startGapMs / 4, startGapMs * 2);
  }
  stats.mostFingers = std::max(stats.mostFingers, FingersDown());

  uint64_t next = spellEndMs;
  if (bursting)
    next = std::min(next, nextStartMs);
  for (const Finger& finger : fingers)
    if (finger.active)
      next = std::min(next, finger.nextMs);
  // At least one millisecond ahead, so a caller that jumps to the returned time moves forward.
  return std::max(next, aNowMs + 1);
}

// Ends hammering fingers between taps too, without an Up. The spell stays as it is, so a later
// Step carries on with it.
void TouchStorm::Release(TouchSink& aSink) {
  for (int i = 0; i < MaxFingers; i++)
    if (fingers[i].active)
      Lift(i, aSink);
}
