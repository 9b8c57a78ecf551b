// The 27 timing functions against their closed forms, computed here in
// double precision with radians; the bounce table's landmarks; the curve
// factors each timing and the custom factors choose.
#include <cmath>
#include <functional>

#include "effects_fixture.h"

namespace effects_test {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double E = 2.7182817;

// The defaults: exponent 3, amplitude 0.5, 3 oscillations, elasticity 0.5
// and 3 bounces.
constexpr double N = 3.0;
constexpr double A = 0.5;
// Quarter turns of the elastic sine: 4 for each of 3 oscillations and one more, 13 in all. The
// extra one ends the sine on its crest: 13 * 90 = 1170 degrees is 90 after three full turns, so
// ElasticIn(1) is 1.
constexpr double K = 4 * 3 + 1;

double Deg(double aDegrees) {
  return aDegrees * Pi / 180.0;
}

// The bounce curve drawn directly: a fall over half a raw span, then bounces
// of raw span sqrt(0.5)^i and height 0.5^i.
double Bounce(double x) {
  // Raw spans of the half fall and the three bounces: 0.5, 0.7071, 0.5 and 0.3536, together
  // 2.0607. Dividing by that sum fits them into 0 to 1, so the fall ends at 0.2426.
  const double spans[] = {0.5, std::sqrt(0.5), 0.5, std::pow(0.5, 1.5)};
  double sum = spans[0] + spans[1] + spans[2] + spans[3];
  double fall = spans[0] / sum;
  if (x <= fall) return (x / fall) * (x / fall);
  double begin = fall;
  for (int i = 1; i < 4; i++) {
    double span = spans[i] / sum;
    // The slack keeps x = 1 within the last bounce when the summed spans round to slightly less
    // than 1.
    if (x <= begin + span + 1e-9) {
      double t = (x - begin) / span;
      // The parabola is 1 at both ends of the span, where 2t - 1 is -1 or 1, and dips to 1 - 0.5^i
      // in the middle: 0.5, 0.75 and 0.875.
      return 1 - std::pow(0.5, i) * (1 - (2 * t - 1) * (2 * t - 1));
    }
    begin += span;
  }
  return 1;
}

// Runs from 0 to 1 for any factors, since both factor terms vanish at the ends. The slope is c1 +
// 1 at the start and 1 - c2 at the end. Factors 0 and 0 leave x; -1 and -2 leave x^3.
double Cubic(double x, double c1, double c2) {
  return x * x * x + (c1 + 1) * x * (1 - x) * (1 - x) +
         (c2 + 2) * x * x * (1 - x);
}

// Joins a half-size aIn to its point reflection around (0.5, 0.5). With PowerIn, x = 0.25 gives
// 0.5^3 / 2 = 0.0625 and x = 0.75 gives (2 - 0.125) / 2 = 0.9375. The halves meet only if aIn(1)
// is 1.
double InOut(double x, const std::function<double(double)>& aIn) {
  double y = 2 * x;
  return y < 1 ? aIn(y) / 2 : (2 - aIn(2 - y)) / 2;
}

double PowerIn(double x) {
  return std::pow(x, N);
}
double ExpIn(double x) {
  return (std::pow(E, N * x) - 1) / (std::pow(E, N) - 1);
}
double SineIn(double x) {
  return 1 - std::cos(Deg(90 * x));
}
double CircleIn(double x) {
  return 1 - std::sqrt(1 - x * x);
}
double BackIn(double x) {
  return x * x * x - A * x * std::sin(Deg(180 * x));
}
double ElasticIn(double x) {
  return x * x * x * std::sin(Deg(K * 90 * x));
}

// A row carries its own timing value, so the order of the table doesn't matter; name only labels
// failures.
struct Curve {
  EffectsTiming timing;
  const char* name;
  std::function<double(double)> f;
};

const Curve Curves[] = {
    {EffectsTimingLinear, "Linear", [](double x) { return x; }},
    {EffectsTimingPower_In, "Power_In", PowerIn},
    {EffectsTimingPower_Out, "Power_Out",
     [](double x) { return 1 - std::pow(1 - x, N); }},
    {EffectsTimingPower_InOut, "Power_InOut",
     [](double x) { return InOut(x, PowerIn); }},
    {EffectsTimingExp_In, "Exp_In", ExpIn},
    {EffectsTimingExp_Out, "Exp_Out",
     [](double x) { return 1 - ExpIn(1 - x); }},
    {EffectsTimingExp_InOut, "Exp_InOut",
     [](double x) { return InOut(x, ExpIn); }},
    {EffectsTimingSine_In, "Sine_In", SineIn},
    {EffectsTimingSine_Out, "Sine_Out",
     [](double x) { return std::sin(Deg(90 * x)); }},
    {EffectsTimingSine_InOut, "Sine_InOut",
     [](double x) {
       double y = 2 * x;
       return y < 1 ? (1 - std::cos(Deg(90 * y))) / 2
                    : (1 + std::cos(Deg(90 * (2 - y)))) / 2;
     }},
    {EffectsTimingCircle_In, "Circle_In", CircleIn},
    {EffectsTimingCircle_Out, "Circle_Out",
     [](double x) { return std::sqrt(1 - (1 - x) * (1 - x)); }},
    {EffectsTimingCircle_InOut, "Circle_InOut",
     [](double x) { return InOut(x, CircleIn); }},
    {EffectsTimingBack_In, "Back_In", BackIn},
    {EffectsTimingBack_Out, "Back_Out",
     [](double x) { return 1 - BackIn(1 - x); }},
    {EffectsTimingBack_InOut, "Back_InOut",
     [](double x) { return InOut(x, BackIn); }},
    {EffectsTimingElastic_In, "Elastic_In", ElasticIn},
    {EffectsTimingElastic_Out, "Elastic_Out",
     [](double x) { return 1 - ElasticIn(1 - x); }},
    {EffectsTimingElastic_InOut, "Elastic_InOut",
     [](double x) { return InOut(x, ElasticIn); }},
    {EffectsTimingBounce_In, "Bounce_In",
     [](double x) { return 1 - Bounce(1 - x); }},
    {EffectsTimingBounce_Out, "Bounce_Out", Bounce},
    {EffectsTimingBounce_InOut, "Bounce_InOut",
     [](double x) {
       double y = 2 * x;
       // Both halves read the bounce outwards from the middle: the argument is 1 at x = 0, 0 at x
       // = 0.5 and 1 at x = 1, which gives 0, 0.5 and 1.
       double b = Bounce(std::fabs(y - 1));
       return y < 1 ? (1 - b) / 2 : (1 + b) / 2;
     }},
    {EffectsTimingEaseIn_FastOut, "EaseIn_FastOut",
     [](double x) { return Cubic(x, -1, -2); }},
    {EffectsTimingFastIn_EaseOut, "FastIn_EaseOut",
     [](double x) { return Cubic(x, 2, 1); }},
    {EffectsTimingEaseIn_EaseOut, "EaseIn_EaseOut",
     [](double x) { return Cubic(x, -1.1, 1.1); }},
    {EffectsTimingFastIn_FastOut, "FastIn_FastOut",
     [](double x) { return Cubic(x, 1.1, -1.1); }},
    // Without custom factors the custom curve is the straight line.
    {EffectsTimingCustom, "Custom", [](double x) { return x; }},
};

class TimingCurves : public EffectsTest {
protected:
  // A float effect from 0 to 1, so that its Value is the curve itself.
  EffectsFloatEffect Shaped(EffectsTiming aTiming) {
    EffectsFloatEffect effect = Locked(VqNewObject(EffectsFloatEffect, 0));
    EffectsEffect__OnSetTiming(effect, aTiming);
    return effect;
  }

  static XFloat At(EffectsFloatEffect aEffect, double x) {
    EffectsEffect__run(aEffect, (XFloat)x);
    return aEffect->Value;
  }
};

TEST_F(TimingCurves, EveryTimingFollowsItsClosedForm) {
  // Fails the build when a timing is added without a row here. Only the numbers are compared, so
  // each timing must have exactly one row.
  static_assert(std::size(Curves) == EffectsTimingCount);
  for (const Curve& c : Curves) {
    EffectsFloatEffect effect = Shaped(c.timing);
    // 2 ms steps of a second's cycle, and the halves of the in-out forms
    // from both sides.
    for (int i = 0; i <= 500; i++) {
      double x = i / 500.0;
      EXPECT_NEAR(At(effect, x), c.f(x), 1e-4) << c.name << " at " << x;
    }
    EXPECT_NEAR(At(effect, 0.0), c.f(0.0), 1e-6) << c.name;
    EXPECT_NEAR(At(effect, 1.0), c.f(1.0), 1e-5) << c.name;
  }
}

TEST_F(TimingCurves, BounceOutTouchesOneAtTheEndOfTheFallAndOfEachBounce) {
  EffectsFloatEffect effect = Shaped(EffectsTimingBounce_Out);
  double sum = 0.5 + std::sqrt(0.5) + 0.5 + std::pow(0.5, 1.5);
  // The running sums of the spans over their total: about 0.2426, 0.5858, 0.8284 and 1.
  double ends[] = {0.5 / sum, (0.5 + std::sqrt(0.5)) / sum,
                   (1.0 + std::sqrt(0.5)) / sum, 1.0};
  for (double end : ends)
    EXPECT_NEAR(At(effect, end), 1.0, 1e-5) << end;
  EXPECT_EQ(At(effect, 1.0), 1.0f);
  // The top of the first bounce: half of the height.
  EXPECT_NEAR(At(effect, (ends[0] + ends[1]) / 2), 0.5, 1e-5);
  EXPECT_NE(effect->timingList, nullptr);
}

TEST_F(TimingCurves, BounceTableFollowsItsParametersAndKeepsItsRoom) {
  EffectsFloatEffect none = Shaped(EffectsTimingBounce_Out);
  none->Bounces = 0;
  EffectsEffect__OnSetTiming(none, EffectsTimingBounce_Out); // rebuild
  // Without bounces the fall is the whole cycle: its share is 0.5 / 0.5 = 1, which leaves x
  // squared.
  for (double x : {0.1, 0.5, 0.9})
    EXPECT_NEAR(At(none, x), x * x, 1e-6) << x;

  // More bounces than the table has room for bounce as often as it allows.
  EffectsFloatEffect ten = Shaped(EffectsTimingBounce_Out);
  EffectsFloatEffect many = Shaped(EffectsTimingBounce_Out);
  ten->Bounces = 10;
  many->Bounces = 25;
  for (int i = 0; i <= 100; i++)
    EXPECT_EQ(At(ten, i / 100.0), At(many, i / 100.0)) << i;
}

TEST_F(TimingCurves, CustomFactorsChooseTheCurve) {
  struct Case {
    XFloat c1, c2;
    std::function<double(double)> f;
  };
  // Different factors, equal ones and none. Equal factors cancel the cubic term, so 0.7 and 0.7
  // give a quadratic.
  const Case cases[] = {
      {0.5f, -0.5f, [](double x) { return Cubic(x, 0.5, -0.5); }},
      {0.7f, 0.7f, [](double x) { return x * x + 1.7 * x * (1 - x); }},
      {0.0f, 0.0f, [](double x) { return x; }},
  };
  for (const Case& c : cases) {
    EffectsFloatEffect effect = Shaped(EffectsTimingCustom);
    EffectsEffect__OnSetTimingCustom1(effect, c.c1);
    EffectsEffect__OnSetTimingCustom2(effect, c.c2);
    for (double x : {0.1, 0.3, 0.5, 0.8})
      EXPECT_NEAR(At(effect, x), c.f(x), 1e-5) << c.c1 << ", " << c.c2;
  }
  // The named curves keep their own factors whatever the custom ones are.
  EffectsFloatEffect named = Shaped(EffectsTimingLinear);
  // One custom factor is set before the named timing and one after it, so neither order may
  // disturb the factors 2 and 1. At 0.3 those give 1 - 0.7^3 = 0.657.
  EffectsEffect__OnSetTimingCustom1(named, 0.5f);
  EffectsEffect__OnSetTiming(named, EffectsTimingFastIn_EaseOut);
  EffectsEffect__OnSetTimingCustom2(named, 3.0f);
  EXPECT_NEAR(At(named, 0.3), Cubic(0.3, 2, 1), 1e-6);
}

} // namespace
} // namespace effects_test
