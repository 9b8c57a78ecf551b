// LZW decoder for string tables and bitmap frames. One work buffer, taken
// from the heap on first use and kept, holds the code table and the stack on
// which each code's string is spelled backwards; the output goes straight
// into the destination.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobject.h"
#include "vqresource.h"
#include "vqrteerrors.h"

static constexpr int ClearCode = 256;
static constexpr int EndCode = 257;
static constexpr int FirstTableCode = 258;
static constexpr int LastTableCode = 4095;
static constexpr int FirstWidth = 9;
static constexpr int LastWidth = 12;

// Work buffer: prefix table (16 bits per table code), suffix table (one byte
// per code, indexed by the code: it starts 258 bytes before the end of the
// prefix table because literals have no entry), then the stack. No string
// is longer than 4095 - 256 bytes, so the stack never overflows.
static constexpr int PrefixBytes = 2 * (LastTableCode + 1 - FirstTableCode);
static constexpr int SuffixBytes = LastTableCode + 1 - FirstTableCode;
static constexpr int StackBytes = 4096;
static constexpr int WorkBufferSize = PrefixBytes + SuffixBytes + StackBytes;
static_assert(PrefixBytes == 7676 && WorkBufferSize == 15610);
static_assert(LastTableCode - 256 <= StackBytes);

static unsigned char* WorkBuffer;

void VqForgetDecompressBuffers() {
  WorkBuffer = nullptr;
}

static unsigned char* GetWorkBuffer() {
  if (WorkBuffer) return WorkBuffer;
  void* memory = VqAllocMemory(WorkBufferSize, VQ_ERROR_NO_DECOMPRESS_MEMORY,
                               XAllocFailure::Panic);
  WorkBuffer = static_cast<unsigned char*>(memory);
  VqCountResourcesMemory(WorkBufferSize);
  return WorkBuffer;
}

void VqReleaseDecompressBuffers() {
  if (!WorkBuffer) return;
  VqFree(WorkBuffer);
  WorkBuffer = nullptr;
  VqCountResourcesMemory(-WorkBufferSize);
}

// Codes of up to 12 bits from 32-bit words, least significant bit first.
// Words are fetched only when a code needs their bits. A stream whose byte
// count is not a multiple of 4 ends with a partial word, of which only the
// given bytes count.
struct BitReader {
  const unsigned int* next;
  int words;     // whole words left; negative: not limited
  int tailBytes; // bytes after the last whole word
  XUInt32 bits;  // fetched bits not consumed yet, lowest first
  int count;
};

static BitReader OpenStream(const unsigned int* aData, int aDataSize) {
  if (aDataSize < 0) return BitReader{aData, -1, 0, 0, 0};
  return BitReader{aData, aDataSize / 4, aDataSize % 4, 0, 0};
}

// The number of bits fetched into *aWord: 32, fewer for the partial last
// word, 0 at the end of the stream.
static int FetchWord(BitReader& aReader, XUInt32* aWord) {
  if (aReader.words != 0) {
    if (aReader.words > 0) aReader.words--;
    *aWord = *aReader.next++;
    return 32;
  }
  int bytes = aReader.tailBytes;
  const unsigned char* tail =
      reinterpret_cast<const unsigned char*>(aReader.next);
  XUInt32 word = 0;
  for (int i = 0; i < bytes; i++)
    word |= (XUInt32)tail[i] << (8 * i);
  aReader.tailBytes = 0;
  *aWord = word;
  return 8 * bytes;
}

// The next code, or -1 when the stream ends before all its bits.
static inline int ReadCode(BitReader& aReader, int aWidth) {
  XUInt32 mask = (1u << aWidth) - 1;
  if (aReader.count >= aWidth) {
    int code = (int)(aReader.bits & mask);
    aReader.bits >>= aWidth;
    aReader.count -= aWidth;
    return code;
  }
  XUInt32 word;
  int wordBits = FetchWord(aReader, &word);
  if (aReader.count + wordBits < aWidth) return -1;
  int code = (int)((aReader.bits | (word << aReader.count)) & mask);
  aReader.bits = word >> (aWidth - aReader.count);
  aReader.count += wordBits - aWidth;
  return code;
}

// Output as one run of bytes.
struct ContiguousOutput {
  unsigned char* dst;
  int left;

  // Writes what fits of aCount bytes; 0 once the destination is full.
  int Put(const unsigned char* aSrc, int aCount) {
    if (aCount > left) aCount = left;
    for (int i = 0; i < aCount; i++)
      dst[i] = aSrc[i];
    dst += aCount;
    left -= aCount;
    return left > 0;
  }
};

// Output as rows of rowLength bytes, pitch bytes apart. Positions are kept
// as offsets so that nothing points past the last row.
struct RowOutput {
  unsigned char* dst;
  int left;
  int rowLength;
  int pitch;
  int rowStart;
  int column;

  int Put(const unsigned char* aSrc, int aCount) {
    if (aCount > left) aCount = left;
    left -= aCount;
    while (aCount > 0) {
      int run = rowLength - column;
      if (run > aCount) run = aCount;
      unsigned char* row = dst + rowStart + column;
      for (int i = 0; i < run; i++)
        row[i] = aSrc[i];
      aSrc += run;
      aCount -= run;
      column += run;
      if (column == rowLength && left + aCount > 0) {
        rowStart += pitch;
        column = 0;
      }
    }
    return left > 0;
  }
};

struct CodeTable {
  XUInt16* prefix; // indexed by code - FirstTableCode
  unsigned char* suffix;
  unsigned char* stackEnd;
};

static CodeTable LayOutTable(unsigned char* aBuffer) {
  return CodeTable{reinterpret_cast<XUInt16*>(aBuffer),
                   aBuffer + PrefixBytes - FirstTableCode,
                   aBuffer + WorkBufferSize};
}

// Spells the string of aCode backwards from aEnd; returns its first byte
// and leaves *aStart at the string's start.
static inline int Spell(const CodeTable& aTable, int aCode, unsigned char* aEnd,
                        unsigned char** aStart) {
  unsigned char* sp = aEnd;
  while (aCode >= FirstTableCode) {
    *--sp = aTable.suffix[aCode];
    aCode = aTable.prefix[aCode - FirstTableCode];
  }
  *--sp = (unsigned char)aCode;
  *aStart = sp;
  return aCode;
}

template <typename Output>
static void Decode(const CodeTable& aTable, BitReader& aReader, Output& aOut) {
  int width = FirstWidth;
  int nextCode = FirstTableCode;
  int previous = -1; // none since the last reset
  int lastWasClear = 0;

  for (;;) {
    int code = ReadCode(aReader, width);
    if (code < 0 || code == EndCode) return;
    if (code == ClearCode) {
      // Two in a row carry nothing; refusing them bounds the reads of a
      // stream of unknown length by the size of its output.
      if (lastWasClear) return;
      width = FirstWidth;
      nextCode = FirstTableCode;
      previous = -1;
      lastWasClear = 1;
      continue;
    }
    lastWasClear = 0;

    if (previous < 0) {
      if (code >= FirstTableCode) return;
      unsigned char literal = (unsigned char)code;
      if (!aOut.Put(&literal, 1)) return;
      previous = code;
      continue;
    }
    if (code > nextCode || nextCode > LastTableCode) return;

    unsigned char* start;
    int first;
    if (code < nextCode) {
      first = Spell(aTable, code, aTable.stackEnd, &start);
    } else {
      // The code being defined: the previous string and its own first byte.
      first = Spell(aTable, previous, aTable.stackEnd - 1, &start);
      aTable.stackEnd[-1] = (unsigned char)first;
    }

    aTable.prefix[nextCode - FirstTableCode] = (XUInt16)previous;
    aTable.suffix[nextCode] = (unsigned char)first;
    nextCode++;
    if (nextCode == (1 << width) && width < LastWidth) width++;
    previous = code;

    if (!aOut.Put(start, (int)(aTable.stackEnd - start))) return;
  }
}

int VqDecompress(const unsigned int* aData, unsigned char* aDst, int aRowLength,
                 int aPitch, int aDstSize, int aDataSize) {
  if (!aData || !aDst || aDstSize <= 0 || aDataSize == 0) return 0;
  CodeTable table = LayOutTable(GetWorkBuffer());
  BitReader reader = OpenStream(aData, aDataSize);

  if (aRowLength > 0 && aPitch != 0) {
    RowOutput out{aDst, aDstSize, aRowLength, aPitch, 0, 0};
    Decode(table, reader, out);
    return aDstSize - out.left;
  }
  ContiguousOutput out{aDst, aDstSize};
  Decode(table, reader, out);
  return aDstSize - out.left;
}
