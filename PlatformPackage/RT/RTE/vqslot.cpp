#include "vqslot.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobject.h"
#include "vqrteerrors.h"

namespace {

// A queued call of a slot. Twin is the next record in the same bucket of
// its queue's index.
struct Signal {
  Signal* Next;
  XObject Object;
  XSlotProc SlotProc;
  XObject Sender;
  Signal* Twin;
};

// The index finds a queued slot without walking the queue: with the few
// hundred signals of a busy pass a bucket holds one or two.
constexpr int IndexBits = 8;
constexpr int IndexBuckets = 1 << IndexBits;

// Singly linked in order of posting; Last makes appending cheap.
struct Queue {
  Signal* First;
  Signal* Last;
  Signal* Index[IndexBuckets];
};

typedef decltype(XRef::OnGet) Getter;

// Object is null for global observers, OnGet is null unless a property
// reference is observed.
struct Observer {
  Observer* Next;
  XObject SlotObject;
  XSlotProc SlotProc;
  XObject Object;
  Getter OnGet;
  XUInt32 Id;
};

// What an observer watches: the announcement that it answers to.
struct Subject {
  XObject Object;
  Getter OnGet;
  XUInt32 Id;
};

} // namespace

static_assert(sizeof(Signal) == 20 && offsetof(Signal, Twin) == 16);
static_assert(sizeof(Observer) == 24 && offsetof(Observer, Id) == 20);

// The queues trade places when the idle signals become the posted ones.
static Queue Queues[2];
static Queue* Postponed = &Queues[0];
static Queue* Idle = &Queues[1];

// Only one slot runs at a time: the postponed queue's first.
static const Signal* Delivered;

// Delivered and dropped records wait here to be reused, still counted as
// object memory, so that a steady flow of signals costs no heap traffic.
// Unused is the fewest records kept since the last collection: a
// collection frees those, which that stretch of passes never needed.
static Signal* Kept;
static int KeptCount;
static int Unused;

// New records go to the head of their list.
static Observer* GlobalObservers;
static Observer* ObjectObservers;
static Observer* RefObservers;
static Observer** const ObserverLists[] = {&GlobalObservers, &ObjectObservers,
                                           &RefObservers};

void VqForgetSignals() {
  Queues[0] = Queues[1] = Queue{};
  Postponed = &Queues[0];
  Idle = &Queues[1];
  Delivered = nullptr;
  Kept = nullptr;
  KeptCount = Unused = 0;
  for (Observer** list : ObserverLists)
    *list = nullptr;
}

// Runtime records count as object memory. Without memory the system cannot
// go on.
static void* NewRecord(int aSize, int aErrorCode) {
  void* record = VqAllocMemory(aSize, aErrorCode, XAllocFailure::Panic);
  VqCountObjectsMemory(aSize);
  return record;
}

static void FreeRecord(void* aRecord, int aSize) {
  VqCountObjectsMemory(-aSize);
  VqFree(aRecord);
}

// Frees the observers for which aDoomed holds.
template <typename Predicate>
static void FreeObservers(Observer*& aFirst, Predicate aDoomed) {
  for (Observer** link = &aFirst; Observer* observer = *link;)
    if (aDoomed(observer)) {
      *link = observer->Next;
      FreeRecord(observer, sizeof(Observer));
    } else
      link = &observer->Next;
}

XSlot VqNewSlot(void* aObject, XSlotProc aSlotProc) {
  return XSlot{static_cast<XObject>(aObject), aSlotProc};
}

int VqCompSlot(XSlot aSlot1, XSlot aSlot2) {
  return aSlot1.Object != aSlot2.Object || aSlot1.SlotProc != aSlot2.SlotProc;
}

void VqSignal(XSlot aSlot, XObject aSender) {
  if (aSlot.Object) aSlot.SlotProc(aSlot.Object, aSender);
}

static Signal*& Bucket(Queue& aQueue, XObject aObject, XSlotProc aSlotProc) {
  // Objects lie at least 16 bytes apart: the multiplications spread them.
  constexpr XUInt32 Golden = 0x9E3779B1u;
  const XUInt32 key =
      static_cast<XUInt32>(reinterpret_cast<uintptr_t>(aObject)) * Golden ^
      static_cast<XUInt32>(reinterpret_cast<uintptr_t>(aSlotProc));
  return aQueue.Index[(key * Golden) >> (32 - IndexBits)];
}

static Signal*& BucketOf(Queue& aQueue, const Signal* aSignal) {
  return Bucket(aQueue, aSignal->Object, aSignal->SlotProc);
}

static Signal* FindSignal(Queue& aQueue, XSlot aSlot) {
  Signal* signal = Bucket(aQueue, aSlot.Object, aSlot.SlotProc);
  while (signal && (signal->Object != aSlot.Object ||
                    signal->SlotProc != aSlot.SlotProc))
    signal = signal->Twin;
  return signal;
}

static void AddToIndex(Queue& aQueue, Signal* aSignal) {
  Signal*& bucket = BucketOf(aQueue, aSignal);
  aSignal->Twin = bucket;
  bucket = aSignal;
}

static void RemoveFromIndex(Queue& aQueue, const Signal* aSignal) {
  Signal** link = &BucketOf(aQueue, aSignal);
  while (*link != aSignal)
    link = &(*link)->Twin;
  *link = aSignal->Twin;
}

static void Append(Queue& aQueue, Signal* aSignal) {
  aSignal->Next = nullptr;
  (aQueue.Last ? aQueue.Last->Next : aQueue.First) = aSignal;
  aQueue.Last = aSignal;
}

static void UnlinkFirst(Queue& aQueue) {
  aQueue.First = aQueue.First->Next;
  if (!aQueue.First) aQueue.Last = nullptr;
}

// Moves a waiting signal to the end and returns the record that now holds
// it. The queue is singly linked: past the first, the successor's call
// takes over the signal's record and the signal goes on in the successor's.
static Signal* MoveToEnd(Queue& aQueue, Signal* aSignal) {
  if (aSignal == aQueue.Last) return aSignal;
  if (aSignal == aQueue.First) {
    UnlinkFirst(aQueue);
    Append(aQueue, aSignal);
    return aSignal;
  }
  Signal* next = aSignal->Next;
  RemoveFromIndex(aQueue, aSignal);
  RemoveFromIndex(aQueue, next);
  std::swap(aSignal->Object, next->Object);
  std::swap(aSignal->SlotProc, next->SlotProc);
  std::swap(aSignal->Sender, next->Sender);
  AddToIndex(aQueue, aSignal);
  AddToIndex(aQueue, next);
  aSignal->Next = next->Next;
  if (aQueue.Last == next) aQueue.Last = aSignal;
  Append(aQueue, next);
  return next;
}

static Signal* NewSignal(XSlot aSlot) {
  Signal* signal = Kept;
  if (signal) {
    Kept = signal->Next;
    if (--KeptCount < Unused) Unused = KeptCount;
  } else
    signal = static_cast<Signal*>(
        NewRecord(sizeof(Signal), VQ_ERROR_NO_SIGNAL_MEMORY));
  signal->Object = aSlot.Object;
  signal->SlotProc = aSlot.SlotProc;
  return signal;
}

static void Keep(Signal* aSignal) {
  aSignal->Next = Kept;
  Kept = aSignal;
  KeptCount++;
}

static void FreeKept(int aCount) {
  for (; aCount > 0; aCount--) {
    Signal* signal = Kept;
    Kept = signal->Next;
    KeptCount--;
    FreeRecord(signal, sizeof(Signal));
  }
  Unused = KeptCount;
}

// Takes the records for which aDoomed holds out of the queue and keeps them.
template <typename Predicate>
static void DropSignals(Queue& aQueue, Predicate aDoomed) {
  aQueue.Last = nullptr;
  for (Signal** link = &aQueue.First; Signal* signal = *link;)
    if (aDoomed(signal)) {
      *link = signal->Next;
      RemoveFromIndex(aQueue, signal);
      Keep(signal);
    } else {
      aQueue.Last = signal;
      link = &signal->Next;
    }
}

// Re-queueing a slot moves it to the end, so it runs once, after whatever
// was queued meanwhile, with the latest sender.
static void Enqueue(Queue& aQueue, XSlot aSlot, XObject aSender,
                    bool aReportBusy) {
  if (!aSlot.Object) return;
  Signal* signal = FindSignal(aQueue, aSlot);
  if (signal && signal == Delivered) {
    if (aReportBusy) VqError(VQ_ERROR_SLOT_BEING_DELIVERED);
    return;
  }
  if (signal)
    signal = MoveToEnd(aQueue, signal);
  else {
    signal = NewSignal(aSlot);
    Append(aQueue, signal);
    AddToIndex(aQueue, signal);
  }
  signal->Sender = aSender;
}

void VqPostSignal(XSlot aSlot, XObject aSender) {
  Enqueue(*Postponed, aSlot, aSender, true);
}

void VqIdleSignal(XSlot aSlot, XObject aSender) {
  Enqueue(*Idle, aSlot, aSender, false);
}

int VqProcessSignals() {
  int delivered = Postponed->First != nullptr;
  while (Signal* signal = Postponed->First) {
    Delivered = signal;
    signal->SlotProc(signal->Object, signal->Sender);
    Delivered = nullptr;
    // Whatever the slot posted went behind it, so it is still the first.
    RemoveFromIndex(*Postponed, signal);
    UnlinkFirst(*Postponed);
    Keep(signal);
  }
  std::swap(Postponed, Idle);
  return delivered;
}

int VqAnyPendingSignals() {
  return Postponed->First != nullptr || Idle->First != nullptr;
}

// Nothing is left to reuse the kept records either.
void VqDiscardSignals() {
  for (Queue* queue : {Postponed, Idle})
    DropSignals(*queue, [](Signal*) { return true; });
  FreeKept(KeptCount);
}

// Outside a collection every Mark is 0; the chain ends with Mark 1.
static bool IsMarked(XObject aObject) {
  return aObject->Mark != nullptr;
}

static XObject const ChainEnd = reinterpret_cast<XObject>(1);

XObject VqMarkSignals(XObject aLast) {
  for (Queue* queue : {Postponed, Idle})
    for (Signal* signal = queue->First; signal; signal = signal->Next) {
      XObject sender = signal->Sender;
      if (IsMarked(signal->Object) && sender && !IsMarked(sender)) {
        aLast->Mark = sender;
        sender->Mark = ChainEnd;
        aLast = sender;
      }
    }
  return aLast;
}

// The signal being delivered is dropped by its delivery. Kept records that
// no pass needed since the last collection are freed.
void VqDisposeSignals() {
  auto doomed = [](Signal* aSignal) {
    return aSignal != Delivered &&
           (!IsMarked(aSignal->Object) ||
            (aSignal->Sender && !IsMarked(aSignal->Sender)));
  };
  for (Queue* queue : {Postponed, Idle})
    DropSignals(*queue, doomed);
  FreeKept(Unused);
}

void VqDisposeObservers() {
  auto doomed = [](Observer* aObserver) {
    return !IsMarked(aObserver->SlotObject) ||
           (aObserver->Object && !IsMarked(aObserver->Object));
  };
  for (Observer** list : ObserverLists)
    FreeObservers(*list, doomed);
}

static bool Watches(const Observer* aObserver, Subject aSubject) {
  return aObserver->Object == aSubject.Object &&
         aObserver->OnGet == aSubject.OnGet && aObserver->Id == aSubject.Id;
}

// The link that points to the matching record, or to null at the end.
static Observer** FindObserver(Observer*& aList, XSlot aSlot,
                               Subject aSubject) {
  Observer** link = &aList;
  for (; *link; link = &(*link)->Next) {
    Observer* observer = *link;
    if (observer->SlotObject == aSlot.Object &&
        observer->SlotProc == aSlot.SlotProc && Watches(observer, aSubject))
      break;
  }
  return link;
}

static int Attach(Observer*& aList, XSlot aSlot, Subject aSubject,
                  int aErrorCode) {
  if (!aSlot.Object || *FindObserver(aList, aSlot, aSubject)) return 0;
  Observer* observer =
      static_cast<Observer*>(NewRecord(sizeof(Observer), aErrorCode));
  *observer = Observer{aList,           aSlot.Object,   aSlot.SlotProc,
                       aSubject.Object, aSubject.OnGet, aSubject.Id};
  aList = observer;
  return 1;
}

static int Detach(Observer*& aList, XSlot aSlot, Subject aSubject) {
  if (!aSlot.Object) return 0;
  Observer** link = FindObserver(aList, aSlot, aSubject);
  Observer* observer = *link;
  if (!observer) return 0;
  *link = observer->Next;
  FreeRecord(observer, sizeof(Observer));
  return 1;
}

// Observers attached later are signalled first.
static void Notify(Observer* aList, Subject aSubject) {
  for (Observer* observer = aList; observer; observer = observer->Next)
    if (Watches(observer, aSubject))
      VqPostSignal(XSlot{observer->SlotObject, observer->SlotProc}, nullptr);
}

static Subject GlobalEvent(XUInt32 aId) {
  return Subject{nullptr, nullptr, aId};
}

static Subject ObjectEvent(XObject aObject, XUInt32 aId) {
  return Subject{aObject, nullptr, aId};
}

// The setter is not part of what is observed.
static Subject PropertyEvent(XRef aRef, XUInt32 aId) {
  return Subject{aRef.Object, aRef.OnGet, aId};
}

int VqAttachObserver(XSlot aSlot, XUInt32 aId) {
  return Attach(GlobalObservers, aSlot, GlobalEvent(aId),
                VQ_ERROR_NO_OBSERVER_MEMORY);
}

int VqAttachObjObserver(XSlot aSlot, XObject aObject, XUInt32 aId) {
  if (!aObject) return 0;
  return Attach(ObjectObservers, aSlot, ObjectEvent(aObject, aId),
                VQ_ERROR_NO_OBJ_OBSERVER_MEMORY);
}

int VqAttachRefObserver(XSlot aSlot, XRef aRef, XUInt32 aId) {
  if (!aRef.Object) return 0;
  return Attach(RefObservers, aSlot, PropertyEvent(aRef, aId),
                VQ_ERROR_NO_REF_OBSERVER_MEMORY);
}

int VqDetachObserver(XSlot aSlot, XUInt32 aId) {
  return Detach(GlobalObservers, aSlot, GlobalEvent(aId));
}

int VqDetachObjObserver(XSlot aSlot, XObject aObject, XUInt32 aId) {
  return Detach(ObjectObservers, aSlot, ObjectEvent(aObject, aId));
}

int VqDetachRefObserver(XSlot aSlot, XRef aRef, XUInt32 aId) {
  return Detach(RefObservers, aSlot, PropertyEvent(aRef, aId));
}

void VqNotifyObservers(XUInt32 aId) {
  Notify(GlobalObservers, GlobalEvent(aId));
}

void VqNotifyObjObservers(XObject aObject, XUInt32 aId) {
  Notify(ObjectObservers, ObjectEvent(aObject, aId));
}

void VqNotifyRefObservers(XRef aRef, XUInt32 aId) {
  Notify(RefObservers, PropertyEvent(aRef, aId));
}
