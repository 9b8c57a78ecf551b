// String tables for the tests, built from texts: compressed with the host
// compressor or stored as they are.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "lzw.h"
#include "vqstring.h"

namespace strings {

// A string table built from texts: entries of step, header, characters and
// 0, ended by a step of 0. Offsets are positions in 16-bit units from the
// start of the decompressed data.
struct Table {
  std::vector<uint32_t> words;
  std::vector<XUInt16> offsets;
  int dataSize = 0;
  int entries = 0;

  const void* Block() const { return words.data(); }
  XStringRes Res(int aIndex) const { return {Block(), offsets[aIndex]}; }
};

inline std::vector<XUInt16> Entries(const std::vector<std::u16string>& aTexts,
                                    XChar aHeader, int aFirstUnit,
                                    std::vector<XUInt16>* aOffsets) {
  std::vector<XUInt16> data;
  for (const std::u16string& text : aTexts) {
    data.push_back((XUInt16)(text.size() + 3));
    data.push_back(aHeader);
    aOffsets->push_back((XUInt16)(aFirstUnit + data.size()));
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
  }
  data.push_back(0);
  return data;
}

// aMissing bytes at the end of the data are not in the stream.
inline Table Compressed(const std::vector<std::u16string>& aTexts,
                        int aMissing = 0) {
  Table table;
  std::vector<XUInt16> data =
      Entries(aTexts, VQ_STRING_SHARED, 0, &table.offsets);
  table.dataSize = (int)data.size() * 2;
  data.resize(data.size() - aMissing / 2);
  table.entries = (int)aTexts.size();
  table.words =
      lzw_compress_sized((const uint8_t*)data.data(), data.size() * 2);
  table.words[0] = table.dataSize;
  return table;
}

// Stored as it is: behind the 0xFFFFFFFF word, with headers marked for good.
inline Table Uncompressed(const std::vector<std::u16string>& aTexts) {
  Table table;
  std::vector<XUInt16> data =
      Entries(aTexts, VQ_STRING_SHARED | VQ_STRING_MARK, 2, &table.offsets);
  if (data.size() % 2) data.push_back(0);
  table.words.assign(1, VQ_STRING_TABLE_UNCOMPRESSED);
  table.words.resize(1 + data.size() / 2);
  std::memcpy(table.words.data() + 1, data.data(), data.size() * 2);
  return table;
}

} // namespace strings
