// What compiled C++ expects of its runtime on a machine that never exits.
#include "board_sdk.h"

extern "C" {

// Static objects live as long as the machine runs: their destructors are
// not registered, which also keeps the C library's exit handling out.
void* __dso_handle = nullptr;

int __aeabi_atexit(void*, void (*)(void*), void*) {
  return 0;
}

// A call through a class's pure slot is a programming error.
void __cxa_pure_virtual() {
  BOARD_StopProcessor();
}

} // extern "C"
