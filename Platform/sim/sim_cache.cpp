// The data cache is not modelled: memory is always coherent on the host.
// Its maintenance calls are recorded, so that tests can check that the
// firmware cleans what the accelerator reads and invalidates what it wrote.
#include <vector>

#include "sim_internal.h"
#include "sim_probe.h"
#include "soc_pxp.h"

static std::vector<sim::CacheOperation> Operations;

static void Record(sim::CacheOperation::Kind aKind, uint32_t* aAddr,
                   int32_t aSize) {
  const soc::PxpCounts pxp = soc::PxpCountsSincePowerUp();
  Operations.push_back(sim::CacheOperation{
      aKind, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(aAddr)), aSize,
      pxp.starts, pxp.completions});
}

namespace sim::internal {

void CacheReset() {
  Operations.clear();
}

} // namespace sim::internal

namespace sim {

const std::vector<CacheOperation>& CacheOperations() {
  return Operations;
}

} // namespace sim

void SCB_CleanDCache_by_Addr(uint32_t* aAddr, int32_t aSize) {
  Record(sim::CacheOperation::Clean, aAddr, aSize);
}

void SCB_InvalidateDCache_by_Addr(uint32_t* aAddr, int32_t aSize) {
  Record(sim::CacheOperation::Invalidate, aAddr, aSize);
}
