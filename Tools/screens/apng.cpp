#include "apng.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace screens {
namespace {

constexpr uint8_t Signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr int BytesPerPixel = 3;  // the frames given
constexpr int StoredPerPixel = 4; // the file: RGBA
// A frame's delay is a 16-bit count of milliseconds.
constexpr uint32_t MaxDelayMs = 65535;

// Where a frame differs from the one before; empty when Width is 0.
struct Region {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

void Be32(std::vector<uint8_t>& aTo, uint32_t aValue) {
  for (int shift = 24; shift >= 0; shift -= 8)
    aTo.push_back(uint8_t(aValue >> shift));
}

struct Writer {
  std::vector<uint8_t> Bytes;
  uint32_t Sequence = 0; // fcTL and fdAT chunks count on one sequence

  void Chunk(const char (&aType)[5], const std::vector<uint8_t>& aData) {
    Be32(Bytes, uint32_t(aData.size()));
    const size_t typeAt = Bytes.size();
    Bytes.insert(Bytes.end(), aType, aType + 4);
    Bytes.insert(Bytes.end(), aData.begin(), aData.end());
    const uLong crc = crc32(0, Bytes.data() + typeAt, uInt(aData.size() + 4));
    Be32(Bytes, uint32_t(crc));
  }
};

Region Differing(int aWidth, int aHeight, const std::vector<uint8_t>& aBefore,
                 const std::vector<uint8_t>& aAfter) {
  int left = aWidth, right = -1, top = aHeight, bottom = -1;
  for (int y = 0; y < aHeight; y++)
    for (int x = 0; x < aWidth; x++) {
      const size_t at = (size_t(y) * aWidth + x) * BytesPerPixel;
      if (std::equal(&aBefore[at], &aBefore[at] + BytesPerPixel, &aAfter[at]))
        continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

uint8_t Paeth(int aLeft, int aUp, int aUpLeft) {
  const int p = aLeft + aUp - aUpLeft;
  const int toLeft = std::abs(p - aLeft), toUp = std::abs(p - aUp),
            toUpLeft = std::abs(p - aUpLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(aLeft);
  return uint8_t(toUp <= toUpLeft ? aUp : aUpLeft);
}

// One row under each of the five filters; the one whose bytes, read as
// signed, sum smallest usually compresses best.
void AppendFilteredRow(std::vector<uint8_t>& aTo, const uint8_t* aRow,
                       const uint8_t* aUpRow, int aBytes) {
  std::vector<uint8_t> best;
  long bestSum = -1;
  for (uint8_t filter = 0; filter < 5; filter++) {
    std::vector<uint8_t> row{filter};
    long sum = 0;
    for (int i = 0; i < aBytes; i++) {
      const int left = i >= StoredPerPixel ? aRow[i - StoredPerPixel] : 0;
      const int up = aUpRow ? aUpRow[i] : 0;
      const int upLeft =
          aUpRow && i >= StoredPerPixel ? aUpRow[i - StoredPerPixel] : 0;
      const uint8_t predicted = filter == 1   ? uint8_t(left)
                                : filter == 2 ? uint8_t(up)
                                : filter == 3 ? uint8_t((left + up) / 2)
                                : filter == 4 ? Paeth(left, up, upLeft)
                                              : 0;
      const uint8_t value = uint8_t(aRow[i] - predicted);
      row.push_back(value);
      sum += value < 128 ? value : 256 - value;
    }
    if (bestSum < 0 || sum < bestSum) best.swap(row), bestSum = sum;
  }
  aTo.insert(aTo.end(), best.begin(), best.end());
}

// The region of a frame as RGBA, filtered row by row and deflated. Pixels
// equal to the frame before (when there is one) are left transparent, so
// that drawn over it they keep what is there and cost next to nothing.
std::vector<uint8_t> Compressed(int aWidth, const std::vector<uint8_t>& aRgb,
                                const std::vector<uint8_t>* aBefore,
                                Region aRegion) {
  const int rowBytes = aRegion.Width * StoredPerPixel;
  std::vector<uint8_t> rows(size_t(rowBytes) * aRegion.Height);
  uint8_t* to = rows.data();
  for (int y = aRegion.Y; y < aRegion.Y + aRegion.Height; y++)
    for (int x = aRegion.X; x < aRegion.X + aRegion.Width;
         x++, to += StoredPerPixel) {
      const size_t at = (size_t(y) * aWidth + x) * BytesPerPixel;
      const uint8_t* pixel = aRgb.data() + at;
      if (aBefore &&
          std::equal(pixel, pixel + BytesPerPixel, aBefore->data() + at))
        continue;
      to[0] = pixel[0], to[1] = pixel[1], to[2] = pixel[2], to[3] = 255;
    }
  std::vector<uint8_t> filtered;
  for (int y = 0; y < aRegion.Height; y++) {
    const uint8_t* row = rows.data() + size_t(y) * rowBytes;
    AppendFilteredRow(filtered, row, y ? row - rowBytes : nullptr, rowBytes);
  }
  uLongf size = compressBound(uLong(filtered.size()));
  std::vector<uint8_t> deflated(size);
  compress2(deflated.data(), &size, filtered.data(), uLong(filtered.size()),
            Z_BEST_COMPRESSION);
  deflated.resize(size);
  return deflated;
}

// Frames equal to the one before merged into it, each with its region.
struct Shown {
  const ApngFrame* Frame;
  const ApngFrame* Before; // null for the first
  Region Area;
  uint32_t DelayMs;
};

std::vector<Shown> Distinct(int aWidth, int aHeight,
                            const std::vector<ApngFrame>& aFrames) {
  std::vector<Shown> shown{
      {&aFrames[0], nullptr, {0, 0, aWidth, aHeight}, aFrames[0].DelayMs}};
  for (size_t i = 1; i < aFrames.size(); i++) {
    const Region area =
        Differing(aWidth, aHeight, aFrames[i - 1].Rgb, aFrames[i].Rgb);
    if (area.Width == 0)
      shown.back().DelayMs += aFrames[i].DelayMs;
    else
      shown.push_back({&aFrames[i], &aFrames[i - 1], area, aFrames[i].DelayMs});
  }
  return shown;
}

} // namespace

std::vector<uint8_t> WriteApng(int aWidth, int aHeight,
                               const std::vector<ApngFrame>& aFrames,
                               std::string* aError) {
  if (aFrames.empty()) {
    *aError = "no frames";
    return {};
  }
  const size_t size = size_t(aWidth) * aHeight * BytesPerPixel;
  for (size_t i = 0; i < aFrames.size(); i++)
    if (aFrames[i].Rgb.size() != size) {
      *aError = "frame " + std::to_string(i + 1) + " is not " +
                std::to_string(aWidth) + "x" + std::to_string(aHeight);
      return {};
    }
  const std::vector<Shown> shown = Distinct(aWidth, aHeight, aFrames);
  for (const Shown& frame : shown)
    if (frame.DelayMs > MaxDelayMs) {
      *aError =
          "a frame shown longer than " + std::to_string(MaxDelayMs) + " ms";
      return {};
    }

  Writer out;
  out.Bytes.assign(Signature, Signature + 8);
  std::vector<uint8_t> header;
  Be32(header, uint32_t(aWidth));
  Be32(header, uint32_t(aHeight));
  header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
  out.Chunk("IHDR", header);
  std::vector<uint8_t> animation;
  Be32(animation, uint32_t(shown.size()));
  Be32(animation, 0); // plays for ever
  out.Chunk("acTL", animation);

  for (size_t i = 0; i < shown.size(); i++) {
    const Region area = shown[i].Area;
    std::vector<uint8_t> control;
    Be32(control, out.Sequence++);
    for (int value : {area.Width, area.Height, area.X, area.Y})
      Be32(control, uint32_t(value));
    // The delay in milliseconds; the area stays as drawn, and is drawn over
    // the frame before (the first replaces the fully transparent canvas).
    for (uint32_t delay : {shown[i].DelayMs, 1000u})
      control.insert(control.end(), {uint8_t(delay >> 8), uint8_t(delay)});
    control.insert(control.end(), {0, uint8_t(i ? 1 : 0)});
    out.Chunk("fcTL", control);
    const std::vector<uint8_t>* before =
        shown[i].Before ? &shown[i].Before->Rgb : nullptr;
    std::vector<uint8_t> data =
        Compressed(aWidth, shown[i].Frame->Rgb, before, area);
    if (i == 0) {
      out.Chunk("IDAT", data);
      continue;
    }
    std::vector<uint8_t> frameData;
    Be32(frameData, out.Sequence++);
    frameData.insert(frameData.end(), data.begin(), data.end());
    out.Chunk("fdAT", frameData);
  }
  out.Chunk("IEND", {});
  return out.Bytes;
}

} // namespace screens
