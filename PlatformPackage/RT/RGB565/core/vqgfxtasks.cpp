// Issues: recording tasks per destination surface, flushing, and the queue
// that carries flushed issues through execution and completion.
#include "vqgfxtasks.h"

#include "board_config.h"
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqobject.h"

// An issue passes through these lists in turn: Used while it records, then Pending, Running,
// Finished and Ready, from which NewIssue takes it again. VqInitIssue opens or re-opens the issue
// of a surface, the allocation calls fill its heap from both ends, and VqDoneIssue flushes it when
// space or the task limit gets tight. VqFlushTasks first runs issues that still read the
// destination, then optimises and queues the batch. ProcessIssues drives the queues until they are
// empty; the Used and Pending counts raised by the flush keep the surface alive meanwhile.
XIssues VqIssuesUsed;
XIssues VqIssuesPending;
XIssues VqIssuesRunning;
XIssues VqIssuesFinished;
XIssues VqIssuesReady;

XInt32 VqMaxIssueTasks = VQ_MAX_ISSUE_TASKS;
XInt32 VqIssueHeapSize;
XInt32 VqIssueFlushThreshold;

XTraceTasksProc VqTraceTasksProc;
XHandle VqTraceTasksArg1;
XHandle VqTraceTasksArg2;

constexpr int TaskSize = sizeof(XTask);

static XUInt8* HeapStart(XIssue* aIssue) {
  return reinterpret_cast<XUInt8*>(aIssue + 1);
}

static int HeapInUse(XIssue* aIssue) {
  return static_cast<int>((aIssue->UpperEnd - aIssue->UpperHeap) +
                          (aIssue->LowerHeap - HeapStart(aIssue)));
}

static int HeapFree(XIssue* aIssue) {
  return static_cast<int>(aIssue->UpperHeap - aIssue->LowerHeap);
}

// Usage is the level at the last re-opening, so the peak measures one round of recording and not
// the total fill.
static void UpdatePeak(XIssue* aIssue) {
  const int growth = HeapInUse(aIssue) - aIssue->Usage;
  if (growth > aIssue->Peak)
    aIssue->Peak = growth;
}

// New issues enter at the head and are taken from the tail, which makes each list first in, first
// out.
void LinkIssue(XIssues* aList, XIssue* aIssue) {
  aIssue->Next = aList->Head;
  aIssue->Prev = nullptr;
  if (aList->Head)
    aList->Head->Prev = aIssue;
  else
    aList->Tail = aIssue;
  aList->Head = aIssue;
  aIssue->List = aList;
}

void UnlinkIssue(XIssue* aIssue) {
  XIssues* list = aIssue->List;
  if (!list)
    return;
  if (aIssue->Prev)
    aIssue->Prev->Next = aIssue->Next;
  else
    list->Head = aIssue->Next;
  if (aIssue->Next)
    aIssue->Next->Prev = aIssue->Prev;
  else
    list->Tail = aIssue->Prev;
  aIssue->Next = aIssue->Prev = nullptr;
  aIssue->List = nullptr;
}

static void MoveIssue(XIssues* aList, XIssue* aIssue) {
  UnlinkIssue(aIssue);
  LinkIssue(aList, aIssue);
}

void InitIssueLimits() {
  if (VqMaxIssueTasks <= 0)
    VqMaxIssueTasks = 1;
  if (VqMaxIssueTasks > 8192)
    VqMaxIssueTasks = 8192;
  // The threshold is a sixteenth of the heap, held between 128 and 8192. A limit of 100 tasks
  // gives 108 * 64 = 6912 bytes and a threshold of 432; a limit of 1 gives 576 bytes, where 36 is
  // raised to 128.
  VqIssueHeapSize = (VqMaxIssueTasks + 8) * 64;
  VqIssueFlushThreshold = VqIssueHeapSize > 0x2000F
                              ? 8192
                              : (VqIssueHeapSize / 16 > 128
                                     ? VqIssueHeapSize / 16
                                     : 128);
}

// The size comes from the issue's own UpperEnd, so it stays right even if VqIssueHeapSize has
// changed since the allocation.
static int IssueBytes(XIssue* aIssue) {
  return static_cast<int>(sizeof(XIssue)) +
         static_cast<int>(aIssue->UpperEnd - HeapStart(aIssue));
}

static XIssue* NewIssue() {
  if (XIssue* issue = VqIssuesReady.Head) {
    UnlinkIssue(issue);
    return issue;
  }

  const int size = static_cast<int>(sizeof(XIssue)) + VqIssueHeapSize;
  auto* issue = static_cast<XIssue*>(VqAllocMemory(
      size, VQ_ERROR_NO_ISSUE_MEMORY, XAllocFailure::Report, FreeCacheEntries));
  if (!issue)
    return nullptr;
  VqZero(issue, sizeof(XIssue));
  issue->UpperEnd = HeapStart(issue) + VqIssueHeapSize;
  VqCountResourcesMemory(size);
  return issue;
}

XIssue* VqInitIssue(XSurface* aSurface) {
  XIssue* issue = aSurface->Tasks;
  // Completed issues reach the ready list here, so NewIssue can often reuse one instead of
  // allocating.
  ProcessIssues();
  if (issue) {
    issue->Usage = HeapInUse(issue);
    return issue;
  }

  if (!(issue = NewIssue()))
    return nullptr;
  issue->Surface = aSurface;
  issue->Tasks = nullptr;
  issue->LowerHeap = HeapStart(issue);
  issue->UpperHeap = issue->UpperEnd;
  issue->Usage = 0;
  aSurface->Tasks = issue;
  LinkIssue(&VqIssuesUsed, issue);
  return issue;
}

// Room for one more task record always remains.
void* VqAllocTaskData(XIssue* aIssue, int aSize) {
  // Holding back 20 bytes ensures that a caller who got its data can also get the task that points
  // to it. The size is not rounded, so multiples of 4 keep the next record aligned.
  if (aSize < 0 || aSize + TaskSize > HeapFree(aIssue))
    return nullptr;
  XUInt8* data = aIssue->LowerHeap;
  aIssue->LowerHeap += aSize;
  UpdatePeak(aIssue);
  return data;
}

// Works like a stack: the heap is rewound to aData, which also drops whatever was allocated after
// it. Pointers outside the used part, null included, are ignored.
void VqFreeTaskData(XIssue* aIssue, void* aData) {
  XUInt8* data = static_cast<XUInt8*>(aData);
  if (data >= HeapStart(aIssue) && data < aIssue->LowerHeap)
    aIssue->LowerHeap = data;
}

static XTask* TakeTaskRecord(XIssue* aIssue) {
  aIssue->UpperHeap -= TaskSize;
  return reinterpret_cast<XTask*>(aIssue->UpperHeap);
}

XTask* VqAllocTask(XIssue* aIssue, XTask* aAfter) {
  if (HeapFree(aIssue) < TaskSize)
    return nullptr;
  XTask* task = TakeTaskRecord(aIssue);
  // The copy includes Next, so the new task slips in between aAfter and its old successor, and
  // both share one Data record. Without aAfter an empty task goes to the front, which keeps the
  // list newest first.
  if (aAfter) {
    *task = *aAfter;
    aAfter->Next = task;
  } else {
    *task = XTask{};
    task->Next = aIssue->Tasks;
    aIssue->Tasks = task;
  }
  return task;
}

// Room is checked for the whole count up front, so it is all or nothing. Each copy lands directly
// behind aAfter: three copies of A give A, t3, t2, t1, and t3 is returned, from which Next leads
// to the others.
XTask* VqAllocTasks(XIssue* aIssue, int aCount, XTask* aAfter) {
  if (!aAfter || aCount <= 0 || aCount > HeapFree(aIssue) / TaskSize)
    return nullptr;
  XTask* task = nullptr;
  for (int i = 0; i < aCount; i++)
    task = VqAllocTask(aIssue, aAfter);
  return task;
}

void VqDoneIssue(XSurface* aSurface) {
  XIssue* issue = aSurface->Tasks;
  if (!issue)
    return;
  const int taskBytes = static_cast<int>(issue->UpperEnd - issue->UpperHeap);
  UpdatePeak(issue);
  // With a threshold of 432, ten tasks take 200 bytes and the flush comes once less than 532 bytes
  // are free.
  if (HeapFree(issue) - taskBytes / 2 < VqIssueFlushThreshold ||
      taskBytes / TaskSize >= VqMaxIssueTasks)
    VqFlushTasks(aSurface);
}

// Tasks of other open issues that read the surface must see its old
// content, so those issues go first.
static void FlushReadersOf(XIssue* aIssue) {
  XSurface* surface = aIssue->Surface;
  // Taken off the open list, this issue cannot be picked by the loop or by the nested flushes, so
  // the recursion has one open issue less at each level.
  UnlinkIssue(aIssue);
  for (;;) {
    ProcessIssues();
    // Uses beyond owners, locks and queued issues come from elsewhere, such as tasks that read the
    // surface. A surplus may outlast the open issues, so an empty list ends the loop too.
    if (surface->Used <= surface->Owned + surface->Pending ||
        !VqIssuesUsed.Tail)
      break;
    VqFlushTasks(VqIssuesUsed.Tail->Surface);
  }
  LinkIssue(&VqIssuesUsed, aIssue);
}

int VqFlushTasks(XSurface* aSurface) {
  // Null selects the oldest open issue.
  XIssue* issue = aSurface ? aSurface->Tasks : VqIssuesUsed.Tail;
  if (!issue)
    return 0;
  XSurface* surface = issue->Surface;

  if (surface->Owned + surface->Pending < surface->Used)
    FlushReadersOf(issue);

#if VQ_ELIMINATE_TASKS
  VqEliminateTasks(issue);
#endif
#if VQ_REORDER_TASKS
  VqReorderTasks(issue);
#else
  VqReverseTasks(issue);
#endif

  MoveIssue(&VqIssuesPending, issue);
  // Detached before it runs, so later drawing opens a fresh issue. ProcessIssues takes both counts
  // back after completion.
  surface->Tasks = nullptr;
  surface->Used++;
  surface->Pending++;

  ProcessIssues();
  TrimSurfaceCache(0);
  return 1;
}

void ProcessIssues() {
  for (;;) {
    // Execution is synchronous, so an issue found running on the next turn is done. Pending issues
    // go before finished ones, so what finished tasks hold is released only after the waiting
    // batches have run.
    if (XIssue* running = VqIssuesRunning.Tail) {
      MoveIssue(&VqIssuesFinished, running);
    } else if (XIssue* pending = VqIssuesPending.Tail) {
      MoveIssue(&VqIssuesRunning, pending);
      VqExecuteTasks(pending);
    } else if (XIssue* finished = VqIssuesFinished.Tail) {
      VqCompleteTasks(finished);
      finished->Surface->Used--;
      finished->Surface->Pending--;
      MoveIssue(&VqIssuesReady, finished);
    } else {
      return;
    }
  }
}

static bool QueuesEmpty() {
  return !VqIssuesPending.Tail && !VqIssuesRunning.Tail &&
         !VqIssuesFinished.Tail;
}

// Returns non-zero if something was flushed. Unlike in VqFlushTasks, aSurface must not be null
// here.
int VqWaitForSurface(XSurface* aSurface, int aWrite) {
  int flushed = VqFlushTasks(aSurface);
  for (;;) {
    if (aSurface->Pending) {
      ProcessIssues();
      continue;
    }
    // For writing, the surface must have no users but its owners and locks. Queued issues are
    // worked off first, then open ones are flushed oldest first until the surplus is gone or none
    // is left.
    if (!aWrite || aSurface->Used <= aSurface->Owned)
      return flushed;
    if (!QueuesEmpty()) {
      ProcessIssues();
      continue;
    }
    if (!VqIssuesUsed.Tail)
      return flushed;
    flushed |= VqFlushTasks(VqIssuesUsed.Tail->Surface);
  }
}

void FreeIssue(XIssue* aIssue) {
  UnlinkIssue(aIssue);
  // Must be read before the issue is freed, as it depends on UpperEnd.
  const int size = IssueBytes(aIssue);
  VqFree(aIssue);
  VqCountResourcesMemory(-size);
}

// Areas are summed per task, so overlaps count repeatedly: two opaque 10 x 4 tasks on one spot
// give 80. A null issue yields zeros, and each result pointer may be null.
void VqCountTasks(XIssue* aIssue, int* aNoOfTasks, int* aOpaqueArea,
                  int* aBlendedArea) {
  int count = 0;
  int opaque = 0;
  int blended = 0;
  for (XTask* task = aIssue ? aIssue->Tasks : nullptr; task;
       task = task->Next) {
    const int area = (task->X2 - task->X1) * (task->Y2 - task->Y1);
    count++;
    if (task->Flags & VQ_TASK_ALPHABLEND)
      blended += area;
    else
      opaque += area;
  }
  if (aNoOfTasks)
    *aNoOfTasks = count;
  if (aOpaqueArea)
    *aOpaqueArea = opaque;
  if (aBlendedArea)
    *aBlendedArea = blended;
}

void VqTraceTasks(XTraceTasksProc aProc, XHandle aArg1, XHandle aArg2) {
  VqTraceTasksProc = aProc;
  VqTraceTasksArg1 = aArg1;
  VqTraceTasksArg2 = aArg2;
}

// A run that ended while a task drew may have left its surfaces held.
int VqGfxTasksInit() {
  VqDstSurface = VqSrcSurface = nullptr;
  return 1;
}
