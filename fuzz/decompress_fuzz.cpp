// The LZW decoder on arbitrary input, laid out like a string table: a size
// word, then the stream. Bits 0..17 of the size word give the output size;
// a row length in bits 24..27 (rows mode when not 0) and extra pitch bytes
// in bits 28..31 lay the output out as rows. Source and destination are
// host allocations of exactly their size, so every read or write beyond
// them is caught.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "vqheap.h"
#include "vqresource.h"

// The work buffer is the heap's first large block, so it sits at the very
// end of the pool: running past its end leaves the allocation.
static const int PoolSize = 64 * 1024;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VqInitHeap(0);
  VqAddHeapMemoryPool(malloc(PoolSize), PoolSize);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize < 4) return 0;
  uint32_t head;
  memcpy(&head, aData, 4);
  int outSize = (int)(head & 0x3FFFF);
  int rowLength = (int)(head >> 24 & 0xF);
  int pitch = rowLength + (int)(head >> 28);

  int span = outSize;
  if (rowLength && outSize) {
    int rows = (outSize + rowLength - 1) / rowLength;
    span = (rows - 1) * pitch + outSize - (rows - 1) * rowLength;
  }

  int streamBytes = (int)(aSize - 4);
  unsigned int* source = (unsigned int*)malloc(streamBytes ? streamBytes : 1);
  memcpy(source, aData + 4, streamBytes);
  unsigned char* dst = (unsigned char*)malloc(span ? span : 1);

  int produced =
      VqDecompress(source, dst, rowLength, pitch, outSize, streamBytes);
  if (produced < 0 || produced > outSize) abort();

  free(dst);
  free(source);
  return 0;
}
