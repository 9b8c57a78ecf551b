// Constant strings: string tables, decompressed a whole table at a time into
// a cache ordered by last use, and the string and character variants.
#include "vqstringblock.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqresource.h"
#include "vqrteerrors.h"

int VqMaxStringCacheSize = 0x4000;

// One heap block per decompressed table.
struct XStringCache {
  XStringCache* Older;
  XStringCache* Newer;
  XInt32 Size;     // 16 + decompressed size
  const void* Key; // the table's Block
  XChar Data[1];
};
static_assert(offsetof(XStringCache, Newer) == 4);
static_assert(offsetof(XStringCache, Size) == 8);
static_assert(offsetof(XStringCache, Key) == 12);
static_assert(offsetof(XStringCache, Data) == 16);
static constexpr int CacheHeaderSize = offsetof(XStringCache, Data);

// Table entries: step (entry length in 16-bit units), header, characters,
// 0; a step of 0 ends the table.
static constexpr int EntryHeader = 1;

// Content entries of string and character constants.
static_assert(sizeof(XVariantEntry<XStringRes>) == 12);
static_assert(sizeof(XVariantEntry<XChar>) == 8);

// Larger tables would leave the heap's range.
static constexpr XUInt32 MaxDataSize = 0x0FFFFFFF - CacheHeaderSize;

static XStringCache* Oldest;
static XStringCache* Newest;
static int CacheSize;

void VqForgetStringCache() {
  Oldest = Newest = nullptr;
  CacheSize = 0;
}

static int DataUnits(const XStringCache* aBlock) {
  return (aBlock->Size - CacheHeaderSize) / 2;
}

// Calls aVisit with the header of each entry, as long as it returns 0; the
// walk never leaves the data, whatever the steps say.
template <typename Visit>
static XBool ForEachEntry(XStringCache* aBlock, Visit aVisit) {
  int units = DataUnits(aBlock);
  for (int at = 0; at + EntryHeader < units && aBlock->Data[at];
       at += aBlock->Data[at])
    if (aVisit(aBlock->Data[at + EntryHeader])) return 1;
  return 0;
}

static int CountEntries(XStringCache* aBlock) {
  int count = 0;
  ForEachEntry(aBlock, [&](XChar&) { return count++, 0; });
  return count;
}

static void Unlink(XStringCache* aBlock) {
  if (aBlock->Older)
    aBlock->Older->Newer = aBlock->Newer;
  else
    Oldest = aBlock->Newer;
  if (aBlock->Newer)
    aBlock->Newer->Older = aBlock->Older;
  else
    Newest = aBlock->Older;
}

static void LinkNewest(XStringCache* aBlock) {
  aBlock->Older = Newest;
  aBlock->Newer = nullptr;
  if (Newest)
    Newest->Newer = aBlock;
  else
    Oldest = aBlock;
  Newest = aBlock;
}

static XStringCache* FindCached(const void* aKey) {
  for (XStringCache* block = Newest; block; block = block->Older)
    if (block->Key == aKey) return block;
  return nullptr;
}

static XStringCache* CacheTable(const XUInt32* aTable) {
  XUInt32 dataSize = aTable[0];
  int size = CacheHeaderSize + (int)dataSize;
  XStringCache* block = dataSize && dataSize <= MaxDataSize
                            ? (XStringCache*)VqAlloc(size)
                            : nullptr;
  if (!block) {
    VqError(VQ_ERROR_NO_STRING_TABLE_MEMORY);
    return nullptr;
  }
  block->Size = size;
  block->Key = aTable;
  // Data cut short is not walked as entries.
  unsigned char* data = (unsigned char*)block->Data;
  int produced = VqDecompress((const unsigned int*)(aTable + 1), data, 0, 0,
                              (int)dataSize, VQ_STREAM_SIZE_UNKNOWN);
  VqZero(data + produced, (int)dataSize - produced);
  VqAdaptByteOrder2(block->Data, (int)dataSize / 2);
  int entries = CountEntries(block);
  CacheSize += size;
  VqCountStringMemory(size, entries);
  LinkNewest(block);
  return block;
}

XString VqLoadString(const XStringRes* aStringRes) {
  if (!aStringRes || !aStringRes->Block) return nullptr;
  const XUInt32* table = (const XUInt32*)aStringRes->Block;
  if (table[0] == VQ_STRING_TABLE_UNCOMPRESSED)
    return (XString)table + aStringRes->Offset;
  XStringCache* block = FindCached(table);
  if (block) {
    Unlink(block);
    LinkNewest(block);
  } else if (!(block = CacheTable(table))) {
    return nullptr;
  }
  return block->Data + aStringRes->Offset;
}

XString VqGetVariantOfString(const XVariant* aVariant) {
  typedef XVariantEntry<XStringRes> XEntry;
  const XEntry* entry =
      (const XEntry*)VqGetVariantOf(aVariant, (int)sizeof(XEntry));
  return entry ? VqLoadString(&entry->Value) : nullptr;
}

XChar VqGetVariantOfChar(const XVariant* aVariant) {
  return VqGetVariantValue<XChar>(aVariant);
}

int VqDisposeStringCache(int aNoRoots) {
  int freed = 0;
  XStringCache* block = Oldest;
  while (block && (aNoRoots || CacheSize > VqMaxStringCacheSize)) {
    XStringCache* newer = block->Newer;
    if (!ForEachEntry(block, [](XChar& aHeader) {
          return (aHeader & VQ_STRING_MARK) != 0;
        })) {
      Unlink(block);
      CacheSize -= block->Size;
      VqCountStringMemory(-block->Size, -CountEntries(block));
      VqFree(block);
      freed++;
    }
    block = newer;
  }
  for (block = Oldest; block; block = block->Newer)
    ForEachEntry(block, [](XChar& aHeader) {
      aHeader &= ~VQ_STRING_MARK;
      return 0;
    });
  return freed;
}
