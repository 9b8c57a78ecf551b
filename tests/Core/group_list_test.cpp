// A group's list: placement by stacking priority and order, bringing a
// view to the front of its class, removal, the search for a sibling, and
// the fatal misuse of these operations.
#include "view_fixture.h"

namespace core_test {
namespace {

using GroupListTest = ViewTest;

// One row describes the group before the add and the list after it. Existing views get the ids 1,
// 2, 3 in the order of their priorities, so expected shows where the new view 9 was slipped in.
struct Placement {
  const char* name;
  std::vector<XInt32> priorities; // already in the group, added with order 0
  XInt32 priority;                // of the new view
  // Zero puts the view on top of its equals; a negative number moves it down that many places as
  // far as its priority allows.
  XInt32 order;
  std::vector<XInt32> expected; // ids from back to front; the new one is 9
};

class PlacementTest : public ViewTest,
                      public testing::WithParamInterface<Placement> {};

// Besides the expected order, the test walks the list to check that priorities do not decrease
// from back to front and that both ends are closed with null.
TEST_P(PlacementTest, NewViewLandsWhereItsPriorityAndOrderPutIt) {
  const Placement& p = GetParam();
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  XInt32 id = 1;
  for (XInt32 priority : p.priorities)
    NewView(group, id++, {}, priority);
  NewView(group, 9, {}, p.priority, p.order);

  EXPECT_EQ(Order(group), p.expected);
  // Starts at the smallest value so that the first view passes whatever its priority is.
  XInt32 previous = INT32_MIN;
  for (CoreView v = group->first; v; v = v->next) {
    EXPECT_GE(v->StackingPriority, previous) << "priorities fall";
    previous = v->StackingPriority;
  }
  EXPECT_EQ(group->first->prev, nullptr);
  EXPECT_EQ(group->last->next, nullptr);
}

// With three equal views and order -2, view 9 goes below 3 and 2 and ends up right above 1. With
// {0, 5, 5}, priority 5 and order -5 it passes both fives but stops above the zero. With the same
// list, priority 0 and order -1 it lands directly under the fives, still above view 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementTest,
    testing::Values(
        Placement{"IntoEmptyGroup", {}, 0, 0, {9}},
        Placement{"NegativeOrderIntoEmptyGroup", {}, 0, -2, {9}},
        Placement{"EqualPriorityOnTop", {0, 0}, 0, 0, {1, 2, 9}},
        Placement{"LowerPriorityGoesBelowHigher", {0, 5}, 0, 0, {1, 9, 2}},
        Placement{"LowestPriorityAtTheBottom", {3, 5}, 1, 0, {9, 1, 2}},
        Placement{
            "HigherPriorityThanTopWithNegativeOrder", {0, 0}, 1, -1, {1, 2, 9}},
        Placement{"MinusOneBelowTopOfItsClass", {0, 0}, 0, -1, {1, 9, 2}},
        Placement{"MinusTwoTwoBelow", {0, 0, 0}, 0, -2, {1, 9, 2, 3}},
        Placement{"MinusThreeInTwoViewsAtTheBottom", {0, 0}, 0, -3, {9, 1, 2}},
        Placement{"NegativeOrderStopsAtClassBoundary",
                  {0, 5, 5},
                  5,
                  -5,
                  {1, 9, 2, 3}},
        Placement{"NegativeOrderOfLowerClassSkipsHigherOnes",
                  {0, 5, 5},
                  0,
                  -1,
                  {1, 9, 2, 3}}),
    [](const testing::TestParamInfo<Placement>& aInfo) {
      return std::string(aInfo.param.name);
    });

// The example of the library's documentation: 0, 5, 0 with order 0.
TEST_F(GroupListTest, PrioritiesZeroFiveZeroGiveZeroZeroFive) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  NewView(group, 1, {}, 0);
  NewView(group, 2, {}, 5);
  // View 3 comes last but has the lower priority, so it goes under view 2 and on top of its equal,
  // view 1.
  NewView(group, 3, {}, 0);
  EXPECT_EQ(Order(group), (std::vector<XInt32>{1, 3, 2}));
}

TEST_F(GroupListTest, AddSetsOwnerAndInvalidatesTheVisibleExtent) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  // Clears away what creating the group caused, so the list checked at the end holds only the
  // effect of the two adds.
  Settle();
  TestView shown = NewView(group, 1, Rect(10, 10, 20, 20));
  // Built by hand because the Visible bit has to be gone before the add; adding a visible view
  // would invalidate its bounds.
  TestView hidden = VqNewObject(TestView, 0);
  hidden->Bounds = Rect(30, 30, 40, 40);
  hidden->viewState &= ~CoreViewStateVisible;
  CoreGroup__Add(group, hidden, 0);

  EXPECT_EQ(shown->Owner, group);
  EXPECT_EQ(hidden->Owner, group);
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(10, 10, 20, 20)}));
}

TEST_F(GroupListTest, RestackTopBringsViewToFrontOfItsPriorityClass) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView a = NewView(group, 1, Rect(0, 0, 10, 10));
  NewView(group, 2, Rect(10, 0, 20, 10));
  NewView(group, 3, Rect(20, 0, 30, 10), 1);
  Settle();

  // The view passes its equal, view 2, but stays behind view 3, whose priority is 1. Only the
  // moved view's extent is invalidated.
  CoreGroup__RestackTop(group, a);
  EXPECT_EQ(Order(group), (std::vector<XInt32>{2, 1, 3}));
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(0, 0, 10, 10)}));
}

// View 3 is the front of the list, while view 2 is only the front of priority 0 with a higher view
// before it. Both have to be recognized as already in place, without a redraw.
TEST_F(GroupListTest, RestackTopOfTheFrontViewOfEachClassDoesNothing) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  NewView(group, 1, Rect(0, 0, 10, 10));
  TestView frontOfZero = NewView(group, 2, Rect(10, 0, 20, 10));
  TestView top = NewView(group, 3, Rect(20, 0, 30, 10), 1);
  Settle();

  CoreGroup__RestackTop(group, top);
  CoreGroup__RestackTop(group, frontOfZero);
  EXPECT_EQ(Order(group), (std::vector<XInt32>{1, 2, 3}));
  EXPECT_TRUE(Invalidated.empty());
}

// The three rounds remove the back, the middle and the front view, which covers an update of
// first, of two neighbours and of last.
TEST_F(GroupListTest, RemoveUnlinksFromEveryPositionAndInvalidates) {
  for (XInt32 removed = 1; removed <= 3; removed++) {
    // A new group for each round, since the previous one has lost a view.
    TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
    TestView views[3];
    for (XInt32 i = 0; i < 3; i++)
      views[i] = NewView(group, i + 1, Rect(10 * i, 0, 10 * i + 10, 10));
    Settle();

    TestView view = views[removed - 1];
    CoreGroup__Remove(group, view);
    std::vector<XInt32> rest;
    for (XInt32 id = 1; id <= 3; id++)
      if (id != removed) rest.push_back(id);
    EXPECT_EQ(Order(group), rest) << "removed " << removed;
    // Checked apart from the order because Order() could succeed with a stale last pointer;
    // removing view 3 must move last to view 2.
    EXPECT_EQ(static_cast<TestView>(group->last)->Id, rest.back());
    EXPECT_EQ(group->last->next, nullptr);
    EXPECT_EQ(view->Owner, nullptr);
    EXPECT_EQ(view->next, nullptr);
    EXPECT_EQ(view->prev, nullptr);
    // The view's bounds survive the removal and are compared with the area it uncovered.
    EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{view->Bounds}));
  }
}

// The bits are changed step by step on one list, so each expectation depends on the lines before
// it. The ids run from 1 at the back to 5 at the front, and above means towards the front.
TEST_F(GroupListTest, FindSiblingViewLooksAboveFirstAtEachDistance) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView views[5];
  for (XInt32 i = 0; i < 5; i++)
    views[i] = NewView(group, i + 1, {});
  const XSet touchable = CoreViewStateTouchable;
  // Takes the id of the starting view, not its index, and returns the id found or 0 for none.
  auto find = [&](XInt32 aFrom, XSet aFilter) -> XInt32 {
    CoreView found =
        CoreGroup__FindSiblingView(group, views[aFrom - 1], aFilter);
    return found ? static_cast<TestView>(found)->Id : 0;
  };

  // An empty filter matches any sibling that is not a dialog, so the nearest one above is found.
  EXPECT_EQ(find(3, 0), 4);
  views[3]->viewState |= touchable; // view 4
  views[1]->viewState |= touchable; // view 2
  EXPECT_EQ(find(3, touchable), 4) << "above wins at equal distance";
  views[3]->viewState &= ~touchable;
  EXPECT_EQ(find(3, touchable), 2);
  views[4]->viewState |= touchable;
  EXPECT_EQ(find(3, touchable), 2) << "distance 1 below before 2 above";
  // View 2 still has the nearest matching bits, but as a dialog it now loses to view 5 at distance
  // two.
  views[1]->viewState |= CoreViewStateDialog;
  EXPECT_EQ(find(3, touchable), 5) << "dialogs are passed over";
  // Asking for the Dialog bit lifts the exclusion, and view 2 is the only one with both bits.
  EXPECT_EQ(find(3, touchable | CoreViewStateDialog), 2);
  EXPECT_EQ(find(5, CoreViewStateModal), 0);
  // A missing start view, or one that is not in this group as below, gives null and no halt,
  // unlike the operations in the misuse table.
  EXPECT_EQ(CoreGroup__FindSiblingView(group, nullptr, 0), nullptr);
  TestView stranger = Locked(NewView(nullptr, 7, {}));
  EXPECT_EQ(CoreGroup__FindSiblingView(group, stranger, 0), nullptr);
}

// Fatal misuse: the message on the console, then the halt.
struct Misuse {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get all they
  // need as arguments. The two groups and the view are new and unrelated when it is called.
  void (*act)(CoreGroup aGroup, CoreGroup aOther, CoreView aView);
  const char* message;
};

// Not built on ViewTest: the objects are created inside the death test's statement, after its own
// PowerUpForDeath().
class MisuseDeathTest : public testing::TestWithParam<Misuse> {};

TEST_P(MisuseDeathTest, StopsWithTheMessage) {
  const Misuse& m = GetParam();
  // The statement runs in a child process, so the halt does not end the test run. The test passes
  // only if the child ends with exit code 3 and its error output matches the pattern.
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        CoreGroup group = VqNewObject(CoreGroup, 0);
        CoreGroup other = VqNewObject(CoreGroup, 0);
        CoreView view = VqNewObject(CoreRectView, 0);
        m.act(group, other, view);
      },
      testing::ExitedWithCode(3), HaltPattern(m.message));
}

// The unused group and view are left unnamed in each lambda, so the named parameters show what a
// case depends on.
INSTANTIATE_TEST_SUITE_P(
    Table, MisuseDeathTest,
    testing::Values(Misuse{"AddNull",
                           [](CoreGroup g, CoreGroup, CoreView) {
                             CoreGroup__Add(g, nullptr, 0);
                           },
                           "No view to add"},
                    Misuse{"AddTwice",
                           [](CoreGroup g, CoreGroup o, CoreView v) {
                             // The view already belongs to the other group, so the halt comes from
                             // the second add and shows that any owner counts, not only the same
                             // group.
                             CoreGroup__Add(o, v, 0);
                             CoreGroup__Add(g, v, 0);
                           },
                           "View already in a group"},
                    Misuse{"RemoveNull",
                           [](CoreGroup g, CoreGroup, CoreView) {
                             CoreGroup__Remove(g, nullptr);
                           },
                           "No view to remove"},
                    Misuse{"RemoveOfOtherGroup",
                           [](CoreGroup g, CoreGroup o, CoreView v) {
                             CoreGroup__Add(o, v, 0);
                             CoreGroup__Remove(g, v);
                           },
                           "View is not in this group"},
                    Misuse{"RemoveUnowned",
                           [](CoreGroup g, CoreGroup, CoreView v) {
                             // The view has no owner at all; the message is the same as for a view
                             // owned by another group.
                             CoreGroup__Remove(g, v);
                           },
                           "View is not in this group"},
                    Misuse{"RestackNull",
                           [](CoreGroup g, CoreGroup, CoreView) {
                             CoreGroup__RestackTop(g, nullptr);
                           },
                           "No view to restack"},
                    Misuse{"RestackOfOtherGroup",
                           [](CoreGroup g, CoreGroup o, CoreView v) {
                             CoreGroup__Add(o, v, 0);
                             CoreGroup__RestackTop(g, v);
                           },
                           "View is not in this group"},
                    Misuse{"FocusOfOtherGroup",
                           [](CoreGroup g, CoreGroup o, CoreView v) {
                             CoreGroup__Add(o, v, 0);
                             // Needs a view with a foreign owner. There is no row for null,
                             // because setting a null focus is a valid way to clear it.
                             CoreGroup__OnSetFocus(g, v);
                           },
                           "The view does not belong to this group"}),
    [](const testing::TestParamInfo<Misuse>& aInfo) {
      return std::string(aInfo.param.name);
    });

} // namespace
} // namespace core_test
