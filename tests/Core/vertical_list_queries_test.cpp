// The vertical list's queries in its owner's coordinates: the item under a
// point, the area of a run of items and the view of an item; and the list
// scrolled by a connected slide handler, with the limits it gives it.
#include "vertical_list_fixture.h"

#include "sim_soc.h"

namespace list_test {
namespace {

using VerticalListQuery = VerticalListTest;

// One probe: the mode and scroll offset the list is put in, the point asked for, and the item
// expected there, with -1 for no item.
struct At {
  const char* name;
  bool endless;
  XInt32 offset;
  XPoint pos; // owner's coordinates; the list lies at (10, 20, 110, 170)
  XInt32 item;
};

class ItemAtPosition : public VerticalListTest,
                       public testing::WithParamInterface<At> {};

// In normal mode the item is (y - 20 - 5 - offset) / 50: for ScrolledNormal, y 95 and offset -120
// give 190 / 50 = 3. Endless mode leaves the padding out and wraps: EndlessCentre's offset 50 is
// stored as -1150, so 75 + 1150 = 1225 lies in row 24, which is item 0 of 24.
TEST_P(ItemAtPosition, GivesTheItemUnderThePoint) {
  const At& p = GetParam();
  CoreVerticalList list =
      NewList(XRect{{10, 20}, {110, 170}}, 24, 50, p.endless);
  // Set for the endless rows too, where it must change nothing: EndlessTop still finds item 23 at
  // the list's upper edge.
  tree.Change([&] { list->PaddingTop = 5; });
  Scroll(list, p.offset);
  EXPECT_EQ(CoreVerticalList__GetItemAtPosition(list, p.pos), p.item);
}

// The points sit on both sides of each border: left and top edges belong to the list, the right
// edge at x 110 does not. Above an endless list the division must round down, not toward zero: -49
// and -50 are both row -1, item 23, while -51 is row -2, item 22.
INSTANTIATE_TEST_SUITE_P(
    Points, ItemAtPosition,
    testing::Values(
        At{"FirstRow", false, 0, {10, 25}, 0},
        At{"AbovePadding", false, 0, {10, 24}, -1},
        At{"LeftOfTheList", false, 0, {9, 50}, -1},
        At{"AtTheRightEdge", false, 0, {110, 50}, -1},
        At{"LastPixelColumn", false, 0, {109, 76}, 1},
        At{"BelowTheLastItem", false, -1100, {50, 20 + 5 - 1100 + 1200}, -1},
        At{"LastItem", false, -1100, {50, 20 + 5 - 1100 + 1199}, 23},
        At{"ScrolledNormal", false, -120, {50, 20 + 75}, 3},
        At{"EndlessCentre", true, 50, {50, 20 + 75}, 0},
        At{"EndlessTop", true, 50, {50, 20}, 23},
        At{"EndlessBelowTheList", true, 0, {50, 20 + 1275}, 1},
        // Above the list: exact multiples of the height start a new item.
        At{"EndlessAboveOneItem", true, 0, {50, 20 - 50}, 23},
        At{"EndlessAboveAPart", true, 0, {50, 20 - 49}, 23},
        At{"EndlessAboveTwoItems", true, 0, {50, 20 - 51}, 22}),
    [](const testing::TestParamInfo<At>& aInfo) {
      return std::string(aInfo.param.name);
    });

// A run from first to last, both included, and the rectangle it should cover in the owner's
// coordinates.
struct Area {
  const char* name;
  bool endless;
  XInt32 first, last;
  XRect expected;
};

class ItemsArea : public VerticalListTest,
                  public testing::WithParamInterface<Area> {};

// Normal mode starts at 20 + 5 - 10 = 15, so items 1 to 2 span 65 to 165. In endless mode 60 is
// stored as 60 - 250 = -190 and the padding is ignored, so item 0 starts at 20 - 190 = -170.
TEST_P(ItemsArea, CoversTheRunOfItems) {
  const Area& p = GetParam();
  CoreVerticalList list =
      NewList(XRect{{10, 20}, {110, 170}}, 5, 50, p.endless);
  list->PaddingTop = 5;
  Scroll(list, p.endless ? 60 : -10); // endless: wrapped to -190
  XRect area = CoreVerticalList__GetItemsArea(list, p.first, p.last);
  EXPECT_EQ(VqCompRect(area, p.expected), 0)
      << area.Point1.X << "," << area.Point1.Y << "," << area.Point2.X << ","
      << area.Point2.Y;
}

// A run reaching past the ends is cut to items 0 to 4, whereas a run whose last item precedes its
// first gives the zero rectangle, not an empty one at the list's place.
INSTANTIATE_TEST_SUITE_P(
    Runs, ItemsArea,
    testing::Values(
        Area{"Normal", false, 1, 2, {{10, 65}, {110, 165}}},
        Area{"ClampedToTheItems", false, -3, 9, {{10, 15}, {110, 265}}},
        Area{"Empty", false, 3, 2, {{0, 0}, {0, 0}}},
        Area{"Endless", true, 0, 0, {{10, -170}, {110, -120}}},
        Area{"EndlessAll", true, 0, 4, {{10, -170}, {110, 80}}}),
    [](const testing::TestParamInfo<Area>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Item 50 exists but has no view in the window, while -1 and 100 are no items at all; the answer
// is null for both kinds.
TEST_F(VerticalListQuery, ViewForItemOnlyInsideTheWindowAndNotWhileLoading) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 100, 50);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, 2), list->first->next->next);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, 50), nullptr);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, -1), nullptr);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, 100), nullptr);

  // Static because a slot function cannot capture, and therefore cleared by hand in case the test
  // runs more than once in a process.
  static bool askedWhileLoading;
  askedWhileLoading = false;
  // This handler replaces LoadItem, so views loaded from here on are neither sized nor logged, and
  // Column() can't be relied on afterwards.
  list->OnLoadItem = VqNewSlot(list, [](XObject aList, XObject) {
    CoreVerticalList l = static_cast<CoreVerticalList>(aList);
    askedWhileLoading |= CoreVerticalList__GetViewForItem(l, 0) != nullptr;
  });
  // At -30 item 0 still shows its lower 20 rows, so a null answer during this load comes from the
  // loading and not from the item being out of the window. The jump to -2000 then covers a full
  // reload.
  Scroll(list, -30);
  Scroll(list, -2000);
  EXPECT_FALSE(askedWhileLoading);
}

// A list with a slide handler over it, dragged on the simulated panel.
class VerticalListSlide : public VerticalListTest {
protected:
  // Lays the handler over the list's own bounds, so a touch at list coordinates reaches it, and
  // connects the two. Calling it again for the same list makes the newer handler take over.
  CoreSlideTouchHandler NewSlide(CoreVerticalList aList) {
    CoreSlideTouchHandler slide =
        tree.Keep(VqNewObject(CoreSlideTouchHandler, 0));
    slide->SlideHorz = 0;
    tree.Change([&] {
      CoreRectView__OnSetBounds(slide, aList->Bounds);
      CoreGroup__Add(tree.Root(), slide, 0);
      CoreVerticalList__OnSetSlideHandler(aList, slide);
    });
    return slide;
  }

  // Queues a press after 10 ms and ten moves 30 ms apart, the last at 310 ms, then runs the clock
  // to 400 ms. No release is queued, so the finger is still down when the test looks at the
  // offsets.
  void Drag(int aX, int aFromY, int aToY) {
    uint64_t now = tree.NowMs();
    sim::At(now + 10, Down, this);
    targetX = aX;
    fromY = aFromY;
    toY = aToY;
    for (int step = 1; step <= 10; step++) {
      steps[step - 1] = aFromY + (aToY - aFromY) * step / 10;
      // Each move gets the address of its own array element; the loop variable would be gone by
      // the time the event fires.
      sim::At(now + 10 + 30 * step, Move, &steps[step - 1]);
    }
    tree.RunUntilMs(now + 400);
  }

  // Must fire before the first Move, because it sets the instance that Move reads the column from.
  static void Down(void* aThis) {
    VerticalListSlide* self = static_cast<VerticalListSlide*>(aThis);
    current = self;
    sim::TouchDown(0, self->targetX, self->fromY);
  }
  static void Move(void* aY) {
    sim::TouchMove(0, current->targetX, *static_cast<int*>(aY));
  }

  // Move's one argument is taken up by the Y value, so the fixture reaches it through this
  // pointer.
  static inline VerticalListSlide* current = nullptr;
  int targetX = 0, fromY = 0, toY = 0;
  int steps[10] = {};
};

// Dragging up by 100 pixels has to move the list by more than 80. The first view shows item
// validHead, so its top is the offset plus that many rows: -100 with head 1 would put it at -50.
TEST_F(VerticalListSlide, DraggingScrollsTheListWithinItsContent) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 10, 50);
  CoreSlideTouchHandler slide = NewSlide(list);
  EXPECT_EQ(slide->privateOnSlide.Object, list);
  Drag(50, 140, 40);
  EXPECT_EQ(slide->MaxOffset.Y, 0) << "content top at the list's top";
  EXPECT_EQ(slide->MinOffset.Y, 150 - 500) << "content bottom at its bottom";
  EXPECT_EQ(list->ScrollOffset, slide->Offset.Y);
  EXPECT_LT(list->ScrollOffset, -80);
  XInt32 head = list->validHead;
  EXPECT_EQ(static_cast<CoreRectView>(list->first)->Bounds.Point1.Y,
            list->ScrollOffset + head * 50);
}

// 32000 / 48 is 666 whole rows, and 666 * 48 = 31968. The handler keeps its unwrapped offset while
// the list stores it less one column of 25 * 48 = 1200: 90 would become -1110.
TEST_F(VerticalListSlide, EndlessListGetsRoomBothWaysAndWraps) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 25, 48, true);
  CoreSlideTouchHandler slide = NewSlide(list);
  Drag(50, 40, 140);
  EXPECT_EQ(slide->MaxOffset.Y, 31968) << "the largest multiple of 48 to 32000";
  EXPECT_EQ(slide->MinOffset.Y, -31968);
  EXPECT_GT(slide->Offset.Y, 80);
  EXPECT_EQ(list->ScrollOffset, slide->Offset.Y - 1200) << "wrapped below 0";
}

// Content and padding take 10 + 100 + 20 = 130 of 150 rows. The plain difference would give a
// lower limit of +20, above the upper one, so it has to be held at 0.
TEST_F(VerticalListSlide, ContentShorterThanTheListCannotMove) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 2, 50);
  tree.Change([&] {
    list->PaddingTop = 10;
    list->PaddingBottom = 20;
  });
  CoreSlideTouchHandler slide = NewSlide(list);
  Drag(50, 140, 40);
  EXPECT_EQ(slide->MaxOffset.Y, 0);
  EXPECT_EQ(slide->MinOffset.Y, 0);
}

// A handler serves one list at a time, so the one replaced must lose its slots, or it would go on
// scrolling a list it no longer belongs to. Passing null detaches without a successor.
TEST_F(VerticalListSlide, AnotherHandlerTakesOverTheList) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 10, 50);
  CoreSlideTouchHandler first = NewSlide(list);
  CoreSlideTouchHandler second = NewSlide(list);
  EXPECT_EQ(first->privateOnSlide.Object, nullptr);
  EXPECT_EQ(first->privateOnStart.Object, nullptr);
  EXPECT_EQ(second->privateOnStart.Object, list);
  tree.Change([&] { CoreVerticalList__OnSetSlideHandler(list, nullptr); });
  EXPECT_EQ(second->privateOnSlide.Object, nullptr);
}

} // namespace
} // namespace list_test
