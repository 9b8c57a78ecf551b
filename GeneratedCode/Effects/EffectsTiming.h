// The timing functions an effect shapes its progress with.
#pragma once

#include "vqtypes.h"

// Numbers the curves an effect can follow, without gaps from 0. After the linear one come seven
// families of three, each in the order In, Out, InOut, so a family starts at 1, 4, 7 and so on up
// to 19. Four ease and fast pairs and the custom curve close the list.
typedef XEnum EffectsTiming;
constexpr EffectsTiming EffectsTimingLinear = 0;
constexpr EffectsTiming EffectsTimingPower_In = 1;
constexpr EffectsTiming EffectsTimingPower_Out = 2;
constexpr EffectsTiming EffectsTimingPower_InOut = 3;
constexpr EffectsTiming EffectsTimingExp_In = 4;
constexpr EffectsTiming EffectsTimingExp_Out = 5;
constexpr EffectsTiming EffectsTimingExp_InOut = 6;
constexpr EffectsTiming EffectsTimingSine_In = 7;
constexpr EffectsTiming EffectsTimingSine_Out = 8;
constexpr EffectsTiming EffectsTimingSine_InOut = 9;
constexpr EffectsTiming EffectsTimingCircle_In = 10;
constexpr EffectsTiming EffectsTimingCircle_Out = 11;
constexpr EffectsTiming EffectsTimingCircle_InOut = 12;
constexpr EffectsTiming EffectsTimingBack_In = 13;
constexpr EffectsTiming EffectsTimingBack_Out = 14;
constexpr EffectsTiming EffectsTimingBack_InOut = 15;
constexpr EffectsTiming EffectsTimingElastic_In = 16;
constexpr EffectsTiming EffectsTimingElastic_Out = 17;
constexpr EffectsTiming EffectsTimingElastic_InOut = 18;
constexpr EffectsTiming EffectsTimingBounce_In = 19;
constexpr EffectsTiming EffectsTimingBounce_Out = 20;
constexpr EffectsTiming EffectsTimingBounce_InOut = 21;
constexpr EffectsTiming EffectsTimingEaseIn_FastOut = 22;
// The slide transition starts out with this one.
constexpr EffectsTiming EffectsTimingFastIn_EaseOut = 23;
constexpr EffectsTiming EffectsTimingEaseIn_EaseOut = 24;
constexpr EffectsTiming EffectsTimingFastIn_FastOut = 25;
constexpr EffectsTiming EffectsTimingCustom = 26;

// One more than the last value, so a timing added after EffectsTimingCustom has to raise it too,
// and the numbers must stay free of gaps for it to remain a true count.
constexpr int EffectsTimingCount = 27;
