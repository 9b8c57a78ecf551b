// Colour values: construction, channel arithmetic, blending and comparison.
// Channels are 0..255 integers; divisions truncate.
#pragma once

#include "vqtypes.h"

inline XColor VqNewColor(XUInt8 aRed, XUInt8 aGreen, XUInt8 aBlue,
                         XUInt8 aAlpha) {
  return XColor{aRed, aGreen, aBlue, aAlpha};
}

// Per channel, alpha included, saturating at 255 and at 0.
XColor VqPlusColor(XColor aColor1, XColor aColor2);
XColor VqMinusColor(XColor aColor1, XColor aColor2);

// aColor2 laid over aColor1.
XColor VqBlendColor(XColor aColor1, XColor aColor2);

// Every channel, alpha included, scaled by aAlpha / 255 with aAlpha clamped
// to 0..255 (the unsigned form only needs the upper clamp).
XColor VqBlendColorInt(XColor aColor, XInt32 aAlpha);
XColor VqBlendColorUInt(XColor aColor, XUInt32 aAlpha);

// The low 8 bits of the value replace one channel.
inline XColor VqSetColorRed(XColor aColor, XInt32 aValue) {
  aColor.Red = (XUInt8)aValue;
  return aColor;
}

inline XColor VqSetColorGreen(XColor aColor, XInt32 aValue) {
  aColor.Green = (XUInt8)aValue;
  return aColor;
}

inline XColor VqSetColorBlue(XColor aColor, XInt32 aValue) {
  aColor.Blue = (XUInt8)aValue;
  return aColor;
}

inline XColor VqSetColorAlpha(XColor aColor, XInt32 aValue) {
  aColor.Alpha = (XUInt8)aValue;
  return aColor;
}

// 0 when equal, else 1.
inline int VqCompColor(XColor aColor1, XColor aColor2) {
  return aColor1.Red != aColor2.Red || aColor1.Green != aColor2.Green ||
         aColor1.Blue != aColor2.Blue || aColor1.Alpha != aColor2.Alpha;
}
