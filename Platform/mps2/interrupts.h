// Interrupts of the SoC's peripherals on the emulated core. The machine's
// interrupt controller has fewer lines than the firmware's interrupt
// numbers; those beyond it are relayed through PendSV with the same enable
// and pending rules.
#pragma once

namespace mps2 {

// Marks interrupt `aIrq` pending; it runs when enabled and not masked.
void RaiseInterrupt(int aIrq);

} // namespace mps2
