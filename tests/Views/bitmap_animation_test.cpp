// Bitmap animation of the frame and the image views in virtual time: the
// frames follow the shared timer, a run ends on its last frame with one
// OnFinished, an endless run wraps by whole periods, and the frame number
// and bitmap setters restart or leave it as they should.
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "views_fixture.h"

namespace views_test {
namespace {

// The setters of either view class, so that one test body covers both.
template <typename View>
struct Animate;

template <>
struct Animate<ViewsFrame> {
  static ViewsFrame New() { return VqNewObject(ViewsFrame, 0); }
  static void Bitmap(ViewsFrame v, ResourcesBitmap b) {
    ViewsFrame__OnSetBitmap(v, b);
  }
  static void Animated(ViewsFrame v, XBool a) {
    ViewsFrame__OnSetAnimated(v, a);
  }
  static void FrameNumber(ViewsFrame v, XInt32 n) {
    ViewsFrame__OnSetFrameNumber(v, n);
  }
};

template <>
struct Animate<ViewsImage> {
  static ViewsImage New() { return VqNewObject(ViewsImage, 0); }
  static void Bitmap(ViewsImage v, ResourcesBitmap b) {
    ViewsImage__OnSetBitmap(v, b);
  }
  static void Animated(ViewsImage v, XBool a) {
    ViewsImage__OnSetAnimated(v, a);
  }
  static void FrameNumber(ViewsImage v, XInt32 n) {
    ViewsImage__OnSetFrameNumber(v, n);
  }
};

template <typename View>
class BitmapAnimation : public ViewsTest {
protected:
  using Set = Animate<View>;

  void SetUp() override {
    ViewsTest::SetUp();
    top = Top(Rect(0, 0, 100, 100));
    finished = Locked(VqNewObject(SlotProbe, 0));
    view = Set::New();
    view->Bounds = Rect(10, 10, 30, 30);
    view->OnFinished = SlotOf(finished);
    CoreGroup__Add(top, view, 0);
    // 5 frames of 100 ms: a run lasts 500 ms.
    Set::Bitmap(view, NativeBitmap({20, 20}, 5, 100, {Rgba(255, 0, 0)}));
    SettleAndForget();
  }

  // The frame shown after each 15 ms tick from now until aEnd.
  std::vector<XInt32> RunUntil(XUInt32 aEnd) {
    std::vector<XInt32> shown;
    for (XUInt32 t = now + 15; t <= aEnd; t += 15) {
      PassAt(t);
      now = t;
      shown.push_back(view->animFrameNumber);
    }
    return shown;
  }

  TestGroup top = nullptr;
  SlotProbe finished = nullptr;
  View view = nullptr;
  XUInt32 now = 1000;
};

using ViewClasses = testing::Types<ViewsFrame, ViewsImage>;
TYPED_TEST_SUITE(BitmapAnimation, ViewClasses);

TYPED_TEST(BitmapAnimation, ARunShowsEveryFrameAndStopsOnTheLastWithOneFinish) {
  auto* view = this->view;
  view->Endless = 0;
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  EXPECT_EQ(view->animFrameNumber, 0);
  EXPECT_NE(view->timer, nullptr);
  Invalidated.clear();

  std::vector<XInt32> shown = this->RunUntil(1700);
  for (size_t i = 0; i < shown.size(); i++) {
    XUInt32 t = 15 * (XUInt32)(i + 1);
    EXPECT_EQ(shown[i], t >= 400 ? 4 : (XInt32)(t / 100)) << "at " << t;
  }
  EXPECT_EQ(this->finished->Calls, 1);
  EXPECT_EQ(this->finished->Sender, view);
  EXPECT_EQ(view->timer, nullptr);
  EXPECT_TRUE(view->Animated);
  // One invalidation per frame change, 1 to 4.
  EXPECT_EQ(this->InvalidatedAreas(),
            std::vector<XRect>(4, Rect(10, 10, 30, 30)));
}

TYPED_TEST(BitmapAnimation, AnEndlessRunWrapsByWholePeriods) {
  auto* view = this->view;
  EXPECT_TRUE(view->Endless); // by default
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  const XUInt32 start = view->startTime;
  this->RunUntil(1530);
  EXPECT_EQ(view->animFrameNumber, 0);
  EXPECT_EQ(view->startTime, start + 500);
  this->RunUntil(2260);
  EXPECT_EQ(view->animFrameNumber, 2); // 1260 ms: 2 periods and 260 ms
  EXPECT_EQ(view->startTime, start + 1000);
  EXPECT_EQ(this->finished->Calls, 0);
}

TYPED_TEST(BitmapAnimation,
           ARunStartsAtTheFrameNumberAndRestartsOnlyWhenAsked) {
  auto* view = this->view;
  view->Endless = 0;
  Animate<TypeParam>::FrameNumber(view, 3);
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  EXPECT_EQ(view->animFrameNumber, 3);
  this->RunUntil(1300);
  EXPECT_EQ(view->animFrameNumber, 4);
  EXPECT_EQ(this->finished->Calls, 1);

  // Finished: Animated stays set, so setting it again changes nothing.
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  EXPECT_EQ(view->timer, nullptr);
  // Off and on again, or a new bitmap, runs once more from FrameNumber.
  Animate<TypeParam>::Animated(view, 0);
  EXPECT_EQ(view->animFrameNumber, -1);
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  EXPECT_EQ(view->animFrameNumber, 3);
  Animate<TypeParam>::Bitmap(
      view, this->NativeBitmap({20, 20}, 5, 100, {Rgba(0, 0, 255)}));
  this->Settle();
  EXPECT_NE(view->timer, nullptr);
  EXPECT_EQ(view->animFrameNumber, 3);
}

TYPED_TEST(BitmapAnimation, WithoutADelayOrABitmapTheRunFinishesAtOnce) {
  auto* view = this->view;
  Animate<TypeParam>::Bitmap(
      view, this->NativeBitmap({20, 20}, 5, 0, {Rgba(0, 0, 255)}));
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  EXPECT_EQ(view->timer, nullptr);
  EXPECT_EQ(this->finished->Calls, 1);

  Animate<TypeParam>::Animated(view, 0);
  Animate<TypeParam>::Bitmap(
      view, this->NativeBitmap({20, 20}, 5, 100, {Rgba(0, 0, 255)}));
  Animate<TypeParam>::Animated(view, 1);
  this->Settle();
  Animate<TypeParam>::Bitmap(view,
                             nullptr); // restarts, and the step finds none
  this->Settle();
  EXPECT_EQ(view->timer, nullptr);
  EXPECT_EQ(this->finished->Calls, 2);
}

TYPED_TEST(BitmapAnimation, FrameNumbersBelowZeroBecomeZero) {
  auto* view = this->view;
  Animate<TypeParam>::FrameNumber(view, 2);
  Invalidated.clear();
  Animate<TypeParam>::FrameNumber(view, 2);
  EXPECT_TRUE(Invalidated.empty());
  Animate<TypeParam>::FrameNumber(view, -5);
  EXPECT_EQ(view->FrameNumber, 0);
  EXPECT_EQ(this->InvalidatedAreas(), std::vector<XRect>{Rect(10, 10, 30, 30)});
}

} // namespace
} // namespace views_test
