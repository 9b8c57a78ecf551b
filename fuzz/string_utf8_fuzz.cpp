// UTF-8 decoding of arbitrary bytes: the input sits in a buffer of exactly
// its size, so any read beyond the given count is caught. The result must
// be a proper string that encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "sim_soc.h"
#include "vqheap.h"
#include "vqstring.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzBoard(1 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize > 64 * 1024) return 0;
  std::unique_ptr<unsigned char[]> exact(new unsigned char[aSize]);
  std::copy(aData, aData + aSize, exact.get());

  XString s = VqNewStringUtf8(exact.get(), (int)aSize);
  int length = VqGetStringLength(s);
  Require(length <= (int)aSize);
  Require(!s || (length > 0 && s[-1] == VQ_STRING_PRIVATE));

  int utf8Length = VqGetUtf8StringLength(s);
  std::unique_ptr<char[]> utf8(new char[utf8Length + 1]);
  Require(VqStringToUtf8(s, utf8.get(), utf8Length + 1) == utf8Length + 1);
  XString back = VqNewStringUtf8((const unsigned char*)utf8.get(), utf8Length);
  Require(VqCompString(s, back) == 0);

  VqDisposeStrings(1);
  Require(VqVerifyHeap());
  return 0;
}
