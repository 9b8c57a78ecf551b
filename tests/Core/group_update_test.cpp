// The deferred update: changes only mark flags and post, each group gets
// one update per pass of signal delivery however many changes asked for
// it, and the update runs the layout before the state hook.
#include "view_fixture.h"

namespace core_test {
namespace {

using GroupUpdateTest = ViewTest;

// The constructor only marks the group and posts, so the hook sees a finished object. One delivery
// then runs both layout and state update and clears both flags.
TEST_F(GroupUpdateTest, NewGroupGetsOneStateUpdateAtTheFirstDelivery) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  EXPECT_TRUE(group->viewState & CoreViewStatePendingViewState);
  EXPECT_TRUE(StateUpdates.empty()) << "nothing runs inside the constructor";
  VqProcessSignals();
  EXPECT_EQ(StateUpdates, (std::vector<XInt32>{1}));
  EXPECT_FALSE(group->viewState &
               (CoreViewStatePendingViewState | CoreViewStatePendingLayout));
  EXPECT_EQ(LayoutUpdates, (std::vector<XPoint>{{100, 100}}))
      << "the bounds set after construction asked for a layout";
  // The result tells whether there was anything to deliver; false here shows that the update did
  // not post itself again.
  EXPECT_FALSE(VqProcessSignals()) << "nothing left to do";
}

TEST_F(GroupUpdateTest, ManyChangesInOnePassCostOneUpdate) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestGroup child = NewGroup(group, 2, Rect(0, 0, 50, 50));
  Settle();

  // Each round makes real changes: the width grows from 101 to 105, and Modal is set in odd rounds
  // and cleared in even ones. Repeating the same values would be ignored and prove nothing.
  for (XInt32 i = 1; i <= 5; i++) {
    CoreRectView__OnSetBounds(group, Rect(0, 0, 100 + i, 100));
    const XSet modal = CoreViewStateModal;
    CoreView__ChangeViewState(group, i % 2 ? modal : 0, i % 2 ? 0 : modal);
    CoreGroup__InvalidateViewState(child);
  }
  VqProcessSignals();
  // Only the final size is laid out; the four sizes in between are not seen by the hook.
  EXPECT_EQ(LayoutUpdates, (std::vector<XPoint>{{105, 100}}));
  EXPECT_EQ(StateUpdates, (std::vector<XInt32>{1, 2}))
      << "one each, in the order they were last posted";
  EXPECT_FALSE(VqProcessSignals());
}

// The cases share one group and depend on their order: the second sets Modal again after the first
// has set it, and the move from (0, 0, 90, 90) to (5, 5, 95, 95) keeps the size of 90 by 90 left
// by the resize.
TEST_F(GroupUpdateTest, StateHookRunsOnlyWhenAskedOrAfterAResize) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  Settle();
  const struct {
    const char* name;
    void (*change)(TestGroup);
    bool layout, state;
  } cases[] = {
      {"state change",
       [](TestGroup g) { CoreView__ChangeViewState(g, CoreViewStateModal, 0); },
       false, true},
      {"unchanged state",
       [](TestGroup g) { CoreView__ChangeViewState(g, CoreViewStateModal, 0); },
       false, false},
      {"resize",
       [](TestGroup g) { CoreRectView__OnSetBounds(g, Rect(0, 0, 90, 90)); },
       true, true},
      {"move",
       [](TestGroup g) { CoreRectView__OnSetBounds(g, Rect(5, 5, 95, 95)); },
       false, false},
      {"embedded view added",
       [](TestGroup g) {
         // The Embedded bit is set before the add, which is where the group decides whether it
         // needs a new layout.
         TestView v = NewView(nullptr, 7, Rect(0, 0, 5, 5));
         v->viewState |= CoreViewStateEmbedded;
         CoreGroup__Add(g, v, 0);
       },
       true, false},
  };
  for (const auto& c : cases) {
    c.change(group);
    // Runs until nothing is pending, so an update posted during a delivery is counted for this
    // case and does not leak into the next.
    while (VqProcessSignals()) {
    }
    EXPECT_EQ(!LayoutUpdates.empty(), c.layout) << c.name;
    EXPECT_EQ(!StateUpdates.empty(), c.state) << c.name;
    LayoutUpdates.clear();
    StateUpdates.clear();
  }
}

// The layout pass reshapes views through their setters without asking for
// another pass.
TEST_F(GroupUpdateTest, SettersDuringTheLayoutPassPostNothing) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  CoreOutline outline = VqNewObject(CoreOutline, 0);
  outline->Bounds = Rect(0, 0, 100, 100);
  outline->Formation = CoreFormationTopToBottom;
  CoreGroup__Add(group, outline, 0);
  // Each view is 10 high and the outline stacks them downwards, so they land at 0, 10 and 20; the
  // third, which is last in the list, ends at (0, 20, 10, 30).
  for (XInt32 id = 1; id <= 3; id++) {
    TestView view = NewView(nullptr, id, Rect(0, 0, 10, 10));
    view->viewState |= CoreViewStateEmbedded;
    view->viewState &= ~CoreViewStateFastReshape;
    CoreGroup__Add(group, view, 0);
  }
  VqProcessSignals();
  EXPECT_EQ(static_cast<TestView>(group->last)->Bounds, Rect(0, 20, 10, 30));
  // One delivery was enough. If the setters called during the pass had asked for a layout, a
  // signal would be pending here.
  EXPECT_FALSE(VqAnyPendingSignals());
  // The walk includes the outline, which is in the same list and must not be left with a request
  // either.
  for (CoreView v = group->first; v; v = v->next)
    EXPECT_FALSE(v->viewState &
                 (CoreViewStateRequestLayout | CoreViewStateUpdateLayout));
  EXPECT_FALSE(group->viewState & CoreViewStateUpdatingLayout);
}

} // namespace
} // namespace core_test
