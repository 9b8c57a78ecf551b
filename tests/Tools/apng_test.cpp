// The animated PNG writer: the file is read back chunk by chunk (lengths,
// checksums, sequence numbers), each frame's rectangle inflated, unfiltered
// and drawn over the canvas as a viewer does, and every distinct frame must
// come out pixel for pixel with its delay; a plain PNG reader sees the
// first frame.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "apng.h"

namespace {

using screens::ApngFrame;
using screens::WriteApng;

// The painted coordinates, the expected areas and the text "frame 3 is not 24x16" all depend on
// these two numbers.
constexpr int Width = 24, Height = 16;

// Reads four bytes, most significant first: 00 00 01 F4 gives 500. The first byte is widened
// before the shift because a value of 128 or more would not fit a signed int. The caller makes
// sure that four bytes are there.
uint32_t Be32(const uint8_t* aAt) {
  return uint32_t(aAt[0]) << 24 | aAt[1] << 16 | aAt[2] << 8 | aAt[3];
}

// Length and checksum are not kept, since ChunksOf has already checked them.
struct Chunk {
  std::string Type;
  std::vector<uint8_t> Data;
};

// The chunks after the signature; a bad length or checksum fails the test.
std::vector<Chunk> ChunksOf(const std::vector<uint8_t>& aFile) {
  static const uint8_t Signature[8] = {137,  'P',  'N', 'G',
                                       '\r', '\n', 26,  '\n'};
  EXPECT_GE(aFile.size(), 8u);
  EXPECT_EQ(std::memcmp(aFile.data(), Signature, 8), 0);
  std::vector<Chunk> chunks;
  // at stands on a chunk's length field. The 12 bytes around the data are length, type and
  // checksum, 4 each, so a chunk without data moves at by 12.
  for (size_t at = 8; at < aFile.size();) {
    EXPECT_LE(at + 12, aFile.size());
    // EXPECT only records the failure, so the break is what keeps the reads below inside the file.
    if (at + 12 > aFile.size()) break;
    const uint32_t length = Be32(&aFile[at]);
    EXPECT_LE(at + 12 + length, aFile.size());
    if (at + 12 + length > aFile.size()) break;
    const uint8_t* type = &aFile[at + 4];
    // The checksum covers type and data but not the length field, hence length + 4 bytes from
    // type; the stored value follows the data.
    EXPECT_EQ(Be32(type + 4 + length), crc32(0, type, length + 4));
    chunks.push_back({std::string(type, type + 4),
                      std::vector<uint8_t>(type + 4, type + 4 + length)});
    at += 12 + length;
  }
  return chunks;
}

// Picks the neighbour closest to left + up - upper left, and on a tie prefers left, then up, as
// the PNG filter requires. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and
// the result is 20.
uint8_t Paeth(int aLeft, int aUp, int aUpLeft) {
  const int p = aLeft + aUp - aUpLeft;
  const int a = std::abs(p - aLeft), b = std::abs(p - aUp),
            c = std::abs(p - aUpLeft);
  return uint8_t(a <= b && a <= c ? aLeft : b <= c ? aUp : aUpLeft);
}

// RGBA rows of a frame's rectangle from its deflated, filtered data.
std::vector<uint8_t> Unfiltered(const std::vector<uint8_t>& aData, int aWidth,
                                int aHeight) {
  const int rowBytes = aWidth * 4;
  // Each row carries one filter byte ahead of its pixels. A 6x4 rectangle has rows of 24 bytes and
  // inflates to 25 * 4 = 100; the size check below catches data that ends early.
  std::vector<uint8_t> raw(size_t(rowBytes + 1) * aHeight);
  uLongf size = uLongf(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &size, aData.data(), uLong(aData.size())),
            Z_OK);
  EXPECT_EQ(size, raw.size());
  std::vector<uint8_t> rows(size_t(rowBytes) * aHeight);
  for (int y = 0; y < aHeight; y++) {
    const uint8_t filter = raw[size_t(y) * (rowBytes + 1)];
    EXPECT_LE(filter, 4);
    const uint8_t* in = &raw[size_t(y) * (rowBytes + 1) + 1];
    uint8_t* row = &rows[size_t(y) * rowBytes];
    const uint8_t* up = y ? row - rowBytes : nullptr;
    for (int i = 0; i < rowBytes; i++) {
      // a, b and c are the same channel in the pixels to the left, above and above left, taken as
      // 0 outside the rectangle. They come from rows already restored, not from the filtered
      // input, so the loops must run left to right and top down.
      const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0,
                c = up && i >= 4 ? up[i - 4] : 0;
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
      // The sum wraps at 256, as the filter is defined: 250 + 10 gives 4.
      row[i] = uint8_t(in[i] + predicted);
    }
  }
  return rows;
}

// The members stand in the order the fcTL chunk stores them, size before position, so {6, 4, 5, 3}
// is 6 wide and 4 high at x 5, y 3.
struct Area {
  uint32_t Width, Height, X, Y;
  bool operator==(const Area&) const = default;
};

struct Decoded {
  std::vector<ApngFrame> Frames; // the canvas after each frame, as RGB
  std::vector<Area> Areas;
  // Stays 99 if no acTL chunk is found, so a missing one cannot pass for the expected 0.
  uint32_t Plays = 99;
};

// Plays the animation as a viewer does.
Decoded Play(const std::vector<uint8_t>& aFile) {
  const std::vector<Chunk> chunks = ChunksOf(aFile);
  Decoded decoded;
  // Starts transparent and is never cleared between frames: each rectangle is drawn over what the
  // earlier ones left.
  std::vector<uint8_t> canvas(size_t(Width) * Height * 4, 0);
  // fcTL and fdAT chunks share one running number while IDAT has none. Three frames with one data
  // chunk each count fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
  uint32_t sequence = 0, announced = 0;
  std::vector<uint8_t> control;
  for (const Chunk& chunk : chunks) {
    if (chunk.Type == "IHDR") {
      EXPECT_EQ(Be32(&chunk.Data[0]), uint32_t(Width));
      EXPECT_EQ(Be32(&chunk.Data[4]), uint32_t(Height));
      EXPECT_EQ(chunk.Data[8], 8);
      EXPECT_EQ(chunk.Data[9], 6); // RGBA
    } else if (chunk.Type == "acTL") {
      announced = Be32(&chunk.Data[0]);
      decoded.Plays = Be32(&chunk.Data[4]);
    } else if (chunk.Type == "fcTL") {
      EXPECT_EQ(Be32(&chunk.Data[0]), sequence++);
      // Kept for the data chunk that follows, which takes its rectangle, delay and blend mode from
      // here, so an fcTL must come before each frame's data.
      control = chunk.Data;
    } else if (chunk.Type == "IDAT" || chunk.Type == "fdAT") {
      // Every data chunk is inflated and recorded as a whole frame. A writer that splits one frame
      // over several chunks would need this branch to join them first.
      std::vector<uint8_t> data = chunk.Data;
      if (chunk.Type == "fdAT") {
        EXPECT_EQ(Be32(&data[0]), sequence++);
        // Past its sequence number an fdAT chunk holds the same kind of data as IDAT.
        data.erase(data.begin(), data.begin() + 4);
      }
      const Area area{Be32(&control[4]), Be32(&control[8]), Be32(&control[12]),
                      Be32(&control[16])};
      EXPECT_LE(area.X + area.Width, uint32_t(Width));
      EXPECT_LE(area.Y + area.Height, uint32_t(Height));
      const uint32_t delayMs = control[20] << 8 | control[21];
      // The delay is a 16-bit fraction of a second. With 1000 as denominator the numerator is in
      // milliseconds, which limits a frame to 65535 ms.
      EXPECT_EQ(control[22] << 8 | control[23], 1000);
      // With blend mode 1 a transparent pixel leaves the canvas as it was, so unchanged pixels
      // inside the rectangle can be stored as transparent; otherwise every pixel replaces the one
      // below.
      const bool over = control[25] == 1;
      const std::vector<uint8_t> rows =
          Unfiltered(data, int(area.Width), int(area.Height));
      for (uint32_t y = 0; y < area.Height; y++)
        for (uint32_t x = 0; x < area.Width; x++) {
          const uint8_t* from = &rows[(size_t(y) * area.Width + x) * 4];
          uint8_t* to =
              &canvas[((size_t(area.Y + y) * Width) + area.X + x) * 4];
          // Pixels are either copied or skipped, with no mixing of colours, so a partial alpha
          // would be drawn wrongly and has to fail here.
          EXPECT_TRUE(from[3] == 0 || from[3] == 255);
          if (!over || from[3] == 255) std::memcpy(to, from, 4);
        }
      ApngFrame frame{{}, delayMs};
      // Copies three of every four bytes, dropping alpha, so the result compares directly with the
      // RGB frames given to the writer.
      for (size_t i = 0; i < canvas.size(); i += 4)
        frame.Rgb.insert(frame.Rgb.end(), &canvas[i], &canvas[i + 3]);
      decoded.Frames.push_back(frame);
      decoded.Areas.push_back(area);
    }
  }
  EXPECT_EQ(chunks.back().Type, "IEND");
  EXPECT_EQ(announced, decoded.Frames.size());
  return decoded;
}

// A gradient, then a block painted into it, the same again, and one pixel
// of the block painted back to the gradient's colour with one far from it
// painted too (the pixels between them unchanged).
class ApngFrames : public testing::Test {
protected:
  // Red reaches 23 * 10 = 230 and green 15 * 15 = 225, so nothing wraps and no pixel has red 255
  // before the block is painted.
  static std::vector<uint8_t> Gradient() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < Height; y++)
      for (int x = 0; x < Width; x++)
        rgb.insert(rgb.end(),
                   {uint8_t(x * 10), uint8_t(y * 15), uint8_t(x ^ y)});
    return rgb;
  }
  static void Paint(std::vector<uint8_t>& aRgb, int aX, int aY, uint8_t aRed) {
    aRgb[(size_t(aY) * Width + aX) * 3] = aRed;
  }

  void SetUp() override {
    // The one picture is changed step by step and copied into each frame, so every frame builds on
    // the one before.
    std::vector<uint8_t> picture = Gradient();
    frames.push_back({picture, 500});
    for (int y = 3; y < 7; y++)
      for (int x = 5; x < 11; x++)
        Paint(picture, x, y, 255);
    frames.push_back({picture, 40});
    frames.push_back({picture, 60});
    // Red at (8, 5) goes back to 80 and red at (20, 14) drops from 200 to 7. The smallest
    // rectangle around both covers x 8 to 20 and y 5 to 14, which is the 13x10 area expected of
    // the last frame.
    Paint(picture, 8, 5, Gradient()[(5 * Width + 8) * 3]);
    Paint(picture, 20, 14, 7);
    frames.push_back({picture, 1500});
  }

  std::vector<ApngFrame> frames;
};

TEST_F(ApngFrames, PlayBackAsGivenWithEqualFramesMergedAndOnlyChangesStored) {
  std::string error;
  const std::vector<uint8_t> file = WriteApng(Width, Height, frames, &error);
  ASSERT_FALSE(file.empty()) << error;
  const Decoded decoded = Play(file);
  // In an animated PNG a play count of 0 means looping without end.
  EXPECT_EQ(decoded.Plays, 0u);
  ASSERT_EQ(decoded.Frames.size(), 3u);
  // frames[2] repeats frames[1], so the two come back as one frame shown for 40 + 60 = 100 ms.
  const ApngFrame* expected[] = {&frames[0], &frames[1], &frames[3]};
  const uint32_t delays[] = {500, 100, 1500};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(decoded.Frames[i].Rgb, expected[i]->Rgb) << "frame " << i;
    EXPECT_EQ(decoded.Frames[i].DelayMs, delays[i]) << "frame " << i;
  }
  EXPECT_EQ(decoded.Areas[0], (Area{Width, Height, 0, 0}));
  EXPECT_EQ(decoded.Areas[1], (Area{6, 4, 5, 3}));
  EXPECT_EQ(decoded.Areas[2], (Area{13, 10, 8, 5}));
}

TEST_F(ApngFrames, AReaderOfStillPicturesShowsTheFirstFrame) {
  std::string error;
  const std::vector<uint8_t> file = WriteApng(Width, Height, frames, &error);
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng's simplified reader wants the structure zeroed and its version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(
      png_image_begin_read_from_memory(&image, file.data(), file.size()));
  // Set after the header is read and before PNG_IMAGE_SIZE, which works from the image's size and
  // this format: 24 * 16 * 3 = 1152 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(rgb, frames[0].Rgb);
}

TEST_F(ApngFrames, AllFramesEqualMakeOneFrameShownForTheirSum) {
  // The delays add up to 40 + 60 + 40 = 140 ms.
  const std::vector<ApngFrame> same = {frames[1], frames[2], frames[1]};
  std::string error;
  const Decoded decoded = Play(WriteApng(Width, Height, same, &error));
  ASSERT_EQ(decoded.Frames.size(), 1u);
  EXPECT_EQ(decoded.Frames[0].Rgb, frames[1].Rgb);
  EXPECT_EQ(decoded.Frames[0].DelayMs, 140u);
}

// frames is a function because the good frames exist only once SetUp has run, while the case table
// is built before any test starts.
struct FaultCase {
  const char* name;
  std::vector<ApngFrame> (*frames)(const std::vector<ApngFrame>& aGood);
  const char* error;
};

void PrintTo(const FaultCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

const FaultCase FaultCases[] = {
    {"NoFrames",
     [](const std::vector<ApngFrame>&) { return std::vector<ApngFrame>{}; },
     "no frames"},
    {"AFrameOfAnotherSize",
     [](const std::vector<ApngFrame>& aGood) {
       std::vector<ApngFrame> frames = aGood;
       // Takes one pixel off, 1152 to 1149 bytes. The message counts frames from 1, so index 2 is
       // frame 3.
       frames[2].Rgb.resize(frames[2].Rgb.size() - 3);
       return frames;
     },
     "frame 3 is not 24x16"},
    {"MergedFramesShownTooLong",
     [](const std::vector<ApngFrame>& aGood) {
       // 500 + 65036 = 65536, one more than fits. Each delay is within the limit alone, so the sum
       // has to be checked after merging.
       return std::vector<ApngFrame>{aGood[0], {aGood[0].Rgb, 65036}, aGood[1]};
     },
     "a frame shown longer than 65535 ms"},
};

class ApngFaults : public ApngFrames,
                   public testing::WithParamInterface<FaultCase> {};

TEST_P(ApngFaults, WriteNothingAndSayWhy) {
  std::string error;
  EXPECT_TRUE(
      WriteApng(Width, Height, GetParam().frames(frames), &error).empty());
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Apng, ApngFaults, testing::ValuesIn(FaultCases),
                         [](const auto& aInfo) {
                           // The name becomes part of the test's name, so it must be unique and
                           // free of spaces and punctuation.
                           return std::string(aInfo.param.name);
                         });

} // namespace
