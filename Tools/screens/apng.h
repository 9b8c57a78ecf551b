// Animated PNG files from frames of one size: the first frame is the still
// picture every PNG reader shows, each later one stores only the rectangle
// where it differs from the frame before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

// 8-bit RGB, rows top to bottom, shown for DelayMs before the next frame.
struct ApngFrame {
  std::vector<uint8_t> Rgb;
  uint32_t DelayMs = 0;
};

// The file's bytes, the animation looping for ever. A frame equal to the
// one before only lengthens that one's delay. Returns an empty vector and
// sets *aError when there are no frames, one does not match the size or
// one would be shown longer than 65535 ms.
std::vector<uint8_t> WriteApng(int aWidth, int aHeight,
                               const std::vector<ApngFrame>& aFrames,
                               std::string* aError);

} // namespace screens
