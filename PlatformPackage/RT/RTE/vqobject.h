// Objects, classes and the garbage collector: creation, variant parts, auto
// objects, casts, locks, the mark-and-sweep collection and the memory
// counters that every module keeps up to date.
#pragma once

#include "vqclass.h"
#include "vqtypes.h"

struct XVariant;

// Creates an object of the class (a descriptor address), cleared and
// initialised with no owner. Panics on a null or variant class and when
// memory is exhausted.
XObject VqNewObjectIndirect(const void* aClass, XHandle aArg);

// Generated initialisers and finalisers of classes with variants create
// and destroy the variant part chosen by the current styles set.
void VqAttachObjectVariant(XObject aObject, XObject aLink, XHandle aArg);
void VqDetachObjectVariant(XObject aObject);

// The shared instance described by aAutoObject, created on first use. It is
// not a root: once unreachable it is collected and the next request makes a
// fresh one.
XObject VqGetAutoObject(const XVariant* aAutoObject, const void* aClass);

// aObject when it is an instance of aClass or of a class derived from it,
// else null.
XObject VqCastObject(XObject aObject, const void* aClass);
// aClass when it equals or derives from aDesiredClass (or either is null).
XClass VqCastClass(XClass aClass, XClass aDesiredClass);
XClass VqClassOf(XObject aObject);

// A locked object is a root of the collector. Locks count: every lock needs
// its own unlock.
void VqLockObject(XObject aObject);
void VqUnlockObject(XObject aObject);

// A full collection. Only the main loop calls it, between passes, when no
// object is held in a local variable. Returns the objects plus strings
// freed.
int VqReclaimMemory();

// There is no emergency collection in this system (locals are not roots):
// both always give 0, and a caller whose allocation failed reports its own
// error.
int VqImmediateReclaimMemory(int aErrorCode);
int VqTestImmediateReclaimMemory();

// The stack is never scanned; reports error 314.
void VqSetStackBaseAddress(void* aAddress);

// Calls every object's _ReInit, newest first (after a language change).
void VqReconstructObjects();

// Memory statistics on the console; with aAll also the live objects of
// every class.
void VqPrintProfilerStatistic(int aAll);

// Memory counters, in bytes unless said otherwise. Objects memory covers the
// objects with their hidden word and every runtime record (locks, auto-object
// records, signals, observers, timers, variant parts). The off-screen buffer
// is part of the resources memory.
extern XInt32 VqObjectsMemory;
extern XInt32 VqNoOfObjects;
extern XInt32 VqObjectsMemoryPeak;
extern XInt32 VqStringsMemory;
extern XInt32 VqNoOfStrings;
extern XInt32 VqStringsMemoryPeak;
extern XInt32 VqResourcesMemory;
extern XInt32 VqResourcesMemoryPeak;
extern XInt32 VqOffScreenMemory;
extern XInt32 VqOffScreenMemoryPeak;
// Peak of objects + strings + resources.
extern XInt32 VqMemoryPeak;

// Add what was allocated (positive) or subtract what was freed (negative);
// the peaks follow. Every allocation of every module goes through one of
// these. The off-screen form counts the bytes in the resources memory too.
void VqCountObjectsMemory(int aDelta);
void VqCountStringsMemory(int aDelta);
void VqCountResourcesMemory(int aDelta);
void VqCountOffScreenMemory(int aDelta);

// Surfaces that the graphics engine discarded since the last statistics
// print, and their bytes; the print resets both.
extern XInt32 VqNoOfDiscardedSurfaces;
extern XInt32 VqDiscardedSurfacesMemory;
