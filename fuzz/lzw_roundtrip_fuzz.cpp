// The host compressor and the firmware's decoder on arbitrary data: what
// goes in comes out, byte for byte, and the decoder needs exactly the
// compressor's words.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "lzw.h"
#include "vqheap.h"
#include "vqresource.h"

static const int PoolSize = 64 * 1024;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VqInitHeap(0);
  VqAddHeapMemoryPool(malloc(PoolSize), PoolSize);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  std::vector<uint32_t> stream = lzw_compress(aData, aSize);
  std::vector<unsigned char> out(aSize + 1, 0xA5);

  int produced = VqDecompress(stream.data(), out.data(), 0, 0, (int)aSize,
                              (int)(4 * stream.size()));
  if (produced != (int)aSize || (aSize && memcmp(out.data(), aData, aSize)) ||
      out[aSize] != 0xA5)
    abort();
  return 0;
}
