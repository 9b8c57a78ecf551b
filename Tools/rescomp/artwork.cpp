/*
 * Draws pictures by calculation and hands each one back as a frame for the encoders. DrawArt picks
 * the kind of art; for a background, and for a preview of one, the colour is worked out in
 * floating point at points of the picture, and DitherRgb565 turns it into a pixel only at the end.
 * Parameters arrive as text and are parsed at drawing time, so a bad number or colour comes up
 * here as an InputError. The names listed by a preview must have been checked beforehand, which
 * the description parser does after its last line.
 */
#include "artwork.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "icons.h"

namespace rescomp {
namespace {

// 8 x 8 ordered-dither thresholds: gradients turn into fine, regular
// patterns instead of bands, and the patterns repeat, which the LZW code
// compresses well.
constexpr int Bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

// The threshold, between 0 and 1, decides whether the fraction rounds up. Value 100 with aMax 31
// gives 12.16: over the 64 Bayer thresholds, 54 pixels get 12 and 10 get 13, so the area averages
// the true shade. The clamp matters because Background::At may return values below 0 or above 255.
int Quantise(double aValue, int aMax, double aThreshold) {
  int q = (int)std::floor(aValue / 255 * aMax + aThreshold);
  return q < 0 ? 0 : q > aMax ? aMax : q;
}

Rgb ParseColor(const BitmapDef& aBitmap, const std::string& aKey) {
  const std::string& text = aBitmap.Param(aKey);
  bool wellFormed = text.size() == 7 && text[0] == '#';
  // Each digit is tested first, because stoul would skip blanks, take a sign and stop quietly at
  // the first bad character.
  for (size_t i = 1; wellFormed && i < text.size(); i++)
    wellFormed = std::isxdigit((unsigned char)text[i]) != 0;
  if (!wellFormed)
    throw InputError(aBitmap.At, "bad colour '" + text + "' for " + aKey + " (#RRGGBB)");
  const unsigned value = (unsigned)std::stoul(text.substr(1), nullptr, 16);
  return {(double)(value >> 16 & 0xFF), (double)(value >> 8 & 0xFF), (double)(value & 0xFF)};
}

// Percentages, positions and seeds alike fit in these.
constexpr int MaxArtNumber = 1000000;

std::vector<int> ParseInts(const BitmapDef& aBitmap, const std::string& aKey,
                           size_t aCount) {
  std::vector<int> values;
  std::stringstream list(aBitmap.Param(aKey));
  std::string item;
  while (std::getline(list, item, ','))
    values.push_back(
        ParseNumber(item, aBitmap.At, "number for " + aKey, -MaxArtNumber, MaxArtNumber));
  if (values.size() != aCount)
    throw InputError(aBitmap.At, aKey + " takes " + std::to_string(aCount) +
                                     " number" + (aCount > 1 ? "s" : ""));
  return values;
}

// Names keep their order, which becomes the order of the frames. CheckArt has refused empty names,
// so there are as many names as the bitmap has Frames.
std::vector<std::string> ParseNames(const std::string& aList) {
  std::vector<std::string> names;
  std::stringstream list(aList);
  std::string item;
  while (std::getline(list, item, ','))
    names.push_back(item);
  return names;
}

// Eases 0..1 with zero slope at both ends, so neighbouring noise cells join without a visible
// crease; 0.25 becomes 0.15625.
double Smooth(double aT) {
  aT = aT < 0 ? 0 : aT > 1 ? 1 : aT;
  return aT * aT * (3 - 2 * aT);
}

Rgb Mix(const Rgb& aA, const Rgb& aB, double aT) {
  return {aA.R + (aB.R - aA.R) * aT, aA.G + (aB.G - aA.G) * aT,
          aA.B + (aB.B - aA.B) * aT};
}

// A value in -1..1 per lattice point, from an integer hash of it.
double Lattice(int aX, int aY, uint32_t aSeed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products hash
  // alike on every host.
  uint32_t h = (uint32_t)aX * 0x8DA6B343u ^ (uint32_t)aY * 0xD8163841u ^ aSeed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return (double)(h & 0xFFFF) / 32767.5 - 1;
}

// Smoothly interpolated lattice noise with cells of aCell pixels.
double Noise(double aX, double aY, double aCell, uint32_t aSeed) {
  double fx = aX / aCell, fy = aY / aCell;
  int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
  double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
  double top = Lattice(ix, iy, aSeed) + (Lattice(ix + 1, iy, aSeed) - Lattice(ix, iy, aSeed)) * tx;
  double bottom = Lattice(ix, iy + 1, aSeed) +
                  (Lattice(ix + 1, iy + 1, aSeed) - Lattice(ix, iy + 1, aSeed)) * tx;
  return top + (bottom - top) * ty;
}

// A background: a mostly vertical gradient, a soft glow of light, a gentle
// vignette and a faint cloudy texture, at a point of a aWidth x aHeight
// picture.
class Background {
public:
  explicit Background(const BitmapDef& aDef)
      : top(ParseColor(aDef, "top")), bottom(ParseColor(aDef, "bottom")),
        glow(ParseColor(aDef, "glow")), width(aDef.Width), height(aDef.Height) {
    std::vector<int> at = ParseInts(aDef, "glowat", 2);
    // Percent of the picture: glowat=50,25 on 480 x 272 puts the centre at 240, 68. The radius is
    // a share of the width on both axes, so the glow stays round.
    glowX = at[0] / 100.0 * width;
    glowY = at[1] / 100.0 * height;
    glowRadius = ParseInts(aDef, "glowsize", 1)[0] / 100.0 * width;
    texture = ParseInts(aDef, "texture", 1)[0];
    seed = (uint32_t)ParseInts(aDef, "seed", 1)[0];
    if (glowRadius <= 0 || texture < 0 || texture > 40)
      throw InputError(aDef.At, "glowsize must be positive, texture 0..40");
  }

  Rgb At(double aX, double aY) const {
    double u = aX / width, v = aY / height;
    Rgb c = Mix(top, bottom, Smooth(0.85 * v + 0.15 * u));
    double dx = (aX - glowX) / glowRadius, dy = (aY - glowY) / glowRadius;
    double d = dx * dx + dy * dy;
    // d is the squared distance in radii. The glow falls from 1 at the centre through 0.5625 at
    // half the radius to 0 at the rim, where its slope is zero too, so no ring shows.
    double g = d < 1 ? (1 - d) * (1 - d) : 0;
    c = {c.R + glow.R * g, c.G + glow.G * g, c.B + glow.B * g};
    double ex = u - 0.5, ey = v - 0.5;
    // Leaves the middle as it is and takes a corner down to 0.725.
    double vignette = 1 - 0.55 * (ex * ex + ey * ey);
    // The weights add up to 1, so the grain stays within texture / 10 levels either way, at most 4
    // for texture 40. The second seed gives the finer layer a pattern of its own.
    double grain = texture / 10.0 *
                   (Noise(aX, aY, 90, seed) * 0.6 + Noise(aX, aY, 23, seed + 1) * 0.4);
    return {c.R * vignette + grain, c.G * vignette + grain, c.B * vignette + grain};
  }

private:
  Rgb top, bottom, glow;
  double width, height, glowX = 0, glowY = 0, glowRadius = 0;
  int texture = 0;
  uint32_t seed = 0;
};

encoders::BitmapFrame Frame(const BitmapDef& aBitmap, std::vector<uint32_t> aPixels) {
  encoders::BitmapFormat format = aBitmap.PixelFormat == Format::RGB565
                                      ? encoders::BitmapFormat::RGB565
                                      : encoders::BitmapFormat::Alpha8;
  encoders::BitmapFrame frame;
  // Must come before the move, which takes the pixels out of aPixels.
  frame.Opaque = encoders::FullyOpaqueRect(format, aBitmap.Width, aBitmap.Height, aPixels);
  frame.Pixels = std::move(aPixels);
  return frame;
}

encoders::BitmapFrame DrawBackground(const BitmapDef& aBitmap) {
  Background art(aBitmap);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < aBitmap.Height; y++)
    for (int x = 0; x < aBitmap.Width; x++)
      pixels.push_back(DitherRgb565(art.At(x + 0.5, y + 0.5), x, y));
  return Frame(aBitmap, std::move(pixels));
}

// The background scaled down: each pixel averages 4 x 4 samples of the
// area it covers.
encoders::BitmapFrame DrawPreview(const BitmapDef& aPreview, const BitmapDef& aOf) {
  Background art(aOf);
  double sx = (double)aOf.Width / aPreview.Width, sy = (double)aOf.Height / aPreview.Height;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < aPreview.Height; y++)
    for (int x = 0; x < aPreview.Width; x++) {
      Rgb sum;
      for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
          // A background 480 wide in a preview 120 wide makes sx 4: pixel 0 then samples at 0.5,
          // 1.5, 2.5 and 3.5, the very centres DrawBackground uses.
          Rgb c = art.At((x + (i + 0.5) / 4) * sx, (y + (j + 0.5) / 4) * sy);
          sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
        }
      pixels.push_back(DitherRgb565({sum.R / 16, sum.G / 16, sum.B / 16}, x, y));
    }
  return Frame(aPreview, std::move(pixels));
}

} // namespace

uint32_t DitherRgb565(const Rgb& aColor, int aX, int aY) {
  // The half step keeps t between 1/128 and 127/128, so a channel of exactly 0 stays 0 and one of
  // 255 gives the maximum, without stray dots.
  double t = (Bayer[aY & 7][aX & 7] + 0.5) / 64;
  return (uint32_t)(Quantise(aColor.R, 31, t) << 11 | Quantise(aColor.G, 63, t) << 5 |
                    Quantise(aColor.B, 31, t));
}

std::vector<encoders::BitmapFrame> DrawArt(const BitmapDef& aBitmap,
                                           const Description& aAll) {
  std::vector<encoders::BitmapFrame> frames;
  if (aBitmap.Art == "white") {
    for (int f = 0; f < aBitmap.Frames; f++)
      frames.push_back(Frame(aBitmap, std::vector<uint32_t>(
                                          (size_t)aBitmap.Width * aBitmap.Height, 255)));
  } else if (aBitmap.Art == "background") {
    frames.push_back(DrawBackground(aBitmap));
  } else if (aBitmap.Art == "preview") {
    // FindBitmap has a result for each name, since CheckPreview has refused names that are not
    // backgrounds.
    for (const std::string& name : ParseNames(aBitmap.Param("of")))
      frames.push_back(DrawPreview(aBitmap, *aAll.FindBitmap(name)));
  } else if (aBitmap.Art == "icons") {
    if (aBitmap.Width != aBitmap.Height)
      throw InputError(aBitmap.At, "icons are square");
    for (const std::string& name : ParseNames(aBitmap.Param("icons"))) {
      std::vector<uint32_t> pixels;
      if (!DrawIcon(name, aBitmap.Width, &pixels))
        throw InputError(aBitmap.At, "unknown icon '" + name + "'");
      frames.push_back(Frame(aBitmap, std::move(pixels)));
    }
  } else {
    throw InputError(aBitmap.At, "unknown art '" + aBitmap.Art + "'");
  }
  return frames;
}

} // namespace rescomp
