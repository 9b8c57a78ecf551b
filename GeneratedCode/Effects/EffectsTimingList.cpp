/*
 * Models a drop with bounces as an easing curve. Build turns elasticity and bounce count into
 * parallel arrays of time shares and heights, and Bounce looks a progress value up in them, so
 * Build must run first.
 */
#include "EffectsTimingList.h"

#include "vqclass.h"
#include "vqextrte.h"

void EffectsTimingList__Init(EffectsTimingList _this, XObject aLink,
                             XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsTimingList;
  _this->VMT = &__vmt_EffectsTimingList;
}

void EffectsTimingList__ReInit(EffectsTimingList _this) {
  XObject__ReInit(_this);
}

void EffectsTimingList__Done(EffectsTimingList _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void EffectsTimingList_Build(EffectsTimingList _this, XFloat aElasticity,
                             XInt32 aBounces) {
  XInt32 bounces = aBounces < 0                   ? 0
                   : aBounces > EffectsMaxBounces ? EffectsMaxBounces
                                                  : aBounces;
  // Air time grows with the square root of the height, and the fall is half an arc, hence 0.5.
  // Elasticity 0.25 with two bounces gives 0.5, 0.5, 0.25, scaled by their sum 1.25 to 0.4, 0.4,
  // 0.2.
  XFloat root = VqMathSqrt(aElasticity);
  XFloat span = 0.5f;
  XFloat amp = 1.0f;
  XFloat sum = 0.0f;
  for (XInt32 i = 0; i <= bounces; i++) {
    _this->spans[i] = span;
    _this->amps[i] = amp;
    sum += span;
    span = i == 0 ? root : span * root;
    amp *= aElasticity;
  }
  XFloat total = 0.0f;
  for (XInt32 i = 0; i <= bounces; i++) {
    _this->spans[i] /= sum;
    total += _this->spans[i];
  }
  // What rounding left over rests at 1, so that x = 1 always lands in the
  // table.
  for (XInt32 i = bounces + 1; i < EffectsMaxBounces + 2; i++) {
    _this->spans[i] = 0.0f;
    _this->amps[i] = 0.0f;
  }
  _this->spans[bounces + 1] = 1.0f - total;
}

XFloat EffectsTimingList_Bounce(EffectsTimingList _this, XFloat x) {
  XFloat fall = _this->spans[0];
  if (x <= fall) {
    XFloat y = x / fall;
    return y * y;
  }
  XFloat begin = fall;
  for (XInt32 i = 1; i < EffectsMaxBounces + 2; i++) {
    XFloat span = _this->spans[i];
    // Skipping spans of 0 or less avoids a division by zero and a remainder that rounding made
    // negative.
    if (span > 0.0f && begin + span >= x) {
      // Maps the bounce to -1..1. With the spans above, x = 0.6 gives t = 0, the peak, and 1 -
      // 0.25 = 0.75.
      XFloat t = 2.0f * (x - begin) / span - 1.0f;
      return 1.0f - _this->amps[i] * (1.0f - t * t);
    }
    begin += span;
  }
  return 1.0f;
}

// _GCInfo 16, 16, 16, 16, 16, 16
const XDescriptor<_vmt_EffectsTimingList> __vmt_EffectsTimingList = {
    VqClassHead<_obj_EffectsTimingList, _obj_XObject>("Effects::TimingList",
                                                      &__vmt_XObject),
    VqProc<EffectsTimingList__Init>, VqProc<EffectsTimingList__ReInit>,
    VqProc<EffectsTimingList__Done>, 0};
