// Point values: construction, comparison and offset arithmetic.
#pragma once

#include "vqtypes.h"

inline XPoint VqNewPoint(XInt32 aX, XInt32 aY) {
  return XPoint{aX, aY};
}

// 0 when equal, else 1.
inline int VqCompPoint(XPoint aPoint1, XPoint aPoint2) {
  // Only tells equal from different; the result gives no order.
  return aPoint1.X != aPoint2.X || aPoint1.Y != aPoint2.Y;
}

// Plain addition per axis without clamping: the caller keeps the sums within 32 bits.
inline XPoint VqMovePointPos(XPoint aPoint, XPoint aDelta) {
  return XPoint{aPoint.X + aDelta.X, aPoint.Y + aDelta.Y};
}

inline XPoint VqMovePointNeg(XPoint aPoint, XPoint aDelta) {
  return XPoint{aPoint.X - aDelta.X, aPoint.Y - aDelta.Y};
}

inline XPoint VqNegPoint(XPoint aPoint) {
  return XPoint{-aPoint.X, -aPoint.Y};
}

// The point is passed by value: the caller's own point stays as it was and the changed copy is
// returned.
inline XPoint VqSetPointX(XPoint aPoint, XInt32 aX) {
  aPoint.X = aX;
  return aPoint;
}

inline XPoint VqSetPointY(XPoint aPoint, XInt32 aY) {
  aPoint.Y = aY;
  return aPoint;
}
