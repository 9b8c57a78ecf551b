// The task queue: tasks one after another through posted signals, priority,
// completion and cancellation of the current and of a waiting task, a task
// that ends inside its own start, the base task that ends at once, the
// queue's OnDone, and the misuse that stops the system.
#include <string>
#include <vector>

#include "CoreTask.h"
#include "CoreTaskQueue.h"
#include "root_fixture.h"

namespace core_test {
namespace {

// Runs a CoreTaskQueue with tasks whose callbacks append a line to the shared Log, and compares
// those lines with the expected order. A test makes tasks with NewTask, hands them to the queue,
// and calls Deliver, which processes signals until none are left and takes the log with it. A task
// made with EndOnStart::No stays current until the test completes or cancels it, so the test
// decides when the queue moves on. The callbacks also check the state in which the queue calls
// them. The two death tests work without the fixture and expect a halt message.
std::vector<std::string> Log;

// A task that logs its callbacks; on start it waits, or ends at once as
// its End says.
enum class EndOnStart { No, Complete, Cancel };

// TestTask__Init leaves Name and End unset. NewTask fills them in before the task is scheduled,
// and TestTask_OnStart reads both.
struct _obj_TestTask : _obj_CoreTask {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  char Name;
  EndOnStart End;
};
typedef _obj_TestTask* TestTask;
// The test task overrides methods but adds none, so the base's table type fits it.
typedef _vmt_CoreTask _vmt_TestTask;
// Declared ahead because TestTask__Init takes its address, while the definition below needs the
// functions that follow.
extern const XDescriptor<_vmt_TestTask> __vmt_TestTask;

// The base is set up first and the table pointers are written after it, so the object ends up with
// the test's table whatever the base stored there.
void TestTask__Init(TestTask _this, XObject aLink, XHandle aArg) {
  CoreTask__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestTask;
  _this->VMT = &__vmt_TestTask;
}

// The table goes back to the base's before the base's own teardown, so a virtual call made there
// can't reach a method of the test task.
void TestTask__Done(TestTask _this) {
  _this->VMT = &__vmt_CoreTask;
  CoreTask__Done(_this);
}

void LogProbe(XObject, XObject);

// The start is logged before the task ends itself, so "start A" precedes any line the ending leads
// to.
void TestTask_OnStart(TestTask _this, CoreTaskQueue) {
  Log.push_back(std::string("start ") + _this->Name);
  if (_this->End == EndOnStart::Complete)
    CoreTask__Complete(_this);
  if (_this->End == EndOnStart::Cancel)
    CoreTask__Cancel(_this);
  // Slot object and sender are both the task, which lets LogProbe cast its first argument to
  // TestTask and read the name.
  if (_this->End != EndOnStart::No)
    VqPostSignal(VqNewSlot(_this, LogProbe), _this);
}

// When the queue reports the end it must already have let go of the task: neither the task's queue
// nor the queue's current may still link the two. The checks don't abort, so the line is logged
// even if one fails.
void TestTask_OnComplete(TestTask _this, CoreTaskQueue aQueue) {
  EXPECT_EQ(_this->queue, nullptr);
  EXPECT_EQ(aQueue->current, nullptr);
  Log.push_back(std::string("complete ") + _this->Name);
}

// Expects the same released state as TestTask_OnComplete. It runs for a current task that is
// cancelled; a waiting one is dropped without this call.
void TestTask_OnCancel(TestTask _this, CoreTaskQueue aQueue) {
  EXPECT_EQ(_this->queue, nullptr);
  EXPECT_EQ(aQueue->current, nullptr);
  Log.push_back(std::string("cancel ") + _this->Name);
}

// A signal posted by a task that ended inside its start: it is delivered
// between the queue's pre-dispatch and dispatch.
void LogProbe(XObject aThis, XObject) {
  Log.push_back(std::string("probe ") + static_cast<TestTask>(aThis)->Name);
}

void LogDone(XObject, XObject aSender) {
  EXPECT_NE(aSender, nullptr);
  Log.push_back("done");
}

// Entries are matched by position to the base's table, with CoreTask's ReInit and Complete kept.
// TestTask_OnComplete and TestTask_OnCancel have the same signature, so swapping them would still
// compile and would show up only as wrong log lines.
const XDescriptor<_vmt_TestTask> __vmt_TestTask = {
    VqClassHead<_obj_TestTask, _obj_CoreTask>("Test::Task", &__vmt_CoreTask),
    VqProc<TestTask__Init>,
    VqProc<CoreTask__ReInit>,
    VqProc<TestTask__Done>,
    VqProc<TestTask_OnComplete>,
    VqProc<TestTask_OnCancel>,
    VqProc<TestTask_OnStart>,
    CoreTask_Complete,
    0};

// The queue member is initialized before the constructor's body runs, so OnDone can be set there.
class TaskQueueTest : public CoreTest {
protected:
  TaskQueueTest() {
    // Log is global and outlives a test, so lines left by an earlier one must go.
    Log.clear();
    queue->OnDone = VqNewSlot(queue, LogDone);
  }

  // The task is returned locked, so the test's plain pointer stays valid while signals are
  // delivered.
  static TestTask NewTask(char aName, EndOnStart aEnd = EndOnStart::No) {
    TestTask task = Locked(VqNewObject(TestTask, 0));
    task->Name = aName;
    task->End = aEnd;
    return task;
  }

  // Delivers all signals and returns what was logged meanwhile.
  static std::vector<std::string> Deliver() {
    // Delivering a signal can post another, so one pass isn't enough. The loop ends because a
    // waiting task posts nothing.
    while (VqProcessSignals())
      ;
    std::vector<std::string> log = Log;
    Log.clear();
    return log;
  }

  using Lines = std::vector<std::string>;
  CoreTaskQueue queue = Locked(VqNewObject(CoreTaskQueue, 0));
};

TEST_F(TaskQueueTest, RunsTasksOneAfterAnotherThenPostsDone) {
  TestTask a = NewTask('A');
  TestTask b = NewTask('B');
  CoreTaskQueue__ScheduleTask(queue, a, 0);
  CoreTaskQueue__ScheduleTask(queue, b, 0);
  EXPECT_EQ(a->queue, queue);
  EXPECT_TRUE(Log.empty()); // nothing starts inside ScheduleTask

  EXPECT_EQ(Deliver(), (Lines{"start A"}));
  EXPECT_TRUE(CoreTask__IsCurrent(a));
  EXPECT_FALSE(CoreTask__IsCurrent(b));
  CoreTask__Complete(b); // waiting: not its turn, nothing happens
  EXPECT_EQ(b->queue, queue);

  // The task is detached as soon as this returns, before any signal is delivered. B starts during
  // the next delivery.
  CoreTask__Complete(a);
  EXPECT_EQ(a->queue, nullptr);
  EXPECT_EQ(Deliver(), (Lines{"complete A", "start B"}));
  CoreTask__Complete(b);
  EXPECT_EQ(Deliver(), (Lines{"complete B", "done"}));
  EXPECT_EQ(queue->current, nullptr);
  EXPECT_EQ(queue->first, nullptr);
  EXPECT_EQ(queue->last, nullptr);
}

TEST_F(TaskQueueTest, PriorityTasksGoAheadOfTheWaitingOnes) {
  TestTask a = NewTask('A');
  CoreTaskQueue__ScheduleTask(queue, a, 0);
  Deliver();
  // A is already current and can't be overtaken. B and C line up behind it, then D comes with
  // priority, which makes the waiting order D, B, C.
  for (char name : {'B', 'C', 'D'})
    CoreTaskQueue__ScheduleTask(queue, NewTask(name), name == 'D');
  Lines starts;
  // Completing the current task and delivering makes the next one current. After C there is none,
  // current is null and the loop ends.
  for (CoreTask task = a; task; task = queue->current) {
    CoreTask__Complete(task);
    for (const std::string& line : Deliver())
      if (line.starts_with("start"))
        starts.push_back(line);
  }
  EXPECT_EQ(starts, (Lines{"start D", "start B", "start C"}));
}

// The next task waits for two more deliveries (the pre-dispatch and the
// dispatch), so a signal the ending task posts comes first.
TEST_F(TaskQueueTest, ATaskEndingInsideItsStartDelaysTheNextByOneDelivery) {
  for (EndOnStart end : {EndOnStart::Complete, EndOnStart::Cancel}) {
    TestTask a = NewTask('A', end);
    CoreTaskQueue__ScheduleTask(queue, a, 0);
    CoreTaskQueue__ScheduleTask(queue, NewTask('B'), 0);
    const std::string ended =
        end == EndOnStart::Complete ? "complete A" : "cancel A";
    EXPECT_EQ(Deliver(), (Lines{"start A", ended, "probe A", "start B"}));
    EXPECT_EQ(a->queue, nullptr);
    // B is still current here. Cancelling it and discarding its lines leaves an empty queue for
    // the second pass of the loop.
    CoreTask__Cancel(queue->current);
    Deliver();
  }
  EXPECT_EQ(console.Take(), ""); // no slot posted itself while delivered
}

TEST_F(TaskQueueTest, TheBaseTaskEndsAtOnce) {
  CoreTask plain = Locked(VqNewObject(CoreTask, 0));
  CoreTaskQueue__ScheduleTask(queue, plain, 0);
  CoreTaskQueue__ScheduleTask(queue, NewTask('B'), 0);
  // The base task writes no lines of its own, so B's start is the sign that the queue got past it.
  EXPECT_EQ(Deliver(), (Lines{"start B"}));
  EXPECT_EQ(plain->queue, nullptr);
  EXPECT_EQ(console.Take(), "");
}

TEST_F(TaskQueueTest, CancellingTheCurrentTaskCallsItsOnCancelAndGoesOn) {
  TestTask a = NewTask('A');
  CoreTaskQueue__ScheduleTask(queue, a, 0);
  CoreTaskQueue__ScheduleTask(queue, NewTask('B'), 0);
  Deliver();
  CoreTaskQueue__CancelTask(queue, a);
  EXPECT_EQ(Deliver(), (Lines{"cancel A", "start B"}));
}

TEST_F(TaskQueueTest, CancellingAWaitingTaskOnlyUnlinksIt) {
  TestTask a = NewTask('A');
  TestTask b = NewTask('B');
  TestTask c = NewTask('C');
  for (TestTask task : {a, b, c})
    CoreTaskQueue__ScheduleTask(queue, task, 0);
  Deliver();
  CoreTask__Cancel(b);
  EXPECT_EQ(b->queue, nullptr);
  EXPECT_TRUE(Log.empty());
  // The current task is not in the waiting list: with A running and B gone, C is its head and has
  // no predecessor.
  EXPECT_EQ(queue->first, c);
  EXPECT_EQ(c->prev, nullptr);

  CoreTaskQueue__ScheduleTask(queue, b, 0); // free to be scheduled again
  CoreTask__Complete(a);
  EXPECT_EQ(Deliver(), (Lines{"complete A", "start C"}));
  CoreTask__Complete(c);
  EXPECT_EQ(Deliver(), (Lines{"complete C", "start B"}));
}

// The loose task has no queue, so ending it has nothing to act on. The empty log also shows that
// none of these calls posts OnDone.
TEST_F(TaskQueueTest, NullAndUnqueuedTasksAreIgnored) {
  CoreTaskQueue__ScheduleTask(queue, nullptr, 0);
  CoreTaskQueue__CancelTask(queue, nullptr);
  TestTask loose = NewTask('L');
  CoreTaskQueue__CancelTask(queue, loose);
  CoreTask__Cancel(loose);
  CoreTask__Complete(loose);
  EXPECT_FALSE(CoreTask__IsCurrent(loose));
  EXPECT_EQ(Deliver(), Lines{});
}

// The statement runs in a child process, which has to power up the system itself; the halt ends
// that process and not the test run. The second call asks for priority, so the check must come
// before the choice of place.
TEST(TaskQueueDeathTest, SchedulingATaskTwiceStopsTheSystem) {
  EXPECT_DEATH(
      {
        PowerUpForDeath();
        CoreTaskQueue queue = VqNewObject(CoreTaskQueue, 0);
        CoreTask task = VqNewObject(CoreTask, 0);
        CoreTaskQueue__ScheduleTask(queue, task, 0);
        CoreTaskQueue__ScheduleTask(queue, task, 1);
      },
      HaltPattern("Trying to enqueue a task twice!"));
}

// The task does have a queue, just not the one asked to cancel it. That halts, whereas a task
// without a queue is ignored.
TEST(TaskQueueDeathTest, CancellingATaskOfAnotherQueueStopsTheSystem) {
  EXPECT_DEATH(
      {
        PowerUpForDeath();
        CoreTaskQueue queue = VqNewObject(CoreTaskQueue, 0);
        CoreTaskQueue other = VqNewObject(CoreTaskQueue, 0);
        CoreTask task = VqNewObject(CoreTask, 0);
        CoreTaskQueue__ScheduleTask(other, task, 0);
        CoreTaskQueue__CancelTask(queue, task);
      },
      HaltPattern("Trying to cancel a task not belonging to this queue!"));
}

} // namespace
} // namespace core_test
