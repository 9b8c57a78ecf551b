// The gallery: small scenes rendered in software and compared exactly with
// the golden PNGs in tests/RGB565/golden (make golden rewrites them).
// Decoded bitmap frames of every format, glyph sheets of every colour depth,
// and scenes that combine them with the drawing emulation.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "bitmap_fixture.h"
#include "png_image.h"
#include "segment_font.h"
#include "vqbmpaccess.h"
#include "vqfntaccess.h"
#include "vqgfxsoftware.h"

namespace resource_test {
namespace {

using pngimage::Image;
using pngimage::PixelFormat;

// The scene's name is also its file name, so renaming a scene means renaming its golden PNG.
std::string GoldenPath(const std::string& aName) {
  return std::string(TEMPIX_GALLERY_DIR) + "/" + aName + ".png";
}

// The pixel formulas below rely on this size: x * 4 reaches 252 and y * 6 reaches 234, within a
// byte, and x >> 1 reaches 31, the largest 5-bit value. A larger picture would spill into the
// neighbouring channel.
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 40;

int Clamp255(int aValue) {
  return aValue < 0 ? 0 : aValue > 255 ? 255 : aValue;
}

// Squared distance of a pixel's centre from the picture's centre. Coordinates are doubled so that
// the half pixels stay whole numbers, and the division by 4 undoes it: pixel (32, 20) gives (1 +
// 1) / 4 = 0, pixel (0, 0) gives (3969 + 1521) / 4 = 1372.
int Distance2(int aX, int aY) {
  int dx = 2 * aX + 1 - PictureWidth, dy = 2 * aY + 1 - PictureHeight;
  return (dx * dx + dy * dy) / 4;
}

// Test pictures, one per format, in the loaded layout.
uint32_t PicturePixel(BitmapFormat aFormat, int x, int y) {
  int d2 = Distance2(x, y);
  switch (aFormat) {
  case BitmapFormat::RGBA8888: { // colour ramp behind a soft-edged disc
    // Opaque up to radius 14 and clear from radius 20, with a linear fall in the squared distance
    // between them: 298 gives 102 * 255 / 204 = 127.
    uint32_t alpha = d2 <= 196 ? 255 : d2 >= 400 ? 0 : (400 - d2) * 255 / 204;
    return alpha << 24 | (uint32_t)(x * 4) << 16 | (uint32_t)(y * 6) << 8 |
           (uint32_t)(255 - x * 4);
  }
  case BitmapFormat::RGB565: { // rings over a gradient
    uint32_t r = x >> 1, g = y * 63 / PictureHeight, b = 31 - (x >> 1);
    // Each ring is 40 wide in squared distance. The even ones, from the centre's 0 to 39 on,
    // invert red and green and leave blue as it is.
    if ((d2 / 40) % 2 == 0) r = 31 - r, g = 63 - g;
    return r << 11 | g << 5 | b;
  }
  case BitmapFormat::Index8: // tiles, the disc in the other half of the table
    // Eight tiles to a row and 16 colours, so the pattern repeats after two rows of tiles. Pixel
    // (32, 20) is in tile 4 + 16 = 20, colour 4, and inside the disc becomes 20. The largest index
    // is 31, the last entry of PictureClut.
    return (uint32_t)((x / 8 + y / 8 * 8) % 16 + (d2 <= 225 ? 16 : 0));
  case BitmapFormat::Alpha8: // a diagonal band and a ring, anti-aliased
  {
    // The band follows the diagonal, since 64 * 10 equals 40 * 16, and fades to nothing 43 units
    // away from it. The ring is strongest at squared distance 300. Both formulas go below zero,
    // hence the clamp.
    int band = Clamp255(255 - std::abs(x * 10 - y * 16) * 6);
    int ring = Clamp255(255 - std::abs(d2 - 300) * 2);
    return (uint32_t)std::max(band, ring);
  }
  }
  // Reached just for a format outside the four above.
  return 0;
}

std::vector<uint32_t> PictureClut() {
  std::vector<uint32_t> clut;
  // The first 16 entries are opaque and the upper 16 have alpha 160, so the disc of the Index8
  // picture is translucent. Blue wraps at 256: entry 7 gets 259 & 255 = 3.
  for (uint32_t i = 0; i < 32; i++)
    clut.push_back(VqPackClutEntry(i * 8, 255 - i * 8, (i * 37) & 255,
                                   i < 16 ? 255 : 160));
  return clut;
}

encoders::BitmapSource Picture(BitmapFormat aFormat, bool aCompressed) {
  encoders::BitmapSource source;
  source.Format = aFormat;
  source.Width = PictureWidth;
  source.Height = PictureHeight;
  source.Compressed = aCompressed;
  source.Name = "Gallery";
  encoders::BitmapFrame frame;
  // Row by row from the top, the order in which the frame's pixels are read back in the test
  // below.
  for (int y = 0; y < PictureHeight; y++)
    for (int x = 0; x < PictureWidth; x++)
      frame.Pixels.push_back(PicturePixel(aFormat, x, y));
  source.Frames.push_back(frame);
  // The other formats keep an empty table.
  if (aFormat == BitmapFormat::Index8) source.Clut = PictureClut();
  return source;
}

// A frame as an image: Index8 through its colour table, as NATIVE colours.
Image ImageOf(BitmapFormat aFormat, const XSurfaceMemory& aMemory) {
  switch (aFormat) {
  case BitmapFormat::RGBA8888:
    return pngimage::FromPixels(aMemory.Pixel1, aMemory.Pitch1Y, PictureWidth,
                                PictureHeight, PixelFormat::Native);
  case BitmapFormat::RGB565:
    return pngimage::FromPixels(aMemory.Pixel1, aMemory.Pitch1Y, PictureWidth,
                                PictureHeight, PixelFormat::RGB565);
  case BitmapFormat::Alpha8:
    return pngimage::FromPixels(aMemory.Pixel1, aMemory.Pitch1Y, PictureWidth,
                                PictureHeight, PixelFormat::Alpha8);
  case BitmapFormat::Index8: {
    // Indices mean nothing without their table, so they are resolved here into tightly packed
    // colours. The source rows are stepped by their own pitch, which may be wider than the
    // picture.
    std::vector<uint32_t> colors;
    for (int y = 0; y < PictureHeight; y++)
      for (int x = 0; x < PictureWidth; x++)
        colors.push_back(aMemory.Clut[(
            (const uint8_t*)aMemory.Pixel1)[y * aMemory.Pitch1Y + x]]);
    return pngimage::FromPixels(colors.data(), 4 * PictureWidth, PictureWidth,
                                PictureHeight, PixelFormat::Native);
  }
  }
  return {};
}

// The memory record points into the two vectors beside it, so a frame is filled in place through a
// pointer; a copy would still refer to the vectors of the first one. The table has 256 entries, so
// any byte is a valid index.
struct LoadedFrame {
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> clut = std::vector<uint32_t>(256);
  XSurfaceMemory memory{};
};

// Expands the compressed picture into an area whose rows are wider than
// the frame, as in a surface.
void LoadPicture(BitmapFormat aFormat, LoadedFrame* aFrame) {
  auto bitmap = encoders::MakeBitmap(Picture(aFormat, true));
  int size = encoders::BytesPerPixel(aFormat);
  // For RGBA8888 this is 64 * 4 + 8 = 264 bytes. A decoder that took the row length from the
  // frame's width instead of the pitch would shear the picture.
  int pitch = PictureWidth * size + 8;
  aFrame->pixels.assign(pitch * PictureHeight, 0);
  aFrame->memory = {aFrame->pixels.data(), size, pitch, nullptr, 0, 0,
                    aFrame->clut.data()};
  // The encoded bitmap must live until the loads below are done; afterwards the frame holds its
  // own pixels.
  XHandle handle = VqBmpOpen(bitmap->Record());
  // ASSERT_EQ can only be used in a function that returns void, which is why the result goes out
  // through a pointer. A failure leaves this function but not the calling test.
  ASSERT_EQ(VqBmpLoadFrame(handle, 0, &aFrame->memory), 1);
  // Loading a frame does not bring its colour table, so Index8 needs this second call. For the
  // other formats the table stays zero.
  if (aFormat == BitmapFormat::Index8) {
    ASSERT_EQ(VqBmpLoadClut(handle, &aFrame->memory), 1);
  }
}

// The name serves twice, as the suffix of the test's name and as part of the golden file's name.
struct FormatCase {
  BitmapFormat format;
  const char* name;
};

// GoogleTest finds this function by the type's namespace and prints the name in place of the raw
// bytes of the parameter.
void PrintTo(const FormatCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class BitmapGallery : public ResourceTest,
                      public testing::WithParamInterface<FormatCase> {};

// The compressed frame, the raw frame and the source picture give one image,
// and that image is the golden one.
TEST_P(BitmapGallery, DecodedFramesMatchTheGoldenPicture) {
  BitmapFormat format = GetParam().format;
  LoadedFrame loaded;
  LoadPicture(format, &loaded);
  Image compressed = ImageOf(format, loaded.memory);

  auto raw = encoders::MakeBitmap(Picture(format, false));
  XSurfaceMemory memory;
  // No destination is passed: the call fills in a description of the frame, and for Index8 ImageOf
  // also reads the colour table from it. The raw bitmap has to stay alive for as long as that is
  // used.
  ASSERT_EQ(VqBmpGetFrameMemory(VqBmpOpen(raw->Record()), 0, &memory), 1);
  EXPECT_TRUE(pngimage::ImagesEqual(compressed, ImageOf(format, memory)));

  // The third path uses neither encoder nor decoder. Without it, an error made alike in both
  // encoded forms would go unnoticed by the comparison above.
  encoders::BitmapSource source = Picture(format, false);
  std::vector<uint32_t> clut = source.Clut;
  clut.resize(256);
  std::vector<uint8_t> bytes;
  int size = encoders::BytesPerPixel(format);
  for (uint32_t p : source.Frames[0].Pixels)
    for (int i = 0; i < size; i++)
      bytes.push_back((uint8_t)(p >> (8 * i)));
  // Pixels were written low byte first, so 0xF800 became 00 F8, and the rows follow each other
  // without padding.
  XSurfaceMemory plain{bytes.data(), size, PictureWidth * size, nullptr, 0, 0,
                       clut.data()};
  EXPECT_TRUE(pngimage::ImagesEqual(ImageOf(format, plain), compressed));

  // One comparison with the file is enough, as the other two images were found equal to this one.
  EXPECT_TRUE(pngimage::MatchesGolden(
      compressed, GoldenPath(std::string("bitmap_") + GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BitmapGallery,
    testing::Values(FormatCase{BitmapFormat::RGBA8888, "rgba8888"},
                    FormatCase{BitmapFormat::RGB565, "rgb565"},
                    FormatCase{BitmapFormat::Index8, "index8"},
                    FormatCase{BitmapFormat::Alpha8, "alpha8"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A line of text set from glyph metrics: each glyph loaded straight into an
// Alpha8 canvas at its place.
struct TextSheet {
  // One byte per pixel and no padding, so the width is also the pitch.
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Runs over the text twice: the first pass adds up the advances to find the width, the second
// loads the glyphs. The canvas must have its final size before the second pass, which takes
// pointers into it.
TextSheet SetText(XHandle aFont, const char* aText) {
  XInt32 ascent, descent, leading;
  XChar defChar;
  VqFntGetMetrics(aFont, &ascent, &descent, &leading, &defChar);
  TextSheet sheet;
  const int margin = 3;
  int pen = margin;
  for (const char* c = aText; *c; c++) {
    XInt32 ox, oy, w, h, advance;
    // The cast keeps a char above 127 from turning into a negative code. The result is checked in
    // this pass; the second repeats the same query.
    EXPECT_EQ(
        VqFntGetGlyphMetrics(aFont, (uint8_t)*c, &ox, &oy, &w, &h, &advance),
        1);
    pen += advance;
  }
  sheet.width = pen + margin;
  sheet.height = ascent + descent + 2 * margin;
  sheet.pixels.assign(sheet.width * sheet.height, 0);
  int baseline = margin + ascent;
  pen = margin;
  for (const char* c = aText; *c; c++) {
    XInt32 ox, oy, w, h, advance;
    VqFntGetGlyphMetrics(aFont, (uint8_t)*c, &ox, &oy, &w, &h, &advance);
    // Here oy counts upwards from the baseline, so it is subtracted to find the top row, whereas
    // the engine's own metrics have a negative OriginY above the baseline. The margin is the room
    // a glyph has to reach past the ascent, the descent or the pen's range without leaving the
    // canvas.
    XSurfaceMemory memory{sheet.pixels.data() + (baseline - oy) * sheet.width +
                              pen + ox,
                          1,
                          sheet.width,
                          nullptr,
                          0,
                          0,
                          nullptr};
    EXPECT_EQ(VqFntLoadGlyph(aFont, (uint8_t)*c, &memory), 1) << *c;
    pen += advance;
  }
  return sheet;
}

class GlyphGallery : public ResourceTest,
                     public testing::WithParamInterface<int> {};

TEST_P(GlyphGallery, TextMatchesTheGoldenSheet) {
  // The levels are 255 / (colors - 1) apart: 255 for 2 colours, 85 for 4 and 17 for 16. All three
  // divide 255 exactly, so the remainder below is a strict test.
  int colors = GetParam();
  auto font = encoders::MakeFont(encoders::SegmentFont(colors, 24));
  // The font is kept in a variable because its record is read throughout SetText.
  TextSheet sheet = SetText(VqFntOpen(font->Record()), "12:34:56 -7890");
  // Every glyph pixel holds one of the font's levels.
  for (uint8_t p : sheet.pixels)
    ASSERT_EQ(p % (255 / (colors - 1)), 0) << (int)p;
  EXPECT_TRUE(pngimage::MatchesGolden(
      pngimage::FromPixels(sheet.pixels.data(), sheet.width, sheet.width,
                           sheet.height, PixelFormat::Alpha8),
      GoldenPath("glyphs_" + std::to_string(colors) + "colors")));
}

INSTANTIATE_TEST_SUITE_P(Colors, GlyphGallery, testing::Values(2, 4, 16),
                         [](const auto& aInfo) {
                           return std::to_string(aInfo.param) + "Colors";
                         });

// Scenes on a small RGB565 screen drawn with the emulation and the row
// workers: the decoded bitmaps and glyphs as sources.
constexpr int ScreenWidth = 160;
constexpr int ScreenHeight = 100;

// Gives each scene a blank screen of its own, which the scene draws on in order and then compares
// through Shot.
class ScreenGallery : public ResourceTest {
protected:
  ScreenGallery()
      : pixels(ScreenWidth * ScreenHeight, 0),
        screen{pixels.data(), 2, 2 * ScreenWidth, nullptr, 0, 0, nullptr} {}

  // Four-corner colours: top-left, top-right, bottom-right, bottom-left.
  static XGradient Gradient(int aWidth, int aHeight, XUInt32 aTopLeft,
                            XUInt32 aTopRight, XUInt32 aBottomRight,
                            XUInt32 aBottomLeft) {
    // Clockwise from the top left, not row by row; swapping the last two would cross the lower
    // colours.
    XUInt32 colors[4] = {aTopLeft, aTopRight, aBottomRight, aBottomLeft};
    XGradient gradient;
    VqInitColorGradient(aWidth, aHeight, colors, &gradient);
    return gradient;
  }
  // The row workers take a solid colour through a gradient as well, so this makes one of a single
  // pixel with four equal corners.
  static XGradient Solid(XUInt32 aColor) {
    return Gradient(1, 1, aColor, aColor, aColor, aColor);
  }

  // Covers the whole screen and has to come first in a scene, since the blending workers mix with
  // what is already there.
  void Background() {
    XGradient g =
        Gradient(ScreenWidth, ScreenHeight, VqPackColor(200, 40, 40, 255),
                 VqPackColor(240, 220, 40, 255), VqPackColor(30, 60, 200, 255),
                 VqPackColor(20, 160, 80, 255));
    VqEmulateFill(&screen, 0, 0, ScreenWidth, ScreenHeight, &g, 0, 0,
                  VqScreenFillRowGradient);
  }

  Image Shot() const {
    return pngimage::FromPixels(pixels.data(), 2 * ScreenWidth, ScreenWidth,
                                ScreenHeight, PixelFormat::RGB565);
  }

  // Must be declared before screen: members are initialised in order of declaration, and screen
  // takes the address of these pixels.
  std::vector<uint16_t> pixels;
  XSurfaceMemory screen;
};

// A gradient background, the RGBA8888 picture blended, the Alpha8 picture
// as a translucent solid colour, the Index8 picture copied, and a line of
// text in white.
TEST_F(ScreenGallery, BitmapsAndTextOverAGradient) {
  Background();
  LoadedFrame native, alpha, index8;
  LoadPicture(BitmapFormat::RGBA8888, &native);
  LoadPicture(BitmapFormat::Alpha8, &alpha);
  LoadPicture(BitmapFormat::Index8, &index8);
  VqEmulateCopy(&screen, &native.memory, 6, 6, PictureWidth, PictureHeight, 0,
                0, nullptr, 0, 0, VqScreenCopyNativeRowBlend);
  // The Alpha8 picture carries coverage alone; the colour, with its own alpha of 200, comes from
  // here.
  XGradient blue = Solid(VqPackColor(0, 0, 120, 200));
  VqEmulateCopy(&screen, &alpha.memory, 90, 6, PictureWidth, PictureHeight, 0,
                0, &blue, 0, 0, VqScreenCopyAlpha8RowSolidBlend);
  // Half the width, starting at source column 16, takes columns 16 to 47, the part that holds the
  // disc of radius 15 about column 32.
  VqEmulateCopy(&screen, &index8.memory, 6, 52, PictureWidth / 2, PictureHeight,
                16, 0, nullptr, 0, 0, VqScreenCopyIndex8RowBlend);

  auto font = encoders::MakeFont(encoders::SegmentFont(16, 24));
  TextSheet sheet = SetText(VqFntOpen(font->Record()), "10:42");
  // Describes the sheet without copying it, so the sheet has to outlive the copy below. Its glyph
  // coverage is drawn by the same worker as the Alpha8 picture.
  XSurfaceMemory text{
      sheet.pixels.data(), 1, sheet.width, nullptr, 0, 0, nullptr};
  XGradient white = Solid(VqPackColor(255, 255, 255, 255));
  VqEmulateCopy(&screen, &text, 50, 60, sheet.width, sheet.height, 0, 0, &white,
                0, 0, VqScreenCopyAlpha8RowSolidBlend);
  EXPECT_TRUE(
      pngimage::MatchesGolden(Shot(), GoldenPath("screen_bitmaps_text")));
}

// The RGB565 picture rotated and filtered, and the RGBA8888 picture in
// perspective, blended.
TEST_F(ScreenGallery, WarpedBitmaps) {
  Background();
  LoadedFrame rgb565, native;
  LoadPicture(BitmapFormat::RGB565, &rgb565);
  LoadPicture(BitmapFormat::RGBA8888, &native);
  // Corners in 1/8 pixel: a quarter turn less 60 degrees, about (40, 50).
  auto corner = [](double aX, double aY, int* aOutX, int* aOutY) {
    double c = 0.866, s = 0.5;
    // Turns about the picture's centre and moves that to (40, 50). Corner (0, 0) becomes (-32,
    // -20), then x = 40 - 27.712 + 10 = 22.288, or 178 in eighths.
    double x = aX - 32, y = aY - 20;
    *aOutX = (int)((40 + x * c - y * s) * 8);
    *aOutY = (int)((50 + x * s + y * c) * 8);
  };
  int x[4], y[4];
  // Clockwise from the top left, the order in which the warp takes its corners.
  corner(0, 0, &x[0], &y[0]);
  corner(64, 0, &x[1], &y[1]);
  corner(64, 40, &x[2], &y[2]);
  corner(0, 40, &x[3], &y[3]);
  // 1.0 in 16.16 fixed point. With this w at all four corners, as in the first warp, there is no
  // perspective.
  const XInt32 one = 0x10000;
  VqEmulateWarp(&screen, &rgb565.memory, x[0], y[0], one, x[1], y[1], one, x[2],
                y[2], one, x[3], y[3], one, 0, 0, PictureWidth, PictureHeight,
                0, 0, ScreenWidth, ScreenHeight, nullptr,
                VqScreenWarpRGB565RowFilter);
  // A trapezoid: the far (top) edge smaller, its corners with w = 2.
  VqEmulateWarp(&screen, &native.memory, 100 * 8, 10 * 8, 2 * one, 140 * 8,
                10 * 8, 2 * one, 156 * 8, 90 * 8, one, 84 * 8, 90 * 8, one, 0,
                0, PictureWidth, PictureHeight, 0, 0, ScreenWidth, ScreenHeight,
                nullptr, VqScreenWarpNativeRowFilterBlend);
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("screen_warps")));
}

// Anti-aliased polygons: a square with a square hole, and a pentagram whose
// self-intersections leave the centre empty (even-odd) or fill it
// (non-zero).
TEST_F(ScreenGallery, PolygonsWithHolesAndSelfIntersections) {
  Background();
  // Polygon coordinates are in 1/16 pixel: 8.5 becomes 136 and 10.25 becomes 164, so these edges
  // fall inside pixels and need anti-aliasing.
  auto P = [](double aX, double aY) {
    return std::pair<XInt32, XInt32>{(XInt32)(aX * 16), (XInt32)(aY * 16)};
  };
  auto Path =
      [](std::vector<std::vector<std::pair<XInt32, XInt32>>> aSubPaths) {
        std::vector<XInt32> edges;
        for (auto& sub : aSubPaths) {
          // Repeats the first point to close the outline, so the number of edges is one less than
          // the number of points. A square is written as 4 followed by five points, ten numbers.
          sub.push_back(sub.front());
          edges.push_back((XInt32)sub.size() - 1);
          for (auto [x, y] : sub) {
            edges.push_back(x);
            edges.push_back(y);
          }
        }
        // An edge count of zero ends the list of outlines.
        edges.push_back(0);
        return edges;
      };
  // The outer square runs clockwise on the screen and the inner one the other way. This shape is
  // filled with the non-zero rule, where the hole stays empty because the two windings cancel to
  // 0.
  std::vector<XInt32> frame =
      Path({{P(8.5, 10.25), P(52, 10.25), P(52, 60), P(8.5, 60)},
            {P(20, 22), P(20, 48), P(40.5, 48), P(40.5, 22)}});
  auto Star = [&](double aCx, double aCy, double aR) {
    std::vector<std::pair<XInt32, XInt32>> points;
    for (int i = 0; i < 5; i++) {
      // Starts at the top, a quarter turn back from the x axis as y grows downwards, and goes on
      // by 144 degrees, two fifths of a circle.
      double a = -1.5708 + i * 2.51327; // every second vertex
      points.push_back(P(aCx + aR * std::cos(a), aCy + aR * std::sin(a)));
    }
    return Path({points});
  };
  std::vector<XInt32> evenOdd = Star(90, 45, 30), nonZero = Star(130, 55, 28);
  XGradient white = Solid(VqPackColor(255, 255, 255, 230));
  XGradient black = Solid(VqPackColor(0, 0, 0, 255));
  XGradient ramp =
      Gradient(ScreenWidth, ScreenHeight, VqPackColor(255, 0, 255, 255),
               VqPackColor(0, 255, 255, 255), VqPackColor(255, 255, 0, 160),
               VqPackColor(255, 128, 0, 160));
  VqEmulateFillPolygon(&screen, frame.data(), 0, 0, 64, 70, 1, 1, &white, 0, 0,
                       VqScreenCopyAlpha8RowSolidBlend);
  // The flag after the anti-aliasing one selects the fill rule: 0 is even-odd, 1 non-zero. The
  // centre of a pentagram is wound twice, so it is empty here and filled in the next star.
  VqEmulateFillPolygon(&screen, evenOdd.data(), 55, 10, 70, 70, 1, 0, &black, 0,
                       0, VqScreenCopyAlpha8RowSolidBlend);
  VqEmulateFillPolygon(&screen, nonZero.data(), 100, 20, 60, 70, 1, 1, &ramp,
                       100, 20, VqScreenCopyAlpha8RowGradientBlend);
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("screen_polygons")));
}

// The PNG helper itself: every RGB565 value survives the trip through an
// 8-bit PNG, NATIVE and Alpha8 pixels too, and a difference is reported
// with its first pixel and count.
class PngHelper : public testing::Test {
protected:
  // The process id keeps test processes that run side by side from sharing a file. The path is
  // noted for removal before anything is written to it.
  std::string TempPath(const char* aName) {
    std::string path = testing::TempDir() + "tempix_" +
                       std::to_string(getpid()) + "_" + aName + ".png";
    paths.push_back(path);
    return path;
  }
  ~PngHelper() override {
    // Done in the destructor, so files also go when an assertion ends the test early. Removing a
    // path that was never written just fails, and the result is ignored.
    for (const std::string& path : paths)
      std::remove(path.c_str());
  }
  std::vector<std::string> paths;
};

TEST_F(PngHelper, EveryFormatSurvivesTheFileExactly) {
  // 65536 pixels of two bytes: value i is stored low byte first at column i % 256 of row i / 256.
  std::vector<uint8_t> rgb565(256 * 256 * 2);
  for (int i = 0; i < 65536; i++) {
    rgb565[2 * i] = (uint8_t)i;
    rgb565[2 * i + 1] = (uint8_t)(i >> 8);
  }
  std::vector<uint8_t> native(37 * 11 * 4), alpha(13 * 7);
  // A fixed seed gives the same pixels in each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (uint8_t& b : native)
    b = (uint8_t)random();
  for (uint8_t& b : alpha)
    b = (uint8_t)random();
  struct Case {
    const char* name;
    PixelFormat format;
    const std::vector<uint8_t>* pixels;
    int width, height;
  };
  for (Case c : {Case{"rgb565", PixelFormat::RGB565, &rgb565, 256, 256},
                 Case{"native", PixelFormat::Native, &native, 37, 11},
                 Case{"alpha8", PixelFormat::Alpha8, &alpha, 13, 7}}) {
    int rowBytes = c.width * pngimage::BytesPerPixel(c.format);
    Image image = pngimage::FromPixels(c.pixels->data(), rowBytes, c.width,
                                       c.height, c.format);
    std::string path = TempPath(c.name), error;
    ASSERT_TRUE(pngimage::WritePng(path, image, &error)) << error;
    Image back;
    ASSERT_TRUE(pngimage::ReadPng(path, &back, &error)) << error;
    // Two separate checks: the file gives back the same image, and the image converts back to the
    // very bytes it came from, which also covers widening RGB565 to 8 bits and narrowing it again.
    EXPECT_TRUE(pngimage::ImagesEqual(image, back)) << c.name;
    EXPECT_EQ(pngimage::ToPixels(back, c.format), *c.pixels) << c.name;
  }
  // Pure red in RGB565 widens to full red.
  uint16_t red = 0xF800;
  Image one = pngimage::FromPixels(&red, 2, 1, 1, PixelFormat::RGB565);
  EXPECT_EQ(one.Data, (std::vector<uint8_t>{255, 0, 0}));
  uint32_t color = 0x80FF2010;
  one = pngimage::FromPixels(&color, 4, 1, 1, PixelFormat::Native);
  // The colour is packed as alpha, red, green, blue from the top byte down; the image stores red
  // first and alpha last.
  EXPECT_EQ(one.Data, (std::vector<uint8_t>{0xFF, 0x20, 0x10, 0x80}));
}

TEST_F(PngHelper, DescribesTheFirstDifferenceAndCountsThem) {
  std::vector<uint8_t> a(5 * 4, 10), b(a);
  // Offset 13 is pixel (3, 2) and offset 16 is pixel (1, 3). The first difference is the first in
  // row order, so (3, 2) is named although the other lies further left.
  b[2 * 5 + 3] = 99;
  b[3 * 5 + 1] = 98;
  Image expected = pngimage::FromPixels(a.data(), 5, 5, 4, PixelFormat::Alpha8);
  Image actual = pngimage::FromPixels(b.data(), 5, 5, 4, PixelFormat::Alpha8);
  testing::AssertionResult result = pngimage::ImagesEqual(expected, actual);
  EXPECT_FALSE(result);
  EXPECT_EQ(std::string(result.message()),
            "2 of 20 pixels differ; the first at (3, 2): expected (v=10), got "
            "(v=99)");
  // The same bytes with one row fewer: a different size alone makes images unequal.
  Image smaller = pngimage::FromPixels(a.data(), 5, 5, 3, PixelFormat::Alpha8);
  EXPECT_FALSE(pngimage::ImagesEqual(expected, smaller));
  Image missing;
  std::string error;
  // This path was never written, so the read must fail with a message and not with an empty image.
  EXPECT_FALSE(pngimage::ReadPng(TempPath("missing"), &missing, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

} // namespace
} // namespace resource_test
