// The object model: record layouts and the section offsets derived from
// them, descriptors, virtual calls, creation with the initialiser contract,
// casts and re-initialisation.
#include "object_fixture.h"

namespace object_test {
namespace {

// Records shaped like classes of the framework, to check the offsets
// against the ones their descriptors must carry.

// Four references after the header, then plain values.
struct _obj_ViewShape : _obj_XObject {
  // A section marker takes no room; it only fixes the offset where its kind of member begins, so
  // the markers between the last reference and viewState share one offset.
  XSection _Objects;
  XObject next, prev, Owner, layoutContext;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XSet viewState;
  XInt32 StackingPriority;
  XSet Layout;
};
static_assert(sizeof(_obj_ViewShape) == 44);
constexpr XGCInfo ViewShape = VqGCInfoOf<_obj_ViewShape, _obj_XObject>();
// The entries follow the order objects, slots, refs, embedded, strings, others. The four
// references fill 16..32, and as the next four sections are empty, each of them starts at 32,
// where the plain values start too.
static_assert(ViewShape[0] == 16 && ViewShape[1] == 32 && ViewShape[2] == 32 &&
              ViewShape[3] == 32 && ViewShape[4] == 32 && ViewShape[5] == 32);

// One slot, then values ending in a bool.
struct _obj_TimerShape : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSlot OnTrigger;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle timer;
  XUInt32 Time;
  XInt32 Period, Begin;
  XBool Enabled;
};
// Enabled is at 40, after the 16 byte header, the 8 byte slot and four 4 byte values; padding then
// rounds 41 up to 44.
static_assert(sizeof(_obj_TimerShape) == 44);
constexpr XGCInfo TimerShape = VqGCInfoOf<_obj_TimerShape, _obj_XObject>();
static_assert(TimerShape[0] == 16 && TimerShape[1] == 16 &&
              TimerShape[2] == 24 && TimerShape[3] == 24 &&
              TimerShape[4] == 24 && TimerShape[5] == 24);

// A 96-byte group, then fifteen references, an embedded timer and values.
struct _obj_GroupShape : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 fields[20];
};
struct _obj_RootShape : _obj_GroupShape {
  XSection _Objects;
  XObject keyLastTarget, modalGroups, cursorCaptureView;
  XObject cursorTargetView[10];
  XObject canvas, VirtualKeyboard;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  // The embedded record starts at 156, after 15 references of 4 bytes from 96, and takes its whole
  // 44 bytes, header and padding included, so the strings start at 200.
  _obj_TimerShape cursorHoldTimer;
  XSection _Strings;
  XSection _Others;
  XInt32 updateLock;
};
static_assert(sizeof(_obj_GroupShape) == 96);
constexpr XGCInfo RootShape = VqGCInfoOf<_obj_RootShape, _obj_GroupShape>();
static_assert(RootShape[0] == 96 && RootShape[1] == 156 &&
              RootShape[2] == 156 && RootShape[3] == 156 &&
              RootShape[4] == 200 && RootShape[5] == 200);

// A level that starts after a base ending in a bool starts at the base's
// padded size, not inside its padding.
struct _obj_AfterTimer : _obj_TimerShape {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XBool more;
};
// The last data byte of the base is at 40. The padding up to 44 must not be used for the new
// level, since its first offset has to equal sizeof(_obj_TimerShape).
static_assert(VqGCInfoOf<_obj_AfterTimer, _obj_TimerShape>()[0] == 44);

// The test hierarchy as laid out by hand: these are the sizes and offsets
// that the descriptors must give.
struct GCInfoCase {
  const char* name;
  const _vmt_XObject* vmt;
  XInt32 size;
  // A 0 stands for a section that would start at the very end of the record: Test::Tail ends with
  // its part at 84 and has neither strings nor other values.
  XGCInfo gcInfo;
};

// A level describes only the members it adds. The entries of Test::Holder begin at 60, the size of
// Test::Base, so the members below that are found only through the ancestor's descriptor.
TEST(ClassLayout, DescriptorsCarryTheSectionsOfEachLevel) {
  const GCInfoCase cases[] = {
      // header 16, Target 16..20, Value 20..24
      {"Test::Part", &__vmt_TestPart, 24, {{16, 20, 20, 20, 20, 20}}},
      // Peer and Items 16..28, OnEvent 28..36, Outlet 36..48, Caption
      // 48..52, Id and Flag 52..60
      {"Test::Base", &__vmt_TestBase, 60, {{16, 28, 36, 48, 48, 52}}},
      // Child 60..64, three parts 64..136, Label 136..140, Count 140..144
      {"Test::Holder", &__vmt_TestHolder, 144, {{60, 64, 64, 64, 136, 140}}},
      // one part 60..84 up to the end
      {"Test::Tail", &__vmt_TestTail, 84, {{60, 60, 60, 60, 0, 0}}},
      // _vthis 16..20 outside every section, Id 20..24
      {"Test::Styled", &__vmt_TestStyled, 24, {{20, 20, 20, 20, 20, 20}}},
      // Keep 16..20, Text 20..24, Tag 24..28
      {"Test::LookDark", &__vmt_TestLookDark, 28, {{16, 20, 20, 20, 20, 24}}},
      // Extra 28..32 up to the end
      {"Test::LookDarkBig", &__vmt_TestLookDarkBig, 32, {{28, 0, 0, 0, 0, 0}}},
  };
  for (const GCInfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.vmt->_Name, c.name);
    EXPECT_EQ(c.vmt->_Size, c.size);
    for (int i = 0; i < 6; i++)
      EXPECT_EQ(c.vmt->_GCInfo[i], c.gcInfo[i]) << "entry " << i;
  }
}

TEST(ClassLayout, DescriptorHeadsAndTheRootClass) {
  EXPECT_EQ(__vmt_XObject._MagicNo, 0x434C4153u);
  EXPECT_STREQ(__vmt_XObject._Name, "XObject");
  EXPECT_EQ(__vmt_XObject._Ancestor, nullptr);
  EXPECT_EQ(__vmt_XObject._Size, 16);
  EXPECT_EQ(__vmt_XObject._SubVariants[0].Variant, nullptr);
  EXPECT_EQ(__vmt_XObject._Reserved, 0);

  EXPECT_EQ(__vmt_TestHolder._MagicNo, 0x434C4153u);
  EXPECT_EQ(__vmt_TestHolder._Ancestor, &__vmt_TestBase);
  EXPECT_EQ(__vmt_TestBase._Ancestor, &__vmt_XObject);
  // Unlike the root and Test::Holder, this descriptor carries another magic number. Creating an
  // object from it directly ends in error 312, as the death test below shows.
  EXPECT_EQ(__vmt_TestLookDark._MagicNo, 0x56434C41u);
  EXPECT_EQ(__vmt_TestStyled._SubVariants, TestStyledVariants);

  // The base's slot comes right after _Done, then the end of the table.
  const auto* words = reinterpret_cast<const XUInt32*>(&__vmt_TestBase);
  // Sixteen words of 4 bytes: word 14, at byte 56, is the slot for Describe and word 15 the
  // closing zero. The cast of a function pointer to XUInt32 compiles only where pointers are no
  // wider than that.
  EXPECT_EQ(sizeof(__vmt_TestBase), 64u);
  EXPECT_EQ(words[14], reinterpret_cast<XUInt32>(&TestBase_Describe));
  EXPECT_EQ(words[15], 0u);
}

class ObjectModel : public ObjectTest {};

TEST_F(ObjectModel, VirtualCallsGoThroughTheDescriptor) {
  TestBase base = NewBase(7);
  TestHolder holder = NewHolder(8);
  holder->Count = 5;

  EXPECT_EQ(TestBase__Describe(base), 7);
  // The call goes in through the base's method, but the holder's descriptor leads to its own
  // override: 8 * 100 + 5 = 805.
  EXPECT_EQ(TestBase__Describe(holder), 805);
}

TEST_F(ObjectModel, CreationFollowsTheInitialiserContract) {
  TestHolder holder = NewHolder(4);

  // Each level sees the one below it valid; the parts see their owner
  // scanned as a holder but not yet being one.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "init base 4, VMT Test::Base, GCT Test::Base",
                           "init part, owner VMT Test::Base, GCT Test::Holder",
                           "init part, owner VMT Test::Base, GCT Test::Holder",
                           "init part, owner VMT Test::Base, GCT Test::Holder",
                           "init holder 4, VMT Test::Holder, GCT Test::Holder",
                       }));
  EXPECT_EQ(holder->Link, nullptr);
  EXPECT_EQ(holder->Mark, nullptr);
  EXPECT_EQ(holder->First.Link, holder);
  EXPECT_EQ(holder->Third.VMT, &__vmt_TestPart);
  EXPECT_EQ(holder->Child, nullptr); // cleared before initialising
}

TEST_F(ObjectModel, FinalisationUndoesTheLevelsInTurn) {
  NewHolder(4);
  TakeLog();
  VqReclaimMemory();

  // The VMT steps down a class as the levels are undone, while GCT stays at Test::Holder to the
  // end. The base's line shows XObject because it is logged after the VMT has already been
  // switched.
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{
                "done holder 4, VMT Test::Holder, GCT Test::Holder",
                "done part 1, owner VMT Test::Base, GCT Test::Holder",
                "done part 2, owner VMT Test::Base, GCT Test::Holder",
                "done part 3, owner VMT Test::Base, GCT Test::Holder",
                "done base 4, VMT XObject, GCT Test::Holder",
            }));
}

TEST_F(ObjectModel, CreationCountsTheObjectAndItsHiddenWord) {
  const XInt32 memory = VqObjectsMemory;
  const XInt32 objects = VqNoOfObjects;

  NewBase(1);
  NewHolder(2);

  // The 4 bytes per object are the hidden word on top of _Size: 64 + 148 = 212 bytes in total.
  EXPECT_EQ(VqObjectsMemory - memory, (60 + 4) + (144 + 4));
  EXPECT_EQ(VqNoOfObjects - objects, 2);
  EXPECT_GE(VqObjectsMemoryPeak, VqObjectsMemory);
  EXPECT_GE(VqMemoryPeak,
            VqObjectsMemory + VqStringsMemory + VqResourcesMemory);
}

TEST_F(ObjectModel, ConvenienceFormsNameTheClass) {
  TestHolder holder = VqNewObject(TestHolder, 3);
  EXPECT_EQ(holder->VMT, &__vmt_TestHolder);
  EXPECT_EQ(VqCastObjectTo(holder, TestBase), holder);
  EXPECT_EQ(VqCastObjectTo(holder, TestPart), nullptr);
}

TEST_F(ObjectModel, CastsFollowTheAncestors) {
  TestHolder holder = NewHolder(1);
  TestBase base = NewBase(2);

  EXPECT_EQ(VqCastObject(holder, &__vmt_TestHolder), holder);
  EXPECT_EQ(VqCastObject(holder, &__vmt_TestBase), holder);
  EXPECT_EQ(VqCastObject(holder, &__vmt_XObject), holder);
  EXPECT_EQ(VqCastObject(base, &__vmt_TestHolder), nullptr);
  // The part is an object of its own class; being embedded in a descendant of Test::Base does not
  // make it one.
  EXPECT_EQ(VqCastObject(&holder->First, &__vmt_TestBase), nullptr);
  EXPECT_EQ(VqCastObject(nullptr, &__vmt_TestBase), nullptr);

  EXPECT_EQ(VqClassOf(holder), &__vmt_TestHolder);
  EXPECT_EQ(VqClassOf(nullptr), nullptr);
}

// On a match the result is aClass itself, not the ancestor asked for. A null desired class lets
// any class through, where VqCastObject panics with error 310, and a null aClass gives null.
TEST(ClassCast, FollowsTheAncestorsOfTheClass) {
  struct Case {
    XClass aClass, desired, expected;
  };
  const Case cases[] = {
      {&__vmt_TestHolder, &__vmt_TestBase, &__vmt_TestHolder},
      {&__vmt_TestHolder, &__vmt_XObject, &__vmt_TestHolder},
      {&__vmt_TestHolder, &__vmt_TestHolder, &__vmt_TestHolder},
      {&__vmt_TestBase, &__vmt_TestHolder, nullptr},
      {&__vmt_TestPart, &__vmt_TestBase, nullptr},
      {&__vmt_TestBase, nullptr, &__vmt_TestBase},
      {nullptr, &__vmt_TestBase, nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VqCastClass(c.aClass, c.desired), c.expected)
        << NameOf(c.aClass) << " as " << NameOf(c.desired);
}

TEST_F(ObjectModel, ReconstructionReinitialisesEveryObjectNewestFirst) {
  TestHolder older = NewHolder(1);
  // The base leaves no line in the log when it is re-initialised, so the list below shows just the
  // two holders.
  NewBase(2);
  TestHolder newer = NewHolder(3);
  TakeLog();

  VqReconstructObjects();

  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"reinit holder 3", "reinit holder 1"}));
  EXPECT_EQ(older->Count, 1);
  EXPECT_EQ(newer->Count, 1);
}

TEST_F(ObjectModel, TheRootClassInitialisesOnlyTheHeader) {
  XObject object = VqNewObjectIndirect(&__vmt_XObject, 0);
  EXPECT_EQ(object->VMT, &__vmt_XObject);
  // The root initialiser provides no GCT; it is up to the initialiser of a derived class to set
  // its own.
  EXPECT_EQ(object->GCT, nullptr);
  EXPECT_EQ(object->Link, nullptr);

  // XObject__Init is called directly here, without the clearing that creation does first, so the
  // record is zeroed by hand.
  _obj_XObject embedded = {};
  XObject__Init(&embedded, object, 0);
  EXPECT_EQ(embedded.Link, object);
  EXPECT_EQ(embedded.VMT, &__vmt_XObject);
}

// EXPECT_EXIT runs each block in a child process, so every block powers up afresh, and the
// exhausted heap of the last one does not reach other tests.
TEST(ObjectDeathTest, CreationPanicsOnBadClassesAndExhaustedMemory) {
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqNewObjectIndirect(nullptr, 0);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 309"));
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqNewObjectIndirect(&__vmt_TestLookDark, 0);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 312"));
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        ExhaustHeap();
        VqNewObjectIndirect(&__vmt_TestBase, 0);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 10"));
}

// The missing class is what panics, even though the object is null as well: with a valid class, a
// null object simply casts to null.
TEST(ObjectDeathTest, CastingToANullClassPanics) {
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqCastObject(nullptr, nullptr);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 310"));
}

} // namespace
} // namespace object_test
