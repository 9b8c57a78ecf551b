// Scripts for the simulator's --script option, written as a user's finger
// would act on the panel: taps, and turns around a centre in small steps.
// Screenshots go to files of the running test, named after the moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "png_image.h"
#include "simulator_run.h"

class PanelScript {
public:
  // A finger down at aMs and up aHoldMs later.
  void Tap(int aMs, int aX, int aY, int aHoldMs = 100) {
    Line(aMs) << "down 0 " << aX << " " << aY << "\n";
    Line(aMs + aHoldMs) << "up 0\n";
  }

  // A finger down on the circle of aRadius around (aX, aY) at aFrom
  // degrees (counter-clockwise from the right), moved in steps of 10
  // degrees every 20 ms to aTo, and lifted; returns the time of the lift.
  // Whole quarter angles land on exact pixels.
  int Turn(int aMs, int aX, int aY, int aRadius, int aFrom, int aTo) {
    Line(aMs) << "down 0 " << Around(aX, aY, aRadius, aFrom) << "\n";
    for (int angle = aFrom; angle != aTo;) {
      angle +=
          aTo > angle ? std::min(10, aTo - angle) : -std::min(10, angle - aTo);
      aMs += 20;
      Line(aMs) << "move 0 " << Around(aX, aY, aRadius, angle) << "\n";
    }
    aMs += 20;
    Line(aMs) << "up 0\n";
    return aMs;
  }

  // The panel at aMs, read back by Shot(aName) after the run.
  void Screenshot(int aMs, const std::string& aName) {
    shots[aName] = TestFile(aName + ".png");
    Line(aMs) << "screenshot " << shots[aName] << "\n";
  }

  // Runs the firmware headless with the script until aEndMs, the clock
  // set to aTime; the simulator's exit status.
  int Run(int aEndMs, const std::string& aTime) {
    const std::string file = TestFile("script.txt");
    std::ofstream(file) << text.str();
    std::ostringstream args;
    args << "--headless --time \"" << aTime << "\" --duration " << aEndMs / 1000
         << "." << Digits3(aEndMs % 1000) << " --script " << file;
    return RunSimulator(args.str()).status;
  }

  pngimage::Image Shot(const std::string& aName) const {
    pngimage::Image image;
    std::string error;
    EXPECT_TRUE(pngimage::ReadPng(shots.at(aName), &image, &error)) << error;
    return image;
  }

private:
  static std::string Digits3(int aValue) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", aValue);
    return digits;
  }

  std::ostream& Line(int aMs) {
    return text << aMs / 1000 << "." << Digits3(aMs % 1000) << " ";
  }

  static std::string Around(int aX, int aY, int aRadius, int aDegrees) {
    const double rad = aDegrees * 3.14159265358979 / 180.0;
    std::ostringstream point;
    point << std::lround(aX + aRadius * std::cos(rad)) << " "
          << std::lround(aY - aRadius * std::sin(rad));
    return point.str();
  }

  std::ostringstream text;
  std::map<std::string, std::string> shots;
};

// The part aX1, aY1 (inclusive) to aX2, aY2 (exclusive) of an image.
inline pngimage::Image Crop(const pngimage::Image& aImage, int aX1, int aY1,
                            int aX2, int aY2) {
  pngimage::Image part;
  part.Width = aX2 - aX1;
  part.Height = aY2 - aY1;
  part.Channels = aImage.Channels;
  for (int y = aY1; y < aY2; y++)
    part.Data.insert(part.Data.end(), aImage.At(aX1, y), aImage.At(aX2, y));
  return part;
}
