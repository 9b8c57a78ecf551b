// Takes every byte of the system heap, so that a test can watch the next
// allocation fail, and gives it all back.
#pragma once

#include <vector>

#include "vqextrte.h"

class HeapHog {
public:
  void TakeAll() {
    for (int size = 1 << 20; size >= 4; size /= 2)
      while (void* block = VqAlloc(size))
        taken.push_back(block);
  }

  void GiveBack() {
    for (void* block : taken)
      VqFree(block);
    taken.clear();
  }

private:
  std::vector<void*> taken;
};
