// Host side of the glyph code: coverage bytes become the bit stream that the
// firmware's font reader expands. Coverage is quantised to the font's
// levels, every row from the second on is XORed with the row above (runs of
// equal rows and columns turn into zeros), and the 4-bit symbols are written
// with a fixed prefix code, lowest bit of each 32-bit word first.
#pragma once

#include <cstdint>
#include <vector>

namespace encoders {

// Appends codes to a stream of 32-bit little-endian words, each bit of a
// code in reading order from the least significant bit of the word up.
class BitWriter {
public:
  // aCode's bits in reading order, aCode's highest bit (of aLength) first.
  void PutCode(uint32_t aCode, int aLength);
  uint32_t BitCount() const { return bitCount; }
  // The words written so far, the last one padded with zeros.
  const std::vector<uint32_t>& Words() const { return words; }

private:
  std::vector<uint32_t> words;
  uint32_t bitCount = 0;
};

// The prefix code of a 4-bit symbol: its bits in reading order, the first
// one in bit (Length - 1).
struct PrefixCode {
  uint32_t Bits;
  int Length;
};
PrefixCode GlyphSymbolCode(int aSymbol);

// The coverage value a level stands for: 2 colours 0/255, 4 colours
// multiples of 85, 16 colours multiples of 17.
uint8_t GlyphLevelValue(int aNoOfColors, int aLevel);
// The nearest level of aNoOfColors to aCoverage.
int GlyphLevelOf(int aNoOfColors, uint8_t aCoverage);
// aCoverage rounded to the nearest value the font can hold.
uint8_t QuantiseCoverage(int aNoOfColors, uint8_t aCoverage);

// Writes the code of one glyph (aWidth x aHeight coverage bytes, rows
// aWidth apart) at the end of aStream. Nothing is written for an empty
// glyph.
void EncodeGlyph(BitWriter& aStream, const uint8_t* aCoverage, int aWidth,
                 int aHeight, int aNoOfColors);

} // namespace encoders
