// The measuring points are the firmware's idle and active marks and the
// entries of the board's model code, reached through the linker's --wrap
// (see CMakeLists.txt): each call by another object file comes here first.
#include "frame_meter.h"

#include "mps2_board.h"
#include "soc_host.h"

namespace {

volatile uint64_t SinceNs;
volatile uint64_t WorkSumNs;
volatile uint64_t ModelSumNs;
volatile bool Idle;
volatile int ModelDepth; // model code may call model code

// Books the time since the last change to the state it was spent in.
void Account() {
  const uint64_t now = soc::NowNs();
  if (!Idle) {
    if (ModelDepth)
      ModelSumNs = ModelSumNs + (now - SinceNs);
    else
      WorkSumNs = WorkSumNs + (now - SinceNs);
  }
  SinceNs = now;
}

void SetIdle(bool aIdle) {
  const uint32_t primask = mps2::MaskInterrupts();
  Account();
  Idle = aIdle;
  mps2::RestoreInterrupts(primask);
}

void EnterModel() {
  const uint32_t primask = mps2::MaskInterrupts();
  Account();
  ModelDepth = ModelDepth + 1;
  mps2::RestoreInterrupts(primask);
}

void LeaveModel() {
  const uint32_t primask = mps2::MaskInterrupts();
  Account();
  ModelDepth = ModelDepth - 1;
  mps2::RestoreInterrupts(primask);
}

} // namespace

namespace frame_meter {

void Start() {
  const uint32_t primask = mps2::MaskInterrupts();
  SinceNs = soc::NowNs();
  WorkSumNs = 0;
  ModelSumNs = 0;
  mps2::RestoreInterrupts(primask);
}

uint64_t WorkNs() {
  const uint32_t primask = mps2::MaskInterrupts();
  Account();
  const uint64_t work = WorkSumNs;
  mps2::RestoreInterrupts(primask);
  return work;
}

uint64_t ModelNs() {
  const uint32_t primask = mps2::MaskInterrupts();
  Account();
  const uint64_t model = ModelSumNs;
  mps2::RestoreInterrupts(primask);
  return model;
}

} // namespace frame_meter

// The wrapped functions by their linker names: VqBspClockCpuLoadSetIdle(),
// VqBspClockCpuLoadSetActive(), soc::CallPoint(), soc::PxpComplete(),
// mps2::ArmForDeviceEvents(bool) (also reached from the tick's entry) and
// the wake-up timer's handler.
extern "C" {
void __real__Z24VqBspClockCpuLoadSetIdlev();
void __real__Z26VqBspClockCpuLoadSetActivev();
void __real__ZN3soc9CallPointEv();
void __real__ZN3soc11PxpCompleteEv();
void __real__ZN4mps218ArmForDeviceEventsEb(bool aLookAgain);
void __real_Mps2_WakeTimerHandler();

void __wrap__Z24VqBspClockCpuLoadSetIdlev() {
  __real__Z24VqBspClockCpuLoadSetIdlev();
  SetIdle(true);
}

void __wrap__Z26VqBspClockCpuLoadSetActivev() {
  SetIdle(false);
  __real__Z26VqBspClockCpuLoadSetActivev();
}

void __wrap__ZN3soc9CallPointEv() {
  EnterModel();
  __real__ZN3soc9CallPointEv();
  LeaveModel();
}

void __wrap__ZN3soc11PxpCompleteEv() {
  EnterModel();
  __real__ZN3soc11PxpCompleteEv();
  LeaveModel();
}

void __wrap__ZN4mps218ArmForDeviceEventsEb(bool aLookAgain) {
  EnterModel();
  __real__ZN4mps218ArmForDeviceEventsEb(aLookAgain);
  LeaveModel();
}

void __wrap_Mps2_WakeTimerHandler() {
  EnterModel();
  __real_Mps2_WakeTimerHandler();
  LeaveModel();
}
}
