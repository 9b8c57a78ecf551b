// Shared by the tests of the resource, template and graphics classes: the
// simulated board, a heap of its own, the graphics engine, native bitmaps
// read back pixel by pixel, and at the end a collection with nothing locked,
// after which every object, engine record and byte must be back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "test_heap.h"
#include "vq_bsp_display.h"
#include "vqextpxl_RGB565.h"
#include "vqgfx.h"
#include "vqobject.h"
#include "vqresource.h"
#include "vqslot.h"

namespace class_test {

using Image = std::vector<XUInt32>; // row-major native pixels

inline XColor Rgba(int aRed, int aGreen, int aBlue, int aAlpha = 255) {
  return XColor{(XUInt8)aRed, (XUInt8)aGreen, (XUInt8)aBlue, (XUInt8)aAlpha};
}

class ClassTest : public testing::Test {
protected:
  static constexpr int HeapBytes = 8 << 20;

  ClassTest() { VqBspDisplayInit(nullptr); }

  void SetUp() override {
    ASSERT_EQ(VqInitGraphicsEngine(nullptr), 1);
    console.Take();
  }

  void TearDown() override {
    for (XBitmap* bitmap : bitmaps)
      VqFreeBitmap(bitmap);
    VqDiscardSignals();
    VqReclaimMemory();
    VqDoneGraphicsEngine();
    VqReleaseDecompressBuffers();
    heap.ExpectObjectsBack();
    heap.ExpectResourcesBack();
  }

  // A native bitmap the test owns, every pixel aBackground.
  XBitmap* NewBitmap(int aWidth, int aHeight, XColor aBackground,
                     int aFrames = 1) {
    XBitmap* bitmap =
        VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {aWidth, aHeight}, 0, aFrames);
    EXPECT_NE(bitmap, nullptr);
    if (!bitmap) return nullptr;
    bitmaps.push_back(bitmap);
    for (int frame = 0; frame < aFrames; frame++)
      VqFillRectangle(bitmap, frame, {{0, 0}, {aWidth, aHeight}},
                      {{0, 0}, {aWidth, aHeight}}, aBackground, aBackground,
                      aBackground, aBackground, 0);
    return bitmap;
  }

  // The pixels of a frame once every pending task has run. Alpha8 frames
  // give their coverage, native ones their packed pixels.
  static Image Read(XBitmap* aBitmap, int aFrame = 0) {
    VqFlushBitmap(aBitmap);
    const int w = aBitmap->FrameSize.X, h = aBitmap->FrameSize.Y;
    Image image(w * h);
    XBitmapLockRecord* lock =
        VqLockBitmap(aBitmap, aFrame, {{0, 0}, {w, h}}, 1, 0);
    EXPECT_NE(lock, nullptr);
    if (!lock) return image;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const XUInt8* at = static_cast<const XUInt8*>(lock->Pixel1) +
                           y * lock->Pitch1Y + x * lock->Pitch1X;
        image[y * w + x] =
            lock->Pitch1X == 4 ? *reinterpret_cast<const XUInt32*>(at) : *at;
      }
    VqUnlockBitmap(lock);
    return image;
  }

  // The first pixel where two images differ, or "" when they agree.
  static std::string Diff(const Image& aActual, const Image& aExpected,
                          int aWidth) {
    if (aActual.size() != aExpected.size()) return "sizes differ";
    for (size_t i = 0; i < aActual.size(); i++)
      if (aActual[i] != aExpected[i])
        return "pixel (" + std::to_string(i % aWidth) + ", " +
               std::to_string(i / aWidth) + "): " + std::to_string(aActual[i]) +
               " instead of " + std::to_string(aExpected[i]);
    return "";
  }

  static int CountDiffering(const Image& aImage, XUInt32 aValue) {
    int count = 0;
    for (XUInt32 pixel : aImage)
      count += pixel != aValue;
    return count;
  }

  // The console since the last call.
  std::string Console() { return console.Take(); }

  ConsoleCapture console;
  TestHeap heap{HeapBytes};
  std::vector<XBitmap*> bitmaps;
};

// A receiver for slots: counts its calls and keeps the last sender.
struct _obj_SlotProbe : _obj_XObject {
  XSection _Objects;
  XObject Sender;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Calls;
};
typedef _obj_SlotProbe* SlotProbe;

typedef _vmt_XObject _vmt_SlotProbe;

inline void SlotProbe__Init(SlotProbe _this, XObject aLink, XHandle aArg);
inline void SlotProbe__ReInit(SlotProbe _this) {
  XObject__ReInit(_this);
}
inline void SlotProbe__Done(SlotProbe _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

inline const XDescriptor<_vmt_SlotProbe> __vmt_SlotProbe = {
    VqClassHead<_obj_SlotProbe, _obj_XObject>("Test::SlotProbe",
                                              &__vmt_XObject),
    VqProc<SlotProbe__Init>, VqProc<SlotProbe__ReInit>, VqProc<SlotProbe__Done>,
    0};

inline void SlotProbe__Init(SlotProbe _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_SlotProbe;
  _this->VMT = &__vmt_SlotProbe;
}

inline void SlotProbe_onSignal(SlotProbe _this, XObject aSender) {
  _this->Calls++;
  _this->Sender = aSender;
}

inline XSlot SlotOf(SlotProbe aProbe) {
  return VqNewSlot(aProbe, VqProc<SlotProbe_onSignal>);
}

} // namespace class_test
