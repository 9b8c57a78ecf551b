// Dynamic string blocks: allocation, validation, sharing and the collector
// step, and the creation functions that copy characters.
#include "vqstringblock.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqrteerrors.h"

// Every dynamic string, newest first.
static XStringBlock* Strings;

void VqForgetStrings() {
  Strings = nullptr;
}

// Beyond this many characters the block size would leave the heap's range.
static constexpr int MaxLength = (0x0FFFFFFF - (int)sizeof(XStringBlock)) / 2;

static XChar Kind(XString aString) {
  return aString[-1] & ~VQ_STRING_MARK;
}

void VqCountStringMemory(int aSize, int aNoOfStrings) {
  VqCountStringsMemory(aSize);
  VqNoOfStrings += aNoOfStrings;
}

XString VqAllocString(int aLength) {
  if (aLength <= 0) return nullptr;
  int size = aLength <= MaxLength ? (int)sizeof(XStringBlock) + 2 * aLength : 0;
  XStringBlock* block = size ? (XStringBlock*)VqAlloc(size) : nullptr;
  if (!block) {
    VqError(VQ_ERROR_NO_STRING_MEMORY);
    return nullptr;
  }
  block->Next = Strings;
  block->Size = size;
  block->Header = VQ_STRING_PRIVATE;
  block->Chars[aLength] = 0;
  Strings = block;
  VqCountStringMemory(size, 1);
  return block->Chars;
}

// The string may be anything: print what it holds and stop.
void VqCheckString(XString aString) {
  if (!aString) return;
  XChar kind = Kind(aString);
  if (kind == VQ_STRING_PRIVATE || kind == VQ_STRING_SHARED) return;
  VqPrint("[FATAL ERROR] Unmanaged string found '%S'\n", aString);
  VqPanic();
}

XString VqShareString(XString aString) {
  VqCheckString(aString);
  if (aString && Kind(aString) == VQ_STRING_PRIVATE)
    aString[-1] = (aString[-1] & VQ_STRING_MARK) | VQ_STRING_SHARED;
  return aString;
}

// Only dynamic strings and cached tables live in the heap; constant tables
// stay in read-only memory.
XString VqCanMarkString(XString aString) {
  VqCheckString(aString);
  return aString && VqIsHeapPtr(aString) ? aString : nullptr;
}

static int DisposeDynamicStrings() {
  int freed = 0;
  XStringBlock** link = &Strings;
  while (XStringBlock* block = *link) {
    if (block->Header & VQ_STRING_MARK) {
      block->Header &= ~VQ_STRING_MARK;
      link = &block->Next;
      continue;
    }
    *link = block->Next;
    VqCountStringMemory(-block->Size, -1);
    VqFree(block);
    freed++;
  }
  return freed;
}

int VqDisposeStrings(int aNoRoots) {
  int freed = DisposeDynamicStrings();
  return freed + VqDisposeStringCache(aNoRoots);
}

XString VqNewString(XString aString) {
  VqCheckString(aString);
  return CopyChars(aString, StringLength(aString));
}

XString VqNewStringAnsi(const char* aString) {
  int length = 0;
  if (aString)
    while (aString[length])
      length++;
  XString result = VqAllocString(length);
  for (int i = 0; result && i < length; i++)
    result[i] = (unsigned char)aString[i];
  return result;
}

// The character 0 would end the string at once: that result is empty.
XString VqNewStringChar(XChar aChar, int aCount) {
  XString result = aChar ? VqAllocString(aCount) : nullptr;
  for (int i = 0; result && i < aCount; i++)
    result[i] = aChar;
  return result;
}
