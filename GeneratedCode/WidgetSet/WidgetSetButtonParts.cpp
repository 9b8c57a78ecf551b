/*
 * Works out a button's bounds and the place of its face, and hands a look's values to the face and
 * label views. Each rectangle is settled one axis at a time by a helper that changes two
 * coordinates in place, so X and Y follow the same rules. The two show functions expect their view
 * to exist already, which WidgetSetNeedViews sees to.
 */
#include "WidgetSetButtonParts.h"

#include "ResourcesBitmap.h"
#include "vqrect.h"

// One axis of the size limits: aLow and aHigh are the button's alignment to
// that axis's edges.
static void LimitAxis(XInt32& a1, XInt32& a2, bool aLow, bool aHigh,
                      XInt32 aMin, XInt32 aMax) {
  XInt32 requested = a2 - a1;
  XInt32 size = requested > aMin ? requested : aMin;
  // The maximum is applied last and so wins over a larger minimum: aMin 60 with aMax 50 gives 50.
  if (aMax >= 1 && size > aMax) size = aMax;
  XInt32 d = size - requested;
  if (aLow && !aHigh) {
    a2 += d;
  } else if (aHigh && !aLow) {
    a1 -= d;
  } else {
    a1 -= d / 2;
    // Taken from the size, because d / 2 drops the odd unit: 10 to 31 with a minimum of 30 has d =
    // 9 and becomes 6 to 36.
    a2 = a1 + size;
  }
}

XRect WidgetSetLimitBounds(XRect aBounds, XSet aLayout, XPoint aMin,
                           XPoint aMax) {
  LimitAxis(aBounds.Point1.X, aBounds.Point2.X, aLayout & CoreLayoutAlignToLeft,
            aLayout & CoreLayoutAlignToRight, aMin.X, aMax.X);
  LimitAxis(aBounds.Point1.Y, aBounds.Point2.Y, aLayout & CoreLayoutAlignToTop,
            aLayout & CoreLayoutAlignToBottom, aMin.Y, aMax.Y);
  return aBounds;
}

// One axis of the face: stretched, at either edge or centred.
static void PlaceAxis(XInt32& a1, XInt32& a2, bool aResize, bool aLow,
                      bool aHigh, XInt32 aSize, XInt32 aFrame) {
  // Stretching takes precedence over both alignment bits.
  if (aResize) {
    a1 = 0;
    a2 = aSize;
  } else if (aLow && !aHigh) {
    a1 = 0;
    a2 = aFrame;
  } else if (aHigh && !aLow) {
    // Negative when the frame is larger than the button, so the face then sticks out at the low
    // edge.
    a1 = aSize - aFrame;
    a2 = aSize;
  } else {
    // Each half is rounded by itself: a frame of 25 in a size of 50 starts at 25 - 12 = 13.
    a1 = aSize / 2 - aFrame / 2;
    a2 = a1 + aFrame;
  }
}

XRect WidgetSetFaceArea(XSet aFaceLayout, const ResourcesBitmap aBitmap,
                        XPoint aSize) {
  XRect area = {{0, 0}, aSize};
  if (!aBitmap) return area;
  XPoint frame = aBitmap->FrameSize;
  PlaceAxis(area.Point1.X, area.Point2.X, aFaceLayout & CoreLayoutResizeHorz,
            aFaceLayout & CoreLayoutAlignToLeft,
            aFaceLayout & CoreLayoutAlignToRight, aSize.X, frame.X);
  PlaceAxis(area.Point1.Y, area.Point2.Y, aFaceLayout & CoreLayoutResizeVert,
            aFaceLayout & CoreLayoutAlignToTop,
            aFaceLayout & CoreLayoutAlignToBottom, aSize.Y, frame.Y);
  return area;
}

// A negative frame number plays the bitmap's animation.
void WidgetSetShowFace(ViewsFrame aFace, XSet aFaceLayout,
                       ResourcesBitmap aBitmap, XColor aTint, XInt32 aFrame,
                       XPoint aSize) {
  ViewsFrame__OnSetAnimated(aFace, aFrame < 0);
  ViewsFrame__OnSetColor(aFace, aTint);
  // A negative number has already chosen animation above and is passed on as 0.
  ViewsFrame__OnSetFrameNumber(aFace, aFrame > 0 ? aFrame : 0);
  ViewsFrame__OnSetBitmap(aFace, aBitmap);
  CoreRectView__OnSetBounds(aFace,
                            WidgetSetFaceArea(aFaceLayout, aBitmap, aSize));
}

void WidgetSetShowLabel(ViewsText aText, XRect aBounds, XSet aAlignment,
                        ResourcesFont aFont, XString aString, XColor aColor) {
  CoreRectView__OnSetBounds(aText, aBounds);
  ViewsText__OnSetAlignment(aText, aAlignment);
  ViewsText__OnSetWrapText(aText, 1);
  // As wrapped rows are not trimmed to the width, the ellipsis cut marks only dropped rows here.
  ViewsText__OnSetEllipsis(aText, 1);
  ViewsText__OnSetFont(aText, aFont);
  ViewsText__OnSetString(aText, aString);
  ViewsText__OnSetColor(aText, aColor);
}
