// The mark-and-sweep collector. Marking needs no memory of its own: the
// marked objects form a chain through their Mark fields, ended by 1, and is
// scanned while it grows. Strings are marked in their header word.
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobject.h"
#include "vqobjectlists.h"
#include "vqresource.h"
#include "vqrteerrors.h"
#include "vqslot.h"
#include "vqstring.h"

static XObject const ChainEnd = reinterpret_cast<XObject>(1);

static bool Collecting;

// The chain of marked objects: First is scanned first, Last gets the next
// appended object.
static XObject First;
static XObject Last;

// A run may have ended in the middle of a collection.
void VqForgetCollection() {
  Collecting = false;
  First = Last = nullptr;
}

static void Append(XObject aObject) {
  if (aObject->Mark) return;
  if (Last)
    Last->Mark = aObject;
  else
    First = aObject;
  aObject->Mark = ChainEnd;
  Last = aObject;
}

static void AppendIfAny(XObject aObject) {
  if (aObject) Append(aObject);
}

// Returns whether anything is locked.
static bool MarkRoots() {
  for (XLockRecord* lock = VqLockList; lock; lock = lock->Next)
    Append(lock->Object);
  return VqLockList != nullptr;
}

template <typename T>
static T* At(XObject aObject, XInt32 aOffset) {
  return reinterpret_cast<T*>(reinterpret_cast<XUInt8*>(aObject) + aOffset);
}

// Embedded objects lie back to back. One that is still being initialised
// (its GCT set, its VMT not yet) is the last that holds anything valid.
static void MarkEmbedded(XObject aObject, XInt32 aStart, XInt32 aEnd) {
  for (XInt32 offset = aStart; offset < aEnd;) {
    XObject embedded = At<_obj_XObject>(aObject, offset);
    if (!embedded->GCT) return;
    Append(embedded);
    if (embedded->GCT != embedded->VMT) return;
    offset += VqClassDescriptor(embedded->GCT)->_Size;
  }
}

static void MarkStrings(XObject aObject, XInt32 aStart, XInt32 aEnd) {
  for (XInt32 offset = aStart; offset < aEnd; offset += sizeof(XString)) {
    XString string = *At<XString>(aObject, offset);
    if (string && !(string[-1] & VQ_STRING_MARK)) string[-1] |= VQ_STRING_MARK;
  }
}

// The end of section aSection: where the next section starts, or the end
// of the level.
static XInt32 SectionEnd(const _vmt_XObject* aLevel, int aSection) {
  const XInt32 end = aLevel->_GCInfo[aSection + 1];
  return end ? end : aLevel->_Size;
}

static void MarkLevel(XObject aObject, const _vmt_XObject* aLevel) {
  const XGCInfo& sections = aLevel->_GCInfo;

  if (aLevel->_MagicNo == VQ_CLASS_MAGIC && aLevel->_SubVariants &&
      aLevel->_SubVariants[0].Variant) {
    const XInt32 vthis = VqClassDescriptor(aLevel->_Ancestor)->_Size;
    AppendIfAny(*At<XObject>(aObject, vthis));
  }

  if (XInt32 start = sections[VQ_GC_OBJECTS])
    for (XInt32 end = SectionEnd(aLevel, VQ_GC_OBJECTS); start < end;
         start += sizeof(XObject))
      AppendIfAny(*At<XObject>(aObject, start));

  if (XInt32 start = sections[VQ_GC_SLOTS])
    for (XInt32 end = SectionEnd(aLevel, VQ_GC_SLOTS); start < end;
         start += sizeof(XSlot))
      AppendIfAny(At<XSlot>(aObject, start)->Object);

  if (XInt32 start = sections[VQ_GC_REFS])
    for (XInt32 end = SectionEnd(aLevel, VQ_GC_REFS); start < end;
         start += sizeof(XRef))
      AppendIfAny(At<XRef>(aObject, start)->Object);

  if (XInt32 start = sections[VQ_GC_EMBEDDED])
    MarkEmbedded(aObject, start, SectionEnd(aLevel, VQ_GC_EMBEDDED));

  if (XInt32 start = sections[VQ_GC_STRINGS])
    MarkStrings(aObject, start, SectionEnd(aLevel, VQ_GC_STRINGS));
}

// An object is scanned by the most derived class whose initialiser has
// started, level by level down to the first level of another kind (a
// variant part stops at the class it belongs to).
static void MarkObject(XObject aObject) {
  if (aObject->Link) Append(aObject->Link);
  if (!aObject->GCT) return;

  const XUInt32 magic = aObject->GCT->_MagicNo;
  for (XClass level = aObject->GCT; level && level->_MagicNo == magic;
       level = level->_Ancestor)
    MarkLevel(aObject, VqClassDescriptor(level));
}

// Scans the chain up to its end; live receivers of pending signals then
// add their senders, which are scanned in turn.
static void MarkAll() {
  XObject next = First;
  while (next) {
    for (; next != ChainEnd; next = next->Mark)
      MarkObject(next);

    XObject last = Last;
    Last = VqMarkSignals(last);
    next = Last != last ? last->Mark : nullptr;
  }
}

// An unmarked auto object is gone: a later request creates a new one.
static void DropAutoRecords() {
  for (XAutoRecord **link = &VqAutoObjectList, *record; (record = *link);)
    if (record->Object && !record->Object->Mark) {
      *link = record->Next;
      VqCountObjectsMemory(-(int)sizeof(XAutoRecord));
      VqFree(record);
    } else
      link = &record->Next;
}

// Finalisers run here, newest object first. The list is taken over while
// they run, so that objects a finaliser creates stay out of this sweep.
static int Sweep() {
  XObjectBlock* block = VqAllObjects;
  XObjectBlock* survivors = nullptr;
  XObjectBlock** survivorsEnd = &survivors;
  int freed = 0;

  VqAllObjects = nullptr;
  while (block) {
    XObjectBlock* next = block->Next;
    XObject object = VqObjectOfBlock(block);

    if (object->Mark) {
      *survivorsEnd = block;
      survivorsEnd = &block->Next;
    } else {
      const _vmt_XObject* vmt = VqClassDescriptor(object->VMT);
      VqCountObjectsMemory(-(vmt->_Size + (int)sizeof(XObjectBlock)));
      VqNoOfObjects--;
      vmt->_Done(object);
      VqFree(block);
      freed++;
    }
    block = next;
  }

  *survivorsEnd = nullptr;
  XObjectBlock** end = &VqAllObjects;
  while (*end)
    end = &(*end)->Next;
  *end = survivors;
  return freed;
}

static void Unmark() {
  for (XObject object = First; object && object != ChainEnd;) {
    XObject next = object->Mark;
    object->Mark = nullptr;
    object = next;
  }
  First = Last = nullptr;
}

int VqReclaimMemory() {
  if (Collecting) {
    VqError(VQ_ERROR_COLLECTION_RUNNING);
    return 0;
  }
  Collecting = true;

  const bool noRoots = !MarkRoots();
  if (noRoots) VqDiscardSignals();
  MarkAll();

  VqDisposeObservers();
  VqDisposeSignals();
  DropAutoRecords();
  int freed = Sweep();
  Unmark();

  freed += VqDisposeStrings(noRoots);
  if (noRoots) VqReleaseDecompressBuffers();

  Collecting = false;
  return freed;
}
