// Shared by the effects' tests: the root tests' board, heap and tick under
// the test's control; a pass of the main loop fires the expired timers and
// delivers the signals. The shared effect timer is made anew in each test
// at its first use, so its ticks fall on 1000 + 15 k.
#pragma once

#include <vector>

#include "../Core/root_fixture.h"
#include "../Graphics/class_fixture.h"
#include "EffectsFloatEffect.h"
#include "EffectsInt32Effect.h"
#include "EffectsPointEffect.h"

namespace effects_test {

using class_test::__vmt_SlotProbe;
using class_test::SlotOf;
using class_test::SlotProbe;

class EffectsTest : public core_test::CoreTest {
protected:
  static void PassAt(XUInt32 aTicks) {
    SetTicks(aTicks);
    VqProcessTimers();
    Settle();
  }

  static void Settle() {
    while (VqProcessSignals()) {
    }
  }
};

} // namespace effects_test
