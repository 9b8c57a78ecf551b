// A view tree on the simulated board, run as the firmware runs it: the
// board starts through the main loop's own start-up, a plain root takes
// the application root's place (same size, same viewport, same canvas per
// update), and time passes one main-loop pass at a time in virtual time.
// Tests and benchmarks build the tree under Root(), change it inside a pass
// with Change() and read what the LCD scans out with Shown().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CoreRoot.h"
#include "sim_soc.h"

// One screen of RGB565 pixels, rows packed.
typedef std::vector<uint16_t> ScreenPixels;

class ViewTree {
public:
  explicit ViewTree(const XClassInfo* aRootClass = &__vmt_CoreRoot);
  ~ViewTree();

  ViewTree(const ViewTree&) = delete;
  ViewTree& operator=(const ViewTree&) = delete;

  CoreRoot Root() const;

  // What the firmware printed since the last call.
  std::string TakeConsole();

  // Runs aChange in the next pass of the main loop, as a signal handler of
  // the firmware would, and lets that pass draw what it made dirty.
  // Returns whether the pass updated the screen.
  bool Change(const std::function<void()>& aChange);

  // One pass of the main loop; true when it updated the screen.
  bool Pass();
  // No signal waits and nothing is dirty: the next pass would idle.
  bool Settled() const;
  // Passes until settled; the number of updates they made.
  int Settle();
  // Passes until the SoC clock has reached aMs since power-up.
  void RunUntilMs(uint64_t aMs);
  uint64_t NowMs() const;
  // Completed screen updates since the tree was made.
  int Updates() const;

  // The screen once the buffer committed last is scanned out.
  ScreenPixels Shown();
  // The whole tree drawn from scratch into the back buffer, as a full
  // update draws it, buffered groups included; the back buffer, the
  // screen and the root's regions are left as they were.
  ScreenPixels Redrawn();

  // Keeps an object alive while it is not in the tree (locks count).
  template <typename T>
  T Keep(T aObject) {
    VqLockObject(aObject);
    kept.push_back(aObject);
    return aObject;
  }

private:
  std::string console;
  std::vector<XObject> kept;
};

// Where two screens differ: empty when they are equal, else the first
// differing pixel, both values and the number of differing pixels.
std::string ScreenDifference(const ScreenPixels& aExpected,
                             const ScreenPixels& aActual);
