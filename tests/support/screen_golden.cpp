/*
 * Wraps the screen's packed RGB565 pixels as an image and has it compared with, or written to, a
 * PNG whose path is built from the test source's folder.
 */
#include "screen_golden.h"

#include "png_image.h"

testing::AssertionResult ScreenMatchesGolden(const ScreenPixels& aScreen,
                                             const std::string& aSourceFile,
                                             const std::string& aName) {
  // tests/a/b.cpp gives tests/a/golden/; the path must contain a slash.
  const std::string folder =
      aSourceFile.substr(0, aSourceFile.rfind('/')) + "/golden/";
  // The pitch is in bytes, two for each RGB565 pixel.
  const pngimage::Image picture =
      pngimage::FromPixels(aScreen.data(), 2 * sim::LcdWidth, sim::LcdWidth,
                           sim::LcdHeight, pngimage::PixelFormat::RGB565);
  return pngimage::MatchesGolden(picture, folder + aName + ".png");
}
