// A unit's string constants as one string table: entries of step word,
// shared-string header, characters and terminator, ended by a step of 0,
// then compressed behind a word with the decompressed size.
#pragma once

#include <cstdint>
#include <vector>

#include "description.h"

namespace rescomp {

constexpr uint16_t SharedStringHeader = 0x5651;

struct StringTable {
  std::vector<uint16_t> Data; // the decompressed table
  // Per constant of the unit, in description order: the position of its
  // first character in 16-bit units. Equal texts share one entry.
  std::vector<std::pair<const StringDef*, uint16_t>> Offsets;
  std::vector<uint32_t> Block; // size word and compressed data
};

// Throws InputError when the table outgrows 16-bit offsets.
StringTable BuildStringTable(const Description& aAll, const std::string& aUnit);

} // namespace rescomp
