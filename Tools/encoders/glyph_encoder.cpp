#include "glyph_encoder.h"

#include <stdexcept>

namespace encoders {

void BitWriter::PutCode(uint32_t aCode, int aLength) {
  for (int i = aLength - 1; i >= 0; i--) {
    if (bitCount % 32 == 0)
      words.push_back(0);
    words.back() |= ((aCode >> i) & 1u) << (bitCount % 32);
    bitCount++;
  }
}

// Short codes for the symbols that row prediction makes frequent: 0 (no
// change), and the single-level changes.
static constexpr PrefixCode symbolCodes[16] = {
    {0b0, 1},       {0b1000, 4},    {0b1001, 4},   {0b11000, 5},
    {0b1010, 4},    {0b111100, 6},  {0b11001, 5},  {0b11010, 5},
    {0b1011, 4},    {0b111101, 6},  {0b111110, 6}, {0b1111110, 7},
    {0b11011, 5},   {0b1111111, 7}, {0b11100, 5},  {0b11101, 5}};

PrefixCode GlyphSymbolCode(int aSymbol) {
  if (aSymbol < 0 || aSymbol > 15)
    throw std::invalid_argument("glyph symbol out of range");
  return symbolCodes[aSymbol];
}

static int LevelsPerSymbol(int aNoOfColors) {
  switch (aNoOfColors) {
  case 2:
    return 4;
  case 4:
    return 2;
  case 16:
    return 1;
  }
  throw std::invalid_argument("a font has 2, 4 or 16 colours");
}

static int LevelStep(int aNoOfColors) {
  return 255 / (aNoOfColors - 1);
}

uint8_t GlyphLevelValue(int aNoOfColors, int aLevel) {
  LevelsPerSymbol(aNoOfColors);
  return (uint8_t)(aLevel * LevelStep(aNoOfColors));
}

int GlyphLevelOf(int aNoOfColors, uint8_t aCoverage) {
  LevelsPerSymbol(aNoOfColors);
  int step = LevelStep(aNoOfColors);
  return (aCoverage + step / 2) / step;
}

uint8_t QuantiseCoverage(int aNoOfColors, uint8_t aCoverage) {
  return GlyphLevelValue(aNoOfColors, GlyphLevelOf(aNoOfColors, aCoverage));
}

void EncodeGlyph(BitWriter& aStream, const uint8_t* aCoverage, int aWidth,
                 int aHeight, int aNoOfColors) {
  int perSymbol = LevelsPerSymbol(aNoOfColors);
  int bitsPerLevel = 4 / perSymbol;
  if (aWidth <= 0 || aHeight <= 0)
    return;
  size_t count = (size_t)aWidth * aHeight;

  // Levels XOR the level one row above: the reader undoes it on the
  // expanded bytes, which is the same since every level value repeats its
  // level's bit pattern.
  std::vector<int> levels(count);
  for (size_t i = 0; i < count; i++)
    levels[i] = GlyphLevelOf(aNoOfColors, aCoverage[i]);
  for (size_t i = count; i-- > (size_t)aWidth;)
    levels[i] ^= levels[i - aWidth];

  // Pixels run on across rows; the last symbol is padded with zeros.
  for (size_t i = 0; i < count; i += perSymbol) {
    int symbol = 0;
    for (int k = 0; k < perSymbol && i + k < count; k++)
      symbol |= levels[i + k] << (k * bitsPerLevel);
    PrefixCode code = symbolCodes[symbol];
    aStream.PutCode(code.Bits, code.Length);
  }
}

} // namespace encoders
