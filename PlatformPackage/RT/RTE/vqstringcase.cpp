// One-to-one case mapping of the characters below Armenian, from the
// generated tables of runs.
#include "vqchartables.h"
#include "vqstring.h"

template <int N>
static constexpr XChar MapCase(const XCaseRun (&aRuns)[N], XChar aChar) {
  if (aChar >= VqCaseMappingLimit) return aChar;
  // The last run that starts at or before the character.
  int low = 0;
  int high = N;
  while (low < high) {
    int middle = (low + high) / 2;
    if (aRuns[middle].First <= aChar)
      low = middle + 1;
    else
      high = middle;
  }
  if (!low) return aChar;
  const XCaseRun& run = aRuns[low - 1];
  int offset = aChar - run.First;
  if (offset > run.Span || offset % run.Stride) return aChar;
  return (XChar)(aChar + run.Delta);
}

static_assert(MapCase(VqUpperCaseRuns, 'a') == 'A');
static_assert(MapCase(VqUpperCaseRuns, 'A') == 'A');
static_assert(MapCase(VqLowerCaseRuns, 'Z') == 'z');
static_assert(MapCase(VqUpperCaseRuns, 0x023F) == 0x2C7E);

XChar VqGetCharUpper(XChar aChar) {
  return MapCase(VqUpperCaseRuns, aChar);
}

XChar VqGetCharLower(XChar aChar) {
  return MapCase(VqLowerCaseRuns, aChar);
}
