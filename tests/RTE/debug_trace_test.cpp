// Typed trace lines.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "vqdebug.h"

namespace {

// Checks how VqTrace turns typed directives into a single console line: the prefix, the values
// separated by ", ", and a line feed. Values with a fixed form are compared from a table. Objects,
// slots and references contain addresses known only at run time, so their tests build the expected
// text with the same eight-digit form. These tests share one static object, whose class record
// supplies the printed name.
const XClassInfo ViewClass = {0x434C4153, "Core::View", nullptr};
_obj_XObject View = {&ViewClass, nullptr, nullptr, &ViewClass};

// The bodies are empty because the tests only print the addresses of these functions.
void SlotProc(XObject, XObject) {}
void OnGet() {}
void OnSet() {}

const XChar Ab[] = {'a', 'b', 0};
const XChar Quote16[] = {'x', 0x263A, 0};

// The address as the trace prints it: 8 upper-case hexadecimal digits.
std::string Hex(const void* aAddress) {
  char text[16];
  // The cast keeps the low 32 bits, which always fit eight digits; the array has room for them and
  // the terminator.
  snprintf(text, sizeof(text), "%08X", (unsigned)(uintptr_t)aAddress);
  return text;
}

struct TraceCase {
  const char* name;
  void (*trace)();
  std::string expected; // between "trace: " and the line feed
};

void PrintTo(const TraceCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class Trace : public ::testing::TestWithParam<TraceCase> {
protected:
  ConsoleCapture console;
};

TEST_P(Trace, PrintsOneLine) {
  GetParam().trace();
  EXPECT_EQ(console.Take(), "trace: " + GetParam().expected + "\n");
}

// Text between directives is dropped, so "x=%i y=%i!" prints just "1, -2". An unknown directive
// prints nothing and takes no argument but still counts as an item: "%z%i" with 5 gives ", 5". %0
// prints null without an argument.
const TraceCase Cases[] = {
    {"IntAndString", [] { VqTrace("%i%s", 5, Ab); }, "5, \"ab\""},
    {"Nothing", [] { VqTrace(""); }, ""},
    {"TextOutsideIgnored", [] { VqTrace("x=%i y=%i!", 1, -2); }, "1, -2"},
    {"Unsigned", [] { VqTrace("%u", 4000000000u); }, "4000000000"},
    {"Bool", [] { VqTrace("%b%b%b", 1, 0, 7); }, "true, false, true"},
    {"Float", [] { VqTrace("%f%f", 1.5, 0.1); }, "1.5, 0.1"},
    {"CharPrintable", [] { VqTrace("%c%c", 'A', 127); }, "'A', '\x7F'"},
    {"CharOther", [] { VqTrace("%c%c%c", 10, 0, 0x263A); },
     "0x000A, 0x0000, 0x263A"},
    {"String16", [] { VqTrace("%s", Quote16); }, "\"x\\x263A\""},
    {"StringNull", [] { VqTrace("%s", (XString) nullptr); }, "\"\""},
    {"Enum", [] { VqTrace("%e", (XEnum)3); }, "enum:0x00000003"},
    {"Set", [] { VqTrace("%t", (XSet)0x80000001); }, "set:0x80000001"},
    {"Language", [] { VqTrace("%l", 0xABCDu); }, "language:0x0000ABCD"},
    {"Styles", [] { VqTrace("%g", (XSet)0x12); }, "styles:0x00000012"},
    {"Handle", [] { VqTrace("%h", (XHandle)0xABC); }, "handle:0x00000ABC"},
    {"Color",
     [] {
       VqTrace("%o", XColor{1, 2, 0xAB, 0xFF});
     },
     "#0102ABFF"},
    {"Point",
     [] {
       VqTrace("%p", XPoint{-3, 4});
     },
     "<-3,4>"},
    {"Rect",
     [] {
       VqTrace("%r", XRect{{1, -2}, {300, 4}});
     },
     "<1,-2,300,4>"},
    {"ValuesAfterRecords",
     [] {
       // The records are passed by value and differ in size. The final 11 is right only if each
       // directive before it consumed exactly its own argument.
       VqTrace("%p%r%o%i", XPoint{1, 2}, XRect{{3, 4}, {5, 6}},
               XColor{7, 8, 9, 10}, 11);
     },
     "<1,2>, <3,4,5,6>, #0708090A, 11"},
    {"ObjectNull", [] { VqTrace("%*", (XObject) nullptr); }, "null"},
    {"ClassNull", [] { VqTrace("%$", (const XClassInfo*)nullptr); }, "null"},
    {"Class", [] { VqTrace("%$", &ViewClass); }, "Core::View"},
    {"SlotNull",
     [] {
       // The missing object alone decides: the procedure is set, yet the whole slot prints as
       // null.
       VqTrace("%&", XSlot{nullptr, SlotProc});
     },
     "null"},
    {"RefNull",
     [] {
       // As with slots, a null object hides both accessor addresses.
       VqTrace("%^", XRef{nullptr, OnGet, OnSet});
     },
     "null"},
    {"Null", [] { VqTrace("%0%0"); }, "null, null"},
    {"UnknownCountsAsItem", [] { VqTrace("%z%i", 5); }, ", 5"},
    {"EndsInsideDirective", [] { VqTrace("%i%", 1); }, "1"},
};

// Uses the case name as the test name suffix, so two entries must not share a name.
INSTANTIATE_TEST_SUITE_P(Cases, Trace, ::testing::ValuesIn(Cases),
                         [](const auto& aInfo) { return aInfo.param.name; });

// Objects print their class name and address.
class TraceObjects : public ::testing::Test {
protected:
  ConsoleCapture console;
  // Computed at run time, since the address of View is not a fixed value that could stand in the
  // table.
  const std::string object = Hex(&View);
};

TEST_F(TraceObjects, Object) {
  VqTrace("%*", &View);
  EXPECT_EQ(console.Take(), "trace: (Core::View)0x" + object + "\n");
}

TEST_F(TraceObjects, Slot) {
  // The object part has the same form as a plain %* item, nested inside the slot's brackets.
  VqTrace("%&", XSlot{&View, SlotProc});
  EXPECT_EQ(console.Take(), "trace: slot:(Object:(Core::View)0x" + object +
                                ",SlotProc:0x" + Hex((void*)SlotProc) + ")\n");
}

TEST_F(TraceObjects, Ref) {
  VqTrace("%^", XRef{&View, OnGet, OnSet});
  EXPECT_EQ(console.Take(), "trace: ref:(Object:(Core::View)0x" + object +
                                ",OnGet:0x" + Hex((void*)OnGet) + ",OnSet:0x" +
                                Hex((void*)OnSet) + ")\n");
}

TEST_F(TraceObjects, MixedWithValues) {
  // An object between two plain values must get the usual separators and leave the following
  // string argument intact.
  VqTrace("%i%*%s", 1, &View, Ab);
  EXPECT_EQ(console.Take(), "trace: 1, (Core::View)0x" + object + ", \"ab\"\n");
}

} // namespace
