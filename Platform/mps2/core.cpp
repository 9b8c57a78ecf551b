// The core's own registers, at their architectural addresses.
#include "board_sdk.h"
#include "mps2_board.h"

SysTick_Type* const SysTick =
    reinterpret_cast<SysTick_Type*>(mps2::SysTickAddress);
SCB_Type* const SCB = reinterpret_cast<SCB_Type*>(mps2::ScbAddress);
CoreDebug_Type* const CoreDebug =
    reinterpret_cast<CoreDebug_Type*>(mps2::DemcrAddress);
// The emulator implements no data-watchpoint unit: its registers read as 0
// and ignore writes, so the cycle counter stands still and the CPU-load
// figures stay 0.
DWT_Type* const DWT = reinterpret_cast<DWT_Type*>(mps2::DwtAddress);
