// Key press handlers embedded in a group: the keys their filter takes, the
// press, repeats and release they report, the order in which the group
// asks them and the event a slot passes on; a handler outside a group
// stops the system.
#include "CoreKeyPressHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "CoreEvent.h"
#include "CoreGroup.h"
#include "death_test.h"
#include "root_fixture.h"
#include "view_tree_fixture.h"
#include "vqslot.h"

namespace {

// A group with two key handlers, the digits one made first.
struct _obj_KeyGroup;
// KeyGroup is a pointer type, so the struct has to be declared before it and the functions below
// receive the object's address.
typedef _obj_KeyGroup* KeyGroup;

// Both handlers are stored by value, so the group owns them and their addresses serve as their
// identity in the tests. Being embedded, they have to be initialized, reinitialized and finished
// by the three KeyGroup functions below.
struct _obj_KeyGroup : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreKeyPressHandler Digits;
  _obj_CoreKeyPressHandler Keys;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreGroup _vmt_KeyGroup;
extern const XDescriptor<_vmt_KeyGroup> __vmt_KeyGroup;

// The base comes first because each handler gets the group as its link and enters itself in the
// group's handler list. Making Digits before Keys matters: the later one becomes the head of the
// list. Keys keeps its default filter, while Digits is narrowed to digit keys.
void KeyGroup__Init(KeyGroup _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_KeyGroup;
  CoreKeyPressHandler__Init(&_this->Digits, _this, 0);
  CoreKeyPressHandler__Init(&_this->Keys, _this, 0);
  _this->VMT = &__vmt_KeyGroup;
  _this->Digits.Filter = CoreKeyCodeDigitKeys;
}

void KeyGroup__ReInit(KeyGroup _this) {
  CoreGroup__ReInit(_this);
  CoreKeyPressHandler__ReInit(&_this->Digits);
  CoreKeyPressHandler__ReInit(&_this->Keys);
}

// Undoes Init: the CoreGroup table is put back first, then the handlers are finished while the
// group they link to still exists, and the base goes last.
void KeyGroup__Done(KeyGroup _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreKeyPressHandler__Done(&_this->Digits);
  CoreKeyPressHandler__Done(&_this->Keys);
  CoreGroup__Done(_this);
}

// Derives the class table from that of CoreGroup, supplying only Init, ReInit and Done for this
// class. With constinit the table is built at compile time, so it does not depend on the order of
// static initialization.
constinit const XDescriptor<_vmt_KeyGroup> __vmt_KeyGroup =
    VqDerivedDescriptor<_vmt_KeyGroup>(
        __vmt_CoreGroup,
        VqClassHead<_obj_KeyGroup, _obj_CoreGroup>("Test::KeyGroup",
                                                   &__vmt_CoreGroup),
        VqProc<KeyGroup__Init>, VqProc<KeyGroup__ReInit>,
        VqProc<KeyGroup__Done>);

// One log for the whole test program, created on first use. Entries would carry over between tests
// if SetUp did not clear it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// "name What code repetitions repeated"
template <int W>
void Record(XObject aThis, XObject) {
  // W picks the word: 0 for a press, 1 for a repeat while held, 2 for a release. Connect must pair
  // the numbers with the slots in that order.
  static const char* const names[] = {"Press", "Hold", "Release"};
  CoreKeyPressHandler h = static_cast<CoreKeyPressHandler>(aThis);
  // The cast holds only for handlers embedded in a KeyGroup; comparing addresses then tells the
  // two apart.
  KeyGroup group = static_cast<KeyGroup>(h->Link);
  const char* name = h == &group->Digits ? "digits" : "keys";
  // For example, code 1 at its second repeat gives "keys Hold 1 2 repeated", and a first press
  // gives "keys Press 1 0" without the suffix.
  Log().push_back(std::string(name) + " " + names[W] + " " +
                  std::to_string(h->Code) + " " +
                  std::to_string(h->RepetitionCount) +
                  (h->Repetition ? " repeated" : ""));
}

// Each slot is bound to the handler itself, which is how Record receives the handler as its first
// argument.
void Connect(CoreKeyPressHandler aHandler) {
  aHandler->OnPress = VqNewSlot(aHandler, Record<0>);
  aHandler->OnHold = VqNewSlot(aHandler, Record<1>);
  aHandler->OnRelease = VqNewSlot(aHandler, Record<2>);
}

class KeyPressHandler : public testing::Test {
protected:
  void SetUp() override {
    Log().clear();
    group = tree.Keep(VqNewObject(KeyGroup, 0));
    Connect(&group->Digits);
    Connect(&group->Keys);
  }

  // The handler that took the key, or null.
  XObject Key(XEnum aCode, XChar aChar, XBool aDown) {
    // Takes the same route as a real key: the event goes to the group, which asks its handlers and
    // returns the one that accepted.
    CoreKeyEvent key = VqNewObject(CoreKeyEvent, 0);
    CoreKeyEvent__Initialize(key, aCode, aChar, aDown);
    return CoreGroup__DispatchEvent(group, key);
  }

  ViewTree tree;
  KeyGroup group = nullptr;
};

TEST_F(KeyPressHandler, TheHandlerMadeLastIsAskedFirst) {
  EXPECT_EQ(group->keyHandlers, &group->Keys);
  EXPECT_EQ(group->Keys.next, &group->Digits);
  EXPECT_EQ(group->Digits.next, nullptr);
  // Both filters accept a digit, so the result depends on the order alone. Keys takes the 5 and
  // the log has no entry from Digits.
  EXPECT_EQ(Key(CoreKeyCodeKey5, u'5', 1), &group->Keys);
  EXPECT_EQ(Log(), (std::vector<std::string>{"keys Press 15 0"}));
}

struct Filter {
  const char* name;
  XEnum filter;
  XEnum code;
  XChar charCode;
  bool takes;
};

class KeyPressHandlerFilter : public KeyPressHandler,
                              public testing::WithParamInterface<Filter> {};

TEST_P(KeyPressHandlerFilter, TakesOnlyTheKeysItNames) {
  // With Digits out of the way, a key that Keys refuses has no other taker, so null means that its
  // filter said no.
  group->Digits.Enabled = 0;
  group->Keys.Filter = GetParam().filter;
  XObject taker = Key(GetParam().code, GetParam().charCode, 1);
  EXPECT_EQ(taker, GetParam().takes ? &group->Keys : nullptr);
  EXPECT_EQ(Log().size(), GetParam().takes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressHandlerFilter,
    testing::Values(
        Filter{"AnyKeyALetter", CoreKeyCodeAnyKey, CoreKeyCodeKeyA, u'a', true},
        Filter{"AnyKeyAControl", CoreKeyCodeAnyKey, CoreKeyCodeOk, 0, true},
        Filter{"DigitsADigit", CoreKeyCodeDigitKeys, CoreKeyCodeKey7, u'7',
               true},
        Filter{"DigitsALetter", CoreKeyCodeDigitKeys, CoreKeyCodeKeyA, u'a',
               false},
        Filter{"CursorKeysLeft", CoreKeyCodeCursorKeys, CoreKeyCodeLeft, 0,
               true},
        Filter{"CursorKeysOk", CoreKeyCodeCursorKeys, CoreKeyCodeOk, 0, false},
        Filter{"OneCodeItself", CoreKeyCodeEnter, CoreKeyCodeEnter, 0, true},
        Filter{"OneCodeAnother", CoreKeyCodeEnter, CoreKeyCodeExit, 0, false}),
    [](const testing::TestParamInfo<Filter>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(KeyPressHandler, CountsRepeatsOfAHeldKey) {
  group->Digits.Enabled = 0;
  Key(CoreKeyCodeOk, 0, 1);
  Key(CoreKeyCodeOk, 0, 1);
  Key(CoreKeyCodeOk, 0, 1);
  // The release still reports the two repeats of the hold. The following press of another key
  // starts again at 0, which shows that the count does not leak from one key to the next.
  Key(CoreKeyCodeOk, 0, 0);
  Key(CoreKeyCodeExit, 0, 1);
  Key(CoreKeyCodeExit, 0, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "keys Press 1 0", "keys Hold 1 1 repeated",
                       "keys Hold 1 2 repeated", "keys Release 1 2 repeated",
                       "keys Press 2 0", "keys Release 2 0"}));
  EXPECT_EQ(group->Keys.pressCounter, 0);
  EXPECT_FALSE(group->Keys.Down);
}

TEST_F(KeyPressHandler, ASlotThatAsksToContinuePassesTheKeyOn) {
  // Replaces the slot set by Connect. The press is recorded before Continue is set, so the log
  // shows that Keys was asked even though it did not keep the key.
  group->Keys.OnPress = VqNewSlot(&group->Keys, [](XObject aThis, XObject) {
    Record<0>(aThis, nullptr);
    static_cast<CoreKeyPressHandler>(aThis)->Continue = 1;
  });
  // A digit goes on to the digits handler; a letter to nobody.
  EXPECT_EQ(Key(CoreKeyCodeKey3, u'3', 1), &group->Digits);
  // Keys passes the letter on and the filter of Digits refuses it, so the dispatch ends with no
  // taker.
  EXPECT_EQ(Key(CoreKeyCodeKeyB, u'b', 1), nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"keys Press 13 0",
                                             "digits Press 13 0",
                                             "keys Press 106 0"}));
  // Passed on, the press was not counted.
  EXPECT_EQ(group->Keys.pressCounter, 0);
  // Digits kept the 3 and no release was sent, so its count stays at 1; the letter did not reach
  // it.
  EXPECT_EQ(group->Digits.pressCounter, 1);
}

TEST_F(KeyPressHandler, ADisabledHandlerIsPassedOver) {
  group->Keys.Enabled = 0;
  EXPECT_EQ(Key(CoreKeyCodeKey3, u'3', 1), &group->Digits);
  // Ok is no digit, so Digits refuses it and the disabled Keys is not asked.
  EXPECT_EQ(Key(CoreKeyCodeOk, 0, 1), nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"digits Press 13 0"}));
}

TEST_F(KeyPressHandler, OtherEventsAreNotKeys) {
  CoreCursorEvent press = VqNewObject(CoreCursorEvent, 0);
  CoreCursorEvent__InitializeDown(press, 0, XPoint{1, 1}, 1, XPoint{0, 0}, 0,
                                  XPoint{1, 1});
  // The event is tried through the group's list and then on the handler directly, so the handler's
  // own refusal is seen without the list in between.
  EXPECT_EQ(CoreGroup_processKeyHandlers(group, press), nullptr);
  EXPECT_EQ(CoreKeyPressHandler__HandleEvent(&group->Keys, press), 0);
  EXPECT_TRUE(Log().empty());
}

// The object is made with VqNewObject on its own, so it has no group to join. Power-up is part of
// the death statement because that statement runs in a child process, which needs its own running
// system.
TEST(KeyPressHandlerDeathTest, OutsideAGroupStopsTheSystem) {
  EXPECT_DEATH(
      {
        core_test::PowerUpForDeath();
        VqNewObject(CoreKeyPressHandler, 0);
      },
      HaltPattern("The KeyPressHandler is embedded within an object not "
                  "being derived from Core::Group."));
}

} // namespace
