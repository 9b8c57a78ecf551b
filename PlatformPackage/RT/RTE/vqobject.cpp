// Objects: creation, variant parts, auto objects, casts, locks and the root
// class. The collector is in vqcollect.cpp, the statistics in
// vqprofiler.cpp.
#include "vqobject.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobjectlists.h"
#include "vqresource.h"
#include "vqrteerrors.h"

// Newest first, linked through Next of the hidden block in front of each object.
XObjectBlock* VqAllObjects;
XLockRecord* VqLockList;
XAutoRecord* VqAutoObjectList;

// Drops the three lists without freeing a record, running a finaliser or changing a memory
// counter.
void VqForgetObjects() {
  VqAllObjects = nullptr;
  VqLockList = nullptr;
  VqAutoObjectList = nullptr;
}

// The end entry alone: Style 0 stops ChooseVariant at once and the null Variant ends
// ResolveVariant.
const XClassVariant VqNoVariants[1] = {{0, nullptr}};

// Without memory for a runtime record the system cannot go on.
[[noreturn]] static void Fail(int aErrorCode) {
  VqError(aErrorCode);
  VqPanic();
}

static void* NewRecord(int aSize, int aErrorCode) {
  void* record = VqAlloc(aSize);
  if (!record) Fail(aErrorCode);
  VqCountObjectsMemory(aSize);
  return record;
}

// aSize must be the size given to NewRecord, or the objects memory counter drifts.
static void FreeRecord(void* aRecord, int aSize) {
  VqCountObjectsMemory(-aSize);
  VqFree(aRecord);
}

XObject VqNewObjectIndirect(const void* aClass, XHandle aArg) {
  if (!aClass) Fail(VQ_ERROR_NULL_CLASS);
  const _vmt_XObject* vmt = static_cast<const _vmt_XObject*>(aClass);
  // The magic number is tested before any other field of the descriptor is used.
  if (vmt->_MagicNo != VQ_CLASS_MAGIC) Fail(VQ_ERROR_NOT_INSTANTIABLE);

  const int size = vmt->_Size + (int)sizeof(XObjectBlock);
  XObjectBlock* block = static_cast<XObjectBlock*>(VqAlloc(size));
  if (!block) Fail(VQ_ERROR_NO_OBJECT_MEMORY);

  XObject object = VqObjectOfBlock(block);
  // Fields that the initialiser does not set stay zero; VMT too is null until _Init has run.
  VqZero(object, vmt->_Size);
  // Linked before _Init, so objects that the initialiser creates end up ahead of this one in the
  // list.
  block->Next = VqAllObjects;
  VqAllObjects = block;

  vmt->_Init(object, nullptr, aArg);

  VqCountObjectsMemory(size);
  VqNoOfObjects++;
  return object;
}

// Variant parts

static bool StyleApplies(XInt32 aStyle) {
  // One shared bit is enough: style 6 applies while the current styles are 4 (6 & 4 = 4), but not
  // while they are 1.
  return aStyle == 0 || (aStyle & VqGetStyles()) != 0;
}

// The first alternative that applies to the current styles; the end entry
// always does.
static const XClassVariant* ChooseVariant(const XClassVariant* aVariants) {
  if (!aVariants) return VqNoVariants;
  while (!StyleApplies(aVariants->Style))
    aVariants++;
  return aVariants;
}

// The last class of the chain of alternatives that apply, or null when the
// class itself applies.
static const _vmt_XObject* ResolveVariant(const _vmt_XObject* aClass) {
  // Each chosen variant may have variants of its own. If the class selects B and B selects C, the
  // result is C; if C has no alternative that applies, the loop ends there.
  const _vmt_XObject* candidate = nullptr;
  for (const XClassVariant* variant = ChooseVariant(aClass->_SubVariants);
       variant->Variant; variant = ChooseVariant(candidate->_SubVariants))
    candidate = VqClassDescriptor(variant->Variant);
  return candidate;
}

// The _vthis field of the level that has the variants: right after its
// base's fields.
static XObject* VariantField(XObject aObject, const _vmt_XObject* aClass) {
  // With a base of 12 bytes the field lies at offset 12. The class must have an ancestor, so the
  // root class cannot be passed.
  const int offset = VqClassDescriptor(aClass->_Ancestor)->_Size;
  return reinterpret_cast<XObject*>(reinterpret_cast<XUInt8*>(aObject) +
                                    offset);
}

void VqAttachObjectVariant(XObject aObject, XObject aLink, XHandle aArg) {
  // VMT must already be that of the level with the variants, since both the alternatives and the
  // field's offset come from it.
  const _vmt_XObject* owner = VqClassDescriptor(aObject->VMT);
  const _vmt_XObject* variant = ResolveVariant(owner);
  if (!variant) return;

  // The part has no hidden block and is not in VqAllObjects; it is reached through the owner's
  // field alone.
  XObject part = static_cast<XObject>(VqAlloc(variant->_Size));
  if (!part) Fail(VQ_ERROR_NO_VARIANT_MEMORY);
  VqZero(part, variant->_Size);
  *VariantField(aObject, owner) = part;

  // The initialiser receives the owner, not the part, so the field has to be set before this call.
  variant->_Init(aObject, aLink, aArg);
  VqCountObjectsMemory(variant->_Size);
}

void VqDetachObjectVariant(XObject aObject) {
  XObject* field = VariantField(aObject, VqClassDescriptor(aObject->VMT));
  XObject part = *field;
  // Nothing was attached, or it is already detached.
  if (!part) return;

  // The class comes from the part itself: the styles may have changed since it was attached, and
  // resolving again could give another class and size.
  const _vmt_XObject* variant = VqClassDescriptor(part->VMT);
  VqCountObjectsMemory(-variant->_Size);
  // The finaliser too gets the owner, so the part is freed and the field cleared only afterwards.
  variant->_Done(aObject);
  VqFree(part);
  *field = nullptr;
}

// Auto objects

static const XVariant* ResolveAutoObject(const XVariant* aVariant) {
  // Unlike ResolveVariant this always gives a result: when no alternative applies, the variant
  // reached so far is used.
  while (aVariant->SubVariants) {
    const XSubVariant* entry = aVariant->SubVariants;
    while (!StyleApplies((XInt32)entry->Style))
      entry++;
    if (!entry->Variant) break;
    aVariant = entry->Variant;
  }
  return aVariant;
}

// Found records move to the head.
static XAutoRecord* FindAutoRecord(const XAutoObject* aKey) {
  // link is the address of the pointer that leads to the record, so the head needs no special
  // case. Finding C in A, B, C leaves C, A, B.
  for (XAutoRecord **link = &VqAutoObjectList, *record; (record = *link);
       link = &record->Next)
    if (record->Key == aKey) {
      *link = record->Next;
      record->Next = VqAutoObjectList;
      VqAutoObjectList = record;
      return record;
    }
  return nullptr;
}

XObject VqGetAutoObject(const XVariant* aAutoObject, const void* aClass) {
  if (!aAutoObject) return nullptr;

  // The key is the content of the variant that applies now, so after a change of styles the same
  // aAutoObject can lead to another instance.
  const XAutoObject* key =
      static_cast<const XAutoObject*>(ResolveAutoObject(aAutoObject)->Content);
  if (XAutoRecord* record = FindAutoRecord(key)) {
    // A null Object marks an instance still under construction: its own initialisation has asked
    // for it again, which would never end.
    if (!record->Object) {
      VqErrorPD(VQ_ERROR_AUTO_OBJECT_REENTERED, key, 0);
      VqPanic();
    }
    return record->Object;
  }

  // The record is linked before the object is created, so that a nested request finds it and
  // stops.
  XAutoRecord* record = static_cast<XAutoRecord*>(
      NewRecord(sizeof(XAutoRecord), VQ_ERROR_NO_AUTO_OBJECT_MEMORY));
  record->Key = key;
  record->Object = nullptr;
  record->Next = VqAutoObjectList;
  VqAutoObjectList = record;

  XObject object = VqNewObjectIndirect(aClass, 0);
  // Object is still null here, so Init must not request this auto object either.
  if (key->Init) key->Init(object);
  record->Object = object;
  return object;
}

// Casts

XObject VqCastObject(XObject aObject, const void* aClass) {
  // Checked before the object: a null class is fatal even for a null object.
  if (!aClass) Fail(VQ_ERROR_CAST_NULL_CLASS);
  if (!aObject) return nullptr;

  // Classes are compared by descriptor address, from the object's own class up to the root.
  for (XClass level = aObject->VMT; level; level = level->_Ancestor)
    if (level == aClass) return aObject;
  return nullptr;
}

XClass VqCastClass(XClass aClass, XClass aDesiredClass) {
  if (!aDesiredClass || !aClass || aClass == aDesiredClass) return aClass;

  // Equality is settled above, so the search starts at the ancestor.
  for (XClass level = aClass->_Ancestor; level; level = level->_Ancestor)
    if (level == aDesiredClass) return aClass;
  return nullptr;
}

XClass VqClassOf(XObject aObject) {
  return aObject ? aObject->VMT : nullptr;
}

// Locks

void VqLockObject(XObject aObject) {
  if (!aObject) return;

  XLockRecord* record = static_cast<XLockRecord*>(
      NewRecord(sizeof(XLockRecord), VQ_ERROR_NO_OBJECT_LOCK_MEMORY));
  // Every lock adds a record, even for an object already in the list; that is how locks count.
  record->Object = aObject;
  record->Prev = nullptr;
  record->Next = VqLockList;
  if (VqLockList) VqLockList->Prev = record;
  VqLockList = record;
}

void VqUnlockObject(XObject aObject) {
  if (!aObject) return;

  // Finds the newest lock of the object; older ones stay and keep it locked.
  XLockRecord* record = VqLockList;
  while (record && record->Object != aObject)
    record = record->Next;
  // More unlocks than locks is fatal.
  if (!record) {
    VqErrorPD(VQ_ERROR_NOT_LOCKED, aObject, 0);
    VqPanic();
  }

  // No Prev means the record is the head of the list.
  if (record->Prev)
    record->Prev->Next = record->Next;
  else
    VqLockList = record->Next;
  if (record->Next) record->Next->Prev = record->Prev;
  FreeRecord(record, sizeof(XLockRecord));
}

// The stack is never scanned.
void VqSetStackBaseAddress(void*) {
  VqError(VQ_ERROR_STACK_BASE);
}

void VqReconstructObjects() {
  // Objects created by a _ReInit go to the head, behind the walk, and are not visited. Next is
  // read after the call, so the block must still exist then.
  for (XObjectBlock* block = VqAllObjects; block; block = block->Next) {
    XObject object = VqObjectOfBlock(block);
    VqClassDescriptor(object->VMT)->_ReInit(object);
  }
}

// The root class

void XObject__Init(XObject _this, XObject aLink, XHandle) {
  _this->Link = aLink;
  // An initialiser of a derived class that calls this one must set its own VMT afterwards, or
  // casts would see a plain XObject.
  _this->VMT = &__vmt_XObject;
}

// Empty but required: VqReconstructObjects calls _ReInit without a null check.
void XObject__ReInit(XObject) {}

void XObject__Done(XObject) {}

// It has no fields of its own: nothing to scan.
const XDescriptor<_vmt_XObject> __vmt_XObject = {
    {{{VQ_CLASS_MAGIC, "XObject", nullptr},
      VqNoVariants,
      sizeof(_obj_XObject),
      {}},
     XObject__Init,
     XObject__ReInit,
     XObject__Done},
    0};
