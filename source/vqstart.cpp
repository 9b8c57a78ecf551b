/*
 * Hands the board's fixed addresses to the engine: memory pools to the heap, frame buffers to the
 * viewport.
 */
#include "vqstart.h"

#include "board_config.h"
#include "vqheap.h"

void VqStartHeap() {
  VqInitHeap(0);
  VqAddHeapMemoryPool(reinterpret_cast<void*>(MEMORY_POOL_ADDR),
                      MEMORY_POOL_SIZE);
  // Decided at compile time: with a size of zero the heap gets only the first pool.
  if constexpr (EXTRA_POOL_SIZE > 0)
    VqAddHeapMemoryPool(reinterpret_cast<void*>(EXTRA_POOL_ADDR),
                        EXTRA_POOL_SIZE);
}

XViewport* VqInitDisplayViewport(XPoint aSize, const XDisplayInfo& aDisplay) {
  const XRect extent = {{0, 0}, {aDisplay.BufferWidth, aDisplay.BufferHeight}};
  return VqInitViewport(
      aSize, extent, 0, 255,
      reinterpret_cast<void*>(static_cast<uintptr_t>(aDisplay.FrameBuffer)),
      reinterpret_cast<void*>(static_cast<uintptr_t>(aDisplay.DoubleBuffer)),
      nullptr, nullptr);
}
