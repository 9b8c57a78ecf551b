/*
 * Builds one unit's string table in a single pass over the description, then serialises and
 * compresses it. The offsets point at the StringDef objects of the description, which must outlive
 * the table.
 */
#include "string_table.h"

#include <map>

#include "lzw.h"

namespace rescomp {

StringTable BuildStringTable(const Description& aAll, const std::string& aUnit) {
  StringTable table;
  std::map<std::u16string, uint16_t> entries;
  for (const StringDef& s : aAll.Strings) {
    if (s.Unit != aUnit)
      continue;
    auto known = entries.find(s.Text);
    if (known != entries.end()) {
      table.Offsets.push_back({&s, known->second});
      continue;
    }
    // The step counts itself, the header and the terminator. "OK" as first entry takes 5 words
    // with its text at offset 2, so the next text starts at 7.
    size_t step = s.Text.size() + 3;
    size_t offset = table.Data.size() + 2;
    // The extra 1 keeps room for the closing step of 0.
    if (step > 0xFFFF || table.Data.size() + step + 1 > 0xFFFF)
      throw InputError(s.At, "the string table of unit " + aUnit + " grows too large");
    table.Data.push_back((uint16_t)step);
    table.Data.push_back(SharedStringHeader);
    table.Data.insert(table.Data.end(), s.Text.begin(), s.Text.end());
    table.Data.push_back(0);
    entries.emplace(s.Text, (uint16_t)offset);
    table.Offsets.push_back({&s, (uint16_t)offset});
  }
  table.Data.push_back(0);
  std::vector<uint8_t> bytes;
  for (uint16_t unit : table.Data) {
    // Low byte first, whatever the host's byte order.
    bytes.push_back((uint8_t)unit);
    bytes.push_back((uint8_t)(unit >> 8));
  }
  table.Block = lzw_compress_sized(bytes.data(), bytes.size());
  return table;
}

} // namespace rescomp
