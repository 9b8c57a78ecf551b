// The 27 timing functions: x is the progress of a cycle, the result the
// shaped progress the value classes animate with. Angles are in degrees.
#include "EffectsEffect.h"

#include "vqclass.h"
#include "vqextrte.h"

static constexpr XFloat Euler = 2.7182817f;

static XFloat Power(XFloat x, XFloat n) {
  return VqMathPow(x, n);
}

// Subtracting 1 and dividing by the value at x = 1 pins the curve to 0 and 1 at its ends. With n =
// 3, x = 0.5 gives about 3.48 / 19.09 = 0.18. n must not be 0, which would make the divisor 0.
static XFloat Exp(XFloat x, XFloat n) {
  return (VqMathPow(Euler, n * x) - 1.0f) / (VqMathPow(Euler, n) - 1.0f);
}

static XFloat Sine(XFloat x) {
  return 1.0f - VqMathCos(90.0f * x);
}

static XFloat Circle(XFloat x) {
  return 1.0f - VqMathSqrt(1.0f - x * x);
}

static XFloat Back(XFloat x, XFloat a) {
  return x * x * x - a * x * VqMathSin(180.0f * x);
}

static XFloat Elastic(XFloat x, XFloat k) {
  return x * x * x * VqMathSin(k * 90.0f * x);
}

// An ease-in curve e mirrored into the ease-out and the in-out forms.
template <typename Curve>
static XFloat Out(XFloat x, Curve e) {
  return 1.0f - e(1.0f - x);
}

// The first half runs e at double speed and half height, the second is its point reflection. x =
// 0.25 gives e(0.5) / 2 and x = 0.75 gives 1 - e(0.5) / 2; the halves meet at 0.5 because e(1) is
// 1.
template <typename Curve>
static XFloat InOut(XFloat x, Curve e) {
  XFloat y = 2.0f * x;
  return y < 1.0f ? e(y) / 2.0f : (2.0f - e(2.0f - y)) / 2.0f;
}

// The factors are offsets from a straight line: with both 0 either formula reduces to x. In the
// cubic the slope is c1 + 1 at the start and 1 - c2 at the end, so -1 and -2 give exactly x * x *
// x.
static XFloat Bezier(EffectsEffect _this, XFloat x) {
  XFloat c1 = _this->curveFactor1;
  XFloat c2 = _this->curveFactor2;
  XFloat g = 1.0f - x;
  if (_this->useBezier3)
    return x * x * x + (c1 + 1.0f) * x * g * g + (c2 + 2.0f) * x * x * g;
  if (_this->useBezier2) return x * x + (c1 + 1.0f) * x * g;
  return x;
}

static XFloat Bounce(EffectsEffect _this, XFloat x) {
  // The table keeps the elasticity and bounces it was built with. OnSetTiming drops it, and the
  // next call builds it from the values then set.
  if (!_this->timingList) {
    _this->timingList = VqNewObject(EffectsTimingList, 0);
    EffectsTimingList_Build(_this->timingList, _this->Elasticity,
                            _this->Bounces);
  }
  return EffectsTimingList_Bounce(_this->timingList, x);
}

XFloat EffectsEffect_timing(EffectsEffect _this, XFloat x) {
  XFloat n = _this->Exponent;
  XFloat a = _this->Amplitude;
  // One more than a multiple of 4 makes the elastic sine end at 1: 3 oscillations give k = 13, and
  // 13 * 90 = 1170 degrees is three full turns plus 90.
  XFloat k = 4.0f * _this->Oscillations + 1.0f;
  auto power = [n](XFloat v) { return Power(v, n); };
  auto exp = [n](XFloat v) { return Exp(v, n); };
  auto back = [a](XFloat v) { return Back(v, a); };
  auto elastic = [k](XFloat v) { return Elastic(v, k); };

  switch (_this->Timing) {
  case EffectsTimingLinear:
    return x;
  case EffectsTimingPower_In:
    return power(x);
  case EffectsTimingPower_Out:
    return Out(x, power);
  case EffectsTimingPower_InOut:
    return InOut(x, power);
  case EffectsTimingExp_In:
    return exp(x);
  case EffectsTimingExp_Out:
    return Out(x, exp);
  case EffectsTimingExp_InOut:
    return InOut(x, exp);
  case EffectsTimingSine_In:
    return Sine(x);
  case EffectsTimingSine_Out:
    // The mirrored sine curve in short, as cos(90 - 90x) equals sin(90x).
    return VqMathSin(90.0f * x);
  case EffectsTimingSine_InOut:
    return InOut(x, Sine);
  case EffectsTimingCircle_In:
    return Circle(x);
  case EffectsTimingCircle_Out:
    return Out(x, Circle);
  case EffectsTimingCircle_InOut:
    return InOut(x, Circle);
  case EffectsTimingBack_In:
    return back(x);
  case EffectsTimingBack_Out:
    return Out(x, back);
  case EffectsTimingBack_InOut:
    return InOut(x, back);
  case EffectsTimingElastic_In:
    return elastic(x);
  case EffectsTimingElastic_Out:
    return Out(x, elastic);
  case EffectsTimingElastic_InOut:
    return InOut(x, elastic);
  case EffectsTimingBounce_Out:
    return Bounce(_this, x);
  case EffectsTimingBounce_In:
    return 1.0f - Bounce(_this, 1.0f - x);
  // Bounce gets the distance from the middle, so x = 0.25 and x = 0.75 both look up 0.5 and lie
  // equally far below and above one half.
  case EffectsTimingBounce_InOut: {
    XFloat y = 2.0f * x;
    XFloat d = y - 1.0f;
    XFloat b = Bounce(_this, d < 0.0f ? -d : d);
    return y < 1.0f ? (1.0f - b) / 2.0f : (1.0f + b) / 2.0f;
  }
  // The eased presets and the custom curve end here, with the factors and flags that the setters
  // have stored.
  default:
    return Bezier(_this, x);
  }
}
