// The row worker templates of the pixel driver. Every worker is one of four
// loops (set pixel, fill, copy, warp) over one pixel operation; the
// destination kind, the source format, the colour source, blending and
// filtering are template parameters. Included by the driver only.
#pragma once

#include "vqextpxl_RGB565.h"
#include "vqextrte.h"
#include "vqpixelpairs.h"

namespace vqpixel {

enum class Dst { Native, Screen };
// Fill draws the paint colour itself; the others fetch a source pixel.
enum class Src { Fill, Native, Index8, Alpha8, RGB565 };
// None: plain copy; Solid: the row gradient's first colour; Gradient:
// stepped per pixel (rows) or evaluated in source space (warps).
enum class Paint { None, Solid, Gradient };

constexpr XUInt32 RB = 0x00FF00FF;
constexpr XUInt32 RB565 = 0xF81F;
constexpr XUInt32 G565 = 0x07E0;

template <Src S>
constexpr int SrcBytes = S == Src::Native   ? 4
                         : S == Src::RGB565 ? 2
                                            : 1;

// --- Conversions -----------------------------------------------------------

inline XUInt32 NativeTo565(XUInt32 aPixel) {
  return ((aPixel >> 8) & 0xF800) | ((aPixel >> 5) & G565) |
         ((aPixel >> 3) & 0x1F);
}

inline XUInt32 RGB565ToNative(XUInt32 aPixel) {
  XUInt32 r = aPixel >> 11, g = (aPixel >> 5) & 0x3F, b = aPixel & 0x1F;
  return 0xFF000000 | (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 |
         (b << 3 | b >> 2);
}

// Red and blue under one mask, green under the other.
inline XUInt32 Scale565(XUInt32 aPixel, XUInt32 aWeight) {
  return ((((aPixel & RB565) * aWeight) >> 6) & RB565) |
         ((((aPixel & G565) * aWeight) >> 6) & G565);
}

inline XUInt32 Mix565(XUInt32 aSrc, XUInt32 aDst, XUInt32 aWeight) {
  XUInt32 inv = 64 - aWeight;
  return ((((aSrc & RB565) * aWeight + (aDst & RB565) * inv) >> 6) & RB565) |
         ((((aSrc & G565) * aWeight + (aDst & G565) * inv) >> 6) & G565);
}

// --- Blending onto a NATIVE pixel ------------------------------------------

// Undoes the weighting of the channels by the result alpha. Red and blue are
// scaled one by one: their packed product would not fit 32 bits.
inline XUInt32 Normalise(XUInt32 aRB, XUInt32 aG, XUInt32 aFactor) {
  XUInt32 r = (((aRB >> 16) * aFactor) >> 8) & 0xFF;
  XUInt32 b = (((aRB & 0xFF) * aFactor) >> 8) & 0xFF;
  XUInt32 g = ((aG * aFactor) >> 8) & 0xFF;
  return r << 16 | g << 8 | b;
}

// Plain "over" of aSrc with its own alpha.
inline XUInt32 BlendPlain(XUInt32 aDst, XUInt32 aSrc) {
  XUInt32 a = aSrc >> 24;
  if (a == 255) return aSrc;
  if (a == 0) return aDst;
  XUInt32 da = aDst >> 24;
  if (da == 0) return aSrc;
  XUInt32 sw = a + 1;
  XUInt32 dw = ((da + 1) * (256 - sw)) >> 8;
  XUInt32 t = a + dw;
  XUInt32 rb = (((aSrc & RB) * sw + (aDst & RB) * dw) >> 8) & RB;
  XUInt32 g = (((aSrc >> 8) & 0xFF) * sw + ((aDst >> 8) & 0xFF) * dw) >> 8;
  if (t <= 254) return Normalise(rb, g, VqColorNormTable[t]) | t << 24;
  return rb | g << 8 | t << 24;
}

// Modulated "over": the source weight aSw (1..256) is already the product
// of modulation and source alpha; the colour's own alpha is ignored.
inline XUInt32 BlendModulated(XUInt32 aDst, XUInt32 aSrc, XUInt32 aSw) {
  XUInt32 da = aDst >> 24;
  XUInt32 dw = da ? ((da + 1) * (256 - aSw)) >> 8 : 0;
  XUInt32 t = aSw + dw;
  if (t == 0) return 0;
  XUInt32 rb = (((aSrc & RB) * aSw + (aDst & RB) * dw) >> 8) & RB;
  XUInt32 g = (((aSrc >> 8) & 0xFF) * aSw + ((aDst >> 8) & 0xFF) * dw) >> 8;
  if (t <= 255)
    return Normalise(rb, g, VqColorNormTable[t - 1]) | (t - 1) << 24;
  return rb | g << 8 | 0xFF000000;
}

// --- One pixel -------------------------------------------------------------
// aPixel: the fetched source (a NATIVE word, an ALPHA8 coverage, or for
// Raw565 the RGB565 value itself); aColor: the paint colour as a NATIVE
// word; aMod: the modulation alpha.

template <Src S, Paint P, bool Blend>
inline void PutNative(XUInt32* aDst, XUInt32 aPixel, XUInt32 aColor,
                      XUInt32 aMod) {
  if constexpr (S == Src::Fill) {
    *aDst = Blend ? BlendPlain(*aDst, aColor) : aColor;
  } else if constexpr (P == Paint::None) {
    *aDst = Blend ? BlendPlain(*aDst, aPixel) : aPixel;
  } else if constexpr (S == Src::Alpha8) {
    XUInt32 c = aPixel;
    if constexpr (!Blend) {
      *aDst = c == 0     ? 0
              : c == 255 ? aColor
                         : (aColor & 0xFFFFFF) | ((aMod * (c + 1)) >> 8) << 24;
    } else {
      if (c == 0 || aMod == 0) return;
      if (c == 255 && aMod == 255)
        *aDst = aColor;
      else
        *aDst = BlendModulated(*aDst, aColor, ((aMod + 1) * (c + 1)) >> 8);
    }
  } else if constexpr (S == Src::RGB565) {
    // Opaque source: the modulation alone is the weight. m + 1 would be 256
    // for an opaque colour, which is not a copy mode of RGB565 sources;
    // keep it a valid alpha anyway.
    if constexpr (!Blend)
      *aDst = (aPixel & 0xFFFFFF) | (aMod < 255 ? aMod + 1 : 255) << 24;
    else
      *aDst = BlendModulated(*aDst, aPixel, aMod + 1);
  } else {
    XUInt32 a = aPixel >> 24;
    if constexpr (!Blend) {
      *aDst = (aPixel & 0xFFFFFF) | (((aMod + 1) * a) >> 8) << 24;
    } else {
      if (a == 0) return;
      *aDst = BlendModulated(*aDst, aPixel, ((aMod + 1) * (a + 1)) >> 8);
    }
  }
}

// The screen has no alpha: without blending the source is composited over
// black, with blending mixed by 6-bit weights.
template <Src S, Paint P, bool Blend, bool Raw565 = false>
inline void PutScreen(XUInt16* aDst, XUInt32 aPixel, XUInt32 aColor,
                      XUInt32 aMod) {
  if constexpr (S == Src::Fill || (P == Paint::None && S != Src::RGB565)) {
    XUInt32 c = S == Src::Fill ? aColor : aPixel;
    XUInt32 a6 = c >> 26;
    if constexpr (!Blend) {
      *aDst = (XUInt16)(a6 ? Scale565(NativeTo565(c), a6 + 1) : 0);
    } else {
      if (a6 == 0) return;
      *aDst = (XUInt16)(a6 == 63 ? NativeTo565(c)
                                 : Mix565(NativeTo565(c), *aDst, a6 + 1));
    }
  } else if constexpr (S == Src::RGB565) {
    XUInt32 p = Raw565 ? aPixel : NativeTo565(aPixel);
    if constexpr (P == Paint::None) {
      *aDst = (XUInt16)p;
    } else {
      XUInt32 w = (aMod >> 2) + 1;
      *aDst = (XUInt16)(Blend ? Mix565(p, *aDst, w) : Scale565(p, w));
    }
  } else if constexpr (S == Src::Alpha8) {
    XUInt32 c = aPixel, m6 = aMod >> 2;
    if constexpr (!Blend) {
      if (c < 4)
        *aDst = 0;
      else if (c >= 252 && m6 == 63)
        *aDst = (XUInt16)NativeTo565(aColor);
      else
        *aDst = (XUInt16)Scale565(NativeTo565(aColor),
                                  (((c >> 2) + 1) * (m6 + 1)) >> 6);
    } else {
      if (c < 4 || m6 == 0) return;
      if (c >= 252 && m6 == 63)
        *aDst = (XUInt16)NativeTo565(aColor);
      else
        *aDst = (XUInt16)Mix565(NativeTo565(aColor), *aDst,
                                (((c >> 2) + 1) * (m6 + 1)) >> 6);
    }
  } else {
    XUInt32 a = aPixel >> 24, m6 = aMod >> 2;
    if constexpr (!Blend) {
      *aDst = (XUInt16)Scale565(NativeTo565(aPixel), ((m6 + 1) * (a + 1)) >> 8);
    } else {
      XUInt32 a6 = a >> 2;
      if (a6 == 0) return;
      *aDst = (XUInt16)Mix565(NativeTo565(aPixel), *aDst,
                              ((m6 + 1) * (a6 + 1)) >> 6);
    }
  }
}

template <Dst D, Src S, Paint P, bool Blend, bool Raw565 = false>
inline void Put(void* aDst, XUInt32 aPixel, XUInt32 aColor, XUInt32 aMod) {
  if constexpr (D == Dst::Native)
    PutNative<S, P, Blend>((XUInt32*)aDst, aPixel, aColor, aMod);
  else
    PutScreen<S, P, Blend, Raw565>((XUInt16*)aDst, aPixel, aColor, aMod);
}

template <Dst D>
constexpr int DstBytes = D == Dst::Native ? 4 : 2;

// --- Source fetch ----------------------------------------------------------

template <Src S, bool Raw565 = false>
inline XUInt32 Fetch(const XUInt8* aPixel, const XUInt32* aClut) {
  if constexpr (S == Src::Native) return *(const XUInt32*)aPixel;
  if constexpr (S == Src::Index8) return aClut[*aPixel];
  if constexpr (S == Src::Alpha8) return *aPixel;
  if constexpr (S == Src::RGB565) {
    XUInt32 p = *(const XUInt16*)aPixel;
    return Raw565 ? p : RGB565ToNative(p);
  }
  return 0;
}

// --- Colour of a row -------------------------------------------------------

inline XUInt32 ChannelsToNative(XInt32 aR, XInt32 aG, XInt32 aB, XInt32 aA) {
  return ((XUInt32)aR >> 20 & 0xFF) << 16 | ((XUInt32)aG >> 20 & 0xFF) << 8 |
         ((XUInt32)aB >> 20 & 0xFF) | ((XUInt32)aA >> 20 & 0xFF) << 24;
}

// The paint of a row gradient. Copies of coloured sources step only the
// alpha (their modulation); fills and ALPHA8 sources step all channels.
template <Paint P, bool AllChannels>
struct RowPaint {
  XInt32 R = 0, G = 0, B = 0, A = 0;
  XInt32 DR = 0, DG = 0, DB = 0, DA = 0;

  explicit RowPaint(const XGradient* aGradient) {
    if (P == Paint::None || !aGradient) return;
    R = aGradient->R0, G = aGradient->G0, B = aGradient->B0;
    A = aGradient->A0;
    if (P == Paint::Gradient) {
      DR = aGradient->R1, DG = aGradient->G1, DB = aGradient->B1;
      DA = aGradient->A1;
    }
  }
  XUInt32 Color() const { return ChannelsToNative(R, G, B, A); }
  XUInt32 Alpha() const { return (XUInt32)A >> 20 & 0xFF; }
  void Step() {
    if constexpr (P == Paint::Gradient) {
      A += DA;
      if constexpr (AllChannels) R += DR, G += DG, B += DB;
    }
  }
};

// --- The four loops --------------------------------------------------------

template <Dst D, bool Blend>
inline void SetPixel(XSurfaceMemory* aDst, XInt32 aX, XInt32 aY,
                     const XGradient* aGradient) {
  RowPaint<Paint::Solid, true> paint(aGradient);
  XUInt8* p = (XUInt8*)aDst->Pixel1 + aX * aDst->Pitch1X + aY * aDst->Pitch1Y;
  Put<D, Src::Fill, Paint::Solid, Blend>(p, 0, paint.Color(), 0);
}

// Long runs in blocks of eight stores: the loop's own instructions would
// otherwise cost as much as the stores.
inline void StorePairs(XUInt32* aDst, XUInt32 aValue, XInt32 aCount) {
  XInt32 i = 0;
  for (; i + 8 <= aCount; i += 8) {
    aDst[i] = aValue, aDst[i + 1] = aValue, aDst[i + 2] = aValue;
    aDst[i + 3] = aValue, aDst[i + 4] = aValue, aDst[i + 5] = aValue;
    aDst[i + 6] = aValue, aDst[i + 7] = aValue;
  }
  for (; i < aCount; i++)
    aDst[i] = aValue;
}

// A run of one RGB565 value: two pixels per 32-bit store once the start is
// aligned.
inline void StoreScreenRun(XUInt16* aDst, XUInt32 aPixel, XInt32 aCount) {
  if (aCount > 0 && ((XUInt32)(uintptr_t)aDst & 2))
    *aDst++ = (XUInt16)aPixel, aCount--;
  StorePairs((XUInt32*)aDst, aPixel | aPixel << 16, aCount >> 1);
  if (aCount & 1) aDst[aCount - 1] = (XUInt16)aPixel;
}

// One colour blended over a screen row, a word of two pixels per step.
inline void BlendScreenRun(XUInt16* aDst, XUInt32 aColor, XInt32 aCount) {
  XUInt32 a6 = aColor >> 26, s = NativeTo565(aColor);
  if (a6 == 0) return;
  if (a6 == 63) return StoreScreenRun(aDst, s, aCount);
  PairMix mix(s, a6 + 1);
  ForPairs(
      aDst, aCount,
      [&](XUInt16* aOne) { *aOne = (XUInt16)Mix565(s, *aOne, a6 + 1); },
      [&](XUInt32* aTwo) { *aTwo = mix.Mix(*aTwo); });
}

template <Dst D, Paint P, bool Blend>
inline void FillRow(XSurfaceMemory* aDst, XInt32 aWidth,
                    const XGradient* aGradient) {
  RowPaint<P, true> paint(aGradient);
  if constexpr (P == Paint::Solid && !Blend && D == Dst::Native) {
    StorePairs((XUInt32*)aDst->Pixel1, paint.Color(), aWidth);
  } else if constexpr (P == Paint::Solid && !Blend) {
    XUInt16 c;
    PutScreen<Src::Fill, P, false>(&c, 0, paint.Color(), 0);
    StoreScreenRun((XUInt16*)aDst->Pixel1, c, aWidth);
  } else if constexpr (P == Paint::Solid && D == Dst::Screen) {
    BlendScreenRun((XUInt16*)aDst->Pixel1, paint.Color(), aWidth);
  } else {
    XUInt8* d = (XUInt8*)aDst->Pixel1;
    for (XInt32 i = 0; i < aWidth; i++, d += DstBytes<D>) {
      Put<D, Src::Fill, P, Blend>(d, 0, paint.Color(), 0);
      paint.Step();
    }
  }
}

// Coverage blended over a screen row in one colour, as PutScreen does it
// pixel by pixel. Gaps without coverage are stepped over four pixels at a
// time; a run of full coverage has one weight, and long runs go two pixels
// a word. A pixel's mix is written as D * 64 + (S - D) * w, the same sum as
// S * w + D * (64 - w) with one multiply less. An opaque colour (m6 = 63)
// has a loop of its own: its weight is the coverage's alone.
template <bool Opaque>
inline void BlendCoverage(XUInt16* aDst, const XUInt8* aCoverage,
                          XUInt32 aColor, XInt32 aCount) {
  XUInt32 m1 = (aColor >> 26) + 1, s = NativeTo565(aColor);
  XUInt32 sRB = s & RB565, sG = s & G565;
  auto mix = [&](XInt32 aPixel, XUInt32 aWeight) {
    XUInt32 d = aDst[aPixel], dRB = d & RB565, dG = d & G565;
    XUInt32 rb = (dRB << 6) + (sRB - dRB) * aWeight;
    XUInt32 g = (dG << 6) + (sG - dG) * aWeight;
    aDst[aPixel] = (XUInt16)(((rb >> 6) & RB565) | ((g >> 6) & G565));
  };
  for (XInt32 i = 0; i < aCount;) {
    XUInt32 c = aCoverage[i];
    if (c < 4) {
      for (i++; i + 4 <= aCount && !(LoadWord(aCoverage + i) & 0xFCFCFCFC);)
        i += 4;
    } else if (c >= 252) {
      XInt32 end = i + 1;
      while (end < aCount && aCoverage[end] >= 252)
        end++;
      if (end - i >= 8)
        BlendScreenRun(aDst + i, aColor, end - i);
      else if (Opaque)
        for (; i < end; i++)
          aDst[i] = (XUInt16)s;
      else
        for (; i < end; i++)
          mix(i, m1);
      i = end;
    } else {
      mix(i++, Opaque ? (c >> 2) + 1 : (((c >> 2) + 1) * m1) >> 6);
    }
  }
}

inline void BlendCoverageRun(XUInt16* aDst, const XUInt8* aCoverage,
                             XUInt32 aColor, XInt32 aCount) {
  XUInt32 m6 = aColor >> 26;
  if (m6 == 63)
    BlendCoverage<true>(aDst, aCoverage, aColor, aCount);
  else if (m6)
    BlendCoverage<false>(aDst, aCoverage, aColor, aCount);
}

template <Dst D, Src S, Paint P, bool Blend>
inline void CopyRow(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aWidth,
                    const XGradient* aGradient) {
  if constexpr (P == Paint::None && !Blend &&
                ((D == Dst::Native && S == Src::Native) ||
                 (D == Dst::Screen && S == Src::RGB565))) {
    if (aWidth > 0) VqCopy(aDst->Pixel1, aSrc->Pixel1, aWidth * DstBytes<D>);
  } else if constexpr (D == Dst::Screen && S == Src::Alpha8 &&
                       P == Paint::Solid && Blend) {
    BlendCoverageRun((XUInt16*)aDst->Pixel1, (const XUInt8*)aSrc->Pixel1,
                     RowPaint<P, true>(aGradient).Color(), aWidth);
  } else {
    constexpr bool raw = D == Dst::Screen && S == Src::RGB565;
    RowPaint<P, S == Src::Alpha8> paint(aGradient);
    XUInt8* d = (XUInt8*)aDst->Pixel1;
    const XUInt8* s = (const XUInt8*)aSrc->Pixel1;
    const XUInt32* clut = aSrc->Clut;
    for (XInt32 i = 0; i < aWidth; i++, d += DstBytes<D>, s += SrcBytes<S>) {
      Put<D, S, P, Blend, raw>(d, Fetch<S, raw>(s, clut), paint.Color(),
                               paint.Alpha());
      paint.Step();
    }
  }
}

// Value of one channel of a full gradient at the source pixel (x, y).
inline XInt32 GradientChannel(const XGradient* aGradient, XInt32 aX0,
                              XInt32 aX1, XInt32 aX2, XInt32 aX3, XInt32 aX,
                              XInt32 aY) {
  XInt32 left = aX0, right = aX2;
  if (aGradient->IsVertical && aY > 0) left += aY * aX1, right += aY * aX3;
  if (aGradient->IsHorizontal && aX > 0)
    return (left & 0xFF00000) +
           aX * aGradient->InvWidth * ((right >> 20) - (left >> 20));
  return left;
}

// The paint of a warp: the full gradient evaluated at the sampled source
// pixel, or its constant colour.
template <Paint P, bool AllChannels>
struct WarpPaint {
  const XGradient* Gradient = nullptr;
  bool Varies = false;
  XUInt32 Col = 0, Mod = 0;

  explicit WarpPaint(const XGradient* aGradient) : Gradient(aGradient) {
    if (P == Paint::None || !aGradient) return;
    Varies = aGradient->IsVertical || aGradient->IsHorizontal;
    Col = ChannelsToNative(aGradient->R0, aGradient->G0, aGradient->B0,
                           aGradient->A0);
    Mod = Col >> 24;
  }
  void At(XInt32 aX, XInt32 aY) {
    if (P == Paint::None || !Varies) return;
    const XGradient* g = Gradient;
    if (aX > g->Width) aX = g->Width;
    if (aY > g->Height) aY = g->Height;
    XInt32 a = GradientChannel(g, g->A0, g->A1, g->A2, g->A3, aX, aY);
    if constexpr (AllChannels)
      Col = ChannelsToNative(
          GradientChannel(g, g->R0, g->R1, g->R2, g->R3, aX, aY),
          GradientChannel(g, g->G0, g->G1, g->G2, g->G3, aX, aY),
          GradientChannel(g, g->B0, g->B1, g->B2, g->B3, aX, aY), a);
    Mod = (XUInt32)a >> 20 & 0xFF;
    if constexpr (AllChannels) Col = (Col & 0xFFFFFF) | Mod << 24;
  }
};

// Four neighbours weighted in 1/16 pixel. Colours are not premultiplied,
// so alpha is weighted like the other channels.
template <Src S>
inline XUInt32 Bilinear(const XUInt8* aSrc, XInt32 aPitch, const XUInt32* aClut,
                        XInt32 aX0, XInt32 aX1, XInt32 aY0, XInt32 aY1,
                        XUInt32 aFx, XUInt32 aFy) {
  const XUInt8* row0 = aSrc + aY0 * aPitch;
  const XUInt8* row1 = aSrc + aY1 * aPitch;
  constexpr int bpp = SrcBytes<S>;
  XUInt32 p00 = Fetch<S>(row0 + aX0 * bpp, aClut);
  XUInt32 p10 = Fetch<S>(row0 + aX1 * bpp, aClut);
  XUInt32 p01 = Fetch<S>(row1 + aX0 * bpp, aClut);
  XUInt32 p11 = Fetch<S>(row1 + aX1 * bpp, aClut);
  XUInt32 w10 = aFx * (16 - aFy), w01 = aFy * (16 - aFx), w11 = aFx * aFy;
  XUInt32 w00 = 256 - w10 - w01 - w11;
  if constexpr (S == Src::Alpha8) {
    return (w00 * p00 + w10 * p10 + w01 * p01 + w11 * p11) >> 8;
  } else {
    XUInt32 rb = ((w00 * (p00 & RB) + w10 * (p10 & RB) + w01 * (p01 & RB) +
                   w11 * (p11 & RB)) >>
                  8) &
                 RB;
    XUInt32 ag = (w00 * ((p00 >> 8) & RB) + w10 * ((p10 >> 8) & RB) +
                  w01 * ((p01 >> 8) & RB) + w11 * ((p11 >> 8) & RB)) &
                 0xFF00FF00;
    return rb | ag;
  }
}

inline XInt32 ClampIndex(XInt32 aValue, XInt32 aSize) {
  return aValue < 0 ? 0 : aValue >= aSize ? aSize - 1 : aValue;
}

template <Dst D, Src S, Paint P, bool Blend, bool Filter>
inline void WarpRow(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aWidth,
                    XInt32 aS, XInt32 aT, XInt32 aSStep, XInt32 aTStep,
                    XInt32 aSrcWidth, XInt32 aSrcHeight,
                    const XGradient* aGradient) {
  constexpr bool raw = D == Dst::Screen && S == Src::RGB565 && !Filter;
  WarpPaint<P, S == Src::Alpha8> paint(aGradient);
  XUInt8* d = (XUInt8*)aDst->Pixel1;
  const XUInt8* src = (const XUInt8*)aSrc->Pixel1;
  XInt32 pitch = aSrc->Pitch1Y;
  const XUInt32* clut = aSrc->Clut;
  for (XInt32 i = 0; i < aWidth; i++, d += DstBytes<D>) {
    XInt32 x = (aSrcWidth * (aS >> 12)) >> 16;
    XInt32 y = (aSrcHeight * (aT >> 12)) >> 16;
    XUInt32 pixel;
    if constexpr (Filter) {
      // Half a pixel back so that samples fall on pixel centres; the edge
      // pixels repeat outside the source.
      XInt32 xf = ((aSrcWidth * (aS >> 12)) >> 12) - 8;
      XInt32 yf = ((aSrcHeight * (aT >> 12)) >> 12) - 8;
      XInt32 x0 = xf >> 4, y0 = yf >> 4;
      pixel = Bilinear<S>(
          src, pitch, clut, ClampIndex(x0, aSrcWidth),
          ClampIndex(x0 + 1, aSrcWidth), ClampIndex(y0, aSrcHeight),
          ClampIndex(y0 + 1, aSrcHeight), (XUInt32)xf & 15, (XUInt32)yf & 15);
    } else {
      pixel = Fetch<S, raw>(src + y * pitch + x * SrcBytes<S>, clut);
    }
    paint.At(x, y);
    Put<D, S, P, Blend, raw>(d, pixel, paint.Col, paint.Mod);
    aS += aSStep;
    aT += aTStep;
  }
}

} // namespace vqpixel
