// Drawing: the opacity a group passes on, the clip and origin each view is
// drawn with, what is skipped, and Embedded views clipped to their outline.
#include "view_fixture.h"

namespace core_test {
namespace {

class GroupDrawTest : public ViewTest {
protected:
  // Draws a top group as the root would: the whole screen, opacity 255,
  // blending on.
  static void DrawAll(CoreGroup aTop, XRect aClip = Rect(0, 0, 480, 272)) {
    // No canvas is needed, because the test views note their draw calls in Drawn instead of
    // painting.
    CoreView__Draw(aTop, nullptr, aClip, {0, 0}, 255, 1);
  }

  static TestView Embedded(CoreGroup aOwner, XInt32 aId, XRect aBounds) {
    TestView view = NewView(nullptr, aId, aBounds);
    // The flag is set before the view is added, so the group already sees an embedded view when it
    // takes it in.
    view->viewState |= CoreViewStateEmbedded;
    CoreGroup__Add(aOwner, view, 0);
    return view;
  }

  static CoreOutline NewOutline(CoreGroup aOwner, XRect aBounds) {
    CoreOutline outline = VqNewObject(CoreOutline, 0);
    outline->Bounds = aBounds;
    CoreGroup__Add(aOwner, outline, 0);
    return outline;
  }

  static std::vector<XInt32> DrawnIds() {
    std::vector<XInt32> ids;
    for (const Note& n : Drawn)
      ids.push_back(n.id);
    return ids;
  }
};

// The group's own opacity, the one its caller draws it with, and the one its child must receive.
struct Opacity {
  XInt32 group, incoming, passed;
};

class OpacityTest : public GroupDrawTest,
                    public testing::WithParamInterface<Opacity> {};

TEST_P(OpacityTest, GroupScalesTheOpacityItPassesOn) {
  const Opacity& o = GetParam();
  TestGroup top = NewTop(1, Rect(0, 0, 100, 100));
  TestGroup group = NewGroup(top, 2, Rect(0, 0, 100, 100));
  NewView(group, 3, Rect(0, 0, 10, 10));
  CoreGroup__OnSetOpacity(group, o.group);
  // The group is drawn directly and not through its owner, so the incoming opacity is exactly the
  // table's value. The child is still called when the result is 0.
  CoreView__Draw(group, nullptr, Rect(0, 0, 100, 100), {0, 0}, o.incoming, 1);
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].opacity, o.passed);
}

// A value of 255 on one side leaves the other unchanged, 0 gives 0, and 128 with 128 gives about a
// quarter, 64. The row with 1 checks that the smallest opacity is not rounded away.
INSTANTIATE_TEST_SUITE_P(
    Table, OpacityTest,
    testing::Values(Opacity{255, 255, 255}, Opacity{255, 128, 128},
                    Opacity{0, 255, 0}, Opacity{128, 255, 128},
                    Opacity{128, 128, 64}, Opacity{255, 0, 0},
                    Opacity{1, 255, 1}),
    [](const testing::TestParamInfo<Opacity>& aInfo) {
      // Test names must be unique within a suite, so no two rows may share both group and incoming
      // opacity.
      return "Group" + std::to_string(aInfo.param.group) + "Incoming" +
             std::to_string(aInfo.param.incoming);
    });

TEST_F(GroupDrawTest, ChildrenGetTheirClipAndTheirOwnersOrigin) {
  TestGroup top = NewTop(1, Rect(0, 0, 200, 200));
  NewView(top, 2, Rect(0, 0, 30, 30));
  TestGroup group = NewGroup(top, 3, Rect(50, 40, 150, 140));
  NewView(group, 4, Rect(10, 10, 20, 20));
  NewView(group, 5, Rect(90, 90, 130, 130)); // sticks out of the group
  NewView(group, 6, Rect(96, 0, 99, 5));     // outside the clip

  // View 4 lies at 10,10 in a group at 50,40 and so lands at 60,50. View 5 would cover 140,130 to
  // 180,170; the clip cuts it at x 145 and the group at y 140. View 6 starts at x 146, just past
  // the clip, and is not drawn.
  DrawAll(top, Rect(20, 20, 145, 200));
  ASSERT_EQ(DrawnIds(), (std::vector<XInt32>{2, 4, 5}));
  EXPECT_EQ(Drawn[0].area, Rect(20, 20, 30, 30));
  EXPECT_EQ(Drawn[0].offset, (XPoint{0, 0}));
  EXPECT_EQ(Drawn[1].area, Rect(60, 50, 70, 60));
  EXPECT_EQ(Drawn[1].offset, (XPoint{50, 40}));
  EXPECT_EQ(Drawn[2].area, Rect(140, 130, 145, 140))
      << "clipped to the group and to the clip";
}

TEST_F(GroupDrawTest, HiddenViewsAndGroupsAreSkipped) {
  TestGroup top = NewTop(1, Rect(0, 0, 200, 200));
  TestView hidden = NewView(top, 2, Rect(0, 0, 30, 30));
  // The view is hidden through its state flag and the group through its property; both must work,
  // and the child of the hidden group goes with it although its own flag is untouched.
  CoreView__ChangeViewState(hidden, 0, CoreViewStateVisible);
  TestGroup group = NewGroup(top, 3, Rect(0, 0, 100, 100));
  NewView(group, 4, Rect(0, 0, 10, 10));
  NewView(top, 5, Rect(0, 0, 10, 10));
  CoreGroup__OnSetVisible(group, 0);
  EXPECT_FALSE(CoreGroup__OnGetVisible(group));

  DrawAll(top);
  EXPECT_EQ(DrawnIds(), (std::vector<XInt32>{5}));
  Drawn.clear();
  CoreGroup__OnSetVisible(group, 1);
  DrawAll(top);
  EXPECT_EQ(DrawnIds(), (std::vector<XInt32>{4, 5}));
}

TEST_F(GroupDrawTest, GroupWithoutAlphaBlendingTurnsBlendingOff) {
  TestGroup top = NewTop(1, Rect(0, 0, 200, 200));
  TestGroup group = NewGroup(top, 2, Rect(0, 0, 100, 100));
  NewView(group, 3, Rect(0, 0, 10, 10));
  NewView(top, 4, Rect(0, 0, 10, 10));
  // Blending is switched off only for what the group draws. View 4 follows as the group's sibling
  // and must get blending back.
  CoreView__ChangeViewState(group, 0, CoreViewStateAlphaBlended);

  DrawAll(top);
  ASSERT_EQ(DrawnIds(), (std::vector<XInt32>{3, 4}));
  EXPECT_FALSE(Drawn[0].blend);
  EXPECT_TRUE(Drawn[1].blend);
}

TEST_F(GroupDrawTest, EmbeddedViewsAreClippedToTheirOutlineAndGoWithIt) {
  TestGroup top = NewTop(1, Rect(0, 0, 200, 200));
  Embedded(top, 2, Rect(0, 0, 30, 30)); // no outline below: never drawn
  CoreOutline first = NewOutline(top, Rect(10, 10, 50, 50));
  Embedded(top, 3, Rect(0, 0, 30, 30));
  NewView(top, 4, Rect(0, 0, 30, 30)); // not embedded: the full clip
  CoreOutline second = NewOutline(top, Rect(100, 100, 120, 120));
  // An embedded view belongs to the nearest outline before it in the owner's order. View 3 is cut
  // to 10,10 to 30,30 by the first outline and view 5 to 100,100 to 110,110 by the second; the
  // ordinary view between them changes nothing.
  Embedded(top, 5, Rect(90, 90, 110, 110));

  DrawAll(top);
  ASSERT_EQ(DrawnIds(), (std::vector<XInt32>{3, 4, 5}));
  EXPECT_EQ(Drawn[0].area, Rect(10, 10, 30, 30));
  EXPECT_EQ(Drawn[1].area, Rect(0, 0, 30, 30));
  EXPECT_EQ(Drawn[2].area, Rect(100, 100, 110, 110));

  Drawn.clear();
  // Hiding an outline takes its embedded views along, here view 3, while view 5 stays with the
  // second outline.
  CoreView__ChangeViewState(first, 0, CoreViewStateVisible);
  DrawAll(top);
  EXPECT_EQ(DrawnIds(), (std::vector<XInt32>{4, 5}));

  Drawn.clear();
  // Once the second outline is gone, the search from view 5 goes back to the first one, past the
  // ordinary view 4.
  CoreGroup__Remove(top, second);
  DrawAll(top);
  EXPECT_EQ(DrawnIds(), (std::vector<XInt32>{4}))
      << "view 5 now belongs to the hidden first outline";
}

} // namespace
} // namespace core_test
