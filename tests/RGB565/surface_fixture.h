// Shared by the surface, glyph and task tests: a heap in host memory, the
// console, an engine core started with the board's configuration, and a
// check that every byte counted on the way in was counted out again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_capture.h"
#include "heap_hog.h"
#include "test_heap.h"
#include "vq_bsp_graphics.h"
#include "vqextgfx.h"
#include "vqextrte.h"
#include "vqgfxcore.h"
#include "vqgfxtasks.h"

namespace gfx_test {

// Surfaces the tests own draw and read only through the engine; the screen
// stands for a frame buffer, which never joins the cache.
struct ScreenSurface {
  XSurface record{};
  explicit ScreenSurface(int aWidth, int aHeight) {
    record.Format = VQ_PIXEL_FORMAT_SCREEN;
    record.Width = static_cast<XInt16>(aWidth);
    record.Height = static_cast<XInt16>(aHeight);
    record.Owned = record.Used = 1;
    record.Handle = GfxCreateSurface(VQ_PIXEL_FORMAT_SCREEN, aWidth, aHeight);
  }
  ~ScreenSurface() { Release(); }
  // Before the heap goes: the fixture's tear-down calls it.
  void Release() {
    GfxDestroySurface(record.Handle);
    record.Handle = 0;
  }
  XSurface* Get() { return &record; }
  XUInt16 Pixel(int aX, int aY) const {
    auto* surface = reinterpret_cast<XGfxSurface*>(record.Handle);
    return reinterpret_cast<XUInt16*>(surface->Pixel)[aY * surface->Width + aX];
  }
};

inline XUInt32 NativePixel(XSurface* aSurface, int aX, int aY) {
  auto* surface = reinterpret_cast<XGfxSurface*>(aSurface->Handle);
  return reinterpret_cast<XUInt32*>(surface->Pixel)[aY * surface->Width + aX];
}

inline void SetNativePixel(XSurface* aSurface, int aX, int aY,
                           XUInt32 aValue) {
  auto* surface = reinterpret_cast<XGfxSurface*>(aSurface->Handle);
  reinterpret_cast<XUInt32*>(surface->Pixel)[aY * surface->Width + aX] =
      aValue;
}

inline std::vector<XSurface*> CacheList() {
  std::vector<XSurface*> list;
  for (XSurface* s = VqSurfaceCacheHead; s; s = s->Older)
    list.push_back(s);
  return list;
}

inline bool IsListed(XSurface* aSurface) {
  for (XSurface* s = VqSurfaceCacheHead; s; s = s->Older)
    if (s == aSurface)
      return true;
  return false;
}

class GfxTest : public testing::Test {
protected:
  static constexpr int PoolBytes = 4 << 20;

  GfxTest() {
    VqMaxSurfaceCacheSize = 0x800000;
    VqMaxGlyphSurfaceWidth = 256;
    VqMaxGlyphSurfaceHeight = 256;
    VqMaxIssueTasks = 100;
    VqTraceTasks(nullptr, 0, 0);
    // The accelerated drivers need the PXP started, as the viewport does;
    // the tests read pixels straight after a flush, so it finishes each
    // operation before returning.
    VqBspGraphicsInit();
    ConcurrentOperation = 0;
  }

  void SetUp() override { ASSERT_EQ(VqInitGfxCore(), 1); }

  void TearDown() override {
    RestoreHeap();
    VqDoneGfxCore();
    for (ScreenSurface* screen : screens)
      screen->Release();
    VqTraceTasks(nullptr, 0, 0);
    heap.ExpectResourcesBack("engine memory left behind");
    EXPECT_EQ(VqSurfaceCacheSize, 0);
    EXPECT_EQ(VqSurfaceCacheHead, nullptr);
  }

  // Takes every byte of the heap, so that the next allocation fails.
  void ExhaustHeap() { hog.TakeAll(); }
  void RestoreHeap() { hog.GiveBack(); }

  // The console since the last call, without the documentation lines.
  std::string Console() {
    std::string text;
    for (const std::string& line : ReportLines(console.Take()))
      text += line;
    return text;
  }

  ConsoleCapture console;
  TestHeap heap{PoolBytes};
  std::vector<ScreenSurface*> screens; // released after the core is done
  HeapHog hog;
};

} // namespace gfx_test
