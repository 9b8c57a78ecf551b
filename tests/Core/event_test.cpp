// Event objects: the time stamp every event takes when it is made, the
// press initialiser, and the key categories of CoreKeyEvent.IsCode.
#include "CoreEvent.h"
#include "CoreView.h"
#include "root_fixture.h"

namespace core_test {
namespace {

class EventTest : public CoreTest {};

TEST_F(EventTest, EveryEventIsStampedWithTheTickWhenMade) {
  const void* classes[] = {&__vmt_CoreEvent, &__vmt_CoreCursorEvent,
                           &__vmt_CoreDragEvent, &__vmt_CoreCursorGrabEvent,
                           &__vmt_CoreKeyEvent};
  // The tick is set before any event is made, since the stamp is taken on creation and not when
  // the field is read.
  SetTicks(123456);
  for (const void* c : classes) {
    // The class is known only at run time here, so the object is made from its descriptor. The
    // cast check further down proves that it descends from the base event class.
    CoreEvent event = static_cast<CoreEvent>(VqNewObjectIndirect(c, 0));
    EXPECT_EQ(event->Time, 123456u) << VqClassOf(event)->_Name;
    EXPECT_FALSE(event->IsTimeExact);
    EXPECT_EQ(VqCastObject(event, &__vmt_CoreEvent), event);
  }
}

TEST_F(EventTest, InitializeDownAddsTheHitOffsetToBothLocalPositions) {
  CoreCursorEvent event = VqNewObject(CoreCursorEvent, 0);
  EXPECT_EQ(CoreCursorEvent__InitializeDown(event, 3, XPoint{10, 20}, 2,
                                            XPoint{-4, 5}, 1, XPoint{110, 120}),
            event);
  EXPECT_EQ(event->Finger, 3);
  EXPECT_TRUE(event->Down);
  EXPECT_TRUE(event->AutoDeflected);
  EXPECT_EQ(event->StrikeCount, 2);
  EXPECT_EQ(event->HoldPeriod, 0);
  // The hit position plus the offset: 10 - 4 = 6 and 20 + 5 = 25. A press has not moved yet, so
  // current and hitting position agree, while the global positions stay at 110 and 120 without the
  // offset.
  EXPECT_EQ(event->CurrentPos.X, 6);
  EXPECT_EQ(event->CurrentPos.Y, 25);
  EXPECT_EQ(event->HittingPos.X, 6);
  EXPECT_EQ(event->HittingPos.Y, 25);
  EXPECT_EQ(event->GlobalCurrentPos.X, 110);
  EXPECT_EQ(event->GlobalHittingPos.Y, 120);
}

// A grab event refers to its target through the object section, so a kept
// event keeps the view alive.
TEST_F(EventTest, AGrabEventKeepsItsTargetAlive) {
  // The grab event is locked and the view is not, so the event's reference is the only thing that
  // can keep the view through a collection.
  CoreCursorGrabEvent grab = Locked(VqNewObject(CoreCursorGrabEvent, 0));
  CoreView view = VqNewObject(CoreView, 0);
  CoreCursorGrabEvent__Initialize(grab, view, 1, 1, 0, 1, XPoint{});
  // Counted while both objects exist. The first collection must free nothing, and after the target
  // is cleared the second must free exactly one object, the view.
  const XInt32 objects = VqNoOfObjects;
  VqReclaimMemory();
  EXPECT_EQ(VqNoOfObjects, objects);
  grab->Target = nullptr;
  VqReclaimMemory();
  EXPECT_EQ(VqNoOfObjects, objects - 1);
}

TEST_F(EventTest, IsCodeMatchesCategoriesByCharacterAndCodes) {
  struct Key {
    XEnum code;
    XChar charCode;
  };
  const Key noKey = {CoreKeyCodeNoKey, 0};
  const Key letterA = {CoreKeyCodeKeyA, 'a'};
  const Key letterZ = {CoreKeyCodeKeyZ, 'Z'};
  const Key letterG = {CoreKeyCodeKeyG, 'g'};
  const Key hexF = {CoreKeyCodeKeyF, 'F'};
  const Key digit7 = {CoreKeyCodeKey7, '7'};
  const Key space = {CoreKeyCodeSpace, ' '};
  // A character without a key code, so only the character can decide. As a letter outside A to Z
  // it counts as a character and as any key, but not as an alpha key.
  const Key umlaut = {CoreKeyCodeNoKey, 0x00E4};
  const Key up = {CoreKeyCodeUp, 0};
  const Key ok = {CoreKeyCodeOk, 0};
  const Key f1 = {CoreKeyCodeF1, 0};

  struct Case {
    Key key;
    XEnum asked;
    bool matches;
  };
  // Categories overlap, so several keys are asked more than once: 7 is a digit, a hex digit and
  // alpha-or-digit, but no alpha key. Letters match in either case, and hex digits end at F. OK
  // carries no character and so is a control key, while space has one and is not. The empty key
  // matches only when no key is asked for.
  const Case cases[] = {
      {letterA, CoreKeyCodeAlphaKeys, true},
      {letterZ, CoreKeyCodeAlphaKeys, true},
      {digit7, CoreKeyCodeAlphaKeys, false},
      {umlaut, CoreKeyCodeAlphaKeys, false},
      {digit7, CoreKeyCodeAlphaOrDigitKeys, true},
      {letterG, CoreKeyCodeAlphaOrDigitKeys, true},
      {space, CoreKeyCodeAlphaOrDigitKeys, false},
      {digit7, CoreKeyCodeDigitKeys, true},
      {letterA, CoreKeyCodeDigitKeys, false},
      {hexF, CoreKeyCodeHexDigitKeys, true},
      {letterA, CoreKeyCodeHexDigitKeys, true},
      {letterG, CoreKeyCodeHexDigitKeys, false},
      {digit7, CoreKeyCodeHexDigitKeys, true},
      {space, CoreKeyCodeCharacterKeys, true},
      {umlaut, CoreKeyCodeCharacterKeys, true},
      {ok, CoreKeyCodeCharacterKeys, false},
      {ok, CoreKeyCodeControlKeys, true},
      {space, CoreKeyCodeControlKeys, false},
      {noKey, CoreKeyCodeControlKeys, false},
      {up, CoreKeyCodeCursorKeys, true},
      {ok, CoreKeyCodeCursorKeys, false},
      {f1, CoreKeyCodeAnyKey, true},
      {umlaut, CoreKeyCodeAnyKey, true},
      {noKey, CoreKeyCodeAnyKey, false},
      {f1, CoreKeyCodeF1, true},
      {f1, CoreKeyCodeF2, false},
      {letterA, CoreKeyCodeKeyA, true},
      {noKey, CoreKeyCodeNoKey, true},
  };
  // One event serves all cases, so each Initialize has to replace both the code and the character
  // of the case before.
  CoreKeyEvent event = VqNewObject(CoreKeyEvent, 0);
  for (const Case& c : cases) {
    CoreKeyEvent__Initialize(event, c.key.code, c.key.charCode, 1);
    EXPECT_EQ(CoreKeyEvent__IsCode(event, c.asked), c.matches)
        << "code " << c.key.code << ", char " << c.key.charCode << ", asked "
        << c.asked;
  }
}

} // namespace
} // namespace core_test
