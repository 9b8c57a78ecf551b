// The number parsers over arbitrary 16-bit strings: the first byte picks the
// radix, the rest are characters, two bytes each. Each string is parsed
// where it is stored exactly sized (a constant string outside the heap) and
// as a dynamic copy made with VqNewString.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "sim_soc.h"
#include "vqheap.h"
#include "vqstring.h"

namespace {

void Parse(XString aString, int aRadix) {
  XInt32 signedValue = VqStringParseInt32(aString, -12345, aRadix);
  XUInt32 unsignedValue = VqStringParseUInt32(aString, (XUInt32)-12345, aRadix);
  // Both read the same digits the same way.
  Require((XUInt32)signedValue == unsignedValue);
  XFloat value = VqStringParseFloat(aString, 0.5f);
  (void)value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzBoard(1 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize < 1 || aSize > 64 * 1024) return 0;
  static const int radixes[] = {2, 8, 10, 16, 0, 3, -16, 36};
  int radix = radixes[aData[0] % 8];
  const std::vector<XChar> chars = FuzzString(aData + 1, aSize - 1);

  // Header, characters, terminator: nothing more to read.
  std::vector<XChar> constant(chars.size() + 1);
  constant[0] = VQ_STRING_SHARED | VQ_STRING_MARK;
  std::copy(chars.begin(), chars.end(), constant.begin() + 1);
  XString text = constant.data() + 1;

  Parse(text, radix);
  Parse(VqNewString(text), radix);
  VqDisposeStrings(1);
  return 0;
}
