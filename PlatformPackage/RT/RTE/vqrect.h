// Rectangle values. Point2 is exclusive: a rectangle is empty when Point2 is
// not right of and below Point1.
#pragma once

#include "vqpoint.h"

inline XRect VqNewRect(XInt32 aX1, XInt32 aY1, XInt32 aX2, XInt32 aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

inline XRect VqNewRect2Point(XPoint aPoint1, XPoint aPoint2) {
  return XRect{aPoint1, aPoint2};
}

// 0 when all four coordinates are equal, else 1.
inline int VqCompRect(XRect aRect1, XRect aRect2) {
  return VqCompPoint(aRect1.Point1, aRect2.Point1) ||
         VqCompPoint(aRect1.Point2, aRect2.Point2);
}

inline XBool VqIsPointInRect(XRect aRect, XPoint aPoint) {
  return aPoint.X >= aRect.Point1.X && aPoint.X < aRect.Point2.X &&
         aPoint.Y >= aRect.Point1.Y && aPoint.Y < aRect.Point2.Y;
}

inline XBool VqIsRectEmpty(XRect aRect) {
  return aRect.Point1.X >= aRect.Point2.X || aRect.Point1.Y >= aRect.Point2.Y;
}

inline XRect VqInflateRect(XRect aRect, XPoint aDelta) {
  return XRect{VqMovePointNeg(aRect.Point1, aDelta),
               VqMovePointPos(aRect.Point2, aDelta)};
}

inline XRect VqMoveRectPos(XRect aRect, XPoint aDelta) {
  return XRect{VqMovePointPos(aRect.Point1, aDelta),
               VqMovePointPos(aRect.Point2, aDelta)};
}

inline XRect VqMoveRectNeg(XRect aRect, XPoint aDelta) {
  return XRect{VqMovePointNeg(aRect.Point1, aDelta),
               VqMovePointNeg(aRect.Point2, aDelta)};
}

// Empty axes of the inputs count as 0..0; an empty result axis is 0..0.
XRect VqIntersectRect(XRect aRect1, XRect aRect2);

// As the intersection or the union, but an empty input yields the other.
XRect VqIntersectRect2(XRect aRect1, XRect aRect2);
XRect VqUnionRect(XRect aRect1, XRect aRect2);

inline XInt32 VqGetRectW(XRect aRect) {
  return aRect.Point2.X - aRect.Point1.X;
}

inline XInt32 VqGetRectH(XRect aRect) {
  return aRect.Point2.Y - aRect.Point1.Y;
}

inline XInt32 VqGetRectArea(XRect aRect) {
  return VqGetRectW(aRect) * VqGetRectH(aRect);
}

inline XPoint VqGetRectSize(XRect aRect) {
  return XPoint{VqGetRectW(aRect), VqGetRectH(aRect)};
}

// The rectangle's size at the origin.
inline XRect VqGetRectORect(XRect aRect) {
  return XRect{{0, 0}, VqGetRectSize(aRect)};
}

// Half the size, truncated toward zero, from Point1.
inline XPoint VqGetRectCenter(XRect aRect) {
  return XPoint{aRect.Point1.X + VqGetRectW(aRect) / 2,
                aRect.Point1.Y + VqGetRectH(aRect) / 2};
}

inline XRect VqSetRectX1(XRect aRect, XInt32 aValue) {
  aRect.Point1.X = aValue;
  return aRect;
}

inline XRect VqSetRectY1(XRect aRect, XInt32 aValue) {
  aRect.Point1.Y = aValue;
  return aRect;
}

inline XRect VqSetRectX2(XRect aRect, XInt32 aValue) {
  aRect.Point2.X = aValue;
  return aRect;
}

inline XRect VqSetRectY2(XRect aRect, XInt32 aValue) {
  aRect.Point2.Y = aValue;
  return aRect;
}

inline XRect VqSetRectPoint1(XRect aRect, XPoint aPoint) {
  aRect.Point1 = aPoint;
  return aRect;
}

inline XRect VqSetRectPoint2(XRect aRect, XPoint aPoint) {
  aRect.Point2 = aPoint;
  return aRect;
}

inline XRect VqSetRectW(XRect aRect, XInt32 aWidth) {
  aRect.Point2.X = aRect.Point1.X + aWidth;
  return aRect;
}

inline XRect VqSetRectH(XRect aRect, XInt32 aHeight) {
  aRect.Point2.Y = aRect.Point1.Y + aHeight;
  return aRect;
}

inline XRect VqSetRectSize(XRect aRect, XPoint aSize) {
  aRect.Point2 = VqMovePointPos(aRect.Point1, aSize);
  return aRect;
}

// Moves the rectangle so that Point1 lands on aPoint; the size stays.
inline XRect VqSetRectOrigin(XRect aRect, XPoint aPoint) {
  return XRect{aPoint, VqMovePointPos(aPoint, VqGetRectSize(aRect))};
}
