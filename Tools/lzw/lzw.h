// Host side of the firmware's LZW code: turns bytes into the stream that
// VqDecompress expands. Codes 0..255 are literals, 256 CLEAR, 257 END and
// 258..4095 table entries; they start 9 bits wide, grow by one bit as the
// decoder's table passes 511, 1023 and 2047, and are packed into 32-bit
// little-endian words from the least significant bit up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzw {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstTableCode = 258;
constexpr int LastTableCode = 4095;

// Packs codes of any width up to 32 bits, lowest bit first. Also used by
// tests to build streams code by code.
class StreamWriter {
public:
  void Put(uint32_t aCode, int aWidth);
  // The words written so far, the last one padded with zeros.
  std::vector<uint32_t> Finish() const;

private:
  std::vector<uint32_t> words;
  uint64_t pending = 0;
  int pendingBits = 0;
};

} // namespace lzw

// The stream for aSize bytes at aData: CLEAR, the codes, END. The table is
// reset with CLEAR as soon as the decoder has assigned code 4095.
std::vector<uint32_t> lzw_compress(const uint8_t* aData, size_t aSize);

// The same preceded by a word with aSize, as string tables store it.
std::vector<uint32_t> lzw_compress_sized(const uint8_t* aData, size_t aSize);
