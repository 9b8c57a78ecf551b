// Focus inside a group: which view takes it when the focused one goes or
// stops qualifying, which views may have it, and the Selected and Focused
// bits that follow it.
#include "view_fixture.h"

namespace core_test {
namespace {

// A view must have both bits to qualify for the focus; either one alone is not enough.
constexpr XSet FocusableEnabled = CoreViewStateFocusable | CoreViewStateEnabled;
// Used as a mask to read both bits at once: Selected marks the focus of its group, Focused
// additionally needs the whole path above to be focused.
constexpr XSet SelectedFocused = CoreViewStateSelected | CoreViewStateFocused;

// Build() prepares the five siblings and FocusId() reads the result, so a test can speak of views
// by id alone.
class GroupFocusTest : public ViewTest {
protected:
  // Five views 1..5; those listed can take the focus, view 3 has it.
  void Build(const std::vector<XInt32>& aFocusable,
             const std::vector<XInt32>& aDialogs = {}) {
    group = NewTop(1, Rect(0, 0, 100, 100));
    for (XInt32 id = 1; id <= 5; id++) {
      // Created without an owner so that the state bits are in place before the add, where the
      // group looks at them.
      views[id] = NewView(nullptr, id, Rect(0, 0, 10, 10));
      for (XInt32 f : aFocusable)
        if (f == id) views[id]->viewState |= FocusableEnabled;
      for (XInt32 d : aDialogs)
        if (d == id) views[id]->viewState |= CoreViewStateDialog;
      CoreGroup__Add(group, views[id], 0);
    }
    // View 3 gets its bits after the adds and past the setter, so it does not take the focus by
    // itself. An earlier view may hold it by now: with 1, 2, 4 and 5 focusable, view 1 took it
    // when added. The explicit call below moves it to view 3.
    views[3]->viewState |= FocusableEnabled;
    CoreGroup__OnSetFocus(group, views[3]);
    // A failure here only returns from Build(), not from the test that called it.
    ASSERT_EQ(group->Focus, views[3]);
  }

  XInt32 FocusId() const {
    return group->Focus ? static_cast<TestView>(group->Focus)->Id : 0;
  }

  TestGroup group = nullptr;
  // Indexed by id, so slot 0 stays null and is not used.
  TestView views[6] = {};
};

// One row of the table; the view that loses the focus is 3 in every row, and distances are counted
// from it.
struct FocusMove {
  const char* name;
  std::vector<XInt32> focusable; // besides view 3
  std::vector<XInt32> dialogs;
  XInt32 expected; // 0: no focus
};

// The order matters: the values index the array of names in FocusMoveName().
enum class Loss { Removed, Disabled, Unfocusable };

// Each of the six moves is run with each of the three losses, which makes 18 tests. All three ways
// of losing the focus must give the same successor.
class FocusMoveTest
    : public GroupFocusTest,
      public testing::WithParamInterface<std::tuple<FocusMove, Loss>> {};

TEST_P(FocusMoveTest, FocusGoesToTheNearestQualifyingSibling) {
  const auto& [move, loss] = GetParam();
  Build(move.focusable, move.dialogs);
  TestView old = views[3];
  switch (loss) {
  case Loss::Removed:
    CoreGroup__Remove(group, old);
    break;
  case Loss::Disabled:
    // The arguments are the bits to set, then the bits to clear. The setter is used instead of a
    // direct write because the group has to react to the change.
    CoreView__ChangeViewState(old, 0, CoreViewStateEnabled);
    break;
  case Loss::Unfocusable:
    CoreView__ChangeViewState(old, 0, CoreViewStateFocusable);
    break;
  }
  EXPECT_EQ(FocusId(), move.expected);
  // The old view must lose both bits whichever way it lost the focus, also when no successor
  // exists.
  EXPECT_EQ(old->viewState & SelectedFocused, 0u);
  // Null is the expected result in the row without other candidates, so the bit is checked only
  // when there is a new focus.
  if (group->Focus) {
    EXPECT_TRUE(group->Focus->viewState & CoreViewStateSelected);
  }
}

std::string FocusMoveName(
    const testing::TestParamInfo<std::tuple<FocusMove, Loss>>& aInfo) {
  // In the order of Loss. The joined name, such as NoneDisabled, has to be unique in the suite and
  // free of spaces.
  static const char* losses[] = {"Removed", "Disabled", "Unfocusable"};
  return std::string(std::get<0>(aInfo.param).name) +
         losses[int(std::get<1>(aInfo.param))];
}

// From view 3, views 4 and 2 are both one step away and 4 wins as the one above. With 1, 2 and 5,
// view 2 at distance one beats view 5 at distance two. With 4 as a dialog, the equally near 2 gets
// the focus.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusMoveTest,
    testing::Combine(
        testing::Values(FocusMove{"AboveBeforeBelow", {1, 2, 4, 5}, {}, 4},
                        FocusMove{"BelowWhenNoneAbove", {1, 2, 5}, {}, 2},
                        FocusMove{"FartherAbove", {5}, {}, 5},
                        FocusMove{"FartherBelow", {1}, {}, 1},
                        FocusMove{"None", {}, {}, 0},
                        FocusMove{"DialogPassedOver", {2, 4}, {4}, 2}),
        testing::Values(Loss::Removed, Loss::Disabled, Loss::Unfocusable)),
    FocusMoveName);

TEST_F(GroupFocusTest, FirstQualifyingViewAddedTakesTheFocus) {
  TestGroup top = NewTop(1, Rect(0, 0, 100, 100));
  TestView plain = NewView(top, 1, {});
  EXPECT_EQ(top->Focus, nullptr);
  TestView dialog = NewView(nullptr, 2, {});
  dialog->viewState |= FocusableEnabled | CoreViewStateDialog;
  CoreGroup__Add(top, dialog, 0);
  EXPECT_EQ(top->Focus, nullptr) << "a dialog never takes it by adding";

  TestView first = NewView(nullptr, 3, {});
  first->viewState |= FocusableEnabled;
  CoreGroup__Add(top, first, 0);
  TestView second = NewView(nullptr, 4, {});
  second->viewState |= FocusableEnabled;
  // The second view qualifies as well, but the focus is already taken and an add does not displace
  // it.
  CoreGroup__Add(top, second, 0);
  EXPECT_EQ(top->Focus, first);
  EXPECT_TRUE(first->viewState & CoreViewStateSelected);
  EXPECT_FALSE(second->viewState & CoreViewStateSelected);
  EXPECT_FALSE(plain->viewState & CoreViewStateSelected);
}

TEST_F(GroupFocusTest, BecomingFocusableAndEnabledTakesAFreeFocus) {
  Build({});
  // Giving up the focus does not start a search: view 3 still qualifies, yet Focus is still null
  // at the check below. The free focus goes to the next view whose state changes to qualify.
  CoreGroup__OnSetFocus(group, nullptr);
  CoreView__ChangeViewState(views[1], CoreViewStateFocusable, 0);
  EXPECT_EQ(group->Focus, nullptr) << "focusable but not enabled";
  CoreView__ChangeViewState(views[1], CoreViewStateEnabled, 0);
  EXPECT_EQ(FocusId(), 1);
  CoreView__ChangeViewState(views[2], FocusableEnabled, 0);
  EXPECT_EQ(FocusId(), 1) << "a focus already there stays";
}

TEST_F(GroupFocusTest, UnsuitableViewsBecomeNoFocus) {
  Build({1, 2});
  // The result is no focus at all. The group neither keeps view 3 nor falls back to views 1 and 2,
  // which would qualify.
  CoreGroup__OnSetFocus(group, views[4]);
  EXPECT_EQ(group->Focus, nullptr) << "not focusable";
  EXPECT_EQ(views[3]->viewState & SelectedFocused, 0u);

  // View 2 was a valid focus until now, so the null below comes from the Dialog bit alone.
  CoreView__ChangeViewState(views[2], CoreViewStateDialog, 0);
  CoreGroup__OnSetFocus(group, views[2]);
  EXPECT_EQ(group->Focus, nullptr) << "a dialog";
  CoreGroup__OnSetFocus(group, views[1]);
  EXPECT_EQ(FocusId(), 1);
}

// The Focused bit follows the focus path down from a Focused group.
TEST_F(GroupFocusTest, FocusedBitRunsDownTheFocusPath) {
  TestGroup top = NewTop(1, Rect(0, 0, 100, 100));
  TestGroup middle = NewGroup(top, 2, Rect(0, 0, 50, 50));
  TestView leaf = NewView(nullptr, 3, {});
  leaf->viewState |= FocusableEnabled;
  CoreGroup__Add(middle, leaf, 0);
  ASSERT_EQ(top->Focus, middle);
  ASSERT_EQ(middle->Focus, leaf);
  // The leaf is the focus of its group, but the top is not Focused, so only Selected is set.
  EXPECT_EQ(leaf->viewState & SelectedFocused, CoreViewStateSelected);

  // Only the top is changed; the bit has to reach middle and then leaf through the Focus links.
  CoreView__ChangeViewState(top, CoreViewStateFocused, 0);
  EXPECT_TRUE(middle->viewState & CoreViewStateFocused);
  EXPECT_EQ(leaf->viewState & SelectedFocused, SelectedFocused);

  TestView other = NewView(nullptr, 4, {});
  other->viewState |= FocusableEnabled;
  CoreGroup__Add(middle, other, 0);
  // Adding other did not take the focus from leaf. This call moves it, and because middle is
  // Focused, other gains both bits at once while leaf loses both.
  CoreGroup__OnSetFocus(middle, other);
  EXPECT_EQ(other->viewState & SelectedFocused, SelectedFocused);
  EXPECT_EQ(leaf->viewState & SelectedFocused, 0u);

  // Focused goes away along the whole path, while Selected stays because other is still the focus
  // of its group.
  CoreView__ChangeViewState(top, 0, CoreViewStateFocused);
  EXPECT_FALSE(middle->viewState & CoreViewStateFocused);
  EXPECT_EQ(other->viewState & SelectedFocused, CoreViewStateSelected);
}

} // namespace
} // namespace core_test
