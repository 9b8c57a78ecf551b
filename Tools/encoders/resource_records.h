// Encoded bitmaps and fonts as the firmware's resource records in memory,
// for tests and benchmarks that link the firmware (its headers must be on
// the include path). Each object owns the arrays its record points to, so it
// neither copies nor moves.
#pragma once

#include <memory>

#include "bitmap_encoder.h"
#include "font_encoder.h"
#include "vqextbmp_RGB565.h"
#include "vqextfnt.h"

namespace encoders {

class BitmapResource {
public:
  explicit BitmapResource(BitmapData aData) : data(std::move(aData)) {
    for (const BitmapFrameRecord& f : data.Frames)
      frames.push_back({f.Opaque.X, f.Opaque.Y, f.Opaque.Width,
                        f.Opaque.Height, f.Pixel1, f.Pixel2});
    record = {data.MagicNo,     data.Format,      data.FrameWidth,
              data.FrameHeight, data.FrameDelay,  data.NoOfFrames,
              data.Mapping.data(), frames.data(), data.Pixel.data(),
              nullptr,          data.Clut.data(), data.Compressed,
              data.Name.c_str()};
  }
  BitmapResource(const BitmapResource&) = delete;
  BitmapResource& operator=(const BitmapResource&) = delete;

  const XBmpRes* Record() const { return &record; }
  // For tests that damage a record on purpose.
  XBmpRes& MutableRecord() { return record; }
  const BitmapData& Data() const { return data; }

private:
  BitmapData data;
  std::vector<XBmpFrameRes> frames;
  XBmpRes record;
};

class FontResource {
public:
  explicit FontResource(FontData aData) : data(std::move(aData)) {
    for (const GlyphRecord& g : data.Glyphs)
      glyphs.push_back({g.CharCode, g.OriginX, g.OriginY, g.Width, g.Height,
                        g.Advance, g.Pixel});
    record = {data.MagicNo,
              data.Ascent,
              data.Descent,
              data.Leading,
              data.NoOfColors,
              data.NoOfGlyphs(),
              glyphs.data(),
              data.Pixel.data(),
              data.KerningCodes.data(),
              data.KerningValues.data(),
              data.DefChar,
              0};
  }
  FontResource(const FontResource&) = delete;
  FontResource& operator=(const FontResource&) = delete;

  const XFntRes* Record() const { return &record; }
  XFntRes& MutableRecord() { return record; }
  const FontData& Data() const { return data; }

private:
  FontData data;
  std::vector<XFntGlyphRes> glyphs;
  XFntRes record;
};

inline std::unique_ptr<BitmapResource> MakeBitmap(const BitmapSource& aSource) {
  return std::make_unique<BitmapResource>(EncodeBitmap(aSource));
}

inline std::unique_ptr<FontResource> MakeFont(const FontSource& aSource) {
  return std::make_unique<FontResource>(EncodeFont(aSource));
}

} // namespace encoders
