#include "vqslot.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqobject.h"
#include "vqrteerrors.h"

namespace {

// A queued call of a slot. Delivering is set while the slot runs, so that
// the slot cannot queue itself again meanwhile.
struct Signal {
  Signal* Next;
  XObject Object;
  XSlotProc SlotProc;
  XObject Sender;
  XBool Delivering;
};

// Singly linked in order of posting; Last makes appending cheap.
struct Queue {
  Signal* First;
  Signal* Last;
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

static_assert(sizeof(Signal) == 20 && offsetof(Signal, Delivering) == 16);
static_assert(sizeof(Observer) == 24 && offsetof(Observer, Id) == 20);

static Queue Postponed;
static Queue Idle;
static Queue* const Queues[] = {&Postponed, &Idle};

// New records go to the head of their list.
static Observer* GlobalObservers;
static Observer* ObjectObservers;
static Observer* RefObservers;
static Observer** const ObserverLists[] = {&GlobalObservers, &ObjectObservers,
                                           &RefObservers};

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

// Frees the records for which aDoomed holds and returns the last record
// that stays.
template <typename Record, typename Predicate>
static Record* FreeRecords(Record*& aFirst, Predicate aDoomed) {
  Record* last = nullptr;
  for (Record** link = &aFirst; *link;) {
    Record* record = *link;
    if (aDoomed(record)) {
      *link = record->Next;
      FreeRecord(record, sizeof(Record));
    } else {
      last = record;
      link = &record->Next;
    }
  }
  return last;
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

// The slot's record in the queue, or null; aPrevious gets its predecessor.
static Signal* FindSignal(const Queue& aQueue, XSlot aSlot,
                          Signal** aPrevious) {
  Signal* previous = nullptr;
  Signal* signal = aQueue.First;
  for (; signal; previous = signal, signal = signal->Next)
    if (signal->Object == aSlot.Object && signal->SlotProc == aSlot.SlotProc)
      break;
  *aPrevious = previous;
  return signal;
}

static void Unlink(Queue& aQueue, Signal* aPrevious, Signal* aSignal) {
  (aPrevious ? aPrevious->Next : aQueue.First) = aSignal->Next;
  if (aQueue.Last == aSignal) aQueue.Last = aPrevious;
}

static Signal* NewSignal(XSlot aSlot) {
  Signal* signal = static_cast<Signal*>(
      NewRecord(sizeof(Signal), VQ_ERROR_NO_SIGNAL_MEMORY));
  signal->Object = aSlot.Object;
  signal->SlotProc = aSlot.SlotProc;
  signal->Delivering = 0;
  return signal;
}

static void Append(Queue& aQueue, Signal* aSignal) {
  aSignal->Next = nullptr;
  (aQueue.Last ? aQueue.Last->Next : aQueue.First) = aSignal;
  aQueue.Last = aSignal;
}

// Re-queueing a slot moves it to the end, so it runs once, after whatever
// was queued meanwhile, with the latest sender.
static void Enqueue(Queue& aQueue, XSlot aSlot, XObject aSender,
                    bool aReportBusy) {
  if (!aSlot.Object) return;
  Signal* previous;
  Signal* signal = FindSignal(aQueue, aSlot, &previous);
  if (signal && signal->Delivering) {
    if (aReportBusy) VqError(VQ_ERROR_SLOT_BEING_DELIVERED);
    return;
  }
  if (signal)
    Unlink(aQueue, previous, signal);
  else
    signal = NewSignal(aSlot);
  signal->Sender = aSender;
  Append(aQueue, signal);
}

void VqPostSignal(XSlot aSlot, XObject aSender) {
  Enqueue(Postponed, aSlot, aSender, true);
}

void VqIdleSignal(XSlot aSlot, XObject aSender) {
  Enqueue(Idle, aSlot, aSender, false);
}

int VqProcessSignals() {
  int delivered = Postponed.First != nullptr;
  while (Signal* signal = Postponed.First) {
    signal->Delivering = 1;
    signal->SlotProc(signal->Object, signal->Sender);
    // Whatever the slot posted went behind it, so it is still the first.
    Unlink(Postponed, nullptr, signal);
    FreeRecord(signal, sizeof(Signal));
  }
  Postponed = Idle;
  Idle = Queue{};
  return delivered;
}

int VqAnyPendingSignals() {
  return Postponed.First != nullptr || Idle.First != nullptr;
}

void VqDiscardSignals() {
  for (Queue* queue : Queues)
    queue->Last = FreeRecords(queue->First, [](Signal*) { return true; });
}

// Outside a collection every Mark is 0; the chain ends with Mark 1.
static bool IsMarked(XObject aObject) {
  return aObject->Mark != nullptr;
}

static XObject const ChainEnd = reinterpret_cast<XObject>(1);

XObject VqMarkSignals(XObject aLast) {
  for (Queue* queue : Queues)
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

// A signal that is being delivered is freed by its delivery.
void VqDisposeSignals() {
  auto doomed = [](Signal* aSignal) {
    return !aSignal->Delivering &&
           (!IsMarked(aSignal->Object) ||
            (aSignal->Sender && !IsMarked(aSignal->Sender)));
  };
  for (Queue* queue : Queues)
    queue->Last = FreeRecords(queue->First, doomed);
}

void VqDisposeObservers() {
  auto doomed = [](Observer* aObserver) {
    return !IsMarked(aObserver->SlotObject) ||
           (aObserver->Object && !IsMarked(aObserver->Object));
  };
  for (Observer** list : ObserverLists)
    FreeRecords(*list, doomed);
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
