// The object runtime's own lists, shared by its files (objects, collector,
// statistics) and by nobody else.
#pragma once

#include "vqtypes.h"

// Every object created on its own is preceded by this word: the link to the
// next older object.
struct XObjectBlock {
  XObjectBlock* Next;
};

struct XLockRecord {
  XLockRecord* Next;
  XLockRecord* Prev;
  XObject Object;
};

struct XAutoObject;

// Object is null while the auto object is being created.
struct XAutoRecord {
  XAutoRecord* Next;
  const XAutoObject* Key;
  XObject Object;
};

static_assert(sizeof(XObjectBlock) == 4);
static_assert(sizeof(XLockRecord) == 12 && sizeof(XAutoRecord) == 12);

inline XObject VqObjectOfBlock(XObjectBlock* aBlock) {
  return reinterpret_cast<XObject>(aBlock + 1);
}

inline XObjectBlock* VqBlockOfObject(XObject aObject) {
  return reinterpret_cast<XObjectBlock*>(aObject) - 1;
}

// Newest first.
extern XObjectBlock* VqAllObjects;
extern XLockRecord* VqLockList;
// Most recently used first.
extern XAutoRecord* VqAutoObjectList;
