// The group side of input: hit tests front to back with the closest hit
// winning, Embedded views tested within their outline, and events along
// the focus path and broadcast through the tree.
#include "root_views.h"
#include "view_fixture.h"

namespace core_test {
namespace {

// Holds a top group with one child group and builds everything else per test. The default
// initializers of top and group run before the constructor body, so Deliveries is cleared after
// the tree is built and a test starts with an empty log.
class GroupEventTest : public ViewTest {
protected:
  GroupEventTest() { Deliveries.clear(); }

  // A touchable view in aOwner with the hit's deviation.
  static TestTouchView Touch(CoreGroup aOwner, XInt32 aId, XRect aBounds,
                             XInt32 aDeviation = 0) {
    // The view is added with order 0, so among touch views of equal priority the one added last
    // lies in front. Tests rely on this to name one view back and the next one front.
    TestTouchView view = NewTouchView(aId, aBounds);
    view->Deviation = aDeviation;
    CoreGroup__Add(aOwner, view, 0);
    return view;
  }

  // The id of the view a touch at aPoint (in the top's coordinates) finds
  // in aGroup, 0 for none.
  static XInt32 HitAt(CoreGroup aGroup, XPoint aPoint,
                      CoreView aDedicated = nullptr) {
    // The touch is a 1 by 1 area, so a view is either under the point or not. The point is in the
    // coordinates of the group's owner, since the hit test is called on the group itself.
    XRect area = {aPoint, {aPoint.X + 1, aPoint.Y + 1}};
    CoreCursorHit hit =
        CoreView__CursorHitTest(aGroup, area, 0, 1, aDedicated, 0);
    // The cast holds only while every view that can produce a hit is a TestTouchView. Ids in these
    // tests start at 1, which leaves 0 free to mean no hit.
    return hit ? static_cast<TestTouchView>(hit->View)->Id : 0;
  }

  // Must be declared before group, whose initializer passes top as the owner; members are
  // initialized in declaration order.
  TestGroup top = NewTop(1, Rect(0, 0, 480, 272));
  // The origin at (10, 10) is what the point arithmetic below rests on: (20, 20) in the top is
  // (10, 10) in this group.
  TestGroup group = NewGroup(top, 2, Rect(10, 10, 110, 110));
};

// Both views cover the same area, so only their deviations decide. With 5 at the back and 10 in
// front the back one wins; with 7 and 7 the front one stays, so a later candidate has to be
// strictly closer. A deviation of -1 stands for a view that declines the touch, which leaves the
// hit to the back view at 2.
TEST_F(GroupEventTest, ClosestHitWinsAndADirectHitOnTheFrontEndsTheSearch) {
  const struct {
    const char* name;
    XInt32 backDeviation, frontDeviation;
    XInt32 expected; // 3 back, 4 front
  } cases[] = {
      {"both direct", 0, 0, 4},       {"back closer", 5, 10, 3},
      {"equal stays front", 7, 7, 4}, {"back direct", 0, 3, 3},
      {"front refuses", 2, -1, 3},
  };
  for (const auto& c : cases) {
    TestTouchView back = Touch(group, 3, Rect(0, 0, 50, 50), c.backDeviation);
    TestTouchView front = Touch(group, 4, Rect(0, 0, 50, 50), c.frontDeviation);
    EXPECT_EQ(HitAt(group, {20, 20}), c.expected) << c.name;
    // Both views go before the next case; left in the group, they would compete with the next
    // pair.
    CoreGroup__Remove(group, back);
    CoreGroup__Remove(group, front);
  }
}

// The back view 3 qualifies throughout, so an answer of 3 shows both that the front view was
// skipped and that the search went on behind it.
TEST_F(GroupEventTest, OnlyTouchableEnabledViewsWithoutFaderOrDialogAnswer) {
  const XSet lacks[] = {CoreViewStateTouchable, CoreViewStateEnabled};
  const XSet has[] = {CoreViewStatePendingFader, CoreViewStateRunningFader,
                      CoreViewStateDialog};
  Touch(group, 3, Rect(0, 0, 50, 50));
  TestTouchView front = Touch(group, 4, Rect(0, 0, 50, 50));
  ASSERT_EQ(HitAt(group, {20, 20}), 4);
  for (XSet bit : lacks) {
    front->viewState &= ~bit;
    EXPECT_EQ(HitAt(group, {20, 20}), 3) << "without " << bit;
    // The bit is put back before the next round, so each one is tested alone and not on top of an
    // earlier change.
    front->viewState |= bit;
  }
  for (XSet bit : has) {
    front->viewState |= bit;
    EXPECT_EQ(HitAt(group, {20, 20}), 3) << "with " << bit;
    front->viewState &= ~bit;
  }
}

TEST_F(GroupEventTest, TouchAreaIsTakenIntoEachGroupsCoordinates) {
  // Its origin in the top is (10 + 20, 10 + 20) = (30, 30). The touch at (35, 35) becomes (25, 25)
  // in group and (5, 5) here, inside view 4; (45, 45) becomes (15, 15) and misses it.
  TestGroup inner = NewGroup(group, 3, Rect(20, 20, 60, 60));
  Touch(inner, 4, Rect(0, 0, 10, 10));
  Touch(group, 5, Rect(80, 80, 100, 100));
  EXPECT_EQ(HitAt(top, {35, 35}), 4);
  EXPECT_EQ(HitAt(top, {45, 45}), 0) << "inside the inner group, on no view";
  // In group this is (90, 90), inside view 5 at 80 to 100.
  EXPECT_EQ(HitAt(top, {100, 100}), 5);
  // The point is in the top's coordinates, so (5, 5) lies before the group's corner at (10, 10).
  EXPECT_EQ(HitAt(group, {5, 5}), 0) << "outside the group";
  EXPECT_EQ(HitAt(top, {115, 115}), 0);
  inner->viewState &= ~CoreViewStateTouchable;
  EXPECT_EQ(HitAt(top, {35, 35}), 0) << "a group that is not touchable";
}

TEST_F(GroupEventTest, EmbeddedViewsAreTestedWithinTheirOutline) {
  CoreOutline outline = VqNewObject(CoreOutline, 0);
  // Smaller than the embedded view on purpose: (40, 40) in the top is (30, 30) in the group,
  // inside the view's 50 by 50 but past the outline's edge at 20.
  outline->Bounds = Rect(0, 0, 20, 20);
  CoreGroup__Add(group, outline, 0);
  TestTouchView embedded = NewTouchView(3, Rect(0, 0, 50, 50));
  embedded->viewState |= CoreViewStateEmbedded;
  CoreGroup__Add(group, embedded, 0);
  EXPECT_EQ(HitAt(group, {20, 20}), 3);
  EXPECT_EQ(HitAt(group, {40, 40}), 0) << "beyond the outline";
  // The same point that hit before now misses, although the view and its bounds are unchanged.
  CoreGroup__Remove(group, outline);
  EXPECT_EQ(HitAt(group, {20, 20}), 0) << "no outline, no area";
}

// Each candidate is asked in its group's coordinates; inside the dedicated
// view everything is touchable, elsewhere the dedicated view is passed on.
TEST_F(GroupEventTest,
       CandidatesAreAskedInLocalCoordinatesWithTheDedicatedView) {
  TestGroup inner = NewGroup(group, 3, Rect(20, 20, 60, 60));
  TestView inside = NewView(inner, 4, Rect(0, 0, 30, 30));
  TestView beside = NewView(group, 5, Rect(0, 0, 40, 40));
  // Both views need these two bits, or the search would pass them over and HitTests would stay
  // empty.
  for (TestView v : {inside, beside})
    v->viewState |= CoreViewStateTouchable | CoreViewStateEnabled;
  const XRect touch = Rect(32, 32, 49, 49); // in the top's coordinates

  // The touch loses 10 on entering group, giving 22 to 39, and another 20 on entering inner,
  // giving 2 to 19. View 5 was added after inner, so it is in front and asked first.
  CoreView__CursorHitTest(top, touch, 0, 1, inner, 0);
  // Stops the test here when the count differs, because the entries are indexed below.
  ASSERT_EQ(HitTests.size(), 2u);
  EXPECT_EQ(HitTests[0].id, 5);
  EXPECT_EQ(HitTests[0].area, Rect(22, 22, 39, 39));
  EXPECT_EQ(HitTests[0].dedicated, inner);
  EXPECT_EQ(HitTests[1].id, 4);
  EXPECT_EQ(HitTests[1].area, Rect(2, 2, 19, 19));
  EXPECT_EQ(HitTests[1].dedicated, nullptr);
}

TEST_F(GroupEventTest, DispatchFollowsTheFocusPath) {
  TestTouchView focused = NewTouchView(4, Rect(0, 0, 10, 10));
  // Set before the add, so that adding the view gives it the group's free focus, which the two
  // assertions check.
  focused->viewState |= CoreViewStateFocusable;
  CoreGroup__Add(group, focused, 0);
  ASSERT_EQ(top->Focus, group);
  ASSERT_EQ(group->Focus, focused);
  CoreEvent event = VqNewObject(CoreEvent, 0);

  EXPECT_EQ(CoreGroup__DispatchEvent(top, event), focused);
  EXPECT_EQ(Kinds(TakeDeliveries()), (std::vector<std::string>{"4 other"}));

  // Only the top's focus is dropped. The path is cut at its first step, so view 4 gets nothing
  // even though it sits deeper in the tree.
  CoreGroup__OnSetFocus(top, nullptr);
  EXPECT_EQ(CoreGroup__DispatchEvent(top, event), nullptr)
      << "without a focus only the group itself is asked";
  // Written straight into viewState, so the group does not react and its Focus is not moved by
  // this line. The dispatch itself has to notice the fader.
  focused->viewState |= CoreViewStateRunningFader;
  CoreGroup__OnSetFocus(top, group);
  EXPECT_EQ(CoreGroup__DispatchEvent(top, event), nullptr)
      << "a fading focus is passed over";
  EXPECT_TRUE(TakeDeliveries().empty());
}

TEST_F(GroupEventTest,
       BroadcastVisitsFrontToBackThroughGroupsAndStopsAtTheFirstTaker) {
  TestTouchView back = Touch(top, 3, Rect(0, 0, 10, 10));
  TestTouchView inGroup = Touch(group, 4, Rect(0, 0, 10, 10));
  // View 3 was added to the top after group and so lies in front of it. Without this restack, view
  // 3 would be asked before view 4 and the first expectation would fail.
  CoreGroup__RestackTop(top, group);
  CoreEvent event = VqNewObject(CoreEvent, 0);
  const XSet touchable = CoreViewStateTouchable | CoreViewStateEnabled;

  EXPECT_EQ(CoreGroup__BroadcastEvent(top, event, touchable), inGroup);
  // Without the Enabled bit the view no longer matches the filter, so the broadcast goes on to
  // view 3.
  inGroup->viewState &= ~CoreViewStateEnabled;
  EXPECT_EQ(CoreGroup__BroadcastEvent(top, event, touchable), back);
  back->viewState &= ~CoreViewStateEnabled;
  EXPECT_EQ(CoreGroup__BroadcastEvent(top, event, touchable), nullptr);
  EXPECT_EQ(CoreGroup__BroadcastEvent(top, event, 0), inGroup)
      << "an empty filter takes every view";
  // Four broadcasts leave three entries: the one that found no matching view delivered nothing,
  // and each of the others stopped at its first taker.
  EXPECT_EQ(Kinds(TakeDeliveries()),
            (std::vector<std::string>{"4 other", "3 other", "4 other"}));
}

// Grab events are heard by every view: none takes one, so all are visited.
TEST_F(GroupEventTest, BroadcastOfAnEventNobodyTakesReachesEveryView) {
  // There is no restack here, so view 3 stays in front of group and comes first. Within group the
  // later view 5 comes before view 4.
  Touch(top, 3, Rect(0, 0, 10, 10));
  Touch(group, 4, Rect(0, 0, 10, 10));
  Touch(group, 5, Rect(0, 0, 10, 10));
  CoreCursorGrabEvent grab = VqNewObject(CoreCursorGrabEvent, 0);
  EXPECT_EQ(CoreGroup__BroadcastEvent(top, grab, 0), nullptr);
  EXPECT_EQ(Kinds(TakeDeliveries()),
            (std::vector<std::string>{"3 ungrab", "5 ungrab", "4 ungrab"}));
}

} // namespace
} // namespace core_test
