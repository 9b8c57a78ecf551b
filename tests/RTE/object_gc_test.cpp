// The collector: roots and locks, what each field section keeps alive,
// embedded objects, variant parts, pending signals and observers, strings,
// auto objects, finalisers and the runtime records' memory.
#include <functional>

#include "object_fixture.h"
#include "vqstring.h"

namespace object_test {
namespace {

// The tests watch a collection from three sides: the number VqReclaimMemory returns, which counts
// objects and strings, the "done base" lines that DoneCount finds in the log, and the runtime's
// memory counters. Objects are told apart by their ids, with 1 for the root.
class Collector : public ObjectTest {
protected:
  // A locked root, the usual state of the main loop.
  TestHolder Root() {
    TestHolder root = NewHolder(1);
    // No test has to unlock the root, because the fixture's destructor drops every lock before its
    // final collection.
    VqLockObject(root);
    return root;
  }

  // True when no object of the chain is left marked.
  static bool AllUnmarked() {
    // Embedded objects have no block of their own and do not turn up in this walk.
    for (XObjectBlock* block = VqAllObjects; block; block = block->Next)
      if (VqObjectOfBlock(block)->Mark) return false;
    return true;
  }
};

// Each case stores a reference to the victim somewhere reachable from the
// root and returns what undoes it.
struct ReachCase {
  const char* where;
  // The returned function runs after the store has returned, so the cases capture their pointers
  // by value.
  std::function<std::function<void()>(ObjectTest&, TestHolder, XObject)> store;
};

// An empty slot procedure for tests that only care whether a signal or an observer is still there.
void Slot(XObject, XObject) {}

// Each case runs twice through the collector: with the reference in place the victim must survive,
// and after the undo it must be finalised. The second half shows that nothing else was holding it.
TEST_F(Collector, EverySectionKeepsItsReferencesAlive) {
  const ReachCase cases[] = {
      {"object reference",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->Peer = static_cast<TestBase>(aVictim);
         return [=] { aRoot->Peer = nullptr; };
       }},
      {"last element of a reference array",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->Items[1] = aVictim;
         return [=] { aRoot->Items[1] = nullptr; };
       }},
      {"slot",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->OnEvent = VqNewSlot(aVictim, Slot);
         return [=] { aRoot->OnEvent = XSlot{}; };
       }},
      {"property reference",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         // Only the object of the property reference is set; the other two members stay null.
         aRoot->Outlet = XRef{aVictim, nullptr, nullptr};
         return [=] { aRoot->Outlet = XRef{}; };
       }},
      {"reference of the derived level",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->Child = aVictim;
         return [=] { aRoot->Child = nullptr; };
       }},
      {"first embedded object",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->First.Target = aVictim;
         return [=] { aRoot->First.Target = nullptr; };
       }},
      {"last embedded object",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         aRoot->Third.Target = aVictim;
         return [=] { aRoot->Third.Target = nullptr; };
       }},
      {"embedded object at the end of its class",
       [](ObjectTest& aTest, TestHolder aRoot, XObject aVictim) {
         // The victim is two steps from the root here: root to tail through Child, then tail to
         // victim through its embedded Inner. The undo cuts just the second step, so the tail
         // stays alive for the rest of the test.
         TestTail tail =
             static_cast<TestTail>(VqNewObjectIndirect(&__vmt_TestTail, 0));
         (void)aTest;
         tail->Inner.Target = aVictim;
         aRoot->Child = tail;
         return [=] { tail->Inner.Target = nullptr; };
       }},
      {"reference to an object embedded in it",
       [](ObjectTest&, TestHolder aRoot, XObject aVictim) {
         TestHolder holder = static_cast<TestHolder>(aVictim);
         // The reference points into the middle of the victim, so the collector has to keep the
         // whole owner alive for the sake of one part.
         aRoot->Items[0] = &holder->Second;
         return [=] { aRoot->Items[0] = nullptr; };
       }},
  };

  TestHolder root = Root();
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.where);
    // The victim is a holder and not a plain base because the last case needs its embedded Second.
    XObject victim = NewHolder(99);
    std::function<void()> undo = c.store(*this, root, victim);
    // All victims share the id 99, so the line logged for the previous one would be counted again
    // without this.
    Log.clear();

    VqReclaimMemory();
    EXPECT_EQ(DoneCount(99), 0);
    EXPECT_TRUE(AllUnmarked());

    undo();
    VqReclaimMemory();
    EXPECT_EQ(DoneCount(99), 1);
  }
}

TEST_F(Collector, FreesWhatNoRootReachesAndCountsIt) {
  TestHolder root = Root();
  root->Peer = NewBase(2);
  root->Peer->Peer = NewBase(3); // reached through a reached object
  NewBase(4);
  // Object 6 is referenced, but only by 5, which is itself unreachable, so both go.
  NewHolder(5)->Child = NewBase(6);
  const XInt32 memory = VqObjectsMemory;
  const XInt32 objects = VqNoOfObjects;

  EXPECT_EQ(VqReclaimMemory(), 3);

  // Each object costs 4 bytes on top of its own size: 60 for a base and 144 for a holder, so 276
  // bytes are returned.
  EXPECT_EQ(VqObjectsMemory, memory - 3 * 4 - 60 - 144 - 60);
  EXPECT_EQ(VqNoOfObjects, objects - 3);
  for (XInt32 id : {1, 2, 3})
    EXPECT_EQ(DoneCount(id), 0) << id;
  for (XInt32 id : {4, 5, 6})
    EXPECT_EQ(DoneCount(id), 1) << id;
  EXPECT_EQ(VqReclaimMemory(), 0);
}

TEST_F(Collector, FinalisersRunOnceNewestFirst) {
  Root();
  for (XInt32 id = 10; id < 13; id++)
    NewBase(id);
  Log.clear();

  VqReclaimMemory();
  // The second collection must add no line to the log.
  VqReclaimMemory();

  // The ids were created as 10, 11, 12 and are finalised in reverse. By the time of logging the
  // VMT is back at XObject, while the GCT still tells the real class.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "done base 12, VMT XObject, GCT Test::Base",
                           "done base 11, VMT XObject, GCT Test::Base",
                           "done base 10, VMT XObject, GCT Test::Base",
                       }));
}

TEST_F(Collector, ACollectionFromAFinaliserIsRefused) {
  Root();
  NewBase(2);
  // Starting at -1 lets the later check for 0 prove that the finaliser ran and its call was turned
  // down.
  int nested = -1;
  // The hook refers to locals of the test. The fixture clears it before the root is finalised,
  // when those locals are gone.
  BaseFinalising = [&](TestBase) { nested = VqReclaimMemory(); };
  // The console is emptied so that the error is the first thing in the next Take.
  console.Take();

  // The refused inner call does not disturb the outer one, which still frees its object.
  EXPECT_EQ(VqReclaimMemory(), 1);

  EXPECT_EQ(nested, 0);
  EXPECT_EQ(console.Take().rfind("VEQA ERROR: code: 316\n", 0), 0u);
}

TEST_F(Collector, ObjectsCreatedByAFinaliserSurviveThatCollection) {
  TestHolder root = Root();
  NewBase(2);
  TestBase created = nullptr;
  BaseFinalising = [&](TestBase aThis) {
    // The hook runs for every base that is finalised, so the id limits it to the one object.
    if (aThis->Id == 2) created = NewBase(3);
  };

  VqReclaimMemory();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(DoneCount(3), 0);
  // The new object is spared only by the collection in which it was created. It needs a reference
  // before the next one.
  root->Peer = created;
  EXPECT_EQ(VqReclaimMemory(), 0);
  EXPECT_EQ(DoneCount(3), 0);
}

TEST_F(Collector, AnObjectLockedTwiceStaysARootUntilBothUnlocks) {
  TestBase object = NewBase(2);
  const XInt32 memory = VqObjectsMemory;
  VqLockObject(object);
  VqLockObject(object);
  // Every lock adds a record of 12 bytes, even for an object that is locked already, and each
  // unlock gives one back.
  EXPECT_EQ(VqObjectsMemory, memory + 24);

  VqUnlockObject(object);
  VqReclaimMemory();
  EXPECT_EQ(DoneCount(2), 0);
  EXPECT_EQ(VqObjectsMemory, memory + 12);

  VqUnlockObject(object);
  VqReclaimMemory();
  EXPECT_EQ(DoneCount(2), 1);
}

TEST_F(Collector, NullIsNeitherLockedNorUnlocked) {
  const XInt32 memory = VqObjectsMemory;
  VqLockObject(nullptr);
  VqUnlockObject(nullptr);
  EXPECT_EQ(NoOfLocks(), 0);
  EXPECT_EQ(VqObjectsMemory, memory);
}

// New locks go to the head of the list, so it reads a, b, a before the unlock. Removing the newest
// leaves b, a; removing the oldest would leave a, b.
TEST_F(Collector, UnlockingTakesTheNewestLockOfTheObject) {
  TestBase a = NewBase(2), b = NewBase(3);
  VqLockObject(a);
  VqLockObject(b);
  VqLockObject(a);
  VqUnlockObject(a);
  ASSERT_EQ(NoOfLocks(), 2);
  EXPECT_EQ(VqLockList->Object, b);
  EXPECT_EQ(VqLockList->Next->Object, a);
  EXPECT_EQ(VqLockList->Next->Prev, VqLockList);
}

// Construction of the holder's second part runs a collection: the root
// refers to the holder, whose first part is complete and whose second is
// half built. The third part is not built yet; whatever it holds is not
// looked at.
TEST_F(Collector, AnEmbeddedObjectUnderConstructionIsTheLastOneScanned) {
  TestHolder root = Root();
  int parts = 0;
  XObject victims[3] = {NewBase(21), NewBase(22), NewBase(23)};
  std::string secondDuring;
  // The hook is set after the root exists, so the count starts with the parts of holder 20 and the
  // value 2 means its Second.
  PartUnderConstruction = [&](TestPart aPart) {
    if (++parts != 2) return;
    TestHolder holder = static_cast<TestHolder>(aPart->Link);
    // NewHolder has not returned yet, so the half-built holder is reached through the part's Link
    // and tied to the root here.
    root->Child = holder;
    holder->First.Target = victims[0];
    holder->Second.Target = victims[1];
    _obj_TestPart& third = holder->Third;
    // The third part is dressed up as a finished one. If the collector did look at it, it would
    // find victim 23 and keep it, and the test would fail.
    third.VMT = third.GCT = &__vmt_TestPart;
    third.Target = victims[2];

    VqReclaimMemory();
    // The levels are noted now because they change once the construction of the part goes on.
    secondDuring = Levels(&holder->Second);
    // Victim 23 has been freed, so its stale address must not remain when the real construction of
    // the part begins.
    third = _obj_TestPart{};
  };

  NewHolder(20);

  EXPECT_EQ(secondDuring, "VMT XObject, GCT Test::Part");
  EXPECT_EQ(DoneCount(20), 0);
  EXPECT_EQ(DoneCount(21), 0);
  EXPECT_EQ(DoneCount(22), 0);
  EXPECT_EQ(DoneCount(23), 1);
  EXPECT_TRUE(AllUnmarked());
}

// With no lock there is no root, so the references and signals between the two objects save
// neither of them.
TEST_F(Collector, WithoutLocksEverythingGoesWithSignalsAndDecoderBuffers) {
  TestHolder holder = NewHolder(2);
  holder->Peer = NewBase(3);
  VqPostSignal(VqNewSlot(holder, Slot), holder->Peer);
  VqIdleSignal(VqNewSlot(holder->Peer, Slot), nullptr);

  // CLEAR then END: nothing to decode, but the decoder takes its buffer.
  const unsigned int stream[] = {256u | 257u << 9};
  unsigned char out[4];
  const XInt32 resources = VqResourcesMemory;
  VqDecompress(stream, out, 0, 0, sizeof(out), sizeof(stream));
  ASSERT_EQ(VqResourcesMemory, resources + 15610);

  // Only the two objects are counted; the dropped signals and the returned decoder buffer are not.
  EXPECT_EQ(VqReclaimMemory(), 2);

  EXPECT_EQ(DoneCount(2), 1);
  EXPECT_EQ(DoneCount(3), 1);
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(VqResourcesMemory, resources);
}

// Neither a posted nor an idle signal keeps its receiver alive, even with
// a live sender.
TEST_F(Collector, ASignalDoesNotKeepItsReceiverAlive) {
  TestHolder root = Root();
  TestBase receiver = NewBase(2);
  // The sender is the locked root, so if the signal disappears it can only be on account of its
  // receiver.
  VqPostSignal(VqNewSlot(receiver, Slot), root);
  VqIdleSignal(VqNewSlot(receiver, Slot), nullptr);

  VqReclaimMemory();

  EXPECT_EQ(DoneCount(2), 1);
  EXPECT_FALSE(VqAnyPendingSignals());
}

// Both arguments are read as TestBase, so a signal with a null sender must use Slot instead.
void LogSender(XObject aThis, XObject aSender) {
  Log.push_back("signal " + std::to_string(static_cast<TestBase>(aThis)->Id) +
                " from " + std::to_string(static_cast<TestBase>(aSender)->Id));
}

// Object 3 is held only by the posted signal, 4 only by 3, and 5 only by the idle signal.
TEST_F(Collector, APendingSignalKeepsItsSenderWhileItsReceiverLives) {
  TestHolder root = Root();
  root->Peer = NewBase(2);
  TestBase sender = NewBase(3);
  // The sender's own references are scanned too.
  sender->Peer = NewBase(4);
  VqPostSignal(VqNewSlot(root->Peer, LogSender), sender);
  VqIdleSignal(VqNewSlot(root, LogSender), NewBase(5));

  VqReclaimMemory();
  EXPECT_EQ(DoneCount(3), 0);
  EXPECT_EQ(DoneCount(4), 0);
  EXPECT_EQ(DoneCount(5), 0);
  EXPECT_TRUE(AllUnmarked());

  Log.clear();
  // This delivers the posted signal but not the idle one, so only 3 and 4 lose their hold.
  VqProcessSignals();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"signal 2 from 3"});
  VqReclaimMemory();
  EXPECT_EQ(DoneCount(3), 1);
  EXPECT_EQ(DoneCount(4), 1);
  EXPECT_EQ(DoneCount(5), 0); // still waiting in the idle queue
}

// A sender kept alive by a signal keeps the senders of its own signals
// alive: marking goes on until no signal adds anything.
TEST_F(Collector, SendersAreFollowedUntilNothingIsAdded) {
  TestHolder root = Root();
  TestBase first = NewBase(2);
  TestBase second = NewBase(3);
  TestBase dead = NewBase(4);
  VqIdleSignal(VqNewSlot(first, LogSender), second);
  VqPostSignal(VqNewSlot(root, LogSender), first);
  VqPostSignal(VqNewSlot(dead, LogSender), root);

  VqReclaimMemory();
  EXPECT_EQ(DoneCount(2), 0);
  EXPECT_EQ(DoneCount(3), 0);
  EXPECT_EQ(DoneCount(4), 1);

  Log.clear();
  // One round is not enough: the idle signal is delivered after the posted one.
  while (VqAnyPendingSignals())
    VqProcessSignals();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"signal 1 from 2", "signal 2 from 3"}));
}

// A signal holds its sender only while its receiver is reachable from elsewhere.
TEST_F(Collector, ASignalToAnUnreachableReceiverTakesItsSenderAlong) {
  Root();
  TestBase receiver = NewBase(2);
  VqPostSignal(VqNewSlot(receiver, Slot), NewBase(3));

  VqReclaimMemory();

  EXPECT_EQ(DoneCount(2), 1);
  EXPECT_EQ(DoneCount(3), 1);
  EXPECT_FALSE(VqAnyPendingSignals());
}

// Observers go with their slot object or with their subject; nothing keeps
// either alive.
TEST_F(Collector, ObserversOfCollectedObjectsAreDropped) {
  TestHolder root = Root();
  TestBase subject = NewBase(3);
  root->Peer = subject;
  VqAttachObjObserver(VqNewSlot(root, Slot), subject, 7); // both live
  VqAttachObjObserver(VqNewSlot(NewBase(2), Slot), root, 7);
  VqAttachObserver(VqNewSlot(NewBase(4), Slot), 7);

  VqReclaimMemory();
  EXPECT_EQ(DoneCount(2), 1);
  EXPECT_EQ(DoneCount(4), 1);
  // A surviving observer would leave a signal pending, which is how the test sees that the two are
  // gone.
  VqNotifyObjObservers(root, 7);
  VqNotifyObservers(7);
  EXPECT_FALSE(VqAnyPendingSignals());
  VqNotifyObjObservers(subject, 7);
  EXPECT_TRUE(VqAnyPendingSignals());
  // The queue has to be empty again, or the last check would find this signal.
  VqProcessSignals();

  root->Peer = nullptr;
  VqReclaimMemory();
  EXPECT_EQ(DoneCount(3), 1);
  VqNotifyObjObservers(subject, 7); // the address is stale: nothing matches
  EXPECT_FALSE(VqAnyPendingSignals());
}

TEST_F(Collector, MarksTheStringsOfLiveObjectsAndFreesTheRest) {
  TestHolder root = Root();
  // Caption belongs to the base level and Label to the holder level, so the strings of both are
  // covered.
  root->Caption = VqNewStringAnsi("base level");
  root->Label = VqNewStringAnsi("holder level");
  XString lost = VqNewStringAnsi("lost");
  (void)lost;
  const XInt32 strings = VqNoOfStrings;
  const XInt32 memory = VqStringsMemory;

  EXPECT_EQ(VqReclaimMemory(), 1);

  EXPECT_EQ(VqNoOfStrings, strings - 1);
  // A string costs 12 bytes plus 2 for each character, which makes 20 for the four of "lost".
  EXPECT_EQ(VqStringsMemory, memory - (12 + 2 * 4));
  EXPECT_EQ(VqGetStringLength(root->Caption), 10);
  // The element in front of the first character holds the mark bit, which must be cleared after
  // the collection.
  EXPECT_EQ(root->Caption[-1] & VQ_STRING_MARK, 0);
  EXPECT_EQ(root->Label[-1] & VQ_STRING_MARK, 0);

  root->Caption = nullptr;
  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqGetStringLength(root->Label), 12);
}

// A constant string carries its mark for good; marking leaves it alone.
TEST_F(Collector, ConstantStringsKeepTheirPermanentMark) {
  // The array is static because the root still refers to it when the fixture destroys the root
  // after the test.
  static XChar constant[] = {VQ_STRING_SHARED | VQ_STRING_MARK, 'o', 'k', 0};
  TestHolder root = Root();
  root->Caption = constant + 1;
  VqReclaimMemory();
  EXPECT_EQ(constant[0], VQ_STRING_SHARED | VQ_STRING_MARK);
}

class AutoObjects : public Collector {
protected:
  TestBase Get(const XVariant* aAutoObject = &TestAuto) {
    return static_cast<TestBase>(VqGetAutoObject(aAutoObject, &__vmt_TestBase));
  }
  int Inits() const {
    int count = 0;
    // The comparison is a prefix test: rfind from position 0 can match only at the start of the
    // line.
    for (const std::string& line : Log)
      count += line.rfind("auto init", 0) == 0;
    return count;
  }
};

TEST_F(AutoObjects, AreCreatedOnceWhileReachable) {
  TestHolder root = Root();
  const XInt32 memory = VqObjectsMemory;
  TestBase first = Get();
  root->Peer = first;
  VqReclaimMemory();

  // A reachable instance is found again through its record, so no second initialisation is logged.
  EXPECT_EQ(Get(), first);
  EXPECT_EQ(Inits(), 1);
  EXPECT_EQ(first->Flag, 1);
  // The first request costs 76 bytes: a record of 12, the object's 60 and its block's 4.
  EXPECT_EQ(VqObjectsMemory, memory + 12 + 60 + 4);
  EXPECT_EQ(VqGetAutoObject(nullptr, &__vmt_TestBase), nullptr);
}

TEST_F(AutoObjects, AreCreatedAgainAfterTheyWereCollected) {
  Root();
  const XInt32 memory = VqObjectsMemory;
  Get();
  VqReclaimMemory();
  // Auto objects are created with the argument 0, so this one is found under id 0.
  EXPECT_EQ(DoneCount(0), 1);
  // The record goes together with its object, which is why the next request creates and
  // initialises a new one.
  EXPECT_EQ(VqObjectsMemory, memory);

  TestBase second = Get();
  EXPECT_EQ(Inits(), 2);
  EXPECT_EQ(second->Flag, 1);
  EXPECT_EQ(VqObjectsMemory, memory + 12 + 60 + 4);
}

// TestAutoStyled has no instance of its own. It leads to the one of TestAuto, or with style 1 to
// the one of TestAutoDark, so four requests create only two objects.
TEST_F(AutoObjects, TheStylesChooseTheInstance) {
  TestBase plain = Get(&TestAutoStyled);
  EXPECT_EQ(Get(&TestAuto), plain); // the same key without style 1
  VqSetStyles(1);
  TestBase dark = Get(&TestAutoStyled);
  EXPECT_NE(dark, plain);
  EXPECT_EQ(Get(&TestAutoDark), dark);
  EXPECT_EQ(Inits(), 2);
}

TEST_F(AutoObjects, TheLastUsedRecordComesFirst) {
  Get(&TestAuto);
  Get(&TestAutoDark);
  EXPECT_EQ(VqAutoObjectList->Key, &TestAutoDarkKey);
  // This request creates nothing; it only moves the existing record to the front.
  Get(&TestAuto);
  EXPECT_EQ(VqAutoObjectList->Key, &TestAutoKey);
  EXPECT_EQ(VqAutoObjectList->Next->Key, &TestAutoDarkKey);
}

// The styles must be set before NewStyled, since the part is chosen when the object is created.
class Variants : public Collector {
protected:
  TestStyled NewStyled(XInt32 aId) {
    return New<TestStyled>(&__vmt_TestStyled, aId);
  }
};

TEST_F(Variants, TheStylesSetChoosesThePart) {
  struct Case {
    int styles;
    const char* variant; // null: no part
    XInt32 partSize;
  };
  const Case cases[] = {
      {0, nullptr, 0},
      {1, "Test::LookDark", 28},
      {2, "Test::LookBig", 28},
      {3, "Test::LookDarkBig", 32}, // Dark comes first, then its own variant
      {4, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.styles);
    VqSetStyles(c.styles);
    // The objects of earlier passes are still in memory, so the start value is taken anew each
    // time.
    const XInt32 memory = VqObjectsMemory;
    TestStyled styled = NewStyled(5);

    // The part adds only its own size, without the 4 bytes of a block. With styles 3 the total is
    // 24 + 4 + 32 = 60.
    EXPECT_EQ(VqObjectsMemory, memory + 24 + 4 + c.partSize);
    if (!c.variant) {
      EXPECT_EQ(styled->_vthis, nullptr);
      continue;
    }
    ASSERT_NE(styled->_vthis, nullptr);
    EXPECT_STREQ(styled->_vthis->VMT->_Name, c.variant);
    EXPECT_EQ(LookOf(styled)->Tag, 5); // the creation argument
    EXPECT_EQ(styled->_vthis->Link, styled);
  }
}

TEST_F(Variants, ThePartIsScannedAndDestroyedWithItsObject) {
  TestHolder root = Root();
  VqSetStyles(1);
  TestStyled styled = NewStyled(5);
  root->Child = styled;
  LookOf(styled)->Keep = NewBase(6);
  LookOf(styled)->Text = VqNewStringAnsi("kept");
  const XInt32 memory = VqObjectsMemory;

  EXPECT_EQ(VqReclaimMemory(), 0);
  EXPECT_EQ(DoneCount(6), 0);
  EXPECT_TRUE(AllUnmarked());
  // The part has to be checked on its own because it has no block in the chain.
  EXPECT_EQ(styled->_vthis->Mark, nullptr);

  root->Child = nullptr;
  Log.clear();
  // The styled object, base 6 and the string are counted; the part goes with its owner and is not.
  EXPECT_EQ(VqReclaimMemory(), 3);
  // Base 6 is newer than the styled object and is finalised first.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "done base 6, VMT XObject, GCT Test::Base",
                           "done look Test::LookDark",
                       }));
  // The string is missing from this sum because strings have their own counter.
  EXPECT_EQ(VqObjectsMemory, memory - (60 + 4) - 28 - (24 + 4));
}

TEST_F(Variants, ANestedVariantScansEveryVariantLevel) {
  TestHolder root = Root();
  VqSetStyles(3);
  TestStyled styled = NewStyled(5);
  root->Child = styled;
  // The cast to the deeper level holds only because styles 3 selected the nested variant.
  auto* part = static_cast<_vobj_TestLookBig*>(LookOf(styled));
  part->Keep = NewBase(6);
  part->Extra = NewBase(7);

  VqReclaimMemory();
  EXPECT_EQ(DoneCount(6), 0);
  EXPECT_EQ(DoneCount(7), 0);
}

TEST_F(Variants, DetachingWithoutAPartDoesNothing) {
  TestStyled styled = NewStyled(5);
  const XInt32 memory = VqObjectsMemory;
  VqDetachObjectVariant(styled);
  EXPECT_EQ(VqObjectsMemory, memory);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST(ObjectDeathTest, UnlockingAnObjectThatIsNotLockedPanics) {
  // The object is static so that its address is known here, before the child process runs, and can
  // go into the expected message.
  static _obj_XObject object;
  char line[64];
  snprintf(line, sizeof(line), "VEQA ERROR: code: 311, info1: %08X, info2: 0",
           (unsigned)reinterpret_cast<uintptr_t>(&object));
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqUnlockObject(&object);
      },
      testing::ExitedWithCode(3), HaltPattern(line));
}

// Declared ahead because the three refer to each other in a circle: the key needs the function,
// the variant needs the key, and the function needs the variant.
void ReentrantInit(XObject aObject);
const XAutoObject ReentrantKey = {ReentrantInit};
const XVariant Reentrant = {&ReentrantKey, 0, nullptr};
// Called while the object of this key is being created, it asks for the same one again, which
// would never end without the panic.
void ReentrantInit(XObject) {
  VqGetAutoObject(&Reentrant, &__vmt_TestBase);
}

TEST(ObjectDeathTest, AnAutoObjectAskedForDuringItsCreationPanics) {
  char line[64];
  snprintf(line, sizeof(line), "VEQA ERROR: code: 313, info1: %08X, info2: 0",
           (unsigned)reinterpret_cast<uintptr_t>(&ReentrantKey));
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqGetAutoObject(&Reentrant, &__vmt_TestBase);
      },
      testing::ExitedWithCode(3), HaltPattern(line));
}

// Each child uses up the heap at a different point, so a different allocation fails: the lock
// record, the auto object's record, then the variant part. Whatever must exist beforehand is
// created before the heap is exhausted.
TEST(ObjectDeathTest, RuntimeRecordsWithoutMemoryPanic) {
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        XObject object = VqNewObjectIndirect(&__vmt_TestBase, 0);
        ExhaustHeap();
        VqLockObject(object);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 12"));
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        ExhaustHeap();
        VqGetAutoObject(&TestAuto, &__vmt_TestBase);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 14"));
  // Room for the object (a 32-byte block) but none for its part.
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqSetStyles(1);
        void* hole = VqAlloc(28);
        ExhaustHeap();
        VqFree(hole);
        VqNewObjectIndirect(&__vmt_TestStyled, 0);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 11"));
}

} // namespace
} // namespace object_test
