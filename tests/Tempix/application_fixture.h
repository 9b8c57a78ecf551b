// The whole application on the simulated board, as the main loop starts
// it, in virtual time from 2024-02-29 12:24:56: its screens read back, and
// touch scripts in the simulator's format played on the panel.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ApplicationApplication.h"
#include "CoreDialogContext.h"
#include "TempixClockScreen.h"
#include "touch_script.h"
#include "view_tree_fixture.h"
#include "vq_bsp_clock.h"

inline std::string Utf8(XString aString) {
  std::string text;
  for (XChar* c = aString; c && *c; c++)
    text += char(*c);
  return text;
}

class ApplicationTest : public testing::Test {
protected:
  ApplicationApplication App() const {
    return static_cast<ApplicationApplication>(tree.Root());
  }
  TempixTempix Tempix() const { return &App()->TempixTempix; }
  TempixBackground Background() const { return &Tempix()->Background; }

  // The group's top dialog: the screen in front, or the one coming in.
  CoreGroup ActiveScreen() const {
    CoreDialogContext top = Tempix()->dialogStack;
    return top ? top->group : nullptr;
  }
  std::string ActiveScreenName() const {
    CoreGroup screen = ActiveScreen();
    return screen ? screen->VMT->_Name : "none";
  }
  TempixClockScreen ClockScreen() const {
    return VqCastObjectTo(ActiveScreen(), TempixClockScreen);
  }

  // Plays aScript from now and runs the loop until aTailMs after its end.
  void Play(const std::string& aScript, uint64_t aTailMs = 20) {
    touches.Play(aScript, aTailMs);
  }

  // A tap: down and up again 50 ms later.
  void Tap(int aX, int aY, uint64_t aTailMs = 20) {
    Play("0.000 down 0 " + std::to_string(aX) + " " + std::to_string(aY) +
             "\n0.050 up 0\n",
         aTailMs);
  }

  ViewTree tree{VqApplicationClass};
  TouchScript touches{tree, "app"};
};
