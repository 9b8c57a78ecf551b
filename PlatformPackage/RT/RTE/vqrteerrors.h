// Error codes of the runtime environment and its heap, each with its row of
// docs/errors.md: who raises it and what it means.
#pragma once

// VqCreateTimer: no memory for a timer.
constexpr int VQ_ERROR_NO_TIMER_MEMORY = 1;
// string constants: no memory to cache a block of a string table.
constexpr int VQ_ERROR_NO_STRING_TABLE_MEMORY = 2;
// string creation: no memory for a string.
constexpr int VQ_ERROR_NO_STRING_MEMORY = 3;
// VqPostSignal, VqIdleSignal: no memory for a signal record.
constexpr int VQ_ERROR_NO_SIGNAL_MEMORY = 4;
// VqAttachObjObserver: no memory for an object observer record.
constexpr int VQ_ERROR_NO_OBJ_OBSERVER_MEMORY = 5;
// VqAttachRefObserver: no memory for a property observer record.
constexpr int VQ_ERROR_NO_REF_OBSERVER_MEMORY = 6;
// VqAttachObserver: no memory for a global observer record.
constexpr int VQ_ERROR_NO_OBSERVER_MEMORY = 7;
// VqRegisterResource: no memory for a resource record.
constexpr int VQ_ERROR_NO_RESOURCE_MEMORY = 8;
// VqDecompress: no memory for the decompression buffer.
constexpr int VQ_ERROR_NO_DECOMPRESS_MEMORY = 9;
// VqNewObjectIndirect: no memory for an object.
constexpr int VQ_ERROR_NO_OBJECT_MEMORY = 10;
// VqAttachObjectVariant: no memory for a variant part of an object.
constexpr int VQ_ERROR_NO_VARIANT_MEMORY = 11;
// VqLockObject: no memory for a lock record.
constexpr int VQ_ERROR_NO_OBJECT_LOCK_MEMORY = 12;
// VqPrintProfilerStatistic: no memory for a statistics record.
constexpr int VQ_ERROR_NO_STATISTICS_MEMORY = 13;
// VqGetAutoObject: no memory for an auto-object record.
constexpr int VQ_ERROR_NO_AUTO_OBJECT_MEMORY = 14;
// VqDestroyTimer: the timer is not in the timer list (info1: the timer).
constexpr int VQ_ERROR_TIMER_NOT_IN_LIST = 301;
// VqSetStringChar: null string, or an index outside the string.
constexpr int VQ_ERROR_STRING_INDEX = 302;
// VqPostSignal: the slot is being delivered at this moment.
constexpr int VQ_ERROR_SLOT_BEING_DELIVERED = 308;
// VqNewObjectIndirect: null class.
constexpr int VQ_ERROR_NULL_CLASS = 309;
// VqCastObject: null class.
constexpr int VQ_ERROR_CAST_NULL_CLASS = 310;
// VqUnlockObject: the object is not locked (info1: the object).
constexpr int VQ_ERROR_NOT_LOCKED = 311;
// VqNewObjectIndirect: the class cannot be instantiated on its own (a variant
// class).
constexpr int VQ_ERROR_NOT_INSTANTIABLE = 312;
// VqGetAutoObject: the auto object is requested while it is being created
// (info1: the auto object).
constexpr int VQ_ERROR_AUTO_OBJECT_REENTERED = 313;
// VqSetStackBaseAddress: not supported in this system.
constexpr int VQ_ERROR_STACK_BASE = 314;
// VqReclaimMemory: called while a collection is running (for example from a
// finaliser).
constexpr int VQ_ERROR_COLLECTION_RUNNING = 316;
// allocate: no memory pool has been added.
constexpr int VQ_ERROR_NO_POOL = 322;
// free: the pointer is not 4-aligned.
constexpr int VQ_ERROR_MISALIGNED = 323;
// free: the block is not in use (freed twice).
constexpr int VQ_ERROR_NOT_USED = 324;
// free: the block after this one lies out of range.
constexpr int VQ_ERROR_NEXT_OUT_OF_RANGE = 325;
// free: the block after this one already carries PREV_FREE.
constexpr int VQ_ERROR_NEXT_PREV_FREE = 326;
// free: the address of the previous free block is invalid.
constexpr int VQ_ERROR_PREV_ADDRESS = 327;
// free: the header of the previous free block is inconsistent.
constexpr int VQ_ERROR_PREV_HEADER = 328;
// free: the chain of blocks is broken while looking for the next free block.
constexpr int VQ_ERROR_CHAIN_BROKEN = 329;
// free: PREV_FREE found on a block whose predecessor is in use.
constexpr int VQ_ERROR_STRAY_PREV_FREE = 330;
// free: a neighbouring free-list entry has an invalid address.
constexpr int VQ_ERROR_NEIGHBOUR_ADDRESS = 331;
// free: a neighbouring free-list entry has an inconsistent header.
constexpr int VQ_ERROR_NEIGHBOUR_HEADER = 332;
// free: the free list is empty but FirstFree is set.
constexpr int VQ_ERROR_LIST_ENDS = 333;
// add pool: the pool is smaller than 56 + 1024 bytes.
constexpr int VQ_ERROR_POOL_TOO_SMALL = 334;
// verify: a pool is inconsistent (info1: the pool, info2: the detail below).
constexpr int VQ_ERROR_HEAP_CORRUPT = 335;
