// Fuzz input read as a 16-bit string: two bytes a character, low byte
// first; an odd byte at the end is left out. The string ends with a 0 and
// the vector holds exactly that, so reading past the terminator leaves the
// allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vqtypes.h"

inline std::vector<XChar> FuzzString(const uint8_t* aData, size_t aSize) {
  const size_t count = aSize / 2;
  std::vector<XChar> text(count + 1, 0);
  for (size_t i = 0; i < count; i++)
    text[i] = (XChar)(aData[2 * i] | aData[2 * i + 1] << 8);
  return text;
}
