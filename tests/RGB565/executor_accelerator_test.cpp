// The executor with the PXP working beside the CPU, as on the device: a
// software task after an accelerated one on the same pixels must see what
// the accelerator wrote, also while the executor still holds a lock on the
// surface from a software task before.
#include "task_recording.h"

namespace gfx_test {
namespace {

constexpr int Blend = VQ_TASK_SOLID | VQ_TASK_ALPHABLEND;
const XUInt32 Green = Packed(0, 255, 0);
const XUInt32 HalfRed = Packed(255, 0, 0, 128);
constexpr XUInt16 GreenOnScreen = 0x07E0;

// Whether the PXP was still at work when each task had been handed over.
std::vector<bool>& Running() {
  static std::vector<bool> running;
  return running;
}

void NoteRunning(XSurface*, XTask*, XHandle, XHandle) {
  Running().push_back(TransferInProgress != 0);
}

class ConcurrentScreenTest : public GfxTest {
protected:
  ConcurrentScreenTest() {
    screens.push_back(&screen);
    ConcurrentOperation = 1;
  }
  ~ConcurrentScreenTest() override { ConcurrentOperation = 0; }

  void SetUp() override {
    GfxTest::SetUp();
    green = VqCreateSurface(VQ_PIXEL_FORMAT_RGB565, 32, 16, nullptr, 0, 0);
    ASSERT_TRUE(green);
    auto* pixels = reinterpret_cast<XUInt16*>(
        reinterpret_cast<XGfxSurface*>(green->Handle)->Pixel);
    std::fill(pixels, pixels + 32 * 16, GreenOnScreen);
  }
  void TearDown() override {
    VqFreeSurface(green);
    GfxTest::TearDown();
  }

  // Runs the recorded tasks and waits for the PXP before reading.
  void Flush() {
    Running().clear();
    VqTraceTasks(NoteRunning, 0, 0);
    VqFlushTasks(screen.Get());
    VqTraceTasks(nullptr, 0, 0);
    VqBspGraphicsWaitForCompletion();
  }

  // The blend drawn on its own onto a screen that already is green.
  XUInt16 HalfRedOverGreen() {
    ScreenSurface reference{4, 4};
    auto* pixels = reinterpret_cast<XUInt16*>(
        reinterpret_cast<XGfxSurface*>(reference.record.Handle)->Pixel);
    std::fill(pixels, pixels + 16, GreenOnScreen);
    RecordFill(reference.Get(), {0, 0, 4, 4}, HalfRed, Blend);
    VqFlushTasks(reference.Get());
    return reference.Pixel(1, 1);
  }

  ScreenSurface screen{32, 16};
  XSurface* green = nullptr;
};

struct PaintCase {
  const char* name;
  bool copy; // the accelerated task copies green, else fills with it
};

void PrintTo(const PaintCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class AcceleratedThenSoftware
    : public ConcurrentScreenTest,
      public testing::WithParamInterface<PaintCase> {};

// Software blend, accelerated green over all of it, software blend on part
// of it: the last blend must lie over green.
TEST_P(AcceleratedThenSoftware, BlendSeesWhatThePxpWrote) {
  RecordFill(screen.Get(), {0, 0, 32, 16}, HalfRed, Blend);
  if (GetParam().copy)
    RecordCopy(screen.Get(), green, {0, 0, 32, 16}, 0, 0, 0);
  else
    RecordFill(screen.Get(), {0, 0, 32, 16}, Green, VQ_TASK_SOLID);
  RecordFill(screen.Get(), {4, 4, 12, 12}, HalfRed, Blend);
  Flush();
  const XUInt16 halfRedOverGreen = HalfRedOverGreen();
  ASSERT_NE(halfRedOverGreen, GreenOnScreen);

  ASSERT_EQ(Running().size(), 3u);
  EXPECT_TRUE(Running()[1]) << "the accelerated task returns while it works";
  EXPECT_EQ(screen.Pixel(0, 0), GreenOnScreen);
  for (int y = 4; y < 12; y++)
    for (int x = 4; x < 12; x++)
      ASSERT_EQ(screen.Pixel(x, y), halfRedOverGreen) << x << "," << y;
  EXPECT_EQ(screen.Pixel(12, 12), GreenOnScreen);
}

INSTANTIATE_TEST_SUITE_P(Paths, AcceleratedThenSoftware,
                         testing::Values(PaintCase{"Fill", false},
                                         PaintCase{"Copy", true}),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

} // namespace
} // namespace gfx_test
