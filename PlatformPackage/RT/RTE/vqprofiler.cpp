// Memory statistics on the console: the live objects per class, then the
// memory counters of every module.
#include "board_config.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqobject.h"
#include "vqobjectlists.h"
#include "vqrteerrors.h"

// One per class met; its memory is the profiler's own.
struct XClassCount {
  XClassCount* Next;
  XClass Class;
  XInt32 Count;
  XInt32 Reserved;
};
// This size times the number of records is printed as the profiler's own memory.
static_assert(sizeof(XClassCount) == 16);

// Finds the record of the class or appends a new one with count 0. After the loop link is the
// address of the last null Next, or of the empty list's head, so appending keeps the order first
// met.
static XClassCount* CountFor(XClassCount** aList, XClass aClass) {
  XClassCount** link = aList;
  for (; *link; link = &(*link)->Next)
    if ((*link)->Class == aClass) return *link;

  // Allocated without counting it as objects memory, so that the profiler does not change the
  // figures it is about to print.
  XClassCount* record = static_cast<XClassCount*>(VqAlloc(sizeof(XClassCount)));
  if (!record) {
    VqError(VQ_ERROR_NO_STATISTICS_MEMORY);
    VqPanic();
  }
  *record = {nullptr, aClass, 0, 0};
  *link = record;
  return record;
}

// Classes in the order first met, then sorted by descending count; equal
// counts keep that order.
static XClassCount* CountObjects(int* aNoOfRecords) {
  XClassCount* list = nullptr;
  *aNoOfRecords = 0;
  for (XObjectBlock* block = VqAllObjects; block; block = block->Next) {
    // A count of 0 means that the record was just created, so each class adds one to the number of
    // records.
    XClassCount* record = CountFor(&list, VqObjectOfBlock(block)->VMT);
    *aNoOfRecords += record->Count == 0;
    record->Count++;
  }

  // Insertion sort. The >= steps past equal counts, which keeps their order: A 2, B 5, C 2 becomes
  // B, A, C.
  XClassCount* sorted = nullptr;
  while (list) {
    XClassCount* record = list;
    // Advance first: the insertion below overwrites record->Next.
    list = list->Next;
    XClassCount** link = &sorted;
    while (*link && (*link)->Count >= record->Count)
      link = &(*link)->Next;
    record->Next = *link;
    *link = record;
  }
  return sorted;
}

static void PrintClasses(const XClassCount* aList) {
  for (; aList; aList = aList->Next)
    VqPrint("%8d object(s) of class '%s' (each %d bytes large)\n", aList->Count,
            aList->Class->_Name, VqClassDescriptor(aList->Class)->_Size);
}

static void FreeCounts(XClassCount* aList) {
  while (aList) {
    // Read before the record is freed.
    XClassCount* next = aList->Next;
    VqFree(aList);
    aList = next;
  }
}

void VqPrintProfilerStatistic(int aAll) {
  int noOfRecords = 0;
  XClassCount* counts = nullptr;
  // Without aAll the list stays null: no profiler line is printed and FreeCounts has nothing to
  // do.
  if (aAll) {
    counts = CountObjects(&noOfRecords);
    PrintClasses(counts);
  }
  // Three classes give 3 * 16 = 48 bytes.
  const XInt32 profiler = noOfRecords * (XInt32)sizeof(XClassCount);

  VqPrint("\n");
  VqPrint("%8d bytes occupied by %d Orlo objects (peak %d bytes)\n",
          VqObjectsMemory, VqNoOfObjects, VqObjectsMemoryPeak);
  VqPrint("%8d bytes occupied by %d strings (peak %d bytes)\n", VqStringsMemory,
          VqNoOfStrings, VqStringsMemoryPeak);
  // The resources memory includes the off-screen buffer, which is subtracted here and has its own
  // line below.
  VqPrint("%8d bytes occupied by Graphics Engine objects (without any "
          "framebuffers) (peak %d bytes)\n",
          VqResourcesMemory - VqOffScreenMemory,
          VqResourcesMemoryPeak - VqOffScreenMemoryPeak);

  if (VqNoOfDiscardedSurfaces) {
    VqPrint("%8d discarded surface(s) with totally %d bytes due to surface "
            "cache overflow\n         (surface cache is configured with "
            "VQ_MAX_SURFACE_CACHE_SIZE=%d)\n",
            VqNoOfDiscardedSurfaces, VqDiscardedSurfacesMemory,
            VQ_MAX_SURFACE_CACHE_SIZE);
    // The next print covers only surfaces discarded after this one.
    VqNoOfDiscardedSurfaces = 0;
    VqDiscardedSurfacesMemory = 0;
  }

  if (VqOffScreenMemory)
    VqPrint("%8d bytes occupied by the off-screen buffer (used as off-screen "
            "framebuffer)\n",
            VqOffScreenMemory);
  if (profiler)
    VqPrint("%8d bytes occupied by the profiler itself\n", profiler);

  // The off-screen memory is not added, as it is already in the resources memory. The profiler's
  // bytes are in no counter and are added to both totals.
  VqPrint("TOTAL : %d bytes, TOTAL PEAK : %d bytes\n",
          profiler + VqObjectsMemory + VqStringsMemory + VqResourcesMemory,
          profiler + VqMemoryPeak);
  VqPrint("\n");
  FreeCounts(counts);
}
