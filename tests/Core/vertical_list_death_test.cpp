// The list links its views itself: the group's list operations and a
// slide handler that already scrolls another list stop the system.
#include "CoreVerticalList.h"

#include <gtest/gtest.h>

#include "root_fixture.h"

namespace {

// Pairs the halt message a call must end with and the call itself, so one test body can serve the
// whole table.
struct Misuse {
  const char* message;
  // A plain function pointer, so a row can hold only a lambda without captures; it must work from
  // the list and view it is given.
  void (*act)(CoreVerticalList aList, CoreView aView);
};

const Misuse Misuses[] = {
    {"The method Add() is not available in Core::VerticalList.",
     [](CoreVerticalList l, CoreView v) { CoreGroup__Add(l, v, 0); }},
    {"The method Remove() is not available in Core::VerticalList.",
     [](CoreVerticalList l, CoreView v) { CoreGroup__Remove(l, v); }},
    {"The method RestackTop() is not available in Core::VerticalList.",
     [](CoreVerticalList l, CoreView v) { CoreGroup__RestackTop(l, v); }},
};

// The objects are made inside the EXPECT_DEATH statement, which runs in a child process, so each
// row starts from its own power-up and leaves nothing behind here.
TEST(VerticalListDeathTest, GroupListOperationsStopTheSystem) {
  for (const Misuse& m : Misuses)
    EXPECT_DEATH(
        {
          core_test::PowerUpForDeath();
          CoreVerticalList list = VqNewObject(CoreVerticalList, 0);
          m.act(list, VqNewObject(CoreGroup, 0));
        },
        HaltPattern(m.message))
        << m.message;
}

// The first connection must go through and the second must halt. The pattern wants the trace line
// ahead of the halt message and matches the handler's address as hex digits, since it can differ
// between runs.
TEST(VerticalListDeathTest, OneSlideHandlerForTwoListsStopsTheSystem) {
  EXPECT_DEATH(
      {
        core_test::PowerUpForDeath();
        CoreSlideTouchHandler slide = VqNewObject(CoreSlideTouchHandler, 0);
        CoreVerticalList__OnSetSlideHandler(VqNewObject(CoreVerticalList, 0),
                                            slide);
        CoreVerticalList__OnSetSlideHandler(VqNewObject(CoreVerticalList, 0),
                                            slide);
      },
      "trace: \"The Slide Touch Handler:\", "
      "\\(Core::SlideTouchHandler\\)0x[0-9A-Fa-f]+, "
      "\"is already connected with a view.\"\r?\n.*" +
          HaltPattern("The Slide Touch Handler is already connected with a "
                      "view to scroll its content."));
}

} // namespace
