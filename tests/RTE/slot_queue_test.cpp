// The signal queues under load: a slot moved to the end from every place in
// the queue, hundreds of slots sharing the queue's index, delivered records
// reused without the heap, and collections giving back what the passes
// before them did not need.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "slot_objects.h"
#include "vqheap.h"

namespace slot_test {
namespace {

XUInt32 HeapAllocations() {
  XUInt32 small = 0, large = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                &small, &large, nullptr);
  return small + large;
}

// Posts, each a slot of x named by its letter: a first post carries s1, a
// post of a slot already queued s2.
struct MoveCase {
  const char* name;
  const char* posts;
  std::vector<std::string> delivered;
};

void PrintTo(const MoveCase& aCase, std::ostream* aOut) {
  *aOut << aCase.posts;
}

const XSlotProc Procs[] = {Slot<'a'>, Slot<'b'>, Slot<'c'>, Slot<'d'>};

class MoveToEndTest : public SignalTest,
                      public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToEndTest, DeliversInTheOrderOfTheLastPosts) {
  std::string posted;
  for (const char* post = GetParam().posts; *post; post++) {
    const bool again = posted.find(*post) != std::string::npos;
    VqPostSignal(SlotOf(x, Procs[*post - 'a']),
                 again ? s2.Object() : s1.Object());
    posted += *post;
  }
  EXPECT_EQ(Deliver(), GetParam().delivered);
  EXPECT_FALSE(VqAnyPendingSignals());
}

INSTANTIATE_TEST_SUITE_P(
    Queue, MoveToEndTest,
    testing::Values(
        MoveCase{"First", "abca", {"x.b(s1)", "x.c(s1)", "x.a(s2)"}},
        MoveCase{"Middle", "abcdb",
                 {"x.a(s1)", "x.c(s1)", "x.d(s1)", "x.b(s2)"}},
        MoveCase{"BeforeTheLast", "abcb", {"x.a(s1)", "x.c(s1)", "x.b(s2)"}},
        MoveCase{"Last", "abcc", {"x.a(s1)", "x.b(s1)", "x.c(s2)"}},
        MoveCase{"Alone", "aa", {"x.a(s2)"}},
        MoveCase{"Alternating", "abab", {"x.a(s2)", "x.b(s2)"}},
        MoveCase{"Reversed", "abccba", {"x.c(s2)", "x.b(s2)", "x.a(s2)"}}),
    [](const testing::TestParamInfo<MoveCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// More slots than the index has buckets, so that many share one: each of
// Receivers actors has two slots.
class ManySlotsTest : public SignalTest {
protected:
  static constexpr int Receivers = 300;

  ManySlotsTest() {
    actors.reserve(Receivers);
    for (int i = 0; i < Receivers; i++)
      actors.emplace_back("r" + std::to_string(i));
  }

  // Slot n is slot a or b of actor n / 2.
  XSlot SlotNumber(int aNumber) {
    return SlotOf(actors[aNumber / 2], aNumber % 2 ? Slot<'b'> : Slot<'a'>);
  }
  std::string CallOf(int aNumber) {
    return actors[aNumber / 2].name + (aNumber % 2 ? ".b" : ".a") + "(null)";
  }
  Calls CallsOf(const std::deque<int>& aNumbers) {
    Calls calls;
    for (int number : aNumbers)
      calls.push_back(CallOf(number));
    return calls;
  }

  // What posting does to a queue: the slot goes to the end, once.
  static void Post(std::deque<int>& aQueue, int aNumber) {
    aQueue.erase(std::remove(aQueue.begin(), aQueue.end(), aNumber),
                 aQueue.end());
    aQueue.push_back(aNumber);
  }

  static constexpr int Slots = 2 * Receivers;
  std::vector<Actor> actors;
};

// The same slots wait in both queues, each queue in its own order.
TEST_F(ManySlotsTest, EachQueueKeepsTheOrderOfTheLastPosts) {
  std::deque<int> postponed, idle;
  for (int i = 0; i < Slots; i++) {
    VqPostSignal(SlotNumber(i), nullptr);
    Post(postponed, i);
    VqIdleSignal(SlotNumber(Slots - 1 - i), nullptr);
    Post(idle, Slots - 1 - i);
  }
  for (int i = Slots - 1; i >= 0; i -= 3) {
    VqPostSignal(SlotNumber(i), nullptr);
    Post(postponed, i);
  }
  for (int i = 0; i < Slots; i += 7) {
    VqIdleSignal(SlotNumber(i), nullptr);
    Post(idle, i);
  }
  EXPECT_EQ(Deliver(), CallsOf(postponed));
  EXPECT_EQ(Deliver(), CallsOf(idle));
  EXPECT_FALSE(VqAnyPendingSignals());
}

// Every delivered slot moves one that waits five places behind it to the
// end and posts a new one, until all have run.
TEST_F(ManySlotsTest, SlotsPostedDuringDeliveryKeepTheOrder) {
  std::deque<int> queue;
  int next = 0;
  for (; next < Slots / 2; next++) {
    VqPostSignal(SlotNumber(next), nullptr);
    Post(queue, next);
  }
  std::deque<int> expected;
  auto relay = [&](XObject) {
    int delivered = queue.front();
    expected.push_back(delivered);
    queue.pop_front();
    if (queue.size() > 5) {
      int waiting = queue[5];
      VqPostSignal(SlotNumber(waiting), nullptr);
      Post(queue, waiting);
    }
    if (next < Slots) {
      VqPostSignal(SlotNumber(next), nullptr);
      Post(queue, next++);
    }
  };
  for (Actor& actor : actors)
    actor.action = relay;
  Calls delivered = Deliver();
  EXPECT_EQ(delivered.size(), (size_t)Slots);
  EXPECT_EQ(delivered, CallsOf(expected));
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(VqAnyPendingSignals());
}

// Passes of the main loop: signals posted and delivered, then a
// collection. From the second pass on no record comes from the heap.
TEST_F(ManySlotsTest, SteadyPassesNeedNoHeap) {
  XUInt32 allocations = 0;
  for (int pass = 0; pass < 4; pass++) {
    if (pass == 1) allocations = HeapAllocations();
    for (int i = 0; i < Slots; i++)
      VqPostSignal(SlotNumber((i + pass) % Slots), nullptr);
    Deliver();
    VqDisposeSignals();
  }
  EXPECT_EQ(HeapAllocations(), allocations);
  EXPECT_EQ(ObjectsMemoryDelta(), Slots * 20);
}

// Records a collection dropped take the next signals.
TEST_F(SignalTest, RecordsDroppedByACollectionAreReused) {
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), s2.Object());
  VqDisposeSignals(); // nothing is marked: both go
  EXPECT_FALSE(VqAnyPendingSignals());
  const XUInt32 allocations = HeapAllocations();
  VqPostSignal(SlotOf(z), nullptr);
  VqIdleSignal(SlotOf(x), nullptr);
  EXPECT_EQ(HeapAllocations(), allocations);
  EXPECT_EQ(ObjectsMemoryDelta(), 2 * 20);
  EXPECT_EQ(Deliver(), Calls{"z.a(null)"});
  EXPECT_EQ(Deliver(), Calls{"x.a(null)"});
}

// A collection frees the kept records that no pass since the one before
// needed; the counters come back to where they started.
TEST_F(ManySlotsTest, CollectionsGiveBackWhatThePassesDidNotNeed) {
  const int blocks = UsedBlocks();
  auto pass = [&](int aSignals) {
    for (int i = 0; i < aSignals; i++)
      VqPostSignal(SlotNumber(i), nullptr);
    Deliver();
    VqDisposeSignals();
  };
  pass(10);
  EXPECT_EQ(ObjectsMemoryDelta(), 10 * 20);
  pass(4);
  EXPECT_EQ(ObjectsMemoryDelta(), 4 * 20);
  pass(0);
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_EQ(UsedBlocks(), blocks);
  EXPECT_TRUE(VqVerifyHeap());
}

} // namespace
} // namespace slot_test
