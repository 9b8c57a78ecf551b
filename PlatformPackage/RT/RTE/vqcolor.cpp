/*
 * Works out each channel in int, where sums and products cannot wrap, and narrows to 8 bits only
 * once the result lies in 0..255. Plus and minus share one per-channel helper, while both scaling
 * forms clamp their factor before a common multiply.
 */
#include "vqcolor.h"

// Applies a channel operation to red, green, blue and alpha alike.
template <typename Op>
static XColor EachChannel(XColor aColor1, XColor aColor2, Op aOp) {
  return XColor{
      aOp(aColor1.Red, aColor2.Red), aOp(aColor1.Green, aColor2.Green),
      aOp(aColor1.Blue, aColor2.Blue), aOp(aColor1.Alpha, aColor2.Alpha)};
}

XColor VqPlusColor(XColor aColor1, XColor aColor2) {
  return EachChannel(aColor1, aColor2, [](int a, int b) {
    int sum = a + b;
    return (XUInt8)(sum > 255 ? 255 : sum);
  });
}

XColor VqMinusColor(XColor aColor1, XColor aColor2) {
  return EachChannel(aColor1, aColor2, [](int a, int b) {
    int difference = a - b;
    return (XUInt8)(difference < 0 ? 0 : difference);
  });
}

XColor VqBlendColor(XColor aColor1, XColor aColor2) {
  int alpha = aColor2.Alpha;
  auto mix = [alpha](int a, int b) {
    // Weighted by the upper alpha: 100 at alpha 128 over 200 gives (200 * 127 + 100 * 128) / 255 =
    // 149.
    return (XUInt8)((a * (255 - alpha) + b * alpha) / 255);
  };
  // Alpha accumulates instead: 128 over 128 gives 255 - 127 * 127 / 255 = 192.
  return XColor{mix(aColor1.Red, aColor2.Red),
                mix(aColor1.Green, aColor2.Green),
                mix(aColor1.Blue, aColor2.Blue),
                (XUInt8)(255 - ((255 - aColor1.Alpha) * (255 - alpha)) / 255)};
}

static XColor Scaled(XColor aColor, int aFactor) {
  auto scale = [aFactor](int a) { return (XUInt8)(a * aFactor / 255); };
  return XColor{scale(aColor.Red), scale(aColor.Green), scale(aColor.Blue),
                scale(aColor.Alpha)};
}

XColor VqBlendColorInt(XColor aColor, XInt32 aAlpha) {
  return Scaled(aColor, aAlpha < 0 ? 0 : aAlpha > 255 ? 255 : aAlpha);
}

XColor VqBlendColorUInt(XColor aColor, XUInt32 aAlpha) {
  return Scaled(aColor, aAlpha > 255 ? 255 : (int)aAlpha);
}
