// Row gradients for the emulation: the colour at the first pixel of a row
// and its change per pixel, derived from a full four-corner gradient and
// stepped from row to row. Private to the software drawing code.
#pragma once

#include "vqextpxl_RGB565.h"

namespace vqgfx {

class RowGradient {
public:
  // aX, aY: where the drawn area starts inside the gradient's rectangle.
  RowGradient(const XGradient* aFull, XInt32 aX, XInt32 aY)
      : full(aFull), x(aX) {
    row = XGradient{};
    if (!full) return;
    const XInt32* f = &full->R0;
    for (int c = 0; c < 4; c++) {
      left[c] = f[c * 4];
      right[c] = f[c * 4 + 2];
      if (full->IsVertical && aY != 0) {
        left[c] += aY * f[c * 4 + 1];
        if (full->IsHorizontal) right[c] += aY * f[c * 4 + 3];
      }
    }
    Update(aX);
  }

  // The row form for the current row, starting aX pixels into the
  // gradient's rectangle; the start matters only when the colour varies
  // along the row.
  const XGradient* Row(XInt32 aX) {
    if (full && full->IsHorizontal && aX != x) Update(aX);
    return &row;
  }

  void NextRow() {
    if (!full || !full->IsVertical) return;
    const XInt32* f = &full->R0;
    for (int c = 0; c < 4; c++) {
      left[c] += f[c * 4 + 1];
      right[c] += f[c * 4 + 3];
    }
    Update(x);
  }

private:
  void Update(XInt32 aX) {
    x = aX;
    XInt32* r = &row.R0;
    for (int c = 0; c < 4; c++) {
      // The fraction of the left value is dropped, so each row starts on
      // a whole channel value.
      r[c * 4] = left[c] & 0xFF00000;
      r[c * 4 + 1] = 0;
      if (full->IsHorizontal) {
        r[c * 4 + 1] = full->InvWidth * ((right[c] >> 20) - (left[c] >> 20));
        r[c * 4] += aX * r[c * 4 + 1];
      }
    }
  }

  const XGradient* full;
  XInt32 x;
  XInt32 left[4] = {};
  XInt32 right[4] = {};
  XGradient row;
};

} // namespace vqgfx
