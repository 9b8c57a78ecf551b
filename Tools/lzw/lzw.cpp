// LZW compressor for the firmware's decoder.
#include "lzw.h"

#include <array>

namespace lzw {

void StreamWriter::Put(uint32_t aCode, int aWidth) {
  pending |= (uint64_t)(aCode & (aWidth == 32 ? ~0u : (1u << aWidth) - 1))
             << pendingBits;
  pendingBits += aWidth;
  while (pendingBits >= 32) {
    words.push_back((uint32_t)pending);
    pending >>= 32;
    pendingBits -= 32;
  }
}

std::vector<uint32_t> StreamWriter::Finish() const {
  std::vector<uint32_t> result = words;
  if (pendingBits > 0) result.push_back((uint32_t)pending);
  return result;
}

namespace {

// String table of the compressor: (prefix code, next byte) -> code, open
// addressing at under half load so that probes stay short.
class Table {
public:
  Table() { Reset(); }

  void Reset() {
    keys.fill(Empty);
    next = FirstTableCode;
  }

  bool Full() const { return next > LastTableCode; }

  // The code of prefix + byte, or -1.
  int Find(int aPrefix, uint8_t aByte) const {
    uint32_t key = Key(aPrefix, aByte);
    for (uint32_t slot = Hash(key);; slot = (slot + 1) & Mask) {
      if (keys[slot] == key) return codes[slot];
      if (keys[slot] == Empty) return -1;
    }
  }

  void Add(int aPrefix, uint8_t aByte) {
    uint32_t key = Key(aPrefix, aByte);
    uint32_t slot = Hash(key);
    while (keys[slot] != Empty)
      slot = (slot + 1) & Mask;
    keys[slot] = key;
    codes[slot] = (uint16_t)next++;
  }

private:
  static constexpr uint32_t Slots = 8192;
  static constexpr uint32_t Mask = Slots - 1;
  static constexpr uint32_t Empty = ~0u;

  static uint32_t Key(int aPrefix, uint8_t aByte) {
    return (uint32_t)aPrefix << 8 | aByte;
  }
  static uint32_t Hash(uint32_t aKey) { return (aKey * 2654435761u) >> 19; }

  std::array<uint32_t, Slots> keys;
  std::array<uint16_t, Slots> codes;
  int next = FirstTableCode;
};

// Follows the decoder's table while codes go out: the decoder defines an
// entry with every code but the first after a reset, so its table runs one
// entry behind the compressor's, and the code width is the decoder's.
class Emitter {
public:
  explicit Emitter(StreamWriter& aOut) : out(aOut) {}

  void Clear() {
    out.Put(ClearCode, width);
    width = 9;
    decoderNext = FirstTableCode;
    afterReset = true;
  }

  void Code(int aCode) {
    out.Put((uint32_t)aCode, width);
    if (!afterReset) {
      decoderNext++;
      if (decoderNext == (1 << width) && width < 12) width++;
    }
    afterReset = false;
  }

  void End() { out.Put(EndCode, width); }

  // The decoder has just assigned its last code.
  bool DecoderFull() const { return decoderNext > LastTableCode; }

private:
  StreamWriter& out;
  int width = 9;
  int decoderNext = FirstTableCode;
  bool afterReset = true;
};

void Compress(const uint8_t* aData, size_t aSize, StreamWriter& aOut) {
  Emitter emit(aOut);
  Table table;
  emit.Clear();
  if (aSize > 0) {
    int current = aData[0];
    for (size_t i = 1; i < aSize; i++) {
      int longer = table.Find(current, aData[i]);
      if (longer >= 0) {
        current = longer;
        continue;
      }
      emit.Code(current);
      if (!table.Full()) table.Add(current, aData[i]);
      if (emit.DecoderFull()) {
        emit.Clear();
        table.Reset();
      }
      current = aData[i];
    }
    emit.Code(current);
    if (emit.DecoderFull()) emit.Clear();
  }
  emit.End();
}

} // namespace

} // namespace lzw

std::vector<uint32_t> lzw_compress(const uint8_t* aData, size_t aSize) {
  lzw::StreamWriter out;
  lzw::Compress(aData, aSize, out);
  return out.Finish();
}

std::vector<uint32_t> lzw_compress_sized(const uint8_t* aData, size_t aSize) {
  lzw::StreamWriter out;
  out.Put((uint32_t)aSize, 32);
  lzw::Compress(aData, aSize, out);
  return out.Finish();
}
