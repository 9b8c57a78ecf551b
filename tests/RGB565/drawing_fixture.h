// Shared by the drawing and bitmap tests: bitmaps made with the bitmap layer,
// filled and read back through its locks, so that a test sees exactly the
// pixels its operations leave once the issue has been flushed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "surface_fixture.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"

namespace gfx_test {

using Image = std::vector<XUInt32>; // row-major, packed native pixels

// A colour as drawing tasks carry it.
inline XUInt32 Packed(XColor aColor) {
  return VqPackColor(aColor.Red, aColor.Green, aColor.Blue, aColor.Alpha);
}

// A colour as a native pixel holds it.
inline XUInt32 Native(XColor aColor) {
  return VqPackClutEntry(aColor.Red, aColor.Green, aColor.Blue, aColor.Alpha);
}

class DrawTest : public GfxTest {
protected:
  void TearDown() override {
    for (XBitmap* bitmap : bitmaps)
      VqFreeBitmap(bitmap);
    bitmaps.clear();
    GfxTest::TearDown();
  }

  XBitmap* Create(int aFormat, int aWidth, int aHeight, int aFrames = 1,
                  int aDelay = 0) {
    XBitmap* bitmap =
        VqCreateBitmap(aFormat, {aWidth, aHeight}, aDelay, aFrames);
    EXPECT_TRUE(bitmap);
    if (bitmap)
      bitmaps.push_back(bitmap);
    return bitmap;
  }

  // Native pixels of one frame, written through a write lock.
  void Write(XBitmap* aBitmap, int aFrame,
             const std::function<XUInt32(int, int)>& aPixel) {
    const int w = aBitmap->FrameSize.X, h = aBitmap->FrameSize.Y;
    XBitmapLockRecord* lock = VqLockBitmap(aBitmap, aFrame, {{0, 0}, {w, h}},
                                           0, 1);
    ASSERT_TRUE(lock);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        *reinterpret_cast<XUInt32*>(static_cast<XUInt8*>(lock->Pixel1) +
                                    y * lock->Pitch1Y + x * lock->Pitch1X) =
            aPixel(x, y);
    VqUnlockBitmap(lock);
  }

  void Clear(XBitmap* aBitmap, XUInt32 aValue, int aFrame = 0) {
    Write(aBitmap, aFrame, [aValue](int, int) { return aValue; });
  }

  // Every pending task executed, then the frame read through a read lock.
  Image Read(XBitmap* aBitmap, int aFrame = 0) {
    VqFlushBitmap(aBitmap);
    const int w = aBitmap->FrameSize.X, h = aBitmap->FrameSize.Y;
    Image image(w * h);
    XBitmapLockRecord* lock = VqLockBitmap(aBitmap, aFrame, {{0, 0}, {w, h}},
                                           1, 0);
    EXPECT_TRUE(lock);
    if (!lock)
      return image;
    const int size = lock->Pitch1X;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const XUInt8* at = static_cast<XUInt8*>(lock->Pixel1) +
                           y * lock->Pitch1Y + x * size;
        image[y * w + x] = size == 4   ? *reinterpret_cast<const XUInt32*>(at)
                           : size == 2 ? *reinterpret_cast<const XUInt16*>(at)
                                       : *at;
      }
    VqUnlockBitmap(lock);
    return image;
  }

  // The first pixel where two images differ, or "" when they agree.
  static std::string Diff(const Image& aActual, const Image& aExpected,
                          int aWidth) {
    for (size_t i = 0; i < aActual.size() && i < aExpected.size(); i++)
      if (aActual[i] != aExpected[i])
        return "pixel (" + std::to_string(i % aWidth) + ", " +
               std::to_string(i / aWidth) + "): " +
               std::to_string(aActual[i]) + " instead of " +
               std::to_string(aExpected[i]);
    return aActual.size() == aExpected.size() ? "" : "sizes differ";
  }

  // Tasks waiting in the issue of a frame's surface, oldest first.
  static std::vector<XTask*> Pending(XBitmap* aBitmap, int aFrame = 0) {
    std::vector<XTask*> tasks;
    XBitmapFrame* frame = GetBitmapFrame(aBitmap, aFrame);
    if (!frame || !frame->Surface->Tasks)
      return tasks;
    for (XTask* task = frame->Surface->Tasks->Tasks; task; task = task->Next)
      tasks.insert(tasks.begin(), task);
    return tasks;
  }

  std::vector<XBitmap*> bitmaps;
};

// A source pixel that tells where it came from.
inline XUInt32 Marked(int aX, int aY) {
  return VqPackColor(aX * 7 & 0xFF, aY * 11 & 0xFF, (aX + aY) & 0xFF, 255);
}

} // namespace gfx_test
