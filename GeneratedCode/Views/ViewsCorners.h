// The four corner colours every visual view keeps (stored bottom-left,
// bottom-right, top-right, top-left), set together and scaled by the
// opacity before they go to the canvas.
#pragma once

#include "vqcolor.h"
#include "vqtypes.h"

struct XCorners {
  XColor TL, TR, BR, BL;
};

// Whether any corner differed; all four take the value.
template <typename View>
inline bool ViewsSetCorners(View aView, XColor aValue) {
  if (!VqCompColor(aView->ColorBL, aValue) &&
      !VqCompColor(aView->ColorBR, aValue) &&
      !VqCompColor(aView->ColorTR, aValue) &&
      !VqCompColor(aView->ColorTL, aValue))
    return false;
  aView->ColorBL = aView->ColorBR = aView->ColorTR = aView->ColorTL = aValue;
  return true;
}

// Every alpha times aFactor / 256; red, green and blue stay.
inline XCorners ViewsScaleAlphas(XCorners aCorners, XInt32 aFactor) {
  aCorners.TL.Alpha = (XUInt8)((aCorners.TL.Alpha * aFactor) >> 8);
  aCorners.TR.Alpha = (XUInt8)((aCorners.TR.Alpha * aFactor) >> 8);
  aCorners.BR.Alpha = (XUInt8)((aCorners.BR.Alpha * aFactor) >> 8);
  aCorners.BL.Alpha = (XUInt8)((aCorners.BL.Alpha * aFactor) >> 8);
  return aCorners;
}

// Views without an Opacity of their own: only the owners' opacity counts.
inline XCorners ViewsScaleByOwners(XCorners aCorners, XInt32 aOpacity) {
  XInt32 a = aOpacity + 1;
  return a < 256 ? ViewsScaleAlphas(aCorners, a) : aCorners;
}

// Views with an Opacity: the view's and the owners' together.
inline XCorners ViewsScaleByOpacity(XCorners aCorners, XInt32 aOwnOpacity,
                                    XInt32 aOpacity) {
  XInt32 o = aOwnOpacity * (aOpacity + 1);
  return o < 65280 ? ViewsScaleAlphas(aCorners, (o >> 8) + 1) : aCorners;
}

// The corners of a view record, in the order the canvas takes them.
template <typename View>
inline XCorners ViewsCornersOf(View aView) {
  return {aView->ColorTL, aView->ColorTR, aView->ColorBR, aView->ColorBL};
}

template <typename View>
inline void ViewsWhiteCorners(View aView) {
  const XColor white = {255, 255, 255, 255};
  aView->ColorBL = aView->ColorBR = aView->ColorTR = aView->ColorTL = white;
}
